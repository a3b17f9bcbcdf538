// Main window state.
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gModalCount = 0;
KV_PROGRAM_STATE(gModalCount);
basic::Int16 gSpecMode = 0;
KV_PROGRAM_STATE(gSpecMode);
basic::Int16 gMainLoading = 0;
KV_PROGRAM_STATE(gMainLoading);
basic::Int16 gRowNumbersShown = basic::True;
KV_PLAN_STATE(gRowNumbersShown);
basic::Int16 gPreviewToolbarVisible = 0;
KV_PROGRAM_STATE(gPreviewToolbarVisible);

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
