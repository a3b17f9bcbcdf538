#pragma once
// The letter window's ruler without its widgets: where the indent markers and tab marks stand, the
// scale, and everything a press, drag, drop or cancel on the ruler does to the active editor.
//
// Ruler x: twips in the scrolling ruler's coordinates (the scale does not move against the text
// when the editor scrolls sideways). An indent marker's Left is the indent itself, a tab mark's
// Left its stop position plus 60; a pointer is snapped to (x \ 90) * 90 + 60. A pixel is 15 twips.
// Each marker is a pair: element 1 is the one the user drags, element 0 the ghost that marks where
// it rests; element 0 of the tab marks is the ghost of a dragged tab.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/letter/KVLETPAR.h"
#include "platform/richtext/richtext.h"

constexpr double kRulerPx = 15;              // twips per screen pixel
constexpr double kMarkerWidth = 9 * kRulerPx;  // the indent markers are 9 pixels wide
constexpr double kTabMarkOffset = 60;        // a tab mark's Left less its stop position
// The tab band of the scrolling ruler: a press counts strictly between these tops.
constexpr double kFirstMarkerTop = 96, kLeftMarkerTop = 252;

double Snap_Ruler_X(double x);

enum class Ruler_Mark { None, First, Left, Right, Tab };

// The ruler's controls as the window places them, and its drag state.
struct Letter_Ruler_Model {
  double first[2]{0, 0}, left[2]{0, 0}, right[2]{0, 0};  // Left of elements 0 and 1
  struct Tab_Mark {
    double vert = kTabMarkOffset, horiz = kTabMarkOffset;  // Left of the bar and of its foot
    bool visible = false;
  };
  std::vector<Tab_Mark> tabs{Tab_Mark{}};  // element 0 the drag ghost
  bool drag_running = false;               // the drag watch runs
  Ruler_Mark dragged = Ruler_Mark::None;   // what the drag carries
  bool hanging = false;                    // the left marker was taken by its upper half
  int drag_tab = 0;                        // the tab mark taken hold of
  int guide_px = 0;                        // the guide line's x in the editor, pixels; 0 none
  bool ruler_busy = false, in_mouse_down_events = false, released_early = false;
  Paragraph_Bracket bracket;
};

// The marker of a mark kind: element 0 (ghost) or 1.
double& Marker_Left(Letter_Ruler_Model& m, Ruler_Mark mark, int element);

// Places the indent markers at the current paragraph's indents (kept, clamped into the ruler,
// when they are not consistent).
void Place_Indent_Markers(Letter_Ruler_Model& m, const richtext::Editor& e);
// Places and shows the tab marks of the stops the selected paragraphs share; with x above 0 the
// number (from 1) of the stop nearest to x goes to nearest. Nothing while a drag runs.
void Draw_Ruler_Tabs(Letter_Ruler_Model& m, richtext::Editor& e, int x, int& nearest);
void Draw_Ruler_Tabs(Letter_Ruler_Model& m, richtext::Editor& e);
// The smallest tab count among the selected paragraphs.
basic::Int16 Min_Selection_Tab_Count(richtext::Editor& e);

// The scale: inch numbers, eighth-inch ticks and the grey ticks of the default tab positions.
struct Ruler_Tick {
  double x;        // ruler x, twips
  int number = 0;  // the inch's number when above 0
  int depth = 0;   // an eighth's tick from band * depth / 10 to band * (1 - depth / 10)
  bool tab_step = false;
};
std::vector<Ruler_Tick> Letter_Ruler_Scale(int doc_width, int tab_step);

// ---- the hover tips over the ruler --------------------------------------------------------------

// What the pointer is over, for the main window's hover-tip timer: 4 the ruler outside the
// markers, 5 the first-line indent marker, 6 the hanging indent (the left marker's upper half),
// 7 the left indent (its lower half), 8 the right indent marker; any other value is none of the
// ruler's.
extern basic::Int16 gHoverTipTarget;
// The target of a pointer that moves over the ruler without the left button alone held: over the
// marker of a mark kind (First, Left, Right) y twips below its top, the marker height twips high;
// mark None or Tab is the ruler outside the markers.
basic::Int16 Ruler_Hover_Target(Ruler_Mark mark, double y, double height);

// What a tick of the hover-tip timer sees of the ruler.
struct Ruler_Hover_Scene {
  bool ruler_on_screen = false;  // the letter window is loaded and not minimized, its ruler shown
  const void* window = nullptr;  // the window under the pointer (the scale, for the marks on it)
  bool over_scale = false;       // that window is the scrolling ruler
};
// The window and target of the tick before.
struct Ruler_Hover_Memory {
  const void* window = nullptr;
  basic::Int16 target = 0;
};
// Other: the target is none of the ruler's (the timer's other steps follow). Keep: the pointer
// rests where it was, the tick ends. Show: the marker's tip (text), the timer at 5 ms. Hide: the
// tip goes and the timer is back at 250 ms.
enum class Ruler_Tip { Other, Keep, Show, Hide };
Ruler_Tip Ruler_Hover_Tip(const Ruler_Hover_Scene& scene, Ruler_Hover_Memory& last, std::string& text);

