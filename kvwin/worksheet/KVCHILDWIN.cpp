#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "kvwin/common/KVHELPER.h"         // Busy_Cursor_On
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"         // gDontRepeatCapgains03Msg
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/XKVCALCS5.h"  // gPlanTouched
#include "kvwin/activities/KVACTIV.h"      // gActivityCount
#include "kvwin/activities/KVITEMWS.h"  // gActivityViewFlags
#include "kvwin/files/KVFILOAD.h"         // gSavedWindowPlacements
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/mainwindow/KVMODES.h"        // gSpecMode, gMainLoading
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"          // gRemoteLinksHit
#include "kvwin/model/KVWSTREE.h"          // gAffectedWorksheets
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCOLS.h"        // gCurrentColumn
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVTILE.h"          // Tile_Services_In_Use: the fit
#include "kvwin/startup/KVGLOBAL.h"          // gInitialized
#include "kvwin/worksheet/KVWSNEIGHB.h"     // gArranging, gHidingWindows, gLetterWindowState
#include "kvwin/worksheet/KVWSSETTINGS.h"   // gPlanChanged, gChangedSinceBackup
#include "kvwin/worksheet/KVWSVIEW.h"       // gActiveWindow
#include "kvwin/worksheet/KVWSWIN.h"        // gLoadingSlot, gOpenWorksheet

using basic::Int16;
using basic::Int32;

Int16 gGraphWindowState = 0, g4868WindowState = 0, g1040esWindowState = 0, gW4WindowState = 0;
KV_PROGRAM_STATE(g1040esWindowState, g4868WindowState, gGraphWindowState, gW4WindowState);
basic::Array1<Int16> gKeptWindowSlots;
KV_PROGRAM_STATE(gKeptWindowSlots);
Int16 gCaptionHeight = 270;
KV_PROGRAM_STATE(gCaptionHeight);
basic::Array1<std::string> gWindowHistory;
KV_PROGRAM_STATE(gWindowHistory);
Int16 gWindowHistoryPos = 0;
KV_PROGRAM_STATE(gWindowHistoryPos);
Int16 gNoActivate = 0;
KV_PROGRAM_STATE(gNoActivate);
basic::Array1<Int16> gHiddenSlots;
KV_PROGRAM_STATE(gHiddenSlots);
Int16 gShowingHiddenWindows = 0;
KV_PROGRAM_STATE(gShowingHiddenWindows);
Int16 gUseSameWindow = 0;
KV_PROGRAM_STATE(gUseSameWindow);
Int16 gChildPlacement = 0;
KV_PROGRAM_STATE(gChildPlacement);
basic::Int32 gChildLeft = 0, gChildTop = 0, gLastChildWidth = 0, gLastChildHeight = 0;
KV_PROGRAM_STATE(gChildLeft, gChildTop, gLastChildHeight, gLastChildWidth);
Int16 gOpeningWindow = 0;
KV_PROGRAM_STATE(gOpeningWindow);
Int16 gActivitiesOpenMode = 0;
KV_PROGRAM_STATE(gActivitiesOpenMode);

namespace {
Child_Screen* gScreen = nullptr;
// The window object of each slot; entry 0 unused. Objects stay for the run once created.
std::vector<std::unique_ptr<Child_Window>> gSlotObjects(1);
int gObjectsCreated = 0;
KV_PROGRAM_STATE(gScreen, gSlotObjects, gObjectsCreated);

long Upper(const basic::Array1<Int16>& a) { return a.size() == 0 ? 0 : a.UBound(); }

void Append(basic::Array1<Int16>& a, Int16 v) {
  long n = Upper(a) + 1;
  if (a.size() == 0) a.ReDim({{1, 1}});
  else a.ReDim_Preserve_Last(n);
  a(n) = v;
}

Child_Window* Special(int kind) { return gScreen ? gScreen->Special_Window(kind) : nullptr; }

// While a saved desktop is restored a new window takes the place of the record being restored;
// the window that was active stays normal. False when no restore is running.
bool Place_From_Saved_Desktop(Child_Window& w) {
  if (gSavedWindowCount <= 0 || static_cast<size_t>(gSavedWindowCount) >= gSavedWindowPlacements.size()) return false;
  const Window_Placement& p = gSavedWindowPlacements[static_cast<size_t>(gSavedWindowCount)];
  w.Set_Left(p.Left);
  w.Set_Top(p.Top);
  w.Set_Width(p.Width);
  w.Set_Height(p.Height);
  return true;
}

void Take_Saved_State(Child_Window& w) {
  if (gSavedWindowCount <= 0 || static_cast<size_t>(gSavedWindowCount) >= gSavedWindowPlacements.size()) return;
  const Window_Placement& p = gSavedWindowPlacements[static_cast<size_t>(gSavedWindowCount)];
  if (p.Window != gSavedActiveWindow && p.State >= 0 && p.State <= 2) w.Set_Window_State(p.State);
}

// A new worksheet window on the rectangle of the window it was opened over: refitted when it does
// not show its first value column whole there (or when the old window showed its last column);
// when the fit changed its size, every window that stands on that rectangle takes the common size,
// the width grown to the new window's when that is wider.
void Inherit_Placement(Int16 slot, Child_Window& w) {
  auto& heading = Left_Heading_In_View_Test();
  if (gChildPlacement != 2 && heading && !heading(slot)) gChildPlacement = 1;
  if (gChildPlacement <= 0) return;
  if (auto& fit = Tile_Services_In_Use().fit_window) fit(slot, basic::True, 0);
  const Int32 width = basic::CLng(w.Width()), height = basic::CLng(w.Height());
  if (width == gLastChildWidth && height == gLastChildHeight) return;
  if (width > gLastChildWidth) gLastChildWidth = width;
  auto put_back = [](Child_Window& o) {
    if (basic::CLng(o.Left()) != gChildLeft || basic::CLng(o.Top()) != gChildTop) return;
    o.Set_Left(gChildLeft);
    o.Set_Top(gChildTop);
    o.Set_Width(gLastChildWidth);
    o.Set_Height(gLastChildHeight);
  };
  const long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i)
    if (Slot_In_Use(static_cast<Int16>(i)))
      if (Child_Window* o = Slot_Window(static_cast<Int16>(i))) put_back(*o);
  for (int k = 0; k < kSpecialCount; ++k)
    if (Special_Window_State(k) == 1)
      if (Child_Window* o = Special(k)) put_back(*o);
}

