// The standard toolbar.
#include "kvwin/mainwindow/KVSTDBAR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <utility>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {

Std_Toolbar_Host gHost;
KV_PROGRAM_STATE(gHost);

const char* const kTooltips[26] = {
    "Back", "Forward", "New", "Open", "Save", "Print", "Print Preview", "Copy", "Paste", "Undo Last Entry",
    "Note", "Calculator", "Increase by Percentage", "Increase by Dollar Amount", "Hide Columns",
    "Protect Column", "Unprotect Column", "Screen Fontsize Increase", "Screen Fontsize Decrease",
    "Hide Worksheet List", "Summary Report", "Close All Subworksheets", "View Federal Worksheets",
    "View Resident State Worksheets", "View NY Nonresident State Worksheets",
    "View Other Nonresident State Worksheets"};

bool On(const std::string& item) {
  return gHost.enabled && gHost.visible && gHost.enabled(item) && gHost.visible(item);
}
bool Enabled(const std::string& item) { return gHost.enabled && gHost.enabled(item); }
void Click(const std::string& item) {
  if (gHost.click) gHost.click(item);
}
bool Minimized() { return gHost.active_minimized && gHost.active_minimized(); }
std::string Active_Tag() { return gHost.active_tag ? gHost.active_tag() : std::string(); }
bool Numeric_Tag() { return Tab_Tag_Slot(Active_Tag()) > 0; }

// A menu command behind a test: its Click when the item is on, else the message.
void Menu_Or_Message(const std::string& item, Int16 message, const std::string& parameter = "") {
  if (On(item)) Click(item);
  else Show_Message(message, parameter);
}

void Change_Font(float step) {
  const float size = gScreenFontSize + step;
  if (size > 28 || size < 8) {
    Show_Message(663, "^1" + std::to_string(static_cast<int>(gScreenFontSize)));
    return;
  }
  gScreenFontSize = size;
  Change_Screen_Font_Size(nullptr);
}

}  // namespace

Std_Toolbar_Host& Std_Toolbar() { return gHost; }
void Reset_Std_Toolbar() { gHost = {}; }

const char* Std_Toolbar_Tooltip(Int16 index) { return index >= 0 && index < 26 ? kTooltips[index] : ""; }

void Std_Toolbar_Click(Int16 index) {
  basic::RoutineScope scope("Std_Toolbar_Click");
  Trap_Void([&] {
    // 1, 2.
    forms::Do_Events();
    if (gHost.focus_active_child) gHost.focus_active_child();
    // 3.
    if (index >= 7 && index <= 18) {
      if (Minimized()) {
        Show_Message(226, "");
        return;
      }
      if (gHost.prepare_active_cell) gHost.prepare_active_cell();
      if (gHost.set_edit_menu) gHost.set_edit_menu();
    }
    // 4.
    switch (index) {
      case 0: Go_Back_Forward(-1); break;
      case 1: Go_Back_Forward(1); break;
      case 2: if (gHost.new_plan) gHost.new_plan(); break;
      case 3: Click("Menu_Retrieve_File"); break;
      case 4: Click("Menu_Save_File"); break;
      case 5: Click("Menu_Printout"); break;
      case 6: Click("Menu_Print_Preview"); break;
      case 7: Click("Menu_Copy_to_Clipboard"); break;
      case 8: {
        const std::string tag = Active_Tag();
        Menu_Or_Message("Menu_Paste_from_Clipboard", Numeric_Tag() || tag == "Letter" ? 229 : 253);
        break;
      }
      case 9: Menu_Or_Message("Menu_Undo", 231); break;
      case 10: Menu_Or_Message("Menu_Note", 244); break;
      case 11: Menu_Or_Message("Menu_Math", 245, "^1Calculator^2"); break;
      case 12:
      case 13:
        if (On("Menu_Increase")) forms::Send_Keys(index == 12 ? "i{%}" : "i", basic::False);
        else Show_Message(245, "^1Increase^2input ");
        break;
      case 14: Menu_Or_Message("Menu_Hide_Columns", static_cast<Int16>(gMultiNonresident ? 905 : 526)); break;
      case 15:
      case 16:
        if (On("Menu_Protect_Columns") && Numeric_Tag()) Protect_Selected_Columns(index == 15);
        else Show_Message(254, index == 15 ? "" : "^1un");
        break;
      case 17: Change_Font(2); break;
      case 18: Change_Font(-2); break;
      case 19: {
        Int16 align = static_cast<Int16>(gWorksheetListAlign == 0 ? 3 : 0);
        if (Worksheet_List_Align_Hook()) Worksheet_List_Align_Hook()(align);
        else gWorksheetListAlign = align;
        break;
      }
      case 20:
        if (gHost.set_worksheets_menu) gHost.set_worksheets_menu();
        if (Enabled("Menu_Expanded")) Open_Window_By_Number(-1);
        else Show_Message(656, "");
        break;
      case 21:
        if (gHost.set_worksheets_menu) gHost.set_worksheets_menu();
        if (!Enabled("Menu_Close_All_Subworksheets")) Show_Message(225, "");
        else if (Show_Message(218, "") == 1) Click("Menu_Close_All_Subworksheets");
        break;
      case 22: case 23: case 24: case 25:
        if (gHost.show_view) gHost.show_view(static_cast<Int16>(index - 21));
        break;
      default: break;
    }
    // 5.
    if (!Minimized() && gHost.prepare_active_cell) gHost.prepare_active_cell();
  });
}

