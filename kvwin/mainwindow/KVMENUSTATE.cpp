// The Edit, Help and Worksheets menus' states for the active child window and its active cell.
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"

#include <filesystem>
#include <initializer_list>

#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVLISTCMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVASSUMP.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

#include "platform/integration/integration.h"

using basic::Int16;
using basic::Int32;

Int16 gEditMenuOpen = 0;
KV_PROGRAM_STATE(gEditMenuOpen);
double Edit_Menu_Cell_Value = 0;
KV_PROGRAM_STATE(Edit_Menu_Cell_Value);
basic::Int32 Edit_Menu_Cell_Key = -1;
KV_PROGRAM_STATE(Edit_Menu_Cell_Key);

basic::Int32 Edit_Menu_Key_Of(Int16 worksheet, Int16 row, Int16 data_column) {
  return (static_cast<basic::Int32>(worksheet) * 1000 + row) * 100 + data_column;
}

std::function<Active_Child()>& Active_Child_Hook() {
  static std::function<Active_Child()> hook;
  return hook;
}
std::function<bool(Int32)>& Clipboard_Has_Format_Hook() {
  static std::function<bool(Int32)> hook;
  return hook;
}
std::function<void()>& Focus_First_Worksheet_Hook() {
  static std::function<void()> hook;
  return hook;
}

namespace {

constexpr Int32 kTextFormat = 1;
constexpr Int32 kLinkFormat = -16640;

void Enable(const char* name, bool on) { Menu(name).Enabled = on; }
void Show(std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) Menu(n).Visible = on;
}

bool Clipboard_Has(Int32 format) {
  auto& hook = Clipboard_Has_Format_Hook();
  return hook ? hook(format) : false;
}

Active_Child Read_Active_Child() {
  auto& hook = Active_Child_Hook();
  if (hook) return hook();
  // Without a window layer: the active worksheet window's slot.
  Active_Child c;
  if (gActiveWindow >= 1 && Slot_In_Use(gActiveWindow)) {
    c.exists = true;
    c.tag = std::to_string(gActiveWindow);
  }
  return c;
}

// "Commit": settle on the active cell again, which commits its pending entry. The cell itself,
// even one that takes no entry (a calculated row clicked): the menu's command is for the cell the
// outline shows, not for the next one down that would take an entry.
void Commit_Active_Cell() {
  if (gCustomCaptionEdit) return;
  if (!Active_Ws_Form()) return;
  Int16 row = gCurrentCell.Row;
  Int16 col = gCurrentColumn;
  gGoToExactCell = -1;
  Go_To_Cell(row, col);
  gGoToExactCell = 0;
}

}  // namespace

Child_Kind Child_Kind_Of_Tag(const std::string& tag, bool& numeric) {
  // A window slot's number (the undo list's grid carries -6).
  size_t i = (!tag.empty() && (tag[0] == '-' || tag[0] == '+')) ? 1 : 0;
  numeric = i < tag.size();
  for (; i < tag.size(); ++i)
    if (tag[i] < '0' || tag[i] > '9') numeric = false;
  if (tag == "Letter") return Child_Kind::Letter;
  if (tag == "Graph") return Child_Kind::Graph;
  if (tag == "X4868") return Child_Kind::X4868;
  if (tag == "1040-ES") return Child_Kind::Es1040;
  if (tag == "W-4") return Child_Kind::W4;
  return numeric ? Child_Kind::Worksheet : Child_Kind::Other;
}