// The special window a number names, -1 for a worksheet window.
int Special_Kind_Of(Int16 number) {
  for (int k = 0; k < kSpecialCount; ++k)
    if (number == Special_Window_Number(k)) return k;
  return -1;
}
}  // namespace

Child_Screen*& Child_Screen_In_Use() { return gScreen; }

std::function<Int16(Int16)>& Activity_Window_Number_Rule() {
  static std::function<Int16(Int16)> rule;
  return rule;
}

std::function<bool(Int16)>& Last_Column_In_View_Test() {
  static std::function<bool(Int16)> test;
  return test;
}

std::function<bool(Int16)>& Left_Heading_In_View_Test() {
  static std::function<bool(Int16)> test;
  return test;
}

namespace {
// The window gActiveWindow names: an open slot, or a special window that is shown.
Child_Window* Named_Active_Window() {
  if (gActiveWindow >= 1) return Slot_In_Use(gActiveWindow) ? Slot_Window(gActiveWindow) : nullptr;
  for (int k = 0; k < kSpecialCount; ++k)
    if (gActiveWindow == Special_Window_Number(k) && Special_Window_State(k) == 1) return Special(k);
  return nullptr;
}

// A window brought up: out of the minimized state and focused.
void Bring_Up(Child_Window& w) {
  if (w.Window_State() == 1) w.Set_Window_State(0);
  w.Focus();
  if (gScreen) gScreen->Do_Events();
}
}  // namespace

Int16& Special_Window_State(int kind) {
  switch (kind) {
    case kGraphWindow: return gGraphWindowState;
    case k4868Window: return g4868WindowState;
    case k1040esWindow: return g1040esWindowState;
    case kW4Window: return gW4WindowState;
    case kLetterWindow: return gLetterWindowState;
    default: basic::Raise(basic::errSubscript);
  }
}

const char* Special_Window_Tag(int kind) {
  static const char* const tags[kSpecialCount] = {"Graph", "X4868", "1040-ES", "W-4", "Letter"};
  if (kind < 0 || kind >= kSpecialCount) basic::Raise(basic::errSubscript);
  return tags[kind];
}

Int16& Special_Closed_Shown(int kind) {
  static Int16 shown[kSpecialCount] = {};
  if (kind < 0 || kind >= kSpecialCount) basic::Raise(basic::errSubscript);
  return shown[kind];
}

Int16 Special_Window_Number(int kind) {
  static const Int16 numbers[kSpecialCount] = {0, -8, -2, -7, -4};
  if (kind < 0 || kind >= kSpecialCount) basic::Raise(basic::errSubscript);
  return numbers[kind];
}

// ---- window table --------------------------------------------------------------------------------

Int16 New_Window_Slot() {
  long limit = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  long n = Upper(gKeptWindowSlots);
  for (long i = 1; i <= limit; ++i) {
    if (i > n && gWindowRecords(i).Free != 0) {
      gWindowRecords(i) = Window_Record{};
      gWindowRecords(i).Free = 0;
      return static_cast<Int16>(i);
    }
  }
  if (limit >= 32767) basic::Raise(basic::errOverflow);
  long top = limit + 1;
  if (limit == 0) {
    gWsWindows.ReDim({{1, 1}});
    gWindowRecords.ReDim({{1, 1}});
  } else {
    gWsWindows.ReDim_Preserve_Last(top);
    gWindowRecords.ReDim_Preserve_Last(top);
  }
  gWindowRecords(top).Free = 0;
  return static_cast<Int16>(top);
}

Child_Window* Slot_Window(Int16 slot) {
  if (slot < 1 || gWsWindows.size() == 0 || slot > gWsWindows.UBound()) basic::Raise(basic::errSubscript);
  if (gSlotObjects.size() <= static_cast<size_t>(slot)) gSlotObjects.resize(slot + 1);
  if (!gSlotObjects[slot] && gScreen) {
    gSlotObjects[slot] = gScreen->Create_Ws_Window(slot);
    ++gObjectsCreated;
  }
  return gSlotObjects[slot].get();
}

