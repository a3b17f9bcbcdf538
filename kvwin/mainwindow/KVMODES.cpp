// Main window state.
#include "kvwin/mainwindow/KVMODES.h"

basic::Int16 gModalCount = 0;
basic::Int16 gSpecMode = 0;
basic::Int16 gMainLoading = 0;
basic::Int16 gRowNumbersShown = basic::True;
basic::Int16 gPreviewToolbarVisible = 0;

std::function<void()>& Beep_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Beep() {
  if (Beep_Hook()) Beep_Hook()();
}

void Reset_Main_Modes() {
  gModalCount = gSpecMode = gMainLoading = gPreviewToolbarVisible = 0;
  gRowNumbersShown = basic::True;
  Beep_Hook() = nullptr;
}