void Show_Edit_Items_For(Child_Kind kind, bool numeric, bool caption_edit) {
  // 3. Help topics: undo, copy, paste, paste link, select all, graph data (0 keeps the topic).
  struct Topics {
    Int32 undo, copy, paste, link, all, data;
  };
  Topics t{12202, 12204, 12206, 12207, 12209, 0};
  switch (kind) {
    case Child_Kind::Letter: t = {15002, 15006, 15008, 15010, 15012, 0}; break;
    case Child_Kind::Graph: t = {0, 12205, 0, 0, 0, 12804}; break;
    case Child_Kind::X4868: t = {0, 12364, 0, 0, 0, 0}; break;
    case Child_Kind::Es1040: t = {0, 12203, 0, 0, 0, 0}; break;
    case Child_Kind::W4: t = {0, 12201, 0, 0, 0, 0}; break;
    default:
      if (caption_edit) t = {0, 12251, 12252, 12207, 12209, 0};
      break;
  }
  auto topic = [](const char* name, Int32 id) {
    if (id != 0) Menu(name).HelpContextID = id;
  };
  topic("Menu_Undo", t.undo);
  topic("Menu_Copy_to_Clipboard", t.copy);
  topic("Menu_Paste_from_Clipboard", t.paste);
  topic("Menu_Paste_Link", t.link);
  topic("Menu_Select_All", t.all);
  topic("Menu_Data", t.data);

  // 4. Visibility: W worksheet, C caption edit, L letter, G graph, F 1040-ES or W-4.
  const bool L = kind == Child_Kind::Letter;
  const bool G = kind == Child_Kind::Graph;
  const bool F = kind == Child_Kind::Es1040 || kind == Child_Kind::W4;
  const bool W = numeric && !caption_edit;
  const bool C = numeric && caption_edit;
  Show({"Menu_Undo"}, W || L);
  Show({"Menu_Undo_List"}, W);
  Show({"Menu_Cut", "Menu_Letter_Clear"}, L);
  Show({"Menu_Paste_from_Clipboard", "Menu_Paste_Link", "Menu_Select_All"}, W || C || L);
  Show({"Menu_Cell_Edit"}, W);
  Show({"Menu_Hidden_Edit"}, C);
  Show({"Menu_Auto_Copy", "Menu_Auto_Same_Year", "Menu_Auto_Copy_Columns", "Menu_Clear", "Menu_Increase",
        "Menu_Worksheet_Kill", "Menu_Worksheet_Zap", "Menu_Math", "Menu_Repeat", "Menu_Spread_Annualization"},
       W);
  Show({"Menu_Case_Titles", "Menu_Move_Case"}, W || C);
  Show({"Menu_Hide_Columns", "Menu_Protect_Columns", "Menu_Links", "Menu_Note"}, W);
  Show({"Menu_Cus_Delete_row", "Menu_Cus_Insert_row", "Menu_Cus_Title", "Menu_Cus_Subtotal", "Menu_Alt_Worksheet",
        "Menu_Alt_Kill", "Menu_Alt_Zap"},
       C);
  Show({"hyphen5", "Menu_Insert_Item", "Menu_Kill_Item", "Menu_Goto_Batch_Input_Line"}, false);
  // The active cell shows them again where they apply (the batch input worksheet, item rows).
  if (W) {
    if (frmWsTemplate* form = Active_Ws_Form()) Show_Row_Item_Commands(*form);
  }
  Show({"Menu_Data", "Menu_Type", "Menu_Titles"}, G);
  Show({"Menu_Next", "Menu_Previous"}, F);
  Show({"Menu_Find", "Menu_Find_Next", "Menu_Find_Previous", "Menu_Replace", "hyphen6", "Menu_Letter_Toolbars",
        "Menu_Ruler", "Menu_Font", "Menu_Alignment", "Menu_Align_Data", "Menu_Insert", "Menu_Head_Foot",
        "Menu_Margins", "Menu_Paragraph", "Menu_Show_Hide_Links", "Menu_Letter_Links"},
       L);
}