int Slot_Window_Objects() { return gObjectsCreated; }

void Release_Slot_Window_Objects() {
  gSlotObjects.clear();
  gSlotObjects.resize(1);
}

bool Slot_In_Use(Int16 slot) {
  return gWsWindows.size() != 0 && slot >= 1 && slot <= gWsWindows.UBound() && gWindowRecords(slot).Free == 0;
}

bool Slot_Shown(Int16 slot) { return Slot_In_Use(slot) && gWindowRecords(slot).Hidden == 0; }

// ---- opening and unloading -------------------------------------------------------------------------

Int16 Find_Open_Window(Int16 number) {
  long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    if (gWindowRecords(i).Free == 0 && gWindowRecords(i).Worksheet == number) return static_cast<Int16>(i);
  }
  return 0;
}

Int16 Open_Worksheet_Window(Int16 worksheet) {
  gOpenWorksheet = worksheet;
  // 1. Use Same Window: take the rectangle of the active window when it is in the normal state.
  if (gMainLoading) {
    gOpeningWindow = -1;
  } else {
    Child_Window* ref = Named_Active_Window();
    if (!ref || ref->Window_State() == 0) {
      gOpeningWindow = -1;
      if (gUseSameWindow && ref) {
        gChildPlacement = -1;
        auto& in_view = Last_Column_In_View_Test();
        if (gActiveWindow >= 1 && in_view && in_view(gActiveWindow)) gChildPlacement = 2;
        gChildLeft = basic::CLng(ref->Left());
        gChildTop = basic::CLng(ref->Top());
        gLastChildWidth = basic::CLng(ref->Width());
        gLastChildHeight = basic::CLng(ref->Height());
      }
    }
  }
  // 2. A special window shows its form, once; a worksheet window takes a new slot.
  const int kind = Special_Kind_Of(worksheet);
  if (kind >= 0) {
    Int16& state = Special_Window_State(kind);
    if (state == 0) {
      if (Child_Window* w = Special(kind)) {
        w->Load(0, worksheet);
        const bool restored = Place_From_Saved_Desktop(*w);
        if (!restored && gChildPlacement != 0) {
          w->Set_Left(gChildLeft);
          w->Set_Top(gChildTop);
          w->Set_Width(gLastChildWidth);
          w->Set_Height(gLastChildHeight);
        } else if (!restored && gScreen) {
          Place_New_Child_Window(*w, w->Width(), w->Height());
        }
        w->Show(true);
        if (restored) Take_Saved_State(*w);
      }
      state = 1;
      Activate_Special_Window(kind);
    }
    gChildPlacement = 0;
    gOpeningWindow = 0;
    return 0;
  }
  Int16 slot = New_Window_Slot();
  gLoadingSlot = slot;
  Window_Record& rec = gWindowRecords(slot);
  rec.Worksheet = worksheet;
  rec.Return_Worksheet = 0;
  gWsWindows(slot).Tag = slot;
  gWsWindows(slot).GridTag = worksheet;
  Child_Window* w = Slot_Window(slot);
  if (w) {
    bool cascaded = false;
    w->Load(slot, worksheet);
    const bool restored = !w->Is_Watch() && Place_From_Saved_Desktop(*w);
    if (!restored && !w->Is_Watch() && gChildPlacement != 0) {
      w->Set_Left(gChildLeft);
      w->Set_Top(gChildTop);
      w->Set_Width(gLastChildWidth);
      w->Set_Height(gLastChildHeight);
    } else if (!restored && !w->Is_Watch() && gScreen) {
      Place_New_Child_Window(*w, w->Width(), w->Height());
      cascaded = true;
    }
    w->Show(true);
    if (restored) {
      Take_Saved_State(*w);
    } else if (!w->Is_Watch() && gChildPlacement != 0) {
      Inherit_Placement(slot, *w);
    } else if (cascaded) {
      // The cascade place gives the room up to the client's edges; the window takes what its
      // grid needs of it.
      if (auto& fit = Tile_Services_In_Use().fit_window) fit(slot, basic::True, 0);
    }
  }
  Activate_Child_Slot(slot);
  gChildPlacement = 0;
  gOpeningWindow = 0;
  return slot;
}

