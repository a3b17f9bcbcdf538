// The Worksheet List menu's commands.
#include "kvwin/mainwindow/KVLISTCMD.h"

#include "kvwin/activities/KVACTKILL.h"
#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/mainwindow/KVSPECMODE.h"

#include <cstdlib>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

namespace {
constexpr Int16 kFirstEntry = 214, kLastEntry = 713;

bool Is_Entry(Int16 n) { return std::abs(n) >= kFirstEntry && std::abs(n) <= kLastEntry; }
bool Is_Custom(Int16 n) { return n >= gFirstCustomWs && n <= gLastCustomWs; }
bool Passive(Int16 a) { return gActivityFlags(a, 4) == 2; }

bool Previewing() {
  auto& h = List_Command_Hooks().preview_shown;
  return (h && h()) || gPreviewToolbarVisible != 0;
}
bool Free() { return !Previewing() && gPrintDialogOpen == 0; }

Int16 Current_Number() {
  tlist::Tree_List& list = Current_Ws_List();
  return list.At(list.Current()).Data;
}
const std::string& Current_Picture() {
  tlist::Tree_List& list = Current_Ws_List();
  return list.At(list.Current()).Picture;
}

// The item's window: its slot (1 and up), 0 an open special window, -1 none.
Int16 Item_Window(Int16 n) { return Worksheet_List_Item_Window(n); }

void Focus_Slot(Int16 slot) {
  if (auto& h = List_Command_Hooks().focus_slot) h(slot);
  else Focus_Slot_Window(slot);
}

void Open_Activity_Window(Int16 window) {
  gOpenWorksheet = window;
  if (Open_Ws_Window_Hook()) Open_Ws_Window_Hook()(window);
  else Open_Window_By_Number(window);
  gOpenFromList = basic::True;
}

// The activity entry e of activity a becomes the current activity's window: the worksheets its
// type needs come into the plan first, and it opens where the activities window would open it.
void Open_Activity(Int16 a, Int16 e) {
  Freeze_Screen(basic::True);
  struct Thaw {
    ~Thaw() { Unfreeze_Screen(basic::True); }
  } thaw;
  Discard_Empty_Subworksheets(basic::False);
  gCurrentActivity = a;
  Int16 answer = 0;
  Apply_Activity_Type_Rules(answer);
  Open_Current_Activity();
  Int16 window = gCurrentWorksheet;
  if (e < 0 && Passive(a)) {
    gActivityViewFlags(0) = basic::True;
    Find_Item_Of_Activity(a);
    window = gFoundItemWindow;
  }
  Open_Activity_Window(window);
}

// The current activity's entry whose window is not open: its first item, in the K-1 view for the
// K-1 entry. An activity with no item yet opens as any other.
void Open_Current_Activity_Entry(Int16 a, Int16 e) {
  gActivityViewFlags(0) = basic::Bool(e < 0);
  Find_Item_Of_Activity(a);
  if (gFoundItemWindow == 0) {
    Open_Activity(a, e);
    return;
  }
  Open_Activity_Window(gFoundItemWindow);
}
}  // namespace

List_Command_Ops& List_Command_Hooks() {
  static List_Command_Ops ops;
  return ops;
}

bool List_Command_Allowed() { return Current_Ws_List().Current() >= 0 && Free(); }

void Open_Selected_Worksheet() {
  if (!List_Command_Allowed()) return;
  Int16 n = Current_Number();
  if (Is_Entry(n)) {
    // 1. An activity entry.
    const Int16 a = static_cast<Int16>(std::abs(n) - 213);
    if (a > gActivityCount) {
      Open_Window_By_Number(28);
    } else if (a == gCurrentActivity) {
      Int16 slot = 0;
      Find_Ws_Window(static_cast<Int16>(n > 0 ? 84 : 64), slot);
      if (slot >= 1) Focus_Slot(slot);
      else Open_Current_Activity_Entry(a, n);
    } else {
      Open_Activity(a, n);
    }
    return;
  }
  if (Is_Custom(n)) {
    // 2. A custom subworksheet under an activity that is not current: that activity first.
    Int16 top = n, parent = 0, row = 0, flag = 0;
    for (int steps = 0; steps <= gLastCustomWs - gFirstCustomWs; ++steps) {
      Int16 sub = top;
      parent = 0;
      Find_Parent_Row_Ex(sub, parent, row, flag);
      top = parent;
      if (!Is_Custom(top)) break;
    }
    Int16 a = 0;
    if (top >= kFirstEntry && top <= kLastEntry) a = gItemActivity(top - 213);
    else if (top <= -kFirstEntry && top >= -kLastEntry) a = static_cast<Int16>(-top - 213);
    if (a >= 1 && a != gCurrentActivity) Open_Activity(a, static_cast<Int16>(top > 0 ? 213 + a : -(213 + a)));
  }
  // 3. Any other item.
  if (Open_Ws_Window_Hook() && n >= 1) Open_Ws_Window_Hook()(n);
  else Open_Window_By_Number(n);
}