void Apply_Edit_Menu_Rules(const Edit_Menu_Facts& f) {
  const bool worksheet_like = f.kind == Child_Kind::Worksheet || f.kind == Child_Kind::Other;
  // 2. The move command's caption.
  Menu("Menu_Move_Case").Caption = f.multi_nonresident ? "Mo&ve Column..." : "Mo&ve Case...";
  // Derived flags: fed, choice and date from the row type as read; then the row counts as
  // calculated on a protected, first-year-only or undo/summary-like cell.
  const Int16 read_type = f.row_type;
  const bool fed = read_type == 2 || read_type == 7 || read_type == 10 || read_type == 11;
  const bool choice = read_type == 5 || read_type == 11;
  const bool date = read_type == 8;
  Int16 row_type = read_type;
  if (f.protected_cell || f.worksheet == 44 || f.worksheet == -3 || f.first_year_only) row_type = 1;
  const Int16 bottom_rows = f.spread ? 2 : 0;
  // 3.4 Case titles and moving cases.
  if (worksheet_like) {
    Enable("Menu_Case_Titles", f.can_edit_case_titles);
    Enable("Menu_Move_Case", f.can_move_case);
  } else {
    Enable("Menu_Case_Titles", false);
    Enable("Menu_Move_Case", false);
  }

  // Caption-edit rules. A caption is no cell of a column, so it takes no note (the toolbar's note
  // button asks the item too).
  if (f.caption_edit && worksheet_like) {
    for (const char* n : {"Menu_Note", "Menu_Copy_to_Clipboard", "Menu_Paste_from_Clipboard", "Menu_Paste_Link", "Menu_Select_All",
                          "Menu_Cus_Delete_row", "Menu_Cus_Insert_row", "Menu_Cus_Title", "Menu_Cus_Subtotal",
                          "Menu_Alt_Worksheet", "Menu_Alt_Kill", "Menu_Alt_Zap"})
      Enable(n, false);
    if (f.minimized) return;
    Enable("Menu_Select_All", true);
    Enable("Menu_Copy_to_Clipboard", true);
    Enable("Menu_Paste_from_Clipboard", f.clipboard_text);
    Enable("Menu_Paste_Link", f.clipboard_link);
    if (f.block_selected) return;
    if (f.grid_row <= 1 || f.grid_row >= f.grid_max_rows - bottom_rows) return;
    Enable("Menu_Cus_Delete_row", true);
    Enable("Menu_Cus_Insert_row",
           f.worksheet_row_count < 50 + bottom_rows || (f.row49_is_title && f.data_row < 49));
    if (f.caption_text) {
      Enable("Menu_Cus_Title", !f.custom_fed);
      Enable("Menu_Cus_Subtotal", !f.custom_fed);
      Enable("Menu_Alt_Worksheet", row_type != 1 && row_type != 12 && row_type != 4);
    }
    Enable("Menu_Alt_Kill", fed);
    Enable("Menu_Alt_Zap", f.custom_fed);
    return;
  }

  // 4. The 23 items start disabled.
  for (const char* n : {"Menu_Undo", "Menu_Undo_List", "Menu_Copy_to_Clipboard", "Menu_Paste_from_Clipboard",
                        "Menu_Paste_Link", "Menu_Select_All", "Menu_Cell_Edit", "Menu_Auto_Copy", "Menu_Auto_Same_Year",
                        "Menu_Auto_Copy_Columns", "Menu_Clear", "Menu_Increase", "Menu_Worksheet_Kill",
                        "Menu_Worksheet_Zap", "Menu_Math", "Menu_Repeat", "Menu_Spread_Annualization",
                        "Menu_Hide_Columns", "Menu_Protect_Columns", "Menu_Links", "Menu_Note", "Menu_Insert_Item",
                        "Menu_Kill_Item"})
    Enable(n, false);
  // 5.-7.
  if (f.minimized) return;
  if (f.increase_started) {
    Enable("Menu_Auto_Copy", true);
    return;
  }
  Enable("Menu_Copy_to_Clipboard", true);
  // 8.-10.
  if (f.kind == Child_Kind::Graph || f.kind == Child_Kind::X4868) return;
  if (f.kind == Child_Kind::Es1040 || f.kind == Child_Kind::W4) {
    Enable("Menu_Next", f.next_button);
    Enable("Menu_Previous", f.previous_button);
    return;
  }
  if (f.kind == Child_Kind::Letter) {
    const bool text = !f.letter_empty;
    Enable("Menu_Undo", f.letter_can_undo);
    Enable("Menu_Cut", text && f.letter_selection);
    Enable("Menu_Paste_from_Clipboard", f.clipboard_text);
    Enable("Menu_Paste_Link", f.clipboard_link && !f.head_foot_down);
    Enable("Menu_Select_All", text);
    Enable("Menu_Letter_Clear", text && f.letter_selection);
    Enable("Menu_Find_Next", f.find_text && f.text_after_selection && text);
    Enable("Menu_Find_Previous", f.find_text && f.text_before_selection && text);
    Menu("Menu_Letter_Std_Toolbar").Checked = f.std_toolbar;
    Menu("Menu_Letter_Format_Toolbar").Checked = f.format_toolbar;
    Menu("Menu_Ruler").Checked = f.ruler;
    Menu("Menu_FontBold").Checked = f.bold;
    Menu("Menu_FontItalic").Checked = f.italic;
    Menu("Menu_FontUnderline").Checked = f.underline;
    Menu("Menu_Paragraph").Caption = std::string(f.paragraph_down ? "Hi&de " : "Sho&w ") + '\xB6';
    Menu("Menu_Show_Hide_Links").Caption = f.links_down ? "Hide Lin&ks" : "Show Lin&ks";
    Enable("Menu_Letter_Links", f.any_letter_links && !f.head_foot_down);
    return;
  }
  // 11. Worksheet rules.
  const Int16 ws = f.worksheet;
  Enable("Menu_Select_All", ws != -6);
  Enable("Menu_Protect_Columns", ws != -6);
  Enable("Menu_Hide_Columns", f.column_count > 1 && !f.multi_nonresident);
  Enable("Menu_Links", f.any_dde_links);
  // A note belongs to a cell of one of the plan's columns: a display column that shows none of
  // them (a column the last change of the plan's layout took away) has none.
  Enable("Menu_Note", f.column > 0 && f.data_column > 0 && f.data_row > 0 && row_type != 3 && row_type != 4 && row_type != 99 &&
                          ws != 44 && ws != -3 && ws != -5 && ws != -6 && ws != 187 && ws != 188);
  Enable("Menu_Worksheet_Kill", fed && ws != 44 && ws != -3);
  Enable("Menu_Worksheet_Zap", f.custom_fed);
  Enable("Menu_Math", !choice && !date && (row_type != 99 || f.column > 0));
  Enable("Menu_Undo", f.undo_head > 0);
  Enable("Menu_Undo_List", f.undo_head > 0);
  if (f.no_entry_ws || row_type == 1 || row_type == 12) return;
  Enable("Menu_Paste_from_Clipboard", f.clipboard_text);
  if (ws == 187 || ws == 188) return;
  Enable("Menu_Paste_Link", f.clipboard_link);
  if (f.block_selected) return;
  if (!fed && row_type != 99) {
    Enable("Menu_Auto_Copy", true);
    const Int16 c = f.column;
    bool repeat = false;
    if (c > 1) {
      if (f.data_layout > 0 && f.num_cases > 0 && (c - 1) % f.num_cases != 0) repeat = true;
      if (f.data_layout == 0 && f.num_years > 0 && (c - 1) % f.num_years != 0) repeat = true;
      if (f.num_years == 1) repeat = true;
    }
    Enable("Menu_Repeat", repeat);
    if (f.num_cases > 1) {
      Enable("Menu_Auto_Same_Year", true);
      Enable("Menu_Auto_Copy_Columns", true);
    }
    if (!choice) {
      Enable("Menu_Cell_Edit", true);
      Enable("Menu_Clear", true);
      if (!date) Enable("Menu_Increase", true);
    }
  }
  Enable("Menu_Spread_Annualization", f.spread);
  if (f.record_kind == 1 && f.data_row > 4) {
    Enable("Menu_Insert_Item", (f.grid_row_count - 7) / 10 < 12);
    Enable("Menu_Kill_Item", true);
  }
}