namespace {
Open_Window_Services& Services() { return Open_Window_Services_In_Use(); }

bool Ws_In_Use(Int16 w) {
  return gWorksheetInUse.size() != 0 && w >= gWorksheetInUse.LBound() && w <= gWorksheetInUse.UBound() &&
         gWorksheetInUse(w) == -1;
}

double Filing_Status(Int16 column) {
  if (gCellValues.size() == 0 || column < gCellValues.LBound(3) || column > gCellValues.UBound(3)) return 0;
  return gCellValues(1, 1, column);
}

Int16 Spec_Years(Int16 slot) {
  if (gSpecYears.size() == 0 || slot < gSpecYears.LBound() || slot > gSpecYears.UBound()) return 0;
  return gSpecYears(slot);
}

std::string Title(Int16 w) {
  Int16 n = w;
  return Ws_Title(n);
}

// The window the active cell's worksheet shows in, brought up; gOpenWorksheet is 0 after it.
void Return_To_Active_Window() {
  gOpenWorksheet = 0;
  for (int k = 0; k < kSpecialCount; ++k) {
    if (gActiveWindow != Special_Window_Number(k) || Special_Window_State(k) != 1) continue;
    if (Child_Window* w = Special(k)) Bring_Up(*w);
    return;
  }
  Int16 slot = 0;
  if (gCurrentCell.Worksheet != 0) slot = Find_Open_Window(gCurrentCell.Worksheet);
  if (slot == 0 && Services().find_parent_slot) slot = Services().find_parent_slot();
  if (slot == 0 && Slot_In_Use(gActiveWindow)) slot = gActiveWindow;
  if (slot == 0) return;
  gLoadingSlot = slot;
  if (Child_Window* w = Slot_Window(slot)) Bring_Up(*w);
  if (Services().prepare_active_cell) Services().prepare_active_cell(slot);
}

enum class Admission { kOpen, kRefused, kEnd };

// Step 2: the first rule that applies decides.
Admission Admit(Int16 n) {
  Open_Window_Services& s = Services();
  auto refuse = [&](Int16 message, const std::string& parameter) {
    Show_Message(message, parameter);
    Return_To_Active_Window();
    return Admission::kRefused;
  };
  auto refuse_and_rebuild = [&](Int16 message, const std::string& parameter) {
    Show_Message(message, parameter);
    if (s.rebuild_worksheet_list) s.rebuild_worksheet_list();
    Return_To_Active_Window();
    return Admission::kRefused;
  };
  Int16 w = n;
  if (Is_No_Entry_Ws(w)) {
    if (gCalcsOn == 0 && n != kWatchListWs) return refuse(656, "");
    return Admission::kOpen;
  }
  if ((Is_Res_State_Ws(w) || Is_NY_Nonres_Ws(w)) && Spec_Years(1) == 0)
    return refuse(114, "^1resident^2Resident");
  if (Is_Other_Nonres_Ws(w) && Spec_Years(2) == 0) return refuse(114, "^1nonresident^2Nonresident");
  // The message names the form and its year, as for the vouchers.
  if (n == -8 && !Form4868_Available()) return refuse_and_rebuild(316, "^14868^2" + std::to_string(gX4868Year));
  if (n == -2 && !Vouchers_Available())
    return refuse_and_rebuild(316, Form_1040_Or_1041("^11040-ES") + "^2" + std::to_string(gEsYear));
  if (n == -7 && !W4_Available())
    return refuse_and_rebuild(321, "^1" + std::to_string(gW4Year) + " or " + std::to_string(gW4Year + 1));
  if (n == 12 && gMinorChildAnalysis == 0) return refuse(178, "");
  if (n == 40 && !Ws_In_Use(13)) return refuse(342, "");
  if (n == 13) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const double status = Filing_Status(c);
      if (status == 5 || status == 6) return refuse(44, "");
    }
  }
  if (gSpecMode != 0) {
    if (Spec_Years(gSpecSlot) == 0) {
      gOpenWorksheet = 0;
      Show_Message(gSpecSlot == 1 ? 718 : 153, "");
      return Admission::kEnd;
    }
    return Admission::kOpen;
  }
  Int16 other = 0;
  if (n == 102 && Ws_In_Use(168)) other = 168;
  else if ((n == 168 || n == 169 || n == 170) && Ws_In_Use(102)) other = 102;
  if (other == 0) return Admission::kOpen;
  // The two worksheets exclude each other: the one in use goes, with its subworksheets.
  if (Show_Message(831, "^1" + Title(n) + "^2" + Title(other)) != 6) {
    Return_To_Active_Window();
    return Admission::kRefused;
  }
  if (s.take_out_of_use) s.take_out_of_use(other);
  gAffectedWorksheets.Append(other);
  const Two_Char_List gone = gAffectedWorksheets;
  for (long i = 1; i <= gone.Count(); ++i) {
    const Int16 g = gone.At(i);
    if (s.clear_cells) s.clear_cells(g);
    const Int16 slot = Find_Open_Window(g);
    if (slot == 0) continue;
    Child_Window* win = Slot_Window(slot);
    const bool was_active = gActiveWindow == slot;
    Int16 state = 0;
    if (win && was_active && win->Window_State() != 1) state = win->Window_State();
    Unload_Child_Slot(slot);
    if (was_active) {
      gActiveWindow = 1;
      if (Slot_In_Use(1)) {
        if (Child_Window* first = Slot_Window(1)) first->Set_Window_State(state);
      }
    }
  }
  gAffectedWorksheets.Clear();
  if (s.load_watch_list) s.load_watch_list(kWatchListWs);
  return Admission::kOpen;
}