void Close_Selected_Worksheet() {
  if (!List_Command_Allowed()) return;
  const Int16 n = Current_Number();
  if (n == 1) {
    Close_Worksheet_Command();
    return;
  }
  const Int16 window = Item_Window(n);
  if (window >= 0 && (Current_Picture() == gLegend.Open_Img.Picture || gGradientBackground != 0)) {
    for (int k = 0; k < kSpecialCount; ++k)
      if (Special_Window_Number(k) == n) {
        Unload_Special_Window(k);
        return;
      }
    if (window >= 1) {
      if (gCustomCaptionEdit == basic::True && !(Is_Custom(n) && Is_Custom_Worksheet_Empty(n)))
        if (auto& h = List_Command_Hooks().commit_slot) h(window);
      Unload_Child_Slot(window);
    }
    return;
  }
  Show_Message(Current_Picture() == gLegend.Active_Img.Picture ? 657 : 658, "");
}

void Kill_Selected_Worksheet() {
  if (!List_Command_Allowed()) return;
  if (Current_Picture() == gLegend.Inactive_Img.Picture) {
    Show_Message(659, "");
    return;
  }
  const Int16 n = Current_Number();
  if (Is_Entry(n)) {
    const Int16 a = static_cast<Int16>(std::abs(n) - 213);
    if (a > gActivityCount) return;
    Kill_Activity_Entry(n);
    return;
  }
  if (Is_Custom(n) && gCustomCaptionEdit == basic::True && !Is_Custom_Worksheet_Empty(n)) {
    const Int16 window = Item_Window(n);
    if (window >= 1)
      if (auto& h = List_Command_Hooks().commit_slot) h(window);
  }
  Int16 refused = 0;
  Kill_Worksheet(n, refused);
  if (refused == 0) Show_Message(51, "");
}

void Zap_Selected_Worksheet() {
  if (!List_Command_Allowed()) return;
  Int16 n = Current_Number();
  Int16 refused = 0;
  Zap_Custom_Worksheet(n, Ws_Title(n), refused);
  if (refused == 0) Show_Message(50, "");
}

void Print_Selected_Worksheet() {
  if (!List_Command_Allowed()) return;
  Open_Selected_Worksheet();
  if (gActivitiesWindowOpen != 0 || gSpecMode != 0) return;
  gPrintSingleItem = basic::True;
  if (auto& h = List_Command_Hooks().print_command) h();
}

void Prepare_Worksheet_List_Menu() {
  // Without a current item there is nothing for the item commands to act on (the states left from
  // the other mode's list would offer commands that do nothing).
  if (Current_Ws_List().Current() < 0) {
    for (const char* name : {"Menu_Open_Worksheet", "Menu_Close_Worksheet", "Menu_Kill_Worksheet", "Menu_Zap_Worksheet",
                             "Menu_Print_Worksheet"})
      Menu(name).Enabled = false;
    return;
  }
  const Int16 n = Current_Number();
  const bool free = Free();
  const Int16 window = Item_Window(n);
  bool minimized = false;
  if (window >= 1)
    if (Child_Window* w = Slot_Window(window)) minimized = w->Window_State() == 1;
  bool killable;
  if (Is_Entry(n)) killable = std::abs(n) - 213 <= gActivityCount;
  else if (n == 28) killable = gActivityCount > 0;
  else killable = n >= gWorksheetInUse.LBound() && n <= gWorksheetInUse.UBound() && gWorksheetInUse(n) < 0;
  Menu("Menu_Open_Worksheet").Enabled = free && (window < 0 || minimized);
  Menu("Menu_Close_Worksheet").Enabled = free && window >= 0;
  Menu("Menu_Kill_Worksheet").Enabled = free && killable;
  Menu("Menu_Zap_Worksheet").Enabled = free && Is_Custom(n);
  Menu("Menu_Print_Worksheet").Enabled = free && n != 28 && n != 66 && n != 123 && gSpecMode == 0;
}

void Kill_Subworksheet_Of_Row() {
  const Int16 ws = gCurrentCell.Worksheet, row = gCurrentCell.Row;
  Int16 type = 0;
  Get_Row_Type(ws, row, type);
  Int16 sub = 0;
  if ((type == 2 || type == 7 || type == 10 || type == 11) && ws >= gWsFeedPairs.LBound() && ws <= gWsFeedPairs.UBound())
    Find_Pair_In_List(gWsFeedPairs(ws), row, sub);
  if (sub == 0) {
    Beep();
    return;
  }
  Int16 cancelled = 0;
  Kill_Worksheet(sub, cancelled);
  if (cancelled == 0) Show_Message(51, "");
}

// ---- sorting ------------------------------------------------------------------------------------

void Sort_Worksheet_Rules::Load() { structure = gShowWsStructure != 0; }

void Sort_Worksheet_Rules::OK() {
  gShowWsStructure = basic::Bool(structure);
  closed = true;
}

void Sort_Worksheet_Rules::Cancel() {
  if (structure != (gShowWsStructure != 0)) Show_Message(666, "^1sort worksheets");
  closed = true;
}

void Sort_Worksheet_List_Command() {
  const Int16 before = gShowWsStructure;
  const Int16 modal = gModalCount;
  ++gModalCount;
  const bool shown = Run_Modal_Dialog([] {
    Sort_Worksheet_Rules rules;
    rules.Load();
    if (auto& h = List_Command_Hooks().show_sort_dialog) h(rules);
  });
  gModalCount = modal;
  if (!shown) return;
  if (gShowWsStructure != before) Rebuild_Worksheet_List();
}