void Update_Menus_For_Active_Window() {
  if (gEditMenuOpen) return;
  Active_Child c = Read_Active_Child();
  if (!c.exists) return;
  bool numeric = false;
  Child_Kind kind = Child_Kind_Of_Tag(c.tag, numeric);
  Show_Edit_Items_For(kind, numeric, gCustomCaptionEdit != 0);
}

void Set_Edit_Menu() {
  Active_Child c = Read_Active_Child();
  if (!c.exists) {
    // 1. No active child window: worksheet window 1 takes the focus and the menu is built for it.
    if (Focus_First_Worksheet_Hook()) Focus_First_Worksheet_Hook()();
    c = Read_Active_Child();
  }
  bool numeric = false;
  Edit_Menu_Facts f;
  f.kind = Child_Kind_Of_Tag(c.tag, numeric);
  f.minimized = c.minimized;
  f.next_button = c.next_page;
  f.previous_button = c.previous_page;
  f.caption_edit = gCustomCaptionEdit != 0;
  f.increase_started = gIncrementEntry != 0;
  f.multi_nonresident = gMultiNonresident != 0;
  f.clipboard_text = Clipboard_Has(kTextFormat);
  f.clipboard_link = Clipboard_Has(kLinkFormat);
  const bool worksheet_like = f.kind == Child_Kind::Worksheet || f.kind == Child_Kind::Other;
  frmWsTemplate* form = Active_Ws_Form();
  if (worksheet_like && form) {
    const Int16 ws = gCurrentCell.Worksheet;
    const Int16 row = gCurrentCell.Row;
    const Int16 col = gCurrentColumn;
    const Int16 data_col = (col >= 0 && col <= gColumnMap.UBound()) ? gColumnMap(col) : col;
    f.worksheet = ws;
    f.data_row = row;
    f.column = col;
    f.data_column = data_col;
    f.row_type = Row_Type_Of(ws, row);
    f.first_year_only = Is_First_Year_Only_Cell(ws, row, data_col) != 0;
    f.no_entry_ws = Is_No_Entry_Ws(ws) != 0;
    f.block_selected = form->Grid().IsBlockSelected();
    // 3.2 The value before the commit, then the commit.
    gEditMenuOpen = -1;
    Edit_Menu_Cell_Key = -1;
    if (!f.caption_edit && !f.no_entry_ws && !f.block_selected && !Is_Active_Cell_Locked(*form) &&
        !f.first_year_only && !f.increase_started) {
      Get_Cell_Value(ws, row, data_col, Edit_Menu_Cell_Value);
      Edit_Menu_Cell_Key = Edit_Menu_Key_Of(ws, row, data_col);
      Commit_Active_Cell();
    }
    gEditMenuOpen = 0;
    f.row_type = Row_Type_Of(gCurrentCell.Worksheet, gCurrentCell.Row);
    f.protected_cell = gSpecMode == 0 && Is_Protected_Cell(ws, row, data_col) != 0;
    Int16 sub = 0;
    if (ws >= gWsFeedPairs.LBound() && ws <= gWsFeedPairs.UBound()) Find_Pair_In_List(gWsFeedPairs(ws), row, sub);
    f.custom_fed = sub >= gFirstCustomWs && sub <= gLastCustomWs;
    Int16 w = ws, top = 0, annualized = 0;
    Is_Annualized_Worksheet(w, top, annualized);
    f.spread = annualized != 0;
    f.undo_head = gUndoHead;
    f.column_count = gColumnCount;
    f.num_cases = gNumCases;
    f.num_years = gNumYears;
    f.data_layout = gDataLayout;
    f.any_dde_links = Any_DDE_Links() != 0;
    f.can_edit_case_titles = Can_Edit_Case_Titles() != 0;
    f.can_move_case = Can_Move_Case() != 0;
    const Int16 slot = form->Slot();
    if (slot >= 1 && slot <= gWindowRecords.UBound()) f.record_kind = gWindowRecords(slot).Kind;
    f.grid_row_count = gGridRowCount;
    f.grid_row = form->Grid().Row();
    f.grid_max_rows = form->Grid().MaxRows();
    if (ws >= gWorksheetRowCount.LBound() && ws <= gWorksheetRowCount.UBound()) f.worksheet_row_count = gWorksheetRowCount(ws);
    if (ws >= gFirstCustomWs && ws <= gLastCustomWs) {
      const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(ws - gFirstCustomWs + 1));
      f.row49_is_title = rec.RowType(49) == rtHeading;
    }
    // The caption as it stands in the cell, being typed or not, after its two-character mark.
    if (f.caption_edit) {
      const std::string text = form->Grid().Text();
      f.caption_text = text.size() > 2 && !basic::Trim(text.substr(2)).empty();
    }
  } else if (worksheet_like) {
    // A window without a worksheet grid (the print window): nothing but Copy.
    f.kind = Child_Kind::Graph;
  } else if (f.kind == Child_Kind::Letter) {
    Letter_Edit_Menu_Facts(f);
  }
  Apply_Edit_Menu_Rules(f);
}