// Step 6: a worksheet not in use yet is activated, after the user agreed to what that replaces.
bool Activate_With_Consent(Int16 n) {
  Open_Window_Services& s = Services();
  gAffectedWorksheets.Clear();
  gRemoteLinksHit = 0;
  if (s.check_activation) s.check_activation(n);
  if (gAffectedWorksheets.Count() != 0) {
    const std::string notice = gRemoteLinksHit ? "  Remote links to these rows will also be deleted." : "";
    Two_Char_List list;
    bool own_first = false;
    if (!gAffectedWorksheets.Contains(n)) {
      list.Append(n);
      own_first = true;
    }
    for (long i = 1; i <= gAffectedWorksheets.Count(); ++i) list.Append(gAffectedWorksheets.At(i));
    const std::string title = Title(list.At(1));
    std::string text;
    for (long i = 2; i <= list.Count(); ++i) text += "-" + Title(list.At(i)) + "\r\n";
    const Int16 message = list.Count() == 1 ? 163 : own_first ? 191 : 190;
    gAffectedWorksheets.Clear();
    if (Show_Message(message, "^1" + title + "^2" + text + "^3" + notice) == 2) {
      gOpenWorksheet = 0;
      return false;
    }
  }
  // What message 163 told: an amount entered in a row the worksheet feeds is replaced by its total.
  if (s.clear_path_entries) s.clear_path_entries(n);
  if (s.activate) s.activate(n);
  gAffectedWorksheets.Clear();
  if (n == 47 && s.warn_refund_adjustments) s.warn_refund_adjustments();
  return true;
}

bool Restoring() { return gSavedWindowCount != 0; }

// The open window that shows what window number n asks for now. An activity item number stands
// for two views: the item worksheet of that item and, in the K-1 view, the K-1 worksheet of the
// current activity (whose number is 213 + the activity, or 213 + the first item of a passive
// one). A window of the other view, or the K-1 worksheet of another activity under the same
// number, is not the one asked for.
Int16 Open_Window_Showing(Int16 n) {
  if (n < kFirstItemWindow || n > gLastItemWindow) return Find_Open_Window(n);
  const bool k1_view = gActivityViewFlags.size() != 0 && gActivityViewFlags(0) != 0;
  const long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    const Window_Record& rec = gWindowRecords(i);
    if (rec.Free != 0 || rec.Worksheet != n) continue;
    if (k1_view ? rec.Kind == 2 && rec.K1_Item == gCurrentActivity : rec.Kind == 1) return static_cast<Int16>(i);
  }
  return 0;
}
}  // namespace

Int16 Open_Window_By_Number(Int16 number) {
  Int16 n = number;
  gOpenWorksheet = n;
  Open_Window_Services& s = Services();
  // 2. Admission.
  if (Admit(n) != Admission::kOpen) return 0;
  // 3. Opening a window is work on the plan: from now on its calculation notices show (a new
  // plan starts without them), and a change of its cases or years asks before it drops or fills
  // columns. The main worksheet's window is every plan's, which the program opens itself (at
  // start-up, after New, to give it the focus): it holds nothing of the preparer's yet. An open
  // window is brought up.
  gPlanTouched = basic::True;
  if (n != kFederalWs && gSpecMode == 0 && !gMainLoading && !Restoring()) gPlanHasData = basic::True;
  const int kind = Special_Kind_Of(n);
  if (kind >= 0 && Special_Window_State(kind) == 1) {
    if (Child_Window* w = Special(kind)) Bring_Up(*w);
    Activate_Special_Window(kind);
    return 0;
  }
  if (kind < 0) {
    Int16 slot = Open_Window_Showing(n);
    if (slot != 0 && gWindowRecords(slot).Hidden == 0) {
      gLoadingSlot = slot;
      gWindowRecords(slot).Return_Worksheet = 0;
      if (Child_Window* w = Slot_Window(slot)) Bring_Up(*w);
      Activate_Child_Slot(slot);
      if (s.prepare_active_cell) s.prepare_active_cell(slot);
      return slot;
    }
  }
  if (kind >= 0 && Special_Window_State(kind) == 0 && s.complete_form_names &&
      (kind == k4868Window || kind == k1040esWindow || kind == kW4Window))
    s.complete_form_names(kind);
  // 4. A K-1 target that is no target of the activities opens the activities form.
  if (n == -3 && s.allowed_target_position && s.allowed_target_position() == 0) {
    n = 28;
    gOpenWorksheet = n;
    gActivitiesOpenMode = 1;
  }
  // 5. The activities form.
  if (n == 28 || n == 29 || (n == 44 && gActivityCount == 0)) {
    if (Restoring()) return 0;
    if (n == 44) gActivitiesOpenMode = 2;
    if (s.discard_empty_subworksheets) s.discard_empty_subworksheets();
    if (s.show_activities_form) s.show_activities_form();
    return 0;
  }
  // 6. Activation.
  if (n != kSummaryWs && !Ws_In_Use(n) && (n < kFirstItemWindow || n > gLastItemWindow)) {
    if (!Activate_With_Consent(n)) return 0;
  }
  // 7-8. The analyzer and the specification modes.
  if (n == 89) {
    if (!Restoring()) {
      if (s.activate) s.activate(89);
      if (s.show_analyzer_form) s.show_analyzer_form();
    }
    return 0;
  }
  if (n == 66 || n == 123) {
    if (!Restoring() && s.enter_spec_mode) s.enter_spec_mode(n == 66 ? 1 : 2);
    return 0;
  }
  // 9. The window and its follow-ups.
  Int16 slot = Open_Worksheet_Window(n);
  if (kind < 0 && slot >= 1) gWindowRecords(slot).Return_Worksheet = 0;
  if (n == 48 && !Restoring() && s.export_check && s.export_check() == 293) {
    Int16 row = 0;
    for (Int16 r = gWorksheetRowCount.size() ? gWorksheetRowCount(61) : 0; r >= 1; --r) {
      if (Row_Type_Of(61, r) == 9) {
        row = r;
        break;
      }
    }
    gWorksheetInUse(61) = -1;
    Open_Window_By_Number(61);
    Show_Message(293, "");
    if (s.go_to_cell) s.go_to_cell(row, gCurrentColumn);
  }
  if (n == 4 && !Restoring() && gFirstYear <= 2003 && gFirstYear + gNumYears - 1 >= 2003 &&
      gDontRepeatCapgains03Msg == 0)
    Show_Message(543, "");
  if (n != kWatchListWs && s.load_watch_list) s.load_watch_list(n);
  if (!Restoring() && gScreen) gScreen->Do_Events();
  return slot;
}

