#pragma once
// Monitors and window rectangles: the monitor that holds a rectangle, the extent of that monitor
// or of its work area (without the task bar), the rule that moves and shrinks a rectangle onto a
// monitor, and the floating tip placed by them. Window places are kept in twips; monitors are
// known in pixels. The window layer installs the desktop's monitors; tests install their own.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Pixel_Rect {
  basic::Int32 Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct Monitor_Info {
  Pixel_Rect Monitor;
  Pixel_Rect Work;
  basic::Int32 Flags = 0;  // bit 0: the primary monitor
};

// The desktop's monitors in virtual-screen pixels, the primary one first, and the screen's twips
// per pixel. An empty list stands for one monitor of the primary screen's size.
struct Monitor_Layout {
  std::vector<Monitor_Info> monitors;
  double twips_x = 15, twips_y = 15;
  basic::Int32 screen_width = 1024 * 15, screen_height = 768 * 15;  // the primary screen, twips
};
Monitor_Layout& Monitors_In_Use();

// The monitor with the largest intersection with the rectangle, or the nearest one; its handle
// (1-based index, 0 none) goes to monitor.
Monitor_Info Get_Monitor_Info_For_Rect(basic::Int32 left, basic::Int32 top, basic::Int32 right, basic::Int32 bottom,
                                       basic::Int32& monitor);
// The width (far edge: the right edge) in twips of the monitor, or of its work area, nearest the
// rectangle given in twips; the height twin likewise.
basic::Int32 Monitor_Work_Width(basic::Int32 left, basic::Int32 top, basic::Int32 right, basic::Int32 bottom,
                                bool work_area, bool far_edge);
basic::Int32 Monitor_Work_Height(basic::Int32 left, basic::Int32 top, basic::Int32 right, basic::Int32 bottom,
                                 bool work_area, bool far_edge);
// Moves a rectangle (twips) onto a monitor when one of its corners is on none; with clip it is
// also cut to the monitor.
void Fit_Rect_To_Monitor_Twips(basic::Int32& left, basic::Int32& top, basic::Int32& right, basic::Int32& bottom,
                               bool clip);
void Fit_Rect_To_Monitor(Pixel_Rect& rect);

// ---- the floating tip -----------------------------------------------------------------------------
struct Floating_Tip {
  std::string Text;
  bool Visible = false;
  basic::Int32 Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  basic::Int32 Interval = 250;  // the hover timer: above 250 while a beep tip is on show
};
extern Floating_Tip gTip;
// What the tip needs of the desktop: whether a window of the program is active, the pointer's
// screen position in pixels, the label's size in twips for a text, and the beep.
struct Tip_Desktop {
  std::function<bool()> program_active;
  std::function<void(basic::Int32& x, basic::Int32& y)> pointer;
  std::function<void(const std::string& text, basic::Int32& width, basic::Int32& height)> label_size;
  std::function<void()> beep;
  std::function<void()> shown;  // the view: gTip changed
};
Tip_Desktop& Tip_Desktop_In_Use();
void Show_Floating_Tip(const std::string& text);
void Show_Tip_With_Beep(const std::string& text, basic::Int16 interval);
// A tick of the hover timer while a beep tip is on show: halves the interval, hides it at 250.
void Beep_Tip_Tick();
// Hides the floating tip (the hover timer's interval stays as it is).
void Hide_Floating_Tip();
// A click on the tip: a beep tip on show goes at once.
void Floating_Tip_Click();
