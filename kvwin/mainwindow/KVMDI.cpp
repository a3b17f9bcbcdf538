#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/mainwindow/KVMONITOR.h"

using basic::Int16;

Int16 gListUpdating = basic::False;
KV_PROGRAM_STATE(gListUpdating);
Int16 gVScrollWidth = 255;
KV_PROGRAM_STATE(gVScrollWidth);
Int16 gHScrollHeight = 255;
KV_PROGRAM_STATE(gHScrollHeight);
Int16 gIconWidth = 240;
KV_PROGRAM_STATE(gIconWidth);
Int16 gCaptionButtonWidth = 270;
KV_PROGRAM_STATE(gCaptionButtonWidth);
Int16 gFrameWidth = 60;
KV_PROGRAM_STATE(gFrameWidth);
basic::Int32 gMainWindowWidth = 12000;
KV_PROGRAM_STATE(gMainWindowWidth);
std::string gMainCaption = "Orv Karvel";
KV_PROGRAM_STATE(gMainCaption);

std::function<void(const std::string&)>& Main_Caption_Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

void Set_Main_Window_Caption(const std::string& caption) {
  gMainCaption = caption;
  if (Main_Caption_Sink()) Main_Caption_Sink()(caption);
}

std::function<long(const std::string&)>& Caption_Text_Measure() {
  static std::function<long(const std::string&)> measure;
  return measure;
}

long Caption_Text_Width(const std::string& text) {
  if (Caption_Text_Measure()) return Caption_Text_Measure()(text);
  return static_cast<long>(text.size()) * 120;
}

std::function<void(basic::Int32&, basic::Int32&, basic::Int32&, basic::Int32&)>& Main_Window_Frame() {
  static std::function<void(basic::Int32&, basic::Int32&, basic::Int32&, basic::Int32&)> frame;
  return frame;
}

basic::Int32 Main_Window_Monitor_Width() {
  const Monitor_Layout& layout = Monitors_In_Use();
  basic::Int32 left = 0, top = 0, right = layout.screen_width, bottom = layout.screen_height;
  if (Main_Window_Frame()) Main_Window_Frame()(left, top, right, bottom);
  return Monitor_Work_Width(left, top, right, bottom, false, false);
}

void Reset_Main_Window_State() {
  Caption_Text_Measure() = nullptr;
  Main_Window_Frame() = nullptr;
  Reset_Main_Modes();
  gListUpdating = basic::False;
  gVScrollWidth = 255;
  gHScrollHeight = 255;
  gIconWidth = 240;
  gCaptionButtonWidth = 270;
  gFrameWidth = 60;
  gMainWindowWidth = 12000;
  gMainCaption = "Orv Karvel";
  Main_Caption_Sink() = nullptr;
}