void Activate_Child_Slot(Int16 slot) {
  gActiveWindow = slot;
  Child_Window* w = Slot_Window(slot);
  if (w && w->Is_Watch()) return;
  if (gNoActivate == 0 && gSpecMode == 0) Register_Window_Activation(std::to_string(slot));
}

void Activate_Special_Window(int kind) {
  gActiveWindow = Special_Window_Number(kind);
  if (gNoActivate == 0 && gSpecMode == 0) Register_Window_Activation(Special_Window_Tag(kind));
}

void Unload_Child_Slot(Int16 slot) {
  if (!Slot_In_Use(slot)) return;
  Child_Window* w = Slot_Window(slot);
  bool watch = w && w->Is_Watch();
  if (w) w->Unload();
  gWindowRecords(slot).Free = -1;
  Close_Worksheet_Window(slot);
  gWsWindows(slot).GridTag = 0;
  if (gSpecMode == 0 && !watch) Unregister_Window(std::to_string(slot));
  if (gActiveWindow == slot) gActiveWindow = Slot_In_Use(1) ? 1 : 0;
  if (gInitialized && Count_Visible_Child_Windows(-1) == 0) gActiveWindow = 0;
}

void Unload_Special_Window(int kind) {
  Int16& state = Special_Window_State(kind);
  if (state == 0) return;
  Special_Closed_Shown(kind) = basic::Bool(state == 1);
  if (Child_Window* w = Special(kind)) w->Unload();
  state = 0;
  if (gSpecMode == 0) Unregister_Window(Special_Window_Tag(kind));
  if (gActiveWindow == Special_Window_Number(kind)) gActiveWindow = Slot_In_Use(1) ? 1 : 0;
}

void Close_Unoffered_Special_Window(int kind) {
  if (Special_Window_State(kind) == 0) return;
  const bool front = gActiveWindow == Special_Window_Number(kind);
  Int16 state = 0;
  if (front)
    if (Child_Window* w = Special(kind); w && w->Window_State() != 1) state = w->Window_State();
  Unload_Special_Window(kind);
  if (!front || !Slot_In_Use(1)) return;
  gActiveWindow = 1;
  if (Child_Window* main = Slot_Window(1)) {
    main->Set_Window_State(state);
    main->Focus();
  }
}

// ---- history ----------------------------------------------------------------------------------------

namespace {
long History_Top() { return gWindowHistory.size() == 0 ? 0 : gWindowHistory.UBound(); }

void Remove_History_Entry(long i) {
  long top = History_Top();
  for (long k = i; k < top; ++k) gWindowHistory(k) = gWindowHistory(k + 1);
  if (top > 1) gWindowHistory.ReDim_Preserve_Last(top - 1);
  else gWindowHistory = basic::Array1<std::string>();
  if (gWindowHistoryPos >= i) --gWindowHistoryPos;
}
}  // namespace

void Register_Window_Activation(const std::string& key) {
  long top = History_Top();
  if (gWindowHistoryPos <= 0 || top == 0) {
    // An emptied history starts again with this key.
    gWindowHistory.ReDim({{1, 1}});
    gWindowHistory(1) = key;
    gWindowHistoryPos = 1;
    return;
  }
  if (gWindowHistoryPos <= top && gWindowHistory(gWindowHistoryPos) == key) return;
  ++gWindowHistoryPos;
  if (gWindowHistoryPos <= top && gWindowHistory(gWindowHistoryPos) == key) return;
  gWindowHistory.ReDim_Preserve_Last(top + 1);
  for (long k = top + 1; k > gWindowHistoryPos; --k) gWindowHistory(k) = gWindowHistory(k - 1);
  gWindowHistory(gWindowHistoryPos) = key;
}

void Unregister_Window(const std::string& key) {
  if (gWindowHistoryPos > 0) {
    for (long i = History_Top(); i >= 1; --i) {
      if (i <= History_Top() && gWindowHistory(i) == key) Remove_History_Entry(i);
    }
  }
  if (gWindowHistoryPos > 0) {
    for (long i = History_Top(); i >= 2; --i) {
      if (i <= History_Top() && gWindowHistory(i) == gWindowHistory(i - 1)) Remove_History_Entry(i);
    }
  }
}