void Protect_Selected_Columns(bool protect) {
  Int32 low = 0, high = 0;
  if (gHost.selected_columns) gHost.selected_columns(low, high);
  low -= 1;
  high -= 1;
  if (low < 0) low = gCurrentColumn;
  if (high < 0) high = gCurrentColumn;
  if (high < low) std::swap(low, high);
  const std::string parameter = protect ? "" : "^1un";
  // In the layouts with a derived column, every third display column cannot be protected.
  if (!(high > 0 && (high % 3 != 0 || gDataLayout < 2 || low < high))) {
    Show_Message(254, parameter);
    return;
  }
  bool skipped = false, changed = false;
  for (Int32 i = low; i <= high; ++i) {
    if (!(i > 0 && (i % 3 != 0 || gDataLayout < 2))) {
      skipped = true;
      continue;
    }
    const Int16 d = gColumnMap(static_cast<Int16>(i));
    if (protect) {
      if (gColumnProtected(d) == -1) continue;
      Int16 answer = 6;
      if (Delete_DDE_Links_Test_Column(d, basic::True)) answer = Show_Message(848, "");
      if (answer == 6) {
        gColumnProtected(d) = -1;
        changed = true;
      }
    } else if (gColumnProtected(d) != 0) {
      gColumnProtected(d) = 0;
      changed = true;
    }
  }
  if (skipped) Show_Message(254, parameter);
  if (changed) {
    Freeze_Screen(basic::True);
    gPlanHasData = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    Check_All_Columns_Protected();
    Apply_Grid_Colors(0);
    Unfreeze_Screen(basic::True);
    Int16 row = gCurrentCell.Row, col = gCurrentColumn;
    Go_To_Cell(row, col);
  }
}

void Std_Toolbar_Key_Down(Int16, Int16& key_code, Int16) {
  if (gHost.focus_active_child && gHost.focus_active_child() && !Minimized()) key_code = 0;
}

void Std_Toolbar_Mouse_Down(Int16 index, Int16) {
  if (!Numeric_Tag()) return;
  if (gSpecMode == 0 && !Minimized() && (index == 7 || index == 8)) gSkipGridFocus = basic::True;
}

void List_Close_Click(Int16) {
  Int16 align = 0;
  if (Worksheet_List_Align_Hook()) Worksheet_List_Align_Hook()(align);
  else gWorksheetListAlign = 0;
}