void Commit_For_Menu() {
  if (gCustomCaptionEdit == -1) return;
  Commit_Active_Cell();
}

void Set_Help_Menu() {
  Commit_For_Menu();
  Menu("Menu_Help_Current_Row").Enabled = gActiveWindow > 0;
  std::error_code ec;
  Menu("Menu_View_Merge").Enabled = std::filesystem::exists(gDataDir + gUserId + "-MERGE-LOG.TXT", ec);
}

void Set_Send_Menu() {
  // The online client mails a plan's printout only where the online store allows it.
  if (gOnlineMode == 0) return;
  basic::Int32 allowed = 0;
  if (gWebHandle != 0) integration::AllowEmailingPlans(gWebHandle, allowed);
  Menu("Menu_Send_PDF").Enabled = gWebHandle != 0 && allowed != 0;
}

void Set_Window_Menu() {
  Active_Child c = Read_Active_Child();
  bool numeric = false;
  Child_Kind_Of_Tag(c.tag, numeric);
  Commit_For_Menu();
  const Int16 ws = gCurrentCell.Worksheet;
  const Int16 row_type = Active_Ws_Form() ? Row_Type_Of(ws, gCurrentCell.Row) : 0;
  // 4. The list's own item says what choosing it does now.
  Menu("Menu_Select_Worksheet").Caption =
      std::string(gWorksheetListVisible != 0 ? "Hide " : "Show ") + (gSpecMode != 0 ? "Spec " : "") + "Wo&rksheet List";
  // 5. Go to Subworksheet. In the specification mode the rows that open a subworksheet offer it.
  bool go = false;
  if (numeric && Active_Ws_Form()) {
    if (gSpecMode != 0) {
      const Int16 grid_ws = Active_Ws_Form()->Worksheet(), data_row = gCurrentCell.Row;
      Int16 sub = 0;
      if (grid_ws >= gWsFeedPairs.LBound() && grid_ws <= gWsFeedPairs.UBound())
        Find_Pair_In_List(gWsFeedPairs(grid_ws), data_row, sub);
      go = sub != 0;
    } else {
      const bool caption_col = Active_Ws_Form()->Grid().ActiveCol() == 1;
      go = !(row_type == 1 || row_type == 12 || row_type == 3 || row_type == 4 || row_type == 8 || caption_col ||
             ws == -6 || (row_type == 5 && !(ws == 1 && gCurrentCell.Row == 1)));
    }
  }
  Menu("Menu_Goto_Subworksheet").Enabled = go;
  // 6. The worksheet list's own submenu, for the list's current item while the list shows.
  const bool list_item = gWorksheetListVisible != 0 && Current_Ws_List().Current() >= 0;
  Menu("Menu_Worksheet_List").Enabled = list_item;
  if (list_item) Prepare_Worksheet_List_Menu();
  // 7. Escape switches, calculated windows and the state views.
  if (gSpecMode == 0) {
    Menu("Menu_Close").Checked = gCloseOrMinimize == 1;
    Menu("Menu_Minimize").Checked = gCloseOrMinimize == 2;
    for (const char* n : {"Menu_Expanded", "Menu_AltCapGain", "Menu_Watch_Window"}) Menu(n).Enabled = gCalcsOn != 0;
    auto in_use = [](Int16 w) {
      return w >= gWorksheetInUse.LBound() && w <= gWorksheetInUse.UBound() && gWorksheetInUse(w) != 0 &&
             gWorksheetInUse(w) != 1;
    };
    // The tax forms are offered while the plan can produce them (their worksheet in use, their
    // year among the plan's years); the vouchers are worded 1041-ES for a trust or estate.
    Menu("Menu_X4868").Enabled = Form4868_Available() != 0;
    Menu("Menu_1040ES").Caption = Form_1040_Or_1041(Menu("Menu_1040ES").Caption);
    Menu("Menu_1040ES").Enabled = Vouchers_Available() != 0;
    Menu("Menu_W4_Form").Enabled = W4_Available() != 0;
    Menu("Menu_View_Res_State_Ws").Enabled = in_use(48);
    Menu("Menu_View_NY_Nonres_Ws").Enabled = in_use(35);
    Menu("Menu_View_Other_Nonres_Ws").Enabled = in_use(148);
  }
  // 8. Close All Subworksheets: a subworksheet window or a special window is shown.
  bool any = false;
  if (gWsWindows.size() != 0)
    for (long i = 2; i <= gWsWindows.UBound() && !any; ++i) {
      const Window_Record& r = gWindowRecords(i);
      if (r.Free == 0 && r.Hidden == 0 && r.Worksheet != -5) any = true;
    }
  for (int k = 0; k < kSpecialCount && !any; ++k)
    if (Special_Window_State(k) == 1) any = true;
  Menu("Menu_Close_All_Subworksheets").Enabled = any && gSpecMode == 0;
}

void Reset_Menu_State() {
  gEditMenuOpen = 0;
  Edit_Menu_Cell_Value = 0;
  Edit_Menu_Cell_Key = -1;
  Active_Child_Hook() = nullptr;
  Clipboard_Has_Format_Hook() = nullptr;
  Focus_First_Worksheet_Hook() = nullptr;
  Reset_Menu_Items();
}