void Go_Back_Forward(Int16 step) {
  long top = History_Top();
  if (top == 0) return;
  gNoActivate = -1;
  long pos = gWindowHistoryPos + step;
  if (pos <= 0) pos = 1;
  if (pos > top) pos = top;
  gWindowHistoryPos = static_cast<Int16>(pos);
  const std::string key = gWindowHistory(pos);
  bool done = false;
  long slots = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= slots && !done; ++i) {
    if (!Slot_In_Use(static_cast<Int16>(i)) || std::to_string(i) != key) continue;
    Child_Window* w = Slot_Window(static_cast<Int16>(i));
    if (w && w->Is_Watch()) continue;
    if (w) w->Focus();
    Activate_Child_Slot(static_cast<Int16>(i));
    done = true;
  }
  for (int k = 0; k < kSpecialCount && !done; ++k) {
    if (Special_Window_State(k) == 0 || key != Special_Window_Tag(k)) continue;
    if (Child_Window* w = Special(k)) w->Focus();
    Activate_Special_Window(k);
    done = true;
  }
  if (gScreen) gScreen->Do_Events();
  gNoActivate = 0;
}

std::string Window_History_Text() {
  std::string s;
  for (long i = 1; i <= History_Top(); ++i) {
    if (i > 1) s += ',';
    s += gWindowHistory(i);
  }
  return s;
}

// ---- placement and census -----------------------------------------------------------------------------

void Place_New_Child_Window(Child_Window& window, double width, double height) {
  if (!gScreen) return;
  long half = gCaptionHeight / 2;
  if (half <= 0) half = 1;
  Int16 n = Count_Visible_Child_Windows(0);
  double sw = gScreen->ScaleWidth(), sh = gScreen->ScaleHeight();
  long columns = basic::CLng(sw - width + half) / half;
  long left = columns >= 2 ? half * (n % columns) : 0;
  long rows = basic::CLng(sh - height + half) / half;
  long top = rows >= 2 ? half * (n % rows) : 0;
  long px = basic::CLng(gScreen->TwipsPerPixelX()), py = basic::CLng(gScreen->TwipsPerPixelY());
  if (px <= 0) px = 1;
  if (py <= 0) py = 1;
  window.Set_Left(static_cast<double>(px * (left / px)));
  window.Set_Top(static_cast<double>(py * (top / py)));
  window.Set_Width(std::fabs(sw - left - half));
  window.Set_Height(std::fabs(sh - top - half));
}

Int16 Count_Visible_Child_Windows(Int16 count_all) {
  if (!gInitialized) return 0;
  Int16 n = 0;
  long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    if (!Slot_Shown(static_cast<Int16>(i))) continue;
    Child_Window* w = Slot_Window(static_cast<Int16>(i));
    if (!w || w->Is_Watch()) continue;
    if (count_all || (w->Visible() && w->Window_State() != 1)) ++n;
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 1) continue;
    Child_Window* w = Special(k);
    if (count_all || (w && w->Visible() && w->Window_State() != 1)) ++n;
  }
  return n;
}

Int16 Any_Window_Outside(Int16 horizontal, double limit, Int16 skip) {
  auto outside = [&](const Child_Window& w) {
    if (w.Window_State() == 2 || w.Is_Watch()) return false;
    if (horizontal) return w.Left() < 0 || w.Left() + w.Width() > limit;
    return w.Top() < 0 || w.Top() + w.Height() > limit;
  };
  long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    if (!Slot_Shown(static_cast<Int16>(i))) continue;
    Child_Window* w = Slot_Window(static_cast<Int16>(i));
    if (w && outside(*w) && i != skip) return -1;
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    Child_Window* w = Special(k);
    if (Special_Window_State(k) == 1 && w && outside(*w)) return -1;
  }
  return 0;
}

void Hide_Special_Windows_For_Form() {
  if (!gScreen) return;
  const double px = gScreen->TwipsPerPixelX();
  auto pull = [&](Child_Window& w) {
    if (w.Window_State() == 0 && -8 * px <= w.Left() && w.Left() < 0) w.Set_Left(0);
  };
  long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    if (!Slot_In_Use(static_cast<Int16>(i))) continue;
    if (Child_Window* w = Slot_Window(static_cast<Int16>(i))) pull(*w);
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 1) continue;
    if (Child_Window* w = Special(k)) pull(*w);
  }
}

// ---- hiding and showing around an arrangement ---------------------------------------------------------

void Hide_Windows_For_Arrange(Int16& hidden) {
  if (gScreen) gScreen->Arrange_Icons();
  gHidingWindows = -1;
  gHiddenSlots = basic::Array1<Int16>();
  bool any_ws = false;
  long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  for (long i = 1; i <= top; ++i) {
    Int16 slot = static_cast<Int16>(i);
    if (!Slot_Shown(slot)) continue;
    Child_Window* w = Slot_Window(slot);
    if (!w || w->Window_State() != 1) continue;
    Append(gHiddenSlots, slot);
    gWindowRecords(slot).Hidden = -1;
    w->Set_Enabled(false);
    w->Hide();
    any_ws = true;
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    Child_Window* w = Special(k);
    if (Special_Window_State(k) != 1 || !w || w->Window_State() != 1) continue;
    hidden = -1;
    w->Set_Enabled(false);
    w->Hide();
    Special_Window_State(k) = 2;
  }
  gHidingWindows = 0;
  gPlanChanged = -1;
  gChangedSinceBackup = -1;
  if (any_ws) hidden = -1;
}