// The main window's hover-tip timer as the letter drives it; the main window installs it when it
// starts.
struct Letter_Hover_Timer {
  std::function<void(bool run)> run;     // the timer runs or stops
  std::function<void()> short_tip_gone;  // a tip that is not timed goes, the interval back at 250 ms
};
Letter_Hover_Timer& Letter_Hover_Timer_Hooks();
// Stops the hover tips and hides the floating tip, while a marker is pressed or a toolbar command
// opens a menu or runs long.
void Pause_Hover_Tips();
// The hover tips run again while the worksheet list or the ruler shows; a failure is ignored.
void Resume_Hover_Tips();
// After the letter window closed: they run while the worksheet list shows.
void Hover_Tips_After_Letter_Closed();
// The letter window is no longer the active window: a tip that is not timed goes.
void Hover_Tips_Letter_Deactivated();

// ---- the mouse on the ruler ---------------------------------------------------------------------

// The guide line through the editor at a ruler x (show) or erased.
void Draw_Guide_Line(Letter_Ruler_Model& m, const richtext::Editor& e, double s, bool show);
// A press on a marker (mark First, Left or Right) or on the scrolling ruler (mark Tab, after the
// tab press has opened the bracket); x is the pointer's ruler x. pump lets pending events run.
void Ruler_Mouse_Down(Letter_Ruler_Model& m, richtext::Editor& e, Ruler_Mark mark, int button, double x);
void Ruler_Mouse_Up(Letter_Ruler_Model& m, richtext::Editor& e, int button);
void Begin_Ruler_Drag(Letter_Ruler_Model& m, Ruler_Mark mark);
void Follow_Ruler_Drag(Letter_Ruler_Model& m, Ruler_Mark mark, double x);
// The pointer over a control that follows the drag, at ruler x; a limit ends the drag there.
void Ruler_Drag_Over(Letter_Ruler_Model& m, richtext::Editor& e, double x);
// The drag let go over a control that takes the drop, at ruler x.
void Ruler_Drag_Drop(Letter_Ruler_Model& m, richtext::Editor& e, double x);
// Ends the drag at a ruler x, applied; x 0 cancels it and puts the dragged mark back.
void End_Ruler_Drag(Letter_Ruler_Model& m, richtext::Editor& e, double x);
// The drag watch: the pointer above or below the letter window's client area cancels the drag;
// left (side -1) or right (side 1) of the visible ruler ends it at that edge. visible_left and
// visible_width give the visible part of the scale in ruler x.
void Ruler_Drag_Watch(Letter_Ruler_Model& m, richtext::Editor& e, bool inside_vertically, int side,
                      double visible_left, double visible_width);

// The controls of the letter window as a ruler drag meets them.
enum class Ruler_Control {
  Marker,          // an indent marker
  Scroll_Pic,      // the scale
  Non_Scroll_Pic,  // the visible window onto the scale
  Ruler_Pic,       // the ruler strip (left of the visible scale lies its fixed left end)
  Follower,        // the editors, their labels, the header and footer pane and its scroll bar
  Window,          // the window's background
  Small_Box,       // the tab-type box and the tab-step pictures
  Toolbar,         // both toolbars and every control on them
  Outside,         // not the letter window
};
enum class Ruler_Drag_Step { Follow, Drop, Cancel, Nothing };
// What a ruler drag does when the pointer moves over a control (Follow, Cancel or Nothing) and
// when it is let go there (Drop or Cancel: a drag never stays without an end). left_of_scale: the
// pointer is left of the visible scale on the ruler strip.
Ruler_Drag_Step Route_Ruler_Drag_Over(Ruler_Control c, bool left_of_scale, bool watch_running);
Ruler_Drag_Step Route_Ruler_Drop(Ruler_Control c, bool left_of_scale);

// Sets the paragraphs' indents from the ghost of a dropped marker.
void Apply_Ruler_Indent(Letter_Ruler_Model& m, richtext::Editor& e, Ruler_Mark mark);

// ---- tab stops ----------------------------------------------------------------------------------

// The next tab type: left, centre, right, left.
void Next_Tab_Type(richtext::Editor& e);
// The alignment a stop put at the position gets: that of the first stop within 16 pixels, else
// the current tab type.
basic::Int16 Tab_Alignment_At(richtext::Editor& e, basic::Int32 position);
// The selected paragraphs keep only the stops they all have.
void Unify_Selection_Tabs(richtext::Editor& e);
// Moves the stop whose mark stood at old to the mark position new (ruler x).
void Move_Tab_Stop(Letter_Ruler_Model& m, richtext::Editor& e, double old_x, double new_x);
// A press on the scrolling ruler at ruler x, y (twips from its top): in the tab band the left
// button adds a stop, the right button removes one. False when the press is not taken.
bool Ruler_Tab_Mouse_Down(Letter_Ruler_Model& m, richtext::Editor& e, int button, double x, double y);
// The left button released, or any other button, on the scrolling ruler without a drag.
void Ruler_Tab_Mouse_Up(Letter_Ruler_Model& m, richtext::Editor& e, int button);
// A paragraph's kept stops put back into the current paragraph (after Backspace joined it).
void Restore_Saved_Tabs(richtext::Editor& e, const std::vector<richtext::Tab_Stop>& saved);
