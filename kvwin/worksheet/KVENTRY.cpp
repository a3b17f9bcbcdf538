// Cell entry: dates and help topics, the cell tests of the cursor, entering a cell and moving the
// active cell.
#include "kvwin/worksheet/KVENTRY.h"
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVMENU.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kvwin/activities/KVACTITEMS.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSFLG.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

Int16 gItemInserting = 0, gItemKilling = 0, gItemChanging = 0;
KV_WORKING_STATE(gItemChanging, gItemInserting, gItemKilling);

namespace {

bool Narrow_Cells() { return gDollarDigits == 7 && gCentsOption == 0; }

bool Is_Custom_Ws(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

bool Is_Digits(const std::string& t, size_t from, size_t n) {
  if (from + n > t.size()) return false;
  for (size_t i = from; i < from + n; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// "##/##/##" at the start of the text.
bool Two_Digit_Year_Form(const std::string& t) {
  return t.size() >= 8 && Is_Digits(t, 0, 2) && t[2] == '/' && Is_Digits(t, 3, 2) && t[5] == '/' && Is_Digits(t, 6, 2);
}

// "&Title Row On " / "Subtotal &Row On " become "... Off" while the row has that type; the key text
// after a tab stays.
void Set_Toggle_Caption(const char* name, bool off) {
  std::string& caption = Menu(name).Caption;
  const size_t tab = caption.find('\t');
  std::string head = caption.substr(0, tab), tail = tab == std::string::npos ? "" : caption.substr(tab);
  if (head.size() >= 3) head.resize(head.size() - 3);
  caption = head + (off ? "Off" : "On ") + tail;
}

Int16 Window_Kind_Of(const frmWsTemplate& form) {
  Int16 slot = form.Slot();
  if (slot < gWindowRecords.LBound() || slot > gWindowRecords.UBound()) return 0;
  return gWindowRecords(slot).Kind;
}

Int16 Annual_Reserve(Int16 w) {
  Int16 ws = w, top = 0, spread = 0;
  Is_Annualized_Worksheet(ws, top, spread);
  return spread ? 2 : 0;
}

bool Column_Hidden(Int16 w, Int16 c) {
  if (c < 1 || c > gColumnCount) return false;
  Int16 d = gColumnMap(c), through = 0;
  return Is_Column_Hidden(d, w, through) != 0;
}

bool Cell_Protected(Int16 w, Int16 r, Int16 c) {
  if (c < 1 || c > gColumnCount || r < 1) return false;
  Int16 d = gColumnMap(c);
  return Is_Protected_Cell(w, r, d) != 0;
}

bool First_Year_Only(Int16 w, Int16 r, Int16 c) {
  if (c < 1 || c > gColumnCount || r < 1) return false;
  Int16 d = gColumnMap(c);
  return Is_First_Year_Only_Cell(w, r, d) != 0;
}

}  // namespace

// ---- dates -----------------------------------------------------------------------------------------

double Fraction_Part(const double& x) { return x - std::floor(x); }

std::string Date_Value_To_Text(const double& date_value) {
  bool narrow = Narrow_Cells();
  double scaled = std::round(date_value * 10000);
  std::string text;
  if (std::isfinite(scaled) && scaled >= 0 && scaled < 1e9) {
    long long packed = static_cast<long long>(scaled);
    int year = static_cast<int>(packed / 10000), month = static_cast<int>(packed / 100 % 100),
        day = static_cast<int>(packed % 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", month, day, year % 10000);
    text = buf;
    if (!Is_Valid_Date(text)) text.clear();
  }
  if (text.empty()) return narrow ? "__/__/__" : "__/__/____";
  return narrow ? text.substr(0, 6) + text.substr(8, 2) : text;
}

std::string Expand_Two_Digit_Year(const std::string& text) {
  // 1. "##/##/##__", or "##/##/##" in narrow cells.
  bool masked = text.size() == 10 && Two_Digit_Year_Form(text) && text.substr(8) == "__";
  bool bare = text.size() == 8 && Two_Digit_Year_Form(text) && Narrow_Cells();
  if (!masked && !bare) return text;
  // 2-4.
  std::string t = text.substr(0, 8);
  return t.substr(0, 6) + (t[6] < '3' ? "20" : "19") + t.substr(6, 2);
}

double Parse_Date_Entry(const std::string& text) {
  std::string t = Expand_Two_Digit_Year(text);
  if (!Is_Valid_Date(t)) return 0;
  return Date_Value(static_cast<int>(basic::Val(t.substr(6, 4))), static_cast<int>(basic::Val(t.substr(0, 2))),
                    static_cast<int>(basic::Val(t.substr(3, 2))));
}

// ---- help topics -----------------------------------------------------------------------------------

namespace {

Int32 Row_Help(Int16 w, Int16 r) {
  if (w < 1 || w > 214 || w > gRowStart.UBound()) return 0;
  Int32 g = gRowStart(w) + r - 1;
  if (g < 1 || g > 3737 || g > gRowHelpIds.UBound() || gRowStart(w) < 1) return 0;
  return gRowHelpIds(static_cast<Int16>(g));
}

}  // namespace

Int32 Get_Help_Context_Id(Int16 w, Int16 r) {
  try {
    // 1.
    if (r == 0 && w != kBatchWs) r = 1;
    if (w == kK1ItemsWs && r == 1) r = 2;
    // 2.
    if (w == kWatchListWs) {
      if (r >= 1 && r <= gWatchCount && r <= gWatchList.UBound()) {
        Int16 e = gWatchList(r);
        return Row_Help(static_cast<Int16>(e % 256), static_cast<Int16>(e / 256));
      }
      return Menu("Menu_Watch_Window").HelpContextID;
    }
    if (w == kBatchWs) {
      // A line of its own, else the topic of the line below it (a worksheet's title line).
      if (r < 1) return Menu("Menu_Batch_Input").HelpContextID;
      if (gBatchHelpIds.size() == 0 || r > gBatchHelpIds.UBound()) return 0;
      const Int32 topic = gBatchHelpIds(r);
      return topic == 0 && r < gBatchHelpIds.UBound() ? gBatchHelpIds(static_cast<Int16>(r + 1)) : topic;
    }
    if (w == kActivityItemListWs) {
      // The allowed-amount listing of a passive target has a topic of its own.
      const frmWsTemplate* f = Active_Ws_Form();
      return f && f->Caption.find("Passive") != std::string::npos ? 17001 : 17003;
    }
    // The letter's headers and footers have the topic of their own command while they are shown.
    if (w == -4) return Menu(gHeadFootDown ? "Menu_Head_Foot" : "Menu_Letter").HelpContextID;
    if (w == -8) return Menu("Menu_X4868").HelpContextID;
    if (w == -2) return Menu("Menu_1040ES").HelpContextID;
    if (w == -7) return Menu("Menu_W4_Form").HelpContextID;
    if (w == 0) return Menu("Menu_Graph").HelpContextID;
    if (w == kActivityListWs) return 17002;
    if (w == kActivityItemsWs)
      return gItemRowHelpIds.size() != 0 && r >= 1 && r <= 127 && r <= gItemRowHelpIds.UBound() ? gItemRowHelpIds(r) : 0;
    if (w == kK1ItemsWs) return r >= 1 && r <= 63 ? gMessageNumbers(r) : 0;
    if (w == 28) return 25;
    if (w == kUndoListWs) return Menu("Menu_Undo").HelpContextID;
    if (w >= 715 && w <= 814) return 12240;
    if (w == 89) return Menu("Menu_Trans_Analyzer").HelpContextID;
    if (w == kSummaryWs) return Row_Help(kActivityItemsWs, r);
    if (w < 1) return 0;
    return Row_Help(w, r);
  } catch (const basic::RuntimeError&) {
    return 0;
  }
}

// ---- cell tests ------------------------------------------------------------------------------------

void Step_Row_Down(Int16& row) {
  row = static_cast<Int16>(row + 1);
  if (row > gGridRowCount) {
    row = gGridRowCount;
    gMoveDirection = 3;
  }
}

void Step_Row_Up(Int16& row) {
  row = static_cast<Int16>(row - 1);
  if (row < 1) {
    row = 1;
    gMoveDirection = 1;
  }
}

Int16 Is_Cell_Skipped(frmWsTemplate& form, Int16& row, Int16& column) {
  // 1.
  const Int16 w = form.Worksheet();
  // 2. The undo list: its continuation lines.
  if (w == kUndoListWs) {
    if (row < 1 || row > gUndoListRows.UBound() || row < gUndoListRows.LBound()) return basic::True;
    return basic::Bool(gUndoListRows(row) == 0);
  }
  if (row < 1) return basic::True;
  // 3.
  const Int16 rt = Row_Type_Of(w, row);
  // 4. The caption cell of a custom subworksheet's row.
  if (column == 0 && Is_Custom_Ws(w)) {
    Int16 limit = Annual_Reserve(w) ? static_cast<Int16>(gGridRowCount - 2) : gGridRowCount;
    if (row < limit) return basic::False;
  }
  // 5.
  if (form.Spread().RowHeight(row + 1) == 0) return basic::True;
  if ((rt == rtCalculated && !Is_No_Entry_Ws(w)) || rt == rtPlainCalculated || rt == rtHeading || rt == rtHeadingNoValue)
    return basic::True;
  // 6.
  if (column > 0 && rt == rtCalculated99) {
    column = 0;
    return basic::False;
  }
  // 7.
  if (!First_Year_Only(w, row, column)) return basic::False;
  // 8.
  if (gMoveDirection == 2 || gMoveDirection == 4) return basic::True;
  // 9.
  const Int16 years = std::max<Int16>(gNumYears, 1);
  if (gMoveDirection == 0 || gMoveDirection == 1) {
    Int16 prev = static_cast<Int16>(std::max<Int16>(column - 1, 0));
    Int16 kase = static_cast<Int16>((prev >= 1 ? gColumnMap(prev) : 0) / years + 1);
    if (kase == gNumCases || (column >= gNumCases && gDataLayout > 1)) {
      column = 1;
      gMoveDirection = 1;
      return basic::True;
    }
  }
  // 10. Walk to the first year of a case.
  for (int guard = 0; guard < 200; ++guard) {
    if (column >= 1 && column <= gColumnCount && gColumnMap(column) % years == 1 % years) return basic::False;
    if (gMoveDirection > 1) {
      column = static_cast<Int16>(column - 1);
      if (column < 1) {
        column = 1;
        return basic::False;
      }
    } else {
      column = static_cast<Int16>(column + 1);
      if (column > gColumnCount) {
        column = 1;
        gMoveDirection = 1;
      }
    }
  }
  return basic::False;
}

Int16 Is_Active_Cell_Locked(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  // 1.
  Int16 column = static_cast<Int16>(g.ActiveCol() - 1), row = static_cast<Int16>(g.ActiveRow() - 1);
  const Int16 w = form.Worksheet();
  const Int16 rt = row >= 1 ? Row_Type_Of(w, row) : rtCalculated;
  // 2.
  bool skip = row >= 1 && Is_Cell_Skipped(form, row, column) != 0;
  // 3.
  if (g.ActiveCol() - 1 > 0 && Window_Kind_Of(form) == 1 && rt == rtCalculated99) skip = true;
  // 4.
  if (Cell_Protected(w, row, column) && !gAllColumnsProtected && gSpecMode == 0) skip = true;
  // 5.
  return basic::Bool((!Is_Custom_Ws(w) && rt != rtCalculated99 && column == 0) || row == 0 || skip);
}

void Get_Cell_Block_Message(Int16 worksheet, Int16 row, Int16& message) {
  Int16 w = worksheet;
  if (w == kBatchWs && row >= gBatchIndex.LBound() && row <= gBatchIndex.UBound()) w = static_cast<Int16>(gBatchIndex(row) % 256);
  if (w == 12 && gMinorChildAnalysis == 0) {
    message = 179;
  } else if (w == 40 && gWorksheetInUse(13) >= 0) {
    message = 351;
  } else if (w == 187 || w == 188) {
    message = 910;
  } else if (w >= 1 && w <= 190 && (Is_NY_Nonres_Ws(w) || Is_Res_State_Ws(w))) {
    message = gSpecYears(1) != 0 ? 139 : 141;
  } else if (w >= 1 && w <= 190 && Is_Other_Nonres_Ws(w)) {
    message = gSpecYears(2) != 0 ? 121 : 140;
  } else if (w == 15 || w == 86) {
    message = 947;
  } else if (w == 82) {
    message = 948;
  }
}

Int16 Column_Letters_To_Number(const std::string& letters) {
  std::string t = basic::UCase(letters);
  long sum = 0;
  const size_t n = t.size();
  for (size_t i = 0; i < n; ++i) {
    long d = (static_cast<unsigned char>(t[i]) - 'A') + 1;
    for (size_t k = i + 1; k < n; ++k) d *= 26;
    sum += d;
  }
  if (sum > 32767 || sum < -32768) basic::Raise(basic::errOverflow);
  return static_cast<Int16>(sum);
}

void Record_Undo_For_Active_Cell(frmWsTemplate& form) {
  // 1.
  if (gUndoHead == 0) Reset_Undo_List();
  // 2.
  const Int16 w = form.Worksheet();
  gUndoWs = w;
  gUndoRow = static_cast<Int16>(form.Spread().Row() - 1);
  // 3.
  const Int16 slot = form.Slot();
  const bool has_slot = slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound();
  gUndoItem = 0;
  if (w == kK1ItemsWs && has_slot) gUndoItem = gWindowRecords(slot).K1_Item;
  if (w == kActivityItemsWs) {
    if (gUndoRow < 4) return;
    if (has_slot) gUndoItem = gWindowRecords(slot).Activity_Item;
  }
  // 4.
  if (w == kBatchWs && gUndoRow >= gBatchIndex.LBound() && gUndoRow <= gBatchIndex.UBound()) {
    Int16 e = gBatchIndex(gUndoRow);
    gUndoWs = static_cast<Int16>(e % 256);
    gUndoRow = static_cast<Int16>(e / 256);
  }
  if (gUndoRow < 1) return;
  // The row's values before the entry.
  for (Int16 d = 1; d <= 40; ++d) gEditRowBefore(d) = d <= gColumnCount ? Cell_Value(gUndoWs, gUndoRow, d) : 0;
  // 5.
  Undo_Push(0);
}

void Toggle_Calculations() {
  if (gCalcsOn) {
    gCalcsOn = 0;
    for (Int16 w : {kSummaryWs, Int16(93), Int16(95)}) Close_Window_Of_Worksheet(w);
    Repaint_Grids_After_Calc();
    Post_Link_Advise();
    Refresh_Letter_Links();
  } else {
    gCalcsOn = basic::True;
    Reset_Schedule_Flags();
    // The analyzer's totals, posted before the recalculation reads them.
    Int16 analyzer_rows = 0;
    Build_Analyzer_Grid(analyzer_rows);
    // With the graph, a form window or the letter shown and active, the calculation runs for
    // window 1.
    bool special_active = false;
    for (int k = 0; k < kSpecialCount; ++k)
      if (Special_Window_State(k) == 1 && gActiveWindow == Special_Window_Number(k)) special_active = true;
    frmWsTemplate* f = special_active ? nullptr : Active_Ws_Form();
    Refresh_After_Change(f ? f : Ws_Form(1));
    Repaint_Grids_After_Calc();
  }
  Rebuild_Worksheet_List();
  if (frmWsTemplate* f = Active_Ws_Form()) Prepare_Active_Cell(*f);
}

// ---- entering a cell -------------------------------------------------------------------------------

void Show_Row_Item_Commands(frmWsTemplate& form) {
  const Int16 w = gCurrentCell.Worksheet, row = gCurrentCell.Row;
  const bool items = Window_Kind_Of(form) == 1 && row > 4;
  if (items || w == kBatchWs) {
    Menu("hyphen5").Visible = true;
    Menu("Menu_Insert_Item").Visible = items;
    Menu("Menu_Kill_Item").Visible = items;
    Menu("Menu_Goto_Batch_Input_Line").Visible = !items;
  } else if (Menu("hyphen5").Visible) {
    for (const char* n : {"hyphen5", "Menu_Insert_Item", "Menu_Kill_Item", "Menu_Goto_Batch_Input_Line"}) Menu(n).Visible = false;
  }
}

void Prepare_Active_Cell(frmWsTemplate& form) {
  try {
    grid::Spread& g = form.Spread();
    // 1-2.
    const Int16 w = form.Worksheet();
    if (g.Tag().empty()) return;
    // 3.
    gCurrentWorksheet = w;
    gGridRowCount = static_cast<Int16>(g.MaxRows() - 1);
    // The cell left gets its row's colours back.
    const Int16 old_row = gCurrentCell.Row, old_col = gCurrentColumn;
    // 4. The grid's active cell, within the grid, is the addressed cell from here on.
    g.set_Row(std::clamp<Int32>(g.ActiveRow(), 1, std::max<Int32>(g.MaxRows(), 1)));
    g.set_Col(std::clamp<Int32>(g.ActiveCol(), 1, std::max<Int32>(g.MaxCols(), 1)));
    // 5.
    const Int16 row = static_cast<Int16>(g.Row() - 1), col = static_cast<Int16>(g.Col() - 1);
    auto give_back = [&](Int16 left_row) {
      Int32 keep_row = g.Row(), keep_col = g.Col();
      g.set_Row(left_row + 1);
      Color_Grid_Row(form, w, g, left_row);
      g.set_Row(keep_row);
      g.set_Col(keep_col);
    };
    bool given_back = false;
    if (gCurrentCell.Worksheet == w && old_row >= 1 && old_row <= gWorksheetRowCount(w) && (old_row != row || old_col != col)) {
      give_back(old_row);
      given_back = old_row == form.mActiveDrawnRow;
    }
    // The cell this window drew active before the program's current cell went to another window.
    const Int16 drawn_row = form.mActiveDrawnRow;
    if (!given_back && drawn_row >= 1 && drawn_row <= gWorksheetRowCount(w) && drawn_row < g.MaxRows() &&
        (drawn_row != row || form.mActiveDrawnCol != col))
      give_back(drawn_row);
    form.mActiveDrawnRow = -1;
    gCurrentCell.Worksheet = w;
    gCurrentCell.Row = row;
    gCurrentCell.Column = col;
    gCurrentColumn = col;
    gCurrentCellSlot = form.Slot();
    Int16 t = row >= 1 ? Row_Type_Of(w, row) : rtCalculated;
    const bool custom = Is_Custom_Ws(w);
    // 7. The description, type and disposition cells of an activity item.
    bool item_caption = false;
    if (t == rtCalculated99 && Window_Kind_Of(form) == 1 && col == 0) {
      Int16 k = 0;
      Code_Suffix_Index(row, k);
      item_caption = k >= 1;
      if (k >= 1 && !gSuppressEditType) Set_Cell_Edit_Type(g, k);
      if (k == 1) {
        g.set_Lock(false);
        gCaptionAtEntry = g.Text();
        g.set_CellType(grid::CellTypeEdit);
        g.set_EditMode(!gShowingRowSelection);
      }
    }
    // 8.
    form.HelpContextID = Get_Help_Context_Id(w, row);
    // 9. The entry text.
    gEntryText.clear();
    if (row >= 1 && col >= 1) {
      const Int16 d = gColumnMap(col);
      double v = Cell_Value(w, row, d);
      if (t == rtChoice || t == rtChoiceFed) {
        // a.
        gEntryText = basic::Trim(basic::Str(v));
        const bool na_layout = gDataLayout == 4 && d > 2 * gNumYears;
        if (!(gMultiNonresident && Is_Nonres_Spec_Ws(w))) {
          if (!na_layout && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) {
            Int16 s = 0;
            Choice_List_Of_Row(w, row, s);
            {
              std::string list, cell_text = g.Text();
              Int16 sel = 0;
              for (Int16 i = 1; s + i <= gChoiceLists.UBound(); ++i) {
                const std::string& item = gChoiceLists(static_cast<Int16>(s + i));
                std::string shown = item.substr(0, item.find('|'));
                list += shown;
                if ((basic::Trim(cell_text).empty() && basic::Val(gEntryText) == i) ||
                    (!basic::Trim(shown).empty() && cell_text.find(basic::Trim(shown)) != std::string::npos))
                  sel = static_cast<Int16>(i - 1);
                if (item.find('\\') != std::string::npos) break;
                list += '\t';
              }
              g.set_CellType(grid::CellTypeComboBox);
              g.set_TypeComboBoxList(list);
              g.set_Value(std::to_string(sel));
            }
          }
          g.set_EditMode(false);
          g.set_Lock(false);
        }
      } else if (t == rtDate) {
        // b.
        gEntryText = Date_Value_To_Text(v);
      } else if (t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated) {
        gEntryText = basic::CStr(v);
      } else {
        // c. With cents shown, a cell that takes entries shows a whole amount without its ".00"
        // while it is edited, its digits where they stood, and a fraction below one without the 0.
        if (gCentsOption > 0 && !Is_No_Entry_Ws(w) && !Cell_Protected(w, row, col) && t != rtCalculated &&
            t != rtHeading && t != rtHeadingNoValue && t != rtPlainCalculated && t != rtCalculated99) {
          std::string text = g.Text();
          if (text.rfind("-0", 0) == 0) text = "-" + text.substr(2);
          if (!gNumberSuffix.empty() && text.size() >= gNumberSuffix.size() &&
              text.compare(text.size() - gNumberSuffix.size(), gNumberSuffix.size(), gNumberSuffix) == 0)
            text.resize(text.size() - gNumberSuffix.size());
          if (text.size() >= 3 && text.compare(text.size() - 3, 3, ".00") == 0) {
            const double width = std::round(form.Text_Width(text));
            text.resize(text.size() - 3);
            for (int guard = 0; guard < 40 && form.Text_Width(text) < width; ++guard) text += ' ';
          }
          text += gNumberSuffix;
          if (text != g.Text()) {
            gCentsShownCell = {w, row, col, g.Text()};
            g.set_Text(text);
          } else if (gCentsShownCell.Worksheet != w || gCentsShownCell.Row != row || gCentsShownCell.Column != col) {
            gCentsShownCell = {};
          }
        } else {
          gCentsShownCell = {};
        }
        // The shown amount without its commas; an amount shown as asterisks by its value.
        std::string shown = basic::RTrim(Remove_Commas(g.Text()));
        if (shown.empty() || shown.find('*') != std::string::npos) shown = basic::CStr(v);
        if (shown.rfind("-0.", 0) == 0) shown = "-" + shown.substr(2);
        if (gCentsOption > 0 && shown.size() > 3 && shown.substr(shown.size() - 3) == ".00") shown.resize(shown.size() - 3);
        gEntryText = shown;
      }
    }
    // d.
    gEntryIsStoredValue = basic::True;
    // 10. Effective type.
    if (First_Year_Only(w, row, col)) t = rtCalculated;
    if (Cell_Protected(w, row, col) && gSpecMode == 0) t = rtCalculated;
    // 11. Active-cell colours.
    const bool caption_editable = col == 0 && (custom || t == rtCalculated99);
    if (caption_editable || (row != 0 && col != 0 && !Is_No_Entry_Ws(w) && t != rtCalculated && t != rtHeading &&
                             t != rtHeadingNoValue && t != rtPlainCalculated && t != rtCalculated99)) {
      Int16 ws = w, r = row, c = col;
      g.set_BackColor(Active_Cell_Back_Color(ws, r, c));
      g.set_ForeColor(Active_Cell_Text_Color(ws, r, c));
      form.mActiveDrawnRow = row;
      form.mActiveDrawnCol = col;
    }
    // 12.
    if (w == kUndoListWs) g.set_OperationMode(3);
    // 13. Custom subworksheet row captions.
    if (custom && g.Col() == 1) {
      if (!gEditMenuOpen) {
        Set_Toggle_Caption("Menu_Cus_Title", t == rtHeadingNoValue);
        Set_Toggle_Caption("Menu_Cus_Subtotal", t == rtCalculated);
      }
      gCustomCaptionEdit = basic::True;
      Update_Menus_For_Active_Window();
      g.set_Lock(false);
      const Int16 reserve = Annual_Reserve(w);
      if (g.Row() > 1 && g.Row() < g.MaxRows() - reserve) {
        if (!gShowingRowSelection) {
          g.set_CellType(grid::CellTypeEdit);
          g.set_EditMode(true);
        } else {
          g.set_EditMode(false);
        }
      } else {
        g.set_EditMode(false);
      }
    } else if (gCustomCaptionEdit) {
      gCustomCaptionEdit = 0;
      Update_Menus_For_Active_Window();
      g.set_Lock(true);
      g.set_EditMode(false);
    } else if (!item_caption && (!(t == rtChoice || t == rtChoiceFed) || col == 0)) {
      g.set_Lock(true);
      if (!gShowingRowSelection && g.EditMode()) g.set_EditMode(false);
    }
    // 14. The Edit menu's item commands (activities window) and batch line command (batch input).
    if (!gEditMenuOpen) {
      Show_Row_Item_Commands(form);
      const bool caption_cell = (custom || (Window_Kind_Of(form) == 1 && t == rtCalculated99)) &&
                                g.CellType() == grid::CellTypeEdit && g.Col() == 1;
      Menu("Menu_Cell_Edit").Visible = !caption_cell;
      Menu("Menu_Hidden_Edit").Visible = caption_cell;
    }
    // 15.
    if (gGridMouseDown == -1) {
      gGridMouseDown = 0;
    } else {
      Int16 keep = gSuppressScrollSync;
      gSuppressScrollSync = -1;
      Int32 zero1 = 0, zero2 = 0, zero3 = 0;
      Sync_Left_Column(form, zero1, zero2, zero3);
      gSuppressScrollSync = keep;
    }
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Show_Message(609, "");
      return;
    }
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

Int16 gSuppressEditType = 0;
KV_WORKING_STATE(gSuppressEditType);
Cents_Shown_Cell gCentsShownCell;
KV_WORKING_STATE(gCentsShownCell);

// ---- moving the active cell ------------------------------------------------------------------------

namespace {

// The link warning: row r, whose links the change would break, is shown selected across all
// columns under the question (message 750 or 770); the cursor is put back on the cell it was on
// either way. True on OK.
bool Link_Warning(frmWsTemplate& form, Int16 r, Int16 message, const std::string& parameter, bool item_row = false) {
  grid::Spread& g = form.Spread();
  const Int16 row0 = gCurrentCell.Row, col0 = gCurrentColumn;
  g.set_Row(r + 1);
  g.set_Col(1);
  gSuppressScrollSync = -1;
  g.set_Action(grid::ActionActiveCell);
  gSuppressScrollSync = 0;
  const Int16 answer = Show_Row_Question(form, message, parameter, item_row);
  Commit_Cell_Entry(form);
  gCurrentCell.Row = row0;
  gCurrentColumn = col0;
  g.set_Row(row0 + 1);
  g.set_Col(col0 + 1);
  return answer != 2;
}

// The link questions of a custom subworksheet row about to be added at row r; false on Cancel,
// with the cursor's row moved off the last caption row.
bool Confirm_Row_Links(frmWsTemplate& form, Int16 w, Int16 r, Int16 reserve) {
  const Int16 row0 = gCurrentCell.Row;
  auto back_off = [&] {
    if (row0 >= gGridRowCount - reserve - 1) gCurrentCell.Row = static_cast<Int16>(std::max<Int16>(gGridRowCount - reserve - 2, 1));
    return false;
  };
  if (Any_DDE_Links() && Delete_DDE_Links_Test_Rows(w, r, 0, -1)) {
    if (!Link_Warning(form, r, 750, "^1This row^2remote")) return back_off();
    gLinksChanged = 0;
    Delete_DDE_Links_In_Rows(w, r, 0, -1);
    if (gLinksChanged) Viruruz_Links_Message();
  }
  if (Any_Letter_Links() && Delete_Letter_Links_Test_Rows(w, r, -1)) {
    if (!Link_Warning(form, r, 750, "^1Client letter^2client letter")) return back_off();
    Delete_Letter_Links_In_Rows_Of(w, r, -1);
  }
  return true;
}

// The link questions of the empty item block about to become an item (row r of the activities
// window); false on Cancel, with the cursor's row moved out of the empty block.
bool Confirm_Item_Links(frmWsTemplate& form, Int16 item, Int16 r) {
  const Int16 row0 = gCurrentCell.Row;
  auto back_off = [&] {
    if (row0 == gGridRowCount - 8 || row0 == gGridRowCount - 7) gCurrentCell.Row = static_cast<Int16>(gGridRowCount - 9);
    return false;
  };
  if (Any_DDE_Links() && Delete_Sub_DDE_Links_Test_Rows(kActivityItemsWs, item, r, -1)) {
    if (!Link_Warning(form, r, 770, "^1This item^2remote", true)) return back_off();
    gLinksChanged = 0;
    Delete_Sub_DDE_Links_In_Rows(kActivityItemsWs, item, r, -1);
    if (gLinksChanged) Viruruz_Links_Message();
  }
  if (Any_Letter_Links() && Delete_Sub_Letter_Links_Test_Rows(kActivityItemsWs, item, r, -1)) {
    if (!Link_Warning(form, r, 770, "^1Client letter^2client letter", true)) return back_off();
    Delete_Sub_Letter_Links_In_Rows(kActivityItemsWs, item, r, -1);
  }
  return true;
}

// The items of the activity the window shows: the consecutive item slots of its activity.
Int16 Shown_Item_Count(frmWsTemplate& form) {
  const Int16 slot_no = form.Slot();
  if (slot_no < gWindowRecords.LBound() || slot_no > gWindowRecords.UBound()) return 0;
  const Int16 first = static_cast<Int16>(gWindowRecords(slot_no).Activity_Item - 213);
  if (first < gItemActivity.LBound() || first > gItemActivity.UBound()) return 0;
  Int16 n = 1;
  while (first + n <= gItemActivity.UBound() && gItemActivity(static_cast<Int16>(first + n)) == gItemActivity(first)) ++n;
  return n;
}

// False when a link question was cancelled (the cursor goes back).
bool Open_Item_Block(frmWsTemplate& form, Int16 r) {
  const Int16 n = Shown_Item_Count(form);
  if (!(n < 12 && 10 * n + 3 < r && r <= gGridRowCount - 2)) return true;
  const Int16 slot_no = form.Slot();
  const Int16 first_item = slot_no >= 1 && slot_no <= gWindowRecords.UBound() ? gWindowRecords(slot_no).Activity_Item : Int16(0);
  if (!Confirm_Item_Links(form, first_item, r)) return false;
  Int16 k = 0;
  Code_Suffix_Index(r, k);
  if (k == 0) return true;
  const Int16 offset = r >= 15 ? static_cast<Int16>((r - 5) / 10) : 0;
  Find_Item_Of_Activity(gCurrentActivity);
  if (gFoundItemSlot == 0) return true;
  const Int16 slot = static_cast<Int16>(gFoundItemSlot + offset);
  if (slot <= gItemActivity.UBound() && gItemActivity(slot) == gCurrentActivity) return true;
  Int16 added = 0;
  Add_Item_To_Activity(slot, added);
  if (!added) return true;
  gItemChanging = -1;
  Update_Allowed_Targets();
  Grid_ReDraw_Off(form);
  Find_Item_Of_Activity(gCurrentActivity);
  const Int16 old = slot_no >= 1 && slot_no <= gWindowRecords.UBound() ? gWindowRecords(slot_no).Activity_Item : gFoundItemWindow;
  Int16 first = gFoundItemWindow;
  Refresh_Item_Blocks(form, first, r);
  const Int16 now = slot_no >= 1 && slot_no <= gWindowRecords.UBound() ? gWindowRecords(slot_no).Activity_Item : old;
  gItemInserting = -1;
  if (Any_DDE_Links()) Shift_Sub_DDE_Link_Rows(kActivityItemsWs, old, now, r, 10);
  if (Any_Letter_Links()) Shift_Sub_Letter_Link_Rows(kActivityItemsWs, old, now, r, 10);
  Shift_Item_Note_Rows(kActivityItemsWs, old, now, r, 10);
  Fix_Undo_Records(kActivityItemsWs, old, now, r, 10);
  gItemInserting = 0;
  Grid_ReDraw_On(form);
  Post_Link_Advise();
  Refresh_Letter_Links();
  gItemChanging = 0;
  return true;
}

}  // namespace

void Go_To_Cell(Int16& row, Int16& column) {
  try {
    // 1-3.
    if (gActiveWindow < 1) return;
    frmWsTemplate* fp = Active_Ws_Form();
    if (!fp || fp->Spread().Tag().empty()) return;
    frmWsTemplate& form = *fp;
    grid::Spread& g = form.Spread();
    // 4.
    const Int16 saved = gMoveDirection;
    Commit_Cell_Entry(form);
    // 5.
    if (!gIncrementText.empty() && row != gCurrentCell.Row) gIncrementText.clear();
    // 6.
    gGridRowCount = static_cast<Int16>(g.MaxRows() - 1);
    Int16 r = row, c = column;
    const Int16 ws = form.Worksheet();
    bool all_blocked = gColumnCount >= 1;
    for (Int16 k = 1; k <= gColumnCount && all_blocked; ++k) {
      Int16 d = gColumnMap(k), through = 0;
      if (!Is_Column_Hidden(d, ws, through) && !(d <= gColumnProtected.UBound() && gColumnProtected(d))) all_blocked = false;
    }
    // 7.
    c = std::clamp<Int16>(c, 0, gColumnCount);
    bool off_screen = false, item_bottom = false;
    if (!gGoToExactCell) {
      // 9. The search.
      r = std::clamp<Int16>(r, 1, std::max<Int16>(gGridRowCount, 1));
      const bool custom = Is_Custom_Ws(ws);
      auto blocked = [&](Int16 rr, Int16 cc) {
        if (!(gSpecMode == 0 || (gSpecSlot > 1 && gMultiNonresident))) return false;
        return Column_Hidden(ws, cc) || (Cell_Protected(ws, rr, cc) && !all_blocked);
      };
      // a. The bottom of the activities window: back up to the last item block.
      if (Window_Kind_Of(form) == 1 && r > gGridRowCount - 3) {
        item_bottom = true;
        const Int16 n = Shown_Item_Count(form);
        gMoveDirection = 3;
        r = static_cast<Int16>(n < 12 ? gGridRowCount - 9 : gGridRowCount - 5);
        const Int16 c0 = c;
        Is_Cell_Skipped(form, r, c);
        if (Column_Hidden(kActivityItemsWs, c) || (Cell_Protected(kActivityItemsWs, r, c) && !all_blocked)) {
          gMoveDirection = 3;
          r = static_cast<Int16>(r - 2);
          if (!Column_Hidden(kActivityItemsWs, c0) && (all_blocked || !Cell_Protected(kActivityItemsWs, r, c0))) c = c0;
        }
      }
      for (int pass = 0; pass < 4000; ++pass) {
        // b-c.
        Int16 skip = Is_Cell_Skipped(form, r, c);
        if ((gMoveDirection == 1 || gMoveDirection == 2) && skip) {
          Int16 before = r;
          Step_Row_Down(r);
          if (r == before && gMoveDirection == 3 && pass > 0 && r == gGridRowCount) {
            // d-e take over at the bottom.
          }
          continue;
        }
        // d.
        if (gMoveDirection >= 3) {
          while (r > 1) {
            skip = Is_Cell_Skipped(form, r, c);
            if (!((gMoveDirection == 3 || gMoveDirection == 4) && skip)) break;
            Step_Row_Up(r);
          }
        }
        // e.
        while (r < gGridRowCount) {
          skip = Is_Cell_Skipped(form, r, c);
          if (!skip) break;
          Step_Row_Down(r);
        }
        // g.
        if (!blocked(r, c)) break;
        // h. Another column of the row.
        const Int16 start_r = r, start_c = c;
        auto qualifies = [&](Int16 k) {
          if (k == 0) return custom;
          return !Column_Hidden(ws, k) && (!Cell_Protected(ws, r, k) || all_blocked) && !First_Year_Only(ws, r, k);
        };
        const Int16 left_bound = custom ? 0 : 1;
        Int16 nearest_left = -1, leftmost = 0, nearest_right = 0, rightmost = 0;
        bool fy_left = false, fy_right = false;
        for (Int16 k = static_cast<Int16>(c - 1); k >= left_bound; --k) {
          if (qualifies(k)) {
            if (nearest_left < 0) nearest_left = k;
            if (k != 0) leftmost = k;
          }
          if (k >= 1 && !Column_Hidden(ws, k) && !Cell_Protected(ws, r, k)) fy_left = First_Year_Only(ws, r, k);
        }
        for (Int16 k = static_cast<Int16>(c + 1); k <= gColumnCount; ++k) {
          if (qualifies(k)) {
            if (nearest_right == 0) nearest_right = k;
            rightmost = k;
          }
          if (!Column_Hidden(ws, k) && !Cell_Protected(ws, r, k)) fy_right = First_Year_Only(ws, r, k);
        }
        if (custom && leftmost == 0 && nearest_right == 0) all_blocked = true;
        if (gMoveDirection == 3 || gMoveDirection == 4) {
          if (nearest_left <= 0 && left_bound == 1) {
            Step_Row_Up(r);
            if (fy_right) c = gColumnCount;
            else if (rightmost > 0) c = rightmost;
          } else {
            c = std::max<Int16>(nearest_left, 0);
          }
        } else if (nearest_right == 0) {
          Step_Row_Down(r);
          if (fy_left) c = 1;
          else if (leftmost > 0) c = leftmost;
        } else {
          c = nearest_right;
        }
        if (r == start_r && c == start_c) break;
      }
      // 10. Scrolling at the ends of the grid.
      if (item_bottom || (r == gCurrentCell.Row && saved == 2 && (gMoveDirection == 3 || gMoveDirection == 4))) {
        if (!g.IsVisible(1, g.MaxRows(), false)) {
          g.set_TopRow(g.TopRow() + 1);
          off_screen = g.TopRow() - 1 > r;
        }
      }
      if (r == gCurrentCell.Row && saved == 4 && (gMoveDirection == 1 || gMoveDirection == 2)) {
        // Up from the first row that takes an entry shows one more of the rows above it; the
        // cursor's row may leave the view then, and the grid is not scrolled back to it.
        if (!g.IsVisible(1, 2, false)) {
          g.set_TopRow(std::max<Int32>(g.TopRow() - 1, 1));
          Int32 right = 0, bottom = 0;
          g.GetBottomRightCell(right, bottom);
          if (bottom > 2 && !g.IsVisible(1, bottom, false)) --bottom;
          off_screen = bottom - 1 < r;
        }
      }
      // 11a. The caption column of the activities window takes only the item caption rows.
      if (Window_Kind_Of(form) == 1 && c == 0 && (r > gGridRowCount ? 0 : Row_Type_Of(kActivityItemsWs, r)) != rtCalculated99) {
        Int16 to = 0;
        for (Int16 k = 1; k <= gColumnCount && to == 0; ++k)
          if (!Column_Hidden(kActivityItemsWs, k) && (all_blocked || !Cell_Protected(kActivityItemsWs, r, k))) to = k;
        c = to != 0 ? to : gColumnCount;
      }
      // 12. The last caption row of a custom subworksheet opens a new row.
      if (custom && c == 0) {
        const Int16 reserve = Annual_Reserve(ws);
        if (r == gGridRowCount - reserve - 1 && r < 49) {
          if (!Confirm_Row_Links(form, ws, r, reserve)) {
            Int16 back_r = gCurrentCell.Row, back_c = gCurrentColumn;
            gGoToExactCell = -1;
            Go_To_Cell(back_r, back_c);
            return;
          }
          Insert_Custom_Row_Data(form, r, "");
          Insert_Custom_Grid_Row(form, r);
          Shift_Row_References(ws, r, 1);
        }
      }
    }
    // 11b. Entering the empty block after the last item gives the activity a new item.
    // After a Cancel the cursor goes back without asking again.
    static bool backing_off = false;
    if (Window_Kind_Of(form) == 1 && !backing_off && !Open_Item_Block(form, r)) {
      Int16 back_r = gCurrentCell.Row, back_c = gCurrentColumn;
      backing_off = true;
      Go_To_Cell(back_r, back_c);
      backing_off = false;
      return;
    }
    // 13. Entering or leaving a custom subworksheet's caption column renews the lines over its
    // subtotals, so that a row just added carries the line over the total.
    if (Is_Custom_Ws(ws) && (c == 0 || gCurrentColumn == 0)) {
      Int16 marked = ws;
      Clear_Row_Kind_Marks(&form, marked);
    }
    // 14. A block selected before the cursor moves to a cell outside it is given up: what follows
    // (a paste, a copy) works on the cell the cursor stands on, not on a block it has left.
    if (g.IsBlockSelected()) {
      // A whole row or column selected reaches to the grid's edge.
      const Int32 top = std::max<Int32>(g.SelBlockRow(), 1), left = std::max<Int32>(g.SelBlockCol(), 1);
      const Int32 bottom = g.SelBlockRow2() < 1 ? g.MaxRows() : g.SelBlockRow2();
      const Int32 right = g.SelBlockCol2() < 1 ? g.MaxCols() : g.SelBlockCol2();
      if (r + 1 < top || r + 1 > bottom || c + 1 < left || c + 1 > right) g.set_Action(grid::ActionDeselectBlock);
    }
    g.set_Row(r + 1);
    g.set_Col(c + 1);
    if (!off_screen && (g.ActiveRow() != r + 1 || g.ActiveCol() != c + 1 || !g.IsVisible(c + 1, r + 1, false))) {
      gSuppressScrollSync = -1;
      g.set_Action(grid::ActionActiveCell);
      g.set_Action(grid::ActionGotoCell);
      gSuppressScrollSync = 0;
    }
    // 15. A cell reached exactly at a frozen edge gets the outlines of that edge drawn again.
    if (gGoToExactCell) {
      gGoToExactCell = 0;
      const Int32 row = g.Row(), col = g.Col(), left = g.LeftCol(), top = g.TopRow();
      if ((col == 1 || col == left) && col != gCurrentColumn + 1 && left > 2) {
        Redraw_Cell_Borders(form.Grid(), static_cast<Int16>(row), static_cast<Int16>(left));
        Redraw_Cell_Borders(form.Grid(), static_cast<Int16>(row), 1);
      }
      if ((row == 1 || row == top) && row != gCurrentCell.Row + 1 && top > 2) {
        Redraw_Cell_Borders(form.Grid(), static_cast<Int16>(top), static_cast<Int16>(col));
        Redraw_Cell_Borders(form.Grid(), 1, static_cast<Int16>(col));
      }
    }
    // 16.
    Prepare_Active_Cell(form);
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Show_Message(609, "");
      return;
    }
    if (e.number() == 364) return;
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Scroll_To_Active_Cell(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  Int32 keep_r = g.Row(), keep_c = g.Col();
  g.set_Row(g.ActiveRow());
  g.set_Col(g.ActiveCol());
  g.set_Action(grid::ActionGotoCell);
  g.set_Row(keep_r);
  g.set_Col(keep_c);
}

Int16 Row_To_Sub_Item(Int16 item_window, Int16 row) {
  // 1-2.
  Int16 slot = static_cast<Int16>(item_window - 213);
  Int16 n = 1;
  if (slot >= gItemActivity.LBound() && slot <= gItemActivity.UBound()) {
    while (slot + n <= gItemActivity.UBound() && gItemActivity(static_cast<Int16>(slot + n)) == gItemActivity(slot)) ++n;
  }
  // 3.
  if (gItemInserting) {
    if (n > 1) --n;
  } else if (gItemKilling) {
    if (n < 12) ++n;
  }
  // 4.
  if (row <= 4) return 0;
  if (row - 4 > 10 * n) return static_cast<Int16>(n + 1);
  return static_cast<Int16>((row - 5) / 10 + 1);
}