void Arrange_Icons_Command() {
  // 1.
  bool special_shown = false;
  for (int k = 0; k < kSpecialCount; ++k) special_shown = special_shown || Special_Window_State(k) == 1;
  if (gActiveWindow <= 0 && !special_shown) return;
  // 2.
  Child_Window* active = Named_Active_Window();
  if (active && active->Window_State() == 2) {
    if (gScreen) gScreen->Arrange_Icons();
    return;
  }
  // 3.
  gArrangingIcons = -1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  if (hidden) {
    Busy_Cursor_On();
    Show_Hidden_Windows(-1, 0);
    Busy_Cursor_Off();
  }
  gArrangingIcons = 0;
}

void Show_Hidden_Windows(Int16 arrange, Int16 shift) {
  basic::Array1<Int16>& list = arrange ? gHiddenSlots : gKeptWindowSlots;
  if (arrange) gHidingWindows = -1;
  long n = Upper(list);
  if (!arrange) {
    // 2. The toolbar, tab strip, worksheet list and watch panel come back as the settings have them.
    if (auto& show = Close_Services_In_Use().show_panels) show();
    if (gScreen) gScreen->Do_Events();
  }
  gShowingHiddenWindows = -1;
  for (long i = 1; i <= n; ++i) {
    Int16 slot = list(i);
    if (slot < 1 || gWsWindows.size() == 0 || slot > gWsWindows.UBound()) continue;
    gLoadingSlot = slot;
    Window_Record& rec = gWindowRecords(slot);
    if (rec.Kind != 0 && shift != 0) {
      // The activity numbers above a removed activity move down by one.
      rec.K1_Item = static_cast<Int16>(rec.K1_Item + shift);
      auto& rule = Activity_Window_Number_Rule();
      rec.Activity_Item = rule ? rule(rec.K1_Item) : static_cast<Int16>(rec.K1_Item + 213);
      rec.Worksheet = rec.Activity_Item;
    }
    gOpenWorksheet = rec.Worksheet;
    Child_Window* w = Slot_Window(slot);
    if (w) {
      w->Show(false);
      w->Set_Enabled(true);
    }
    rec.Hidden = 0;
    if (!w) continue;
    if (arrange) {
      w->Focus();
    } else if (w->Window_State() == 0) {
      w->Set_Left(rec.Left);
      w->Set_Top(rec.Top);
      w->Set_Width(rec.Width);
      w->Set_Height(rec.Height);
    }
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 2) continue;
    Special_Window_State(k) = 1;
    Child_Window* w = Special(k);
    if (!w) continue;
    w->Show(false);
    w->Set_Enabled(true);
    if (arrange) {
      w->Focus();
    } else if (w->Window_State() == 0) {
      w->Set_Left(Special_Saved_Left(k));
      w->Set_Top(Special_Saved_Top(k));
    }
  }
  gShowingHiddenWindows = 0;
  if (arrange) {
    gHidingWindows = 0;
    gHiddenSlots = basic::Array1<Int16>();
  } else {
    gKeptWindowSlots = basic::Array1<Int16>();
  }
}

void Reset_Child_Windows() {
  gSlotObjects.clear();
  gSlotObjects.resize(1);
  gObjectsCreated = 0;
  gWsWindows.ReDim({{1, 0}});
  gWindowRecords.ReDim({{1, 0}});
  gKeptWindowSlots = basic::Array1<Int16>();
  gHiddenSlots = basic::Array1<Int16>();
  gWindowHistory = basic::Array1<std::string>();
  gWindowHistoryPos = 0;
  gNoActivate = 0;
  gShowingHiddenWindows = 0;
  for (int k = 0; k < kSpecialCount; ++k) Special_Window_State(k) = Special_Closed_Shown(k) = 0;
  gActiveWindow = 0;
  gLoadingSlot = 0;
  gOpenWorksheet = 0;
  gArranging = 0;
  gHidingWindows = 0;
  Close_Services_In_Use() = Close_Services{};
  gGraphSavedLeft = gGraphSavedTop = g4868SavedLeft = g4868SavedTop = 0;
  g1040esSavedLeft = g1040esSavedTop = gW4SavedLeft = gW4SavedTop = 0;
  gLetterSavedLeft = gLetterSavedTop = 0;
  gDiscardLetterOnUnload = 0;
  Freeze_Services_In_Use() = Freeze_Services{};
  gMainWindowState = 0;
  gUseSameWindow = 0;
  gChildPlacement = 0;
  gChildLeft = gChildTop = gLastChildWidth = gLastChildHeight = 0;
  gOpeningWindow = 0;
  Last_Column_In_View_Test() = nullptr;
  Left_Heading_In_View_Test() = nullptr;
  Activity_Window_Number_Rule() = nullptr;
}
