// Worksheet views.
#include "kvwin/mainwindow/KVVIEWS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

Int16 gSkipResizeFit = 0;
KV_PROGRAM_STATE(gSkipResizeFit);

std::function<void()>& End_Grid_Edit_Hook() {
  static std::function<void()> hook;
  return hook;
}

namespace {
constexpr Int16 kNormal = 0, kMinimized = 1, kMaximized = 2;

struct View_Main {
  Int16 worksheet;
  const char* name;
};
// The main worksheet of each state view and its name in message 224 (view 1 has neither).
constexpr View_Main kViewMain[5] = {{0, ""}, {0, ""}, {48, "Resident"}, {35, "NY Nonresident"}, {148, "Other Nonresident"}};

Int16 Slot_Count() { return gWsWindows.size() == 0 ? 0 : static_cast<Int16>(gWsWindows.UBound()); }
}  // namespace

Int16 View_Of_Worksheet(Int16 worksheet) {
  Int16 w = worksheet;
  if (w < 0) return kViewFederal;
  if (w >= gFirstCustomWs && w <= gLastCustomWs) {
    Int16 parent = w, row = 1, format_class = 0;
    Row_Format_Class(w, parent, row, format_class);
    w = parent;
  }
  if (w < 1 || w > 190) return kViewFederal;
  // Worksheet 105 goes with the other nonresident states when its row 2 holds exactly 2.
  if (w == 105) return Cell_Value(105, 2, 1) == 2 ? kViewOtherNonres : kViewResident;
  if (Is_Res_State_Ws(w)) return kViewResident;
  if (Is_NY_Nonres_Ws(w)) return kViewNyNonres;
  if (Is_Other_Nonres_Ws(w)) return kViewOtherNonres;
  return kViewFederal;
}

void Show_View(Int16 view) {
  basic::RoutineScope scope("KVMDI.SHOW_VIEW");
  if (view < kViewFederal || view > kViewOtherNonres) basic::Raise(basic::errSubscript);
  auto in_view = [view](Int16 slot) { return View_Of_Worksheet(gWsWindows(slot).GridTag) == view; };
  // 1. - 2. A window of the view, else the view's main worksheet when it is in use.
  bool found = false;
  for (Int16 slot = 1; slot <= Slot_Count() && !found; ++slot)
    if (Slot_In_Use(slot) && in_view(slot)) found = true;
  if (!found) {
    const View_Main& main = kViewMain[view];
    if (main.worksheet != 0 && gWorksheetInUse(main.worksheet) < 0) {
      Open_Window_By_Number(main.worksheet);
    } else {
      Show_Message(224, std::string("^1") + main.name);
      return;
    }
  }
  // 3. - 4.
  Freeze_Screen(basic::False);
  if (End_Grid_Edit_Hook()) End_Grid_Edit_Hook()();
  gSkipResizeFit = basic::True;
  Int16 focus = 0;
  for (Int16 slot = 1; slot <= Slot_Count(); ++slot) {
    if (!Slot_In_Use(slot)) continue;
    Child_Window* w = Slot_Window(slot);
    if (!w) continue;
    const Int16 state = w->Window_State();
    if (in_view(slot)) {
      if (state != kNormal) w->Set_Window_State(kNormal);
      focus = slot;
    } else if (state != kMinimized) {
      if (state == kMaximized) w->Set_Window_State(kNormal);
      w->Set_Window_State(kMinimized);
    }
  }
  // 5. The view's windows stay normal: the unfreeze gives the active window the state kept here,
  // not the state of the window that was active before the view.
  gSkipResizeFit = 0;
  gMainWindowState = focus != 0 ? kNormal : kMinimized;
  if (focus != 0)
    if (Child_Window* w = Slot_Window(focus)) {
      w->Focus();
      Activate_Child_Slot(focus);
    }
  Unfreeze_Screen(basic::False);
}
