// The worksheet window's keyboard: the key-down command interpreter, typing into the grid, the
// editor entries and their masks, the end of an edit with the increment fill, undo and Escape, the
// command letters and the key-up handler.
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <cstdlib>

#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/mainwindow/KVSTDBAR.h"
#include "kvwin/specs/COMPSPEC.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVCALCTR.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCUSCAP.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/worksheet/KVCLIP.h"

using basic::Int16;
using basic::Int32;

namespace {

const std::string kDataKeys = "YNCRAISJMHTEQ0123456789-./";
KV_FIXED_TABLE(kDataKeys);

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }
bool Is_Choice_Type(Int16 t) { return t == rtChoice || t == rtChoiceFed; }
bool Is_Fed_Type(Int16 t) { return t == rtFed || t == rtFirstYearFed || t == rtPlainFed || t == rtChoiceFed; }
bool Is_Marker(double v) { return basic::Is_NA(v) || basic::Is_Blank_Mark(v); }

std::string Key_Text(Int16 key) {
  if (key <= 0 || key > 255) return "";
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key))));
}

bool Is_Data_Key(Int16 key) {
  if (key == 8) return true;
  std::string k = Key_Text(key);
  return !k.empty() && kDataKeys.find(k) != std::string::npos;
}

// The grid's editor as the date mask sees it.
class Grid_Date_Control : public Date_Entry_Control {
 public:
  explicit Grid_Date_Control(grid::Spread& g) : g_(g) {}
  std::string Text() const override { return g_.Text(); }
  void Set_Text(const std::string& text) override { g_.set_Text(text); }
  Int32 Sel_Start() const override { return g_.SelStart(); }
  Int32 Sel_Length() const override { return g_.SelLength(); }
  void Set_Caret(Int32 position) override { g_.set_SelStart(position); }

 private:
  grid::Spread& g_;
};

// The value of the characters from `from` (0-based) up to the caret.
double Value_Between(const std::string& t, size_t from, Int32 caret) {
  if (caret <= static_cast<Int32>(from)) return 0;
  return basic::Val(t.substr(from, static_cast<size_t>(caret) - from));
}

// A digit typed into an amount whose number starts at `start`: true when it is a 0 that would lead
// the whole part (dropped; a bare entry takes it); a digit typed behind a lone leading 0 replaces
// that 0 (the 0 is taken away first).
bool Leading_Zero_Dropped(const std::string& k, const std::string& now, Int32 c, Int32 start, bool bare) {
  const size_t dot = now.find('.');
  const size_t from = static_cast<size_t>(start);
  if (k == "0" && !bare && Value_Between(now, from, c) == 0 &&
      (dot == std::string::npos || (static_cast<Int32>(dot) >= c && dot > from)))
    return true;
  if (c > start && now[static_cast<size_t>(c - 1)] == '0' && Value_Between(now, from, c) == 0 &&
      (dot == std::string::npos || c <= static_cast<Int32>(dot)))
    forms::Send_Keys("{BS}", -1);
  return false;
}

std::string Move_Keys(Int32 n) {
  if (n == 0) return "";
  return n > 0 ? "{RIGHT" + basic::Str(n) + "}" : "{LEFT" + basic::Str(-n) + "}";
}

// The row's description for the undo message: the caption below the heading rows above it.
std::string Undo_Row_Description(Int16 w, Int16 row) {
  if (Is_Custom(w)) return basic::Trim(Trim_Nul(gCustomWsRecords(w - gFirstCustomWs + 1).Caption(row)));
  if (w < 1 || w > 190) return "";
  auto caption = [&](Int16 r) { return basic::Trim(gRowCaptions(static_cast<Int16>(gRowStart(w) + r - 1))); };
  Int16 top = row;
  for (Int16 r = static_cast<Int16>(row - 1); r >= 1; --r) {
    Int16 t = Row_Type_Of(w, r);
    std::string c = caption(r);
    if ((t == 3 || t == 4) && c.find(':') == std::string::npos && !c.empty()) {
      top = r;
    } else {
      break;
    }
  }
  std::string text = top < row ? gCrLf : "";
  for (Int16 r = top; r <= row; ++r) {
    if (r > top) text += gCrLf;
    text += Owner_Row_Label(w, r) + caption(r);
  }
  return text;
}

// Row 11 of worksheet 87 took first-year amounts only up to 1993: its columns of 1993 and earlier,
// and those of the custom subworksheets that feed it, take no entries.
bool Pre_1994_Rule(Int16 w, Int16 row, Int16 column, Int16 t) {
  if (t != rtFirstYearOnly || column < 1 || column > gColumnCount || gColumnYears(gColumnMap(column)) > 1993) return false;
  if (w == 87 && row == 11) return true;
  Int16 ws = w, r = row;
  for (int guard = 0; guard < 120 && Is_Custom(ws); ++guard) {
    Int16 sub = ws, parent = 0, prow = 0;
    Find_Parent_Row(sub, parent, prow);
    if (parent == 0) return false;
    ws = parent;
    r = prow;
  }
  return ws != w && ws == 87 && r == 11;
}

// Amounts written across a row make the plan (in state-specification mode the specification)
// differ from its file, as a stored entry does.
void Mark_Plan_Edited() {
  if (gSpecMode != 0) {
    Mark_Slot_Altered(gSpecSlot);
  } else {
    gPlanChanged = basic::True;
  }
  gChangedSinceBackup = basic::True;
}

}  // namespace

double frmWsTemplate::Cell_Value_Here() const {
  if (gCurrentColumn < 1 || gCurrentCell.Row < 1) return 0;
  return Cell_Value(gCurrentCell.Worksheet, gCurrentCell.Row, gColumnMap(gCurrentColumn));
}

Int16 frmWsTemplate::Row_Type_Here() const {
  return gCurrentCell.Row >= 1 ? Row_Type_Of(gCurrentCell.Worksheet, gCurrentCell.Row) : 0;
}

void frmWsTemplate::Move_On() {
  gMoveDirection = 1;
  Int16 r = gCurrentCell.Row;
  if (spread_.Col() == gColumnCount + 1) {
    Int16 next = static_cast<Int16>(r + 1), one = 1;
    Go_To_Cell(next, one);
  } else {
    Int16 c = static_cast<Int16>(gCurrentColumn + 1);
    Go_To_Cell(r, c);
  }
}

void frmWsTemplate::Put_Back_Cell_Type() {
  if (mSavedCellType == grid::CellTypeOwnerDrawn) {
    spread_.set_CellType(grid::CellTypeOwnerDrawn);
    spread_.set_TypeOwnerDrawStyle(mSavedDrawStyle);
    mSavedCellType = mSavedDrawStyle = 0;
  }
  if (spread_.CellType() == grid::CellTypeEdit && spread_.TypeHAlign() == grid::HAlignLeft)
    spread_.set_TypeHAlign(grid::HAlignRight);
}

// ---- key-down -------------------------------------------------------------------------------------------

// An activity item window whose items fill fewer than twelve ten-row blocks.
bool frmWsTemplate::Few_Item_Blocks() const { return Window_Kind() == 1 && (gGridRowCount - 7) / 10 < 12; }

// Whether a caption typed into row `row` of the custom subworksheet leads to a cell that takes an
// entry: a row of the subworksheet holds one, or this is a heading row with its caption.
bool frmWsTemplate::Custom_Rows_Take_Entries(Int16 row) {
  const Int16 w = Worksheet();
  if (!Is_Custom(w)) return true;
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
  for (Int16 r = 1; r <= gGridRowCount - 1 && r <= 52; ++r) {
    const Int16 type = rec.RowType(r);
    if (type == 0 || type == 2 || type == 6 || type == 7 || type == 9 || type == 10) return true;
  }
  const std::string text = spread_.Text();
  return row >= 1 && row <= 52 && rec.RowType(row) == rtHeading &&
         !basic::Trim(text.size() > 2 ? text.substr(2) : std::string()).empty();
}

// The state lists of worksheet 165 (rows 7 and 18 the resident state, 11 and 22 the other) take a
// letter that starts one of their answers: the grid's list selects it. A, on the resident lists,
// is the auto copy command.
bool frmWsTemplate::First_Letter_Selects_Choice(Int16 key, Int16 shift) {
  if (shift != 0) return false;
  Int16 ws = gCurrentCell.Worksheet, r = gCurrentCell.Row;
  if (ws == kBatchWs && r >= 1 && r <= gBatchIndex.UBound()) {
    const Int16 entry = gBatchIndex(r);
    ws = static_cast<Int16>(entry & 0xFF);
    r = static_cast<Int16>((entry >> 8) & 0xFF);
  }
  if (ws != 165) return false;
  Int16 list_row = 0;
  if ((r == 7 || r == 18) && key != 'A') list_row = 7;
  if (r == 11 || r == 22) list_row = 11;
  if (list_row == 0) return false;
  const Int16 d = gCurrentColumn >= 0 && gCurrentColumn <= 40 ? gColumnMap(gCurrentColumn) : 0;
  if (Is_Protected_Cell(gCurrentCell.Worksheet, gCurrentCell.Row, d)) return false;
  Int16 base = 0;
  Choice_List_Of_Row(165, list_row, base);
  for (Int16 j = 1; base + j <= gChoiceLists.UBound(); ++j) {
    const std::string& item = gChoiceLists(static_cast<Int16>(base + j));
    if (!item.empty() && std::toupper(static_cast<unsigned char>(item[0])) == key) return true;
    if (item.find('\\') != std::string::npos) break;
  }
  return false;
}

void frmWsTemplate::Edit_Worksheet_Grid(Int16& key, Int16 shift) {
  Guard_Handler([&] {
    // 1. The watch list: F1 asks for help in the active window, Alt with a letter of the watch
    // toolbar works that button; every other key is left to the grid.
    if (Is_Watch_Window(*this)) {
      if (key == grid::vkF1) {
        if (frmWsTemplate* active = Active_Ws_Form(); active && active != this) {
          active->Set_Focus_To_Grid();
          forms::Do_Events();
          active->HelpContextID = HelpContextID;
        }
        forms::Send_Keys("{F1}", 0);
        key = 0;
      } else if (shift == grid::ssAlt && key > 0 && key < 128 &&
                 std::string("WUDSCH").find(static_cast<char>(key)) != std::string::npos) {
        if (Watch_Toolbar_Key_Hook()) Watch_Toolbar_Key_Hook()(static_cast<char>(key));
        key = 0;
      }
      return;
    }
    // 2. Only the active window interprets keys.
    if (Active_Ws_Form() != this) return;
    Take_Shown_Cell();
    // F1: the help page of the current row (the window's help topic follows the cursor).
    if (key == grid::vkF1 && shift == 0) {
      key = 0;
      Show_Help_Topic(static_cast<Int16>(HelpContextID > 32767 || HelpContextID < 0 ? 0 : HelpContextID));
      return;
    }
    // A list cell keeps F4 and Alt+Down, which drop its list.
    if (spread_.CellType() == grid::CellTypeComboBox &&
        (key == grid::vkF1 + 3 || (key == grid::vkDown && (shift & grid::ssAlt))))
      return;
    // 3. Space with Shift or Ctrl never reaches the grid.
    if (key == grid::vkSpace && shift >= 1 && shift <= 3) {
      key = 0;
      return;
    }
    const Int16 row = gCurrentCell.Row, column = gCurrentColumn;
    Int16 t = Row_Type_Here();
    // 4. Choice rows.
    if (Is_Choice_Type(t)) {
      if (spread_.CellType() == grid::CellTypeComboBox) {
        const bool leaves_edit = key == grid::vkRight || key == grid::vkLeft || key == grid::vkReturn ||
                                 key == grid::vkEscape;
        if (spread_.EditMode() && leaves_edit) {
          // The open list closes first; Escape keeps the cell's text and comes again.
          spread_.set_EditMode(false);
          if (key == grid::vkEscape) {
            mSavedText = spread_.Text();
            mRestoreText = 1;
            forms::Send_Keys("{ESC}", 0);
            return;
          }
        } else if (((key == grid::vkMenu || key == grid::vkDown) && shift == grid::ssAlt) || spread_.EditMode()) {
          return;  // Alt+Down opens the list; the open list takes every key
        } else {
          if (First_Letter_Selects_Choice(key, shift)) return;
          Mark_Active_Cell(*this);
        }
      }
      // Keys that have no use on a choice row beep.
      bool f_key = key >= grid::vkF1 + 4 && key <= grid::vkF1 + 8;  // F5-F9
      bool late_f = key >= grid::vkF1 + 10 && key <= grid::vkF16;   // F11-F16
      if (key == grid::vkDelete || key == grid::vkF1 + 2 || (key == grid::vkF1 + 3 && shift <= 1) || f_key || late_f) Beep();
    }
    // 5. Shift with a navigation key extends the block.
    bool nav = key == grid::vkPrior || key == grid::vkNext || key == grid::vkEnd || key == grid::vkHome ||
               key == grid::vkLeft || key == grid::vkUp || key == grid::vkRight || key == grid::vkDown;
    if ((shift & grid::ssShift) && spread_.SelectBlockOptions() != 0 && nav) {
      // A caption being typed keeps its mark out of the selection.
      if (key == grid::vkHome && spread_.CellType() == grid::CellTypeEdit && spread_.EditMode()) {
        forms::Send_Keys("{END}", 0);
        if (spread_.SelStart() < Caption_Prefix_Length() + 1)
          spread_.set_SelStart(static_cast<Int32>(spread_.Text().size()));
      }
      return;
    }
    // 6. A blocked cell answers F2 and undo as a typed character.
    if (Worksheet() != kUndoListWs && (spread_.IsBlockSelected() || Is_Active_Cell_Locked(*this))) {
      if (key == grid::vkF2 || (key == grid::vkBack && (shift & grid::ssCtrl))) {
        key = 0;
        forms::Send_Keys(" ", 0);
        return;
      }
    }
    // F2 on a custom subworksheet's row caption is the Edit menu's Edit Cell of a caption: it
    // opens the caption's editor (a number edit would take the caption's letters for digits).
    if (key == grid::vkF2 && Is_Custom(Worksheet()) && spread_.Col() == 1 && spread_.CellType() == grid::CellTypeEdit) {
      key = 0;
      if (spread_.Row() > 1) spread_.set_EditMode(true);
      return;
    }
    // 7. Calculations on and off.
    if (gSpecMode == 0 && key == 'C' && shift == grid::ssAlt) {
      key = 0;
      Toggle_Calculations();
      return;
    }
    if (gSpecMode == 0 && shift == grid::ssCtrl && (key == 'C' || key == 'V')) {
      const bool copy = key == 'C';
      key = 0;
      if (copy) Copy_To_Clipboard(*this);
      else Paste_At_Active_Cell(*this);
      return;
    }
    // 9. Undo the last entry.
    if (key == grid::vkBack && (shift & grid::ssCtrl) && !spread_.EditMode() && gSpecMode == 0) Undo_Last_Entry();
    // 10. A caption being typed.
    if (spread_.Col() == 1 && spread_.CellType() == grid::CellTypeEdit && spread_.EditMode()) {
      if (Is_Custom(Worksheet()) && shift == (grid::ssCtrl | grid::ssAlt) && key == 'W') {
        // The row's subworksheet opens, or is made, from its caption.
        key = 0;
        const Int16 type = Row_Type_Here();
        const std::string text = spread_.Text();
        if (basic::Trim(text.size() > 2 ? text.substr(2) : std::string()) != "" && type != rtCalculated && type != rtHeadingNoValue) {
          Int32 col = gCurrentColumn + 1, grid_row = row + 1;
          Double_Click_Grid_Cell(col, grid_row);
        }
        return;
      }
      if (Is_Custom(Worksheet()) && shift == grid::ssCtrl && (key == 'I' || key == 'Z')) {
        const Int16 w = Worksheet();
        if (key == 'I') {
          Int16 ws = w, top = 0, spread = 0;
          Is_Annualized_Worksheet(ws, top, spread);
          const Int16 limit = spread ? 52 : 50;
          const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
          if (gWorksheetRowCount(w) < limit || (rec.RowType(49) == rtHeading && row < 49)) Insert_Custom_Row(*this);
          mQuietNextKey = -1;
          // The character Ctrl+I types is a Tab, which would act as Enter and take the cursor off
          // the row just opened to the row that moved down.
          mSwallowKeyPress = -1;
        } else {
          Zap_Custom_Subworksheet_Of_Row(*this);
        }
        key = 0;
        return;
      }
      switch (key) {
        case grid::vkReturn:
        case grid::vkDown: {
          const bool down = key == grid::vkDown;
          key = 0;
          spread_.set_EditMode(false);
          Int16 r = static_cast<Int16>(row + 1), c = column;
          Go_To_Cell(r, c);
          // A custom subworksheet holds no caption below row 48.
          if (down && Is_Custom(Worksheet()) && gCurrentCell.Row == 49) Beep();
          return;
        }
        case grid::vkUp: {
          key = 0;
          spread_.set_EditMode(false);
          Int16 r = static_cast<Int16>(row - 1), c = column;
          Go_To_Cell(r, c);
          return;
        }
        case grid::vkEscape:
          mSavedText = spread_.Text();
          mRestoreText = 1;
          spread_.set_EditMode(false);
          mResentKey = key;
          forms::Send_Keys("{ESC}", 0);
          return;
        case grid::vkHome:
          forms::Send_Keys("{RIGHT" + basic::Str(Caption_Prefix_Length()) + "}", 0);
          return;
        case grid::vkPrior:
        case grid::vkNext:
          spread_.set_EditMode(false);
          mResentKey = key;
          forms::Send_Keys(key == grid::vkPrior ? "{PGUP}" : "{PGDN}", 0);
          key = 0;
          return;
        case grid::vkEnd:
          if (shift <= grid::ssShift) return;  // the caret to the caption's end
          key = 0;
          spread_.set_EditMode(false);
          forms::Send_Keys("^{END}", 0);
          return;
        case grid::vkRight:
          if (gCustomCaptionEdit && !Custom_Rows_Take_Entries(row)) {
            key = 0;  // nothing to the right takes an entry yet
            return;
          }
          if (spread_.SelStart() == static_cast<Int32>(spread_.Text().size())) {
            key = 0;
            gMoveDirection = 1;
            Int16 r = row, c = static_cast<Int16>(column + 1);
            Go_To_Cell(r, c);
          }
          return;
        case grid::vkDelete:
          if (spread_.SelStart() < Caption_Prefix_Length()) {
            mSavedText = spread_.Text();
            mRestoreText = 2;
            spread_.set_EditMode(false);
            return;
          }
          break;
        default:
          break;
      }
    }
    // 11. The item commands of the activities window.
    if (Window_Kind() == 1 && shift == grid::ssCtrl && row > 4) {
      if (key == 'I' || key == 'K') {
        const bool insert = key == 'I';
        key = 0;
        if (spread_.CellType() == grid::CellTypeEdit && spread_.EditMode()) {
          spread_.set_EditMode(false);
          forms::Do_Events();
        }
        if (insert) {
          Insert_Item(*this);
        } else {
          Kill_Item(*this);
        }
        mQuietNextKey = -1;
        return;
      }
      if (spread_.Col() == 1 && spread_.EditMode()) {
        key = 0;
        if (spread_.CellType() == grid::CellTypeEdit) spread_.set_EditMode(false);
        return;
      }
    }
    // 12. An open editor entry takes only its own keys.
    if (!spread_.Lock() && (gIncrementEntry || mNumberEdit || mDateEdit)) {
      Entry_Key(key, shift);
      return;
    }
    // 13. The caption lists of an activity item window.
    if (Window_Kind() == 1 && spread_.Col() == 1 && spread_.CellType() == grid::CellTypeComboBox) {
      if (spread_.EditMode()) {
        if (key == grid::vkReturn || key == grid::vkRight) {
          key = 0;
          Int16 r = static_cast<Int16>(row + 1), c = column;
          Go_To_Cell(r, c);
        } else if (key == grid::vkEscape) {
          mSavedText = spread_.Text();
          mRestoreText = 1;
          spread_.set_EditMode(false);
          forms::Send_Keys("{ESC}", 0);
        }
        return;
      }
      if (key == grid::vkDown && shift == grid::ssAlt) return;
      if (key == grid::vkReturn || key == grid::vkRight || key == grid::vkLeft) {
        Int16 r = static_cast<Int16>(key == grid::vkLeft ? row - 1 : row + 1), c = column;
        key = 0;
        Go_To_Cell(r, c);
        return;
      }
      if (key == grid::vkF2) {
        key = 0;
        spread_.set_EditMode(true);
        return;
      }
    }
    // 14. General keys.
    t = Row_Type_Here();
    if (key >= 96 && key <= 105 && t == rtDate) key = static_cast<Int16>(key - 48);
    switch (key) {
      case grid::vkF2:
      case grid::vkEscape:
        if (key == grid::vkEscape && spread_.EditMode()) return;
        Entry_Key(key, shift);
        return;
      case grid::vkHome: {
        gMoveDirection = 1;
        key = 0;
        Int16 r = 1, c = 1;
        Go_To_Cell(r, c);
        return;
      }
      case grid::vkEnd: {
        key = 0;
        gMoveDirection = 4;
        // An activity item window of fewer than twelve item blocks ends at its last block.
        Int16 r = Few_Item_Blocks() ? static_cast<Int16>(gGridRowCount - 9) : gGridRowCount, c = 1;
        Go_To_Cell(r, c);
        return;
      }
      case grid::vkPrior:
      case grid::vkNext: {
        key = (key == grid::vkPrior) ? -1 : -2;
        Int32 bc, br;
        spread_.GetBottomRightCell(bc, br);
        Int16 page = static_cast<Int16>(std::max<Int32>(1, br - 1 - spread_.TopRow() + 1));
        if (key == -1) {
          key = 0;
          gMoveDirection = 4;
          if (row - page < 1 && spread_.TopRow() != 1) spread_.set_TopRow(1);
          Int16 r = static_cast<Int16>(row - page), c = column;
          Go_To_Cell(r, c);
        } else {
          key = 0;
          if (br == spread_.MaxRows()) {
            forms::Send_Keys("{END}", 0);
            return;
          }
          spread_.set_TopRow(spread_.TopRow() + 2 * page > gGridRowCount + 1 ? spread_.MaxRows() - page + 1
                                                                             : spread_.TopRow() + page);
          gMoveDirection = 2;
          Int16 r = static_cast<Int16>(row + page), c = column;
          if (Few_Item_Blocks() && gGridRowCount - 9 < r) r = static_cast<Int16>(gGridRowCount - 9);
          Go_To_Cell(r, c);
        }
        return;
      }
      case grid::vkReturn:
        key = 0;
        if (spread_.Col() == 1 && Is_Custom(Worksheet())) {
          Int16 r = static_cast<Int16>(row + 1), c = column;
          Go_To_Cell(r, c);
          return;
        }
        Commit_Cell_Entry(*this);
        forms::Do_Events();
        [[fallthrough]];
      case grid::vkRight: {
        key = 0;
        gMoveDirection = 1;
        Int16 r = gCurrentCell.Row, c = gCurrentColumn;
        if (gCustomCaptionEdit && gNewCustomWs) {
          gNewCustomWs = 0;
          r = 1;
          c = 1;
        } else if (spread_.Col() == gColumnCount + 1) {
          r = static_cast<Int16>(r + 1);
          c = 1;
        } else {
          c = static_cast<Int16>(c + 1);
        }
        Go_To_Cell(r, c);
        return;
      }
      case grid::vkLeft: {
        if (Is_Custom(Worksheet()) && (spread_.Col() == 2 || (shift & grid::ssCtrl))) {
          key = 0;
          Int16 r = row, c = 0;
          Go_To_Cell(r, c);
          return;
        }
        if (spread_.Col() <= 1) return;
        key = 0;
        gMoveDirection = 3;
        Int16 r = row, c = static_cast<Int16>(column - 1);
        if (spread_.Col() == 2) {
          r = static_cast<Int16>(row - 1);
          c = gColumnCount;
        }
        Go_To_Cell(r, c);
        return;
      }
      case grid::vkUp: {
        key = 0;
        gMoveDirection = 4;
        Int16 r = static_cast<Int16>(row - 1), c = column;
        Go_To_Cell(r, c);
        return;
      }
      case grid::vkDown: {
        key = 0;
        gMoveDirection = 2;
        Int16 r = static_cast<Int16>(row + 1), c = column;
        Go_To_Cell(r, c);
        return;
      }
      default:
        break;
    }
    // Digits and Backspace on a locked date cell start the date entry.
    // The key's own character follows this handler, so it goes into the mask the "i" opened: a
    // digit at the start of the empty mask, Backspace before the caret of the stored date.
    if (t == rtDate && spread_.Lock() && shift == 0 && ((key >= '0' && key <= '9') || key == grid::vkBack)) {
      Int16 typed = key;
      key = 0;
      if (typed != grid::vkBack) mDateFromBlank = -1;
      forms::Send_Keys("i", -1);
      if (spread_.EditMode() && typed != grid::vkBack) spread_.set_SelStart(0);
      return;
    }
    if (key == 'A' && !(shift & grid::ssAlt)) gAutoCopyShift = shift;
  });
}

// The keys of F2, Escape outside edit mode, and of the open increment, number and date entries.
void frmWsTemplate::Entry_Key(Int16& key, Int16 shift) {
  const Int16 t = Row_Type_Here();
  if (gIncrementEntry && !spread_.Lock()) {
    const std::string text = spread_.Text();
    const bool bare = text == "I=" || text == "I=-" || text == "I=%" || text == "I=-%";
    if (key == grid::vkDelete) {
      Int32 p = spread_.SelStart();
      if (p < 2) {
        mSavedText = text;
        mRestoreText = 2;
        spread_.set_EditMode(false);
        forms::Send_Keys(p == 1 ? "{HOME}{RIGHT}" : "{HOME}", 0);
        Beep();
      }
      return;
    }
    if (key == grid::vkEscape) {
      gIncrementEntry = 0;
      spread_.set_Text(mSavedText);
      spread_.set_Lock(true);
      Put_Back_Cell_Type();
      return;
    }
    if (key == 'A' || key == grid::vkReturn) {
      if (bare) {
        // Refused: the text comes back and the edit reopens; the key itself goes no further.
        mSavedText = text;
        mRestoreText = 2;
        key = 0;
        spread_.set_EditMode(false);
        return;
      }
      if (mIncrementColumns != 0) return;
      gIncrementText = text.substr(text.find('=') + 1);
      if (key == 'A' && shift != 0) {
        Beep();
        gIncrementText.clear();
        mRestoreText = 2;
        mSavedText = text;
        key = 0;
        spread_.set_EditMode(false);
        return;
      }
      if (gIncrementText.empty()) gIncrementText = basic::CStr(Cell_Value_Here());
      mIncrementColumns = 1;
      if (key == 'A') {
        const Int16 c = gCurrentColumn;
        if (gDataLayout > 0) {
          mIncrementColumns = static_cast<Int16>(gFirstYear + gNumYears - gColumnYears(gColumnMap(c)));
        } else if (gNumYears > 1 && gNumCases > 1) {
          Int16 r = static_cast<Int16>(c % gNumYears);
          if (r != 0) mIncrementColumns = static_cast<Int16>(gNumYears + 1 - r);
        } else {
          mIncrementColumns = static_cast<Int16>(gColumnCount + 1 - c);
        }
        forms::Send_Keys("{ENTER}", 0);
      }
      return;
    }
    key = 0;
    return;
  }
  if (mNumberEdit && !spread_.Lock()) {
    if (key == grid::vkReturn) {
      gMoveDirection = 1;
      key = 0;
      Move_On();
    } else if (key == grid::vkEscape) {
      mNumberEdit = 0;
      spread_.set_Text(mSavedText);
      spread_.set_Lock(true);
      Put_Back_Cell_Type();
    } else {
      key = 0;
    }
    return;
  }
  if (mDateEdit && !spread_.Lock()) {
    if (key == grid::vkDelete && spread_.EditMode()) {
      Grid_Date_Control control(spread_);
      key = Date_Mask_Key(control, 46);
    } else if (key == grid::vkEscape) {
      mDateEdit = 0;
      spread_.set_Text(mSavedText);
      spread_.set_Lock(true);
      Put_Back_Cell_Type();
    } else if (key == grid::vkReturn) {
      key = 0;
      Move_On();
    } else if (key == 'A') {
      gMoveDirection = 1;
      key = 0;
      if (!(shift & grid::ssAlt)) {
        Int16 r = gCurrentCell.Row, c = gCurrentColumn;
        Go_To_Cell(r, c);
        mQuietNextKey = -1;
        forms::Send_Keys((shift & grid::ssShift) ? "+a" : (shift & grid::ssCtrl) ? "^a" : "a", 0);
      }
    } else {
      key = 0;
    }
    return;
  }
  // F2: edit the cell.
  if (key == grid::vkF2) {
    double v = Cell_Value_Here();
    if ((Is_Marker(v) && t != rtPlainInput && t != rtPlainFed) || Is_Choice_Type(t)) {
      Beep();
      key = 0;
      return;
    }
    Int16 r = gCurrentCell.Row, c = gCurrentColumn;
    Go_To_Cell(r, c);
    if (t == rtDate) {
      mDateEdit = -1;
    } else {
      mNumberEdit = -1;
    }
    forms::Send_Keys("i", 0);
    key = 0;
    return;
  }
  if (key == grid::vkEscape) Leave_Window();
}

void frmWsTemplate::Undo_Last_Entry() {
  mSwallowKeyPress = -1;
  Int16 record = gUndoHead;
  if (Worksheet() == kUndoListWs) {
    record = 0;
    Int16 r = gCurrentCell.Row;
    if (r >= gUndoListRows.LBound() && r <= gUndoListRows.UBound()) record = gUndoListRows(r);
  }
  if (record > 0 && record <= gUndoRecords.UBound()) {
    const Undo_Record& rec = gUndoRecords(record);
    gUndoWs = rec.Worksheet;
    gUndoRow = rec.Row;
    gUndoItem = rec.Item;
    for (Int16 d = 1; d <= 40; ++d) gEditRowBefore(d) = rec.Values(d);
  } else {
    gUndoWs = 0;
    Beep();
  }
  const Int16 w = gUndoWs;
  if (Is_Custom(w) && gWorksheetInUse(w) < 0) {
    Int16 t = Row_Type_Of(w, gUndoRow);
    if (gUndoRow < 1 || gUndoRow >= gWorksheetRowCount(w) || (t != 0 && t != 6 && t != 9)) gUndoWs = 0;
  }
  if (w < 1 || (w <= gWorksheetInUse.UBound() && gWorksheetInUse(w) >= 0 && w != 84)) gUndoWs = 0;
  if (gUndoWs == 0) return;
  Commit_Cell_Entry(*this);
  Undo_Push(-1);
  Show_Message(250, "^1" + basic::Trim(Undo_Row_Description(gUndoWs, gUndoRow)));
  // 5.4. The rules that follow a changed row of these worksheets follow its undo too.
  const Int16 uw = gUndoWs, ur = gUndoRow;
  if (uw == 31) gWs31Changed = -1;
  if (gWorksheetInUse(kResidentWs) < 0 && ((uw == 1 && (ur == 1 || ur == 2)) || (uw == 21 && ur == 1))) {
    Int16 checked = ur;
    Check_State_Entry(checked);
  }
  if (uw == 15 && ur == 35) {
    Int16 copy = -1;
    double value = gCurrentColumn >= 1 ? Cell_Value(15, 35, gColumnMap(gCurrentColumn)) : Cell_Value(15, 35, 1);
    Align_1987_Option_Cells(copy, value);
  }
  if (uw == 85 && ur == 1) Warn_Obsolete_Choice();
  Int16 keep = gCurrentWorksheet;
  if (Is_Custom(gUndoWs)) gCurrentWorksheet = gUndoWs;
  Refresh_After_Change(this);
  gCurrentWorksheet = keep;
  Prepare_Active_Cell(*this);
}

// Escape outside edit mode: back to the window the worksheet was reached from.
void frmWsTemplate::Leave_Window() {
  // 1.
  Int16 summary = 0;
  Find_Ws_Window(-1, summary);
  if (gCurrentWorksheet == 1 && summary == 0) {
    Beep();
    return;
  }
  // 2.
  gMoveDirection = 0;
  const Int16 w = Worksheet();
  // 3. A caption being typed is kept.
  if (spread_.Col() == 1 && Is_Custom(w)) Commit_Custom_Row_Caption(*this, static_cast<Int16>(spread_.Row() - 1));
  // 4.-5.
  const bool empty = Is_Custom_Worksheet_Empty(w) != 0;
  if (!empty && gCustomCaptionEdit) {
    std::string caption = spread_.Text();
    caption = caption.size() > 2 ? basic::Trim(caption.substr(2)) : std::string();
    Int16 r = gCurrentCell.Row, one = 1;
    if (caption.empty() && Is_Custom(w)) {
      const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
      r = 1;
      for (Int16 k = 1; k <= gWorksheetRowCount(w); ++k) {
        const Int16 t = rec.RowType(k);
        if (t != rtCalculated && t != rtHeading && t != rtHeadingNoValue) {
          r = k;
          break;
        }
      }
    }
    Go_To_Cell(r, one);
  } else if (!(empty && gNewCustomWs)) {
    Int16 r = gCurrentCell.Row, c = gCurrentColumn;
    Go_To_Cell(r, c);
  }
  // 6.
  gNewCustomWs = 0;
  const Int16 slot = Slot();
  const Window_Record rec = slot >= 1 && slot <= gWindowRecords.UBound() ? gWindowRecords(slot) : Window_Record{};
  // 7. The item windows go back to their activity.
  if (rec.Kind != 0) {
    if (rec.Kind == 2 && Activity_Flag(rec.K1_Item, 4) == 2) {
      for (Int16 i = 1; i <= gWindowRecords.UBound(); ++i) {
        if (gWindowRecords(i).Free == -1 || gWindowRecords(i).Kind != 1) continue;
        Bring_Slot_Forward(i, WindowState);
        return;
      }
      return;
    }
    if (!gOpenFromList) {
      gReturnToActivities = -1;
      Open_Window_By_Number(28);
      return;
    }
  }
  // 8. The window to return to.
  const Int16 state = WindowState;
  Int16 target = 0;
  auto summary_before = [&]() -> Int16 {
    Int16 s = 0;
    Find_Ws_Window(-1, s);
    if (s != 0 && gWindowHistoryPos > 1 && gWindowHistoryPos - 1 <= gWindowHistory.UBound() &&
        gWindowHistory(static_cast<Int16>(gWindowHistoryPos - 1)) == std::to_string(s))
      return s;
    return 0;
  };
  auto parent_window = [&](Int16 ws) {
    Int16 parent = 0, found = 0;
    Find_Parent_Window(ws, parent, found);
    return found;
  };
  bool chosen = false;
  if (gWorksheetInUse(kBatchWs) < 0 && (Is_Custom(gCurrentWorksheet) || gCurrentWorksheet == kActivityListWs) &&
      gOpenedFromBatch) {
    Int16 pw = 0, pr = 0;
    if (gCurrentWorksheet == kActivityListWs) {
      pw = gAnalysisTarget(0);
      pr = gAnalysisTarget(1);
    } else {
      Int16 sub = gCurrentWorksheet;
      Find_Parent_Row(sub, pw, pr);
    }
    Int16 batch = 0;
    Find_Ws_Window(kBatchWs, batch);
    if (Is_Custom(pw) || batch == 0) {
      target = parent_window(gCurrentWorksheet);
    } else {
      frmWsTemplate* bf = Ws_Form(batch);
      if (bf && bf->Grid().Row() != Batch_Line_Of(pw, pr) + 1) {
        target = parent_window(gCurrentWorksheet);
      } else {
        target = batch;
      }
    }
    chosen = true;
  }
  if (!chosen && rec.Return_Worksheet != 0) {
    target = summary_before();
    if (target == 0) Find_Ws_Window(rec.Return_Worksheet, target);
    if (target == 0) target = parent_window(rec.Return_Worksheet);
    chosen = true;
  }
  if (!chosen) {
    target = summary_before();
    if (target == 0) target = parent_window(gCurrentWorksheet);
  }
  gOpenedFromBatch = 0;
  // 9.
  if (empty || gCloseOrMinimize == 1) {
    if (target == gActiveWindow) target = 0;
    if (gCurrentWorksheet != 1 && w != 1) {
      Int16 cancel = 0;
      Query_Close_Worksheet_Window(cancel, 1);
      Unload_Worksheet_Window(cancel);
      if (host.unload) host.unload();
    }
  } else if (gCloseOrMinimize == 2) {
    WindowState = 1;
    if (host.window_state) host.window_state(1);
  }
  // 10.
  if (target != 0) Bring_Slot_Forward(target, state);
}

// Gives the window of a slot a window state and the focus (errors ignored).
void frmWsTemplate::Bring_Slot_Forward(Int16 slot, Int16 state) {
  try {
    if (slot < 1 || slot > gWindowRecords.UBound() || gWindowRecords(slot).Free == -1) return;
    if (Child_Window* cw = Child_Screen_In_Use() ? Slot_Window(slot) : nullptr) {
      cw->Set_Window_State(state);
      cw->Focus();
      return;
    }
    if (frmWsTemplate* f = Ws_Form(slot)) {
      f->WindowState = state;
      if (f->host.window_state) f->host.window_state(state);
      f->Activate_Worksheet_Window();
      if (f->host.focus_grid) f->host.focus_grid();
    }
  } catch (const basic::RuntimeError&) {
  }
}

// ---- key-press ------------------------------------------------------------------------------------------

void frmWsTemplate::Type_In_Worksheet_Grid(Int16& key) {
  try {
    // 1-3.
    if (Is_Watch_Window(*this)) return;
    if (Active_Ws_Form() != this) return;
    Take_Shown_Cell();
    if (mSwallowKeyPress) {
      mSwallowKeyPress = 0;
      key = 0;
      return;
    }
    // The Escape that closed a caption's editor has been sent again: its own character does not
    // open the editor once more.
    if (key == 27 && mResentKey == grid::vkEscape) {
      key = 0;
      return;
    }
    // 4-6.
    if (key == 9) {
      key = 0;
      forms::Send_Keys("{ENTER}", 0);
      return;
    }
    // A list cell leaves Enter, Escape and the control keys to its list; a typed character is a
    // choice key like on any choice row.
    const bool combo = spread_.CellType() == grid::CellTypeComboBox;
    if (combo && (key < 32 || key > 255)) return;
    const Int16 w = Worksheet(), row = gCurrentCell.Row, column = gCurrentColumn;
    if (key == 13 && w == kUndoListWs) {
      key = 0;
      forms::Send_Keys("^{BS}", 0);
      return;
    }
    const std::string k = Key_Text(key);
    const Int16 t = Row_Type_Here();
    // 7. Marked cells take no data keys.
    if ((Is_Data_Key(key) && k != "H" && k != "M") || (column == 0 && Is_Custom(w))) {
      if (Confirm_Overwrite_Remote_Link(*this, w, row, column >= 1 ? gColumnMap(column) : 0) != 0) {
        key = 0;
        return;
      }
      if (column >= 1 && Is_Marker(Cell_Value_Here()) && t != rtPlainInput && t != rtPlainFed) {
        Beep();
        key = 0;
        return;
      }
    }
    // 8. Row classes and the choice key.
    const bool choice_row = Is_Choice_Type(t), date_row = t == rtDate;
    Int16 choice_key = 0;
    if (choice_row && !gMenuKeyPending && !k.empty()) {
      // A row the choice index does not list answers No or Yes: its list is the one at base 0.
      Int16 base = 0;
      Choice_List_Of_Row(w, row, base);
      choice_key = Choice_Answer_Of_Key(base, k[0]);
    }
    const bool menu_key = gMenuKeyPending != 0;
    gMenuKeyPending = 0;
    // A list cell leaves a typed character that chooses none of its entries to the list: it is
    // not a worksheet command (B would open the batch input, X the summary, H the help). A command
    // letter a menu sent goes on.
    if (combo && !choice_key && !menu_key && key >= 32 && key <= 255) return;
    const Int32 col = spread_.Col();
    // 9. Help on the row.
    if (k == "H" && !choice_key && !gCustomCaptionEdit && !(col == 1 && t == 99)) {
      if (!Is_Custom(w) && (t == 3 || t == 4)) {
        Int16 r = static_cast<Int16>(row - 1), c = column;
        Go_To_Cell(r, c);
      }
      forms::Send_Keys("{F1}", 0);
      key = 0;
      return;
    }
    // 10-11. Blocked cells.
    const bool first_year_only = column >= 1 && Is_First_Year_Only_Cell(w, row, gColumnMap(column));
    bool skip_check = key == 13 || key == 27 || ((k == "B" || k == "K" || k == "W" || k == "Z") && !choice_key) ||
                      (k == "X" && !choice_key && gCalcsOn && !gSpecMode) ||
                      (k == "M" && !choice_row && !date_row && (col > 1 || w == kUndoListWs)) ||
                      (k == "G" && !choice_key && w == kBatchWs);
    if (!skip_check && (Is_No_Entry_Ws(w) || Is_Active_Cell_Locked(*this) || (col > 1 && gAllColumnsProtected) || first_year_only)) {
      if (w != kUndoListWs) Protected_Cell_Message(k, false);
      key = 0;
      return;
    }
    // 12. A selected block gives way to typing.
    if (spread_.IsBlockSelected()) {
      spread_.set_Action(grid::ActionDeselectBlock);
      Prepare_Active_Cell(*this);
    }
    // A worksheet that no longer applies to the plan while its window stays open (worksheets 15
    // and 86 once none of the plan's activities is passive, 82 once none is a publicly traded
    // partnership) takes no figure, as a batch input line of such a worksheet takes none: the
    // plan's file would open with it emptied. Also into an entry opened there before. A
    // calculated row takes no figure anyway and keeps its own answers.
    if (w >= 1 && w <= 190 && w != kBatchWs && row >= 1 && t != rtCalculated && t != rtPlainCalculated &&
        (Is_Data_Key(key) || k == "M" || k == "W") && Is_Row_Unavailable(w, row)) {
      gIncrementEntry = 0;
      mNumberEdit = 0;
      mDateEdit = 0;
      Beep();
      Int16 m = 0;
      Get_Cell_Block_Message(w, row, m);
      if (m != 0) Show_Message(m, "");
      key = 0;
      Entry_Tail(key);
      return;
    }
    // 13-15. Editor entries.
    if (gIncrementEntry && !spread_.Lock()) {
      Increment_Mask(key);
      return;
    }
    if (mNumberEdit && !spread_.Lock()) {
      Number_Mask(key);
      return;
    }
    if (mDateEdit && !spread_.Lock()) {
      Date_Mask(key);
      return;
    }
    // 16. The locked-cell context.
    bool fed = Is_Fed_Type(t);
    Int16 target = 0;
    if (w >= gWsFeedPairs.LBound() && w <= gWsFeedPairs.UBound() && row >= 1) target = gWsFeedPairs(w).Find_Second(row);
    bool standard = false;
    if (target != 0) {
      for (size_t i = 0; i + 4 <= gStandardWorksheets.size() && !standard; i += 4)
        standard = basic::Val(gStandardWorksheets.substr(i, 4)) == target;
      if ((target <= gWorksheetInUse.UBound() && gWorksheetInUse(target) < 0) || w == -1) fed = true;
    }
    const bool posted = gPostedRows.Contains(w, row) || w == kActivityListWs || w == kActivityItemListWs;
    const bool pre_1994 = Pre_1994_Rule(w, row, column, t);
    // 17. Filing status keys of an annualization analysis.
    if (gAnnualizationAnalysis && row == 1 && (w == 1 || w == 21 || w == 48 || w == 148 || w == 35) && !k.empty() &&
        std::string("SJMHTEQ1234567").find(k) != std::string::npos) {
      Beep();
      Show_Message(372, "");
      key = 0;
      Entry_Tail(key);
      return;
    }
    // 18. The batch input worksheet: G asks for a line; a line of a worksheet that does not apply
    // takes no entry and says why.
    if (w == kBatchWs) {
      if (k == "G" && !choice_key) {
        key = 0;
        ++gModalCount;
        if (Batch_Line_Dialog_Hook()) Batch_Line_Dialog_Hook()();
        --gModalCount;
        return;
      }
      Int16 mw = 0, mr = 0;
      if (row >= gBatchIndex.LBound() && row <= gBatchIndex.UBound()) {
        mw = static_cast<Int16>(gBatchIndex(row) % 256);
        mr = static_cast<Int16>(gBatchIndex(row) / 256);
      }
      const bool first_of_28 = mw == 28 && mr == 1;
      const bool line_pre_1994 = mw != 0 && Pre_1994_Rule(mw, mr, column, t);
      const bool refused_line = (mw != 0 && Is_Row_Unavailable(mw, mr)) || line_pre_1994 || (first_of_28 && k != "H");
      if (refused_line && (Is_Data_Key(key) || k == "M" || k == "W") && !(first_of_28 && (k == "W" || k == "H"))) {
        mNumberEdit = 0;
        Beep();
        Int16 m = 0;
        if (mw == 28) {
          m = 138;
        } else if (line_pre_1994) {
          m = 350;
        } else {
          Get_Cell_Block_Message(kBatchWs, row, m);
        }
        if (m != 0) Show_Message(m, "");
        key = 0;
        Entry_Tail(key);
        return;
      }
    }
    // 19. The math calculator on the active cell; its result is typed into the cell.
    if (k == "M" && !choice_row && !date_row && col > 1) {
      key = 0;
      gCalculatorEntered = 0;
      Commit_Cell_Entry(*this);
      const std::string shown = spread_.Text();
      gCalculatorValue = shown.find('*') != std::string::npos ? basic::CStr(Cell_Value_Here())
                                                              : basic::Trim(Remove_Commas(shown));
      ++gModalCount;
      if (Calculator_Window_Hook()) Calculator_Window_Hook()();
      --gModalCount;
      Grid_Got_Focus();
      if (gCalculatorEntered == 0) return;
      if (Is_Active_Cell_Locked(*this) || gAllColumnsProtected || first_year_only) {
        Protected_Cell_Message(k, false);
        return;
      }
      forms::Do_Events();
      const Int16 answer = Confirm_Overwrite_Remote_Link(*this, w, row, gColumnMap(column));
      if (answer == 0 && (fed || posted || pre_1994 || Is_No_Entry_Ws(w))) {
        Beep();
        if (!Is_No_Entry_Ws(w)) Show_Message(119, "");
        return;
      }
      if (answer != 0 && answer != 6) return;
      const std::string text = Format_Number_Text(t, basic::Val(gCalculatorValue), gNumberFormat);
      spread_.set_Text(text + gNumberSuffix);
      gEntryText = Remove_Commas(text);
      gEntryIsStoredValue = 0;
      forms::Do_Events();
      Move_On();
      return;
    }
    // 20. A caption being typed: a custom subworksheet's row, or an item's description on its
    // row of an activities window (its first letter is a letter of the description, not the
    // command that letter stands for).
    const bool item_description = Window_Kind() == 1 && t == rtCalculated99;
    if (col == 1 && spread_.Row() > 1 && t != 12 && (t != 1 || row < gWorksheetRowCount(w)) &&
        spread_.CellType() == grid::CellTypeEdit && (gCustomCaptionEdit || item_description)) {
      spread_.set_EditMode(true);
      gAutoCopyShift = 0;
      Type_Caption(key);
      return;
    }
    // 21. Worksheets that take no entries.
    if (Is_No_Entry_Ws(w) && (k == "X" || Is_Data_Key(key))) {
      gIncrementEntry = mNumberEdit = mDateEdit = 0;
      key = 0;
      if (!(k == "X" && gCalcsOn && w != -1)) {
        Beep();
        Entry_Tail(key);
        return;
      }
    }
    // 22-23. Help, batch input, summary report.
    if (k == "H" && !choice_key) {
      forms::Send_Keys("{F1}", 0);
      key = 0;
      return;
    }
    if ((k == "B" && !choice_key && gSpecMode != -1) || (k == "X" && !choice_key && gCalcsOn && gSpecMode != -1)) {
      key = 0;
      Int16 r = row, c = column;
      Go_To_Cell(r, c);
      if (Open_Ws_Window_Hook()) Open_Ws_Window_Hook()(k == "B" ? kBatchWs : -1);
      return;
    }
    // 24-25. Posted and fed rows.
    if (Is_Data_Key(key) && (posted || standard || pre_1994)) {
      gIncrementEntry = mNumberEdit = mDateEdit = 0;
      Beep();
      Show_Message(pre_1994 ? 350 : 119, "");
      key = 0;
      Entry_Tail(key);
      return;
    }
    if ((Is_Data_Key(key) && fed) || (mNumberEdit && fed)) {
      gIncrementEntry = mNumberEdit = mDateEdit = 0;
      Beep();
      Show_Message(54, "");
      Set_Focus_To_Grid();
      key = 0;
      Entry_Tail(key);
      return;
    }
    // 26. Kill and zap need a subworksheet of the row; C clears or restores.
    if (k == "K" && !choice_key) {
      key = 0;
      if (!fed) {
        Protected_Cell_Message(k, target != 0);
      } else if (w == kSummaryWs) {
        Show_Message(850, "");
      } else if (target != 0) {
        Int16 result = 0;
        Kill_Worksheet(target, result);
        if (result != -1) Show_Message(51, "");
      } else {
        Beep();
      }
      return;
    }
    if (k == "Z" && !choice_key) {
      key = 0;
      if (target != 0) {
        std::string caption;
        spread_.GetText(1, spread_.Row(), caption);
        caption = caption.size() > 2 ? caption.substr(2) : std::string();
        Int16 result = 0;
        Zap_Custom_Worksheet(target, caption, result);
        if (result != -1) Show_Message(50, "");
      } else {
        Protected_Cell_Message(k, false);
      }
      return;
    }
    if (k == "C" && !choice_row) {
      Clear_Or_Restore(key);
      return;
    }
    // 27. Editor entries open on a locked cell.
    if (spread_.Lock() && !choice_row && (k == "I" || mNumberEdit || mDateEdit)) {
      Open_Editor_Entry(key);
      return;
    }
    // 28. Repeat, go to the subworksheet, auto copy.
    if (k == "R" && !choice_key) {
      Repeat_Previous(key);
      return;
    }
    if (k == "W" && !choice_key) {
      key = 0;
      Double_Click_Grid_Cell(gCurrentColumn + 1, row + 1);
      return;
    }
    if (k == "S" && !choice_key && column >= 1) {
      Int16 ws = w, top = 0, spread = 0;
      Is_Annualized_Worksheet(ws, top, spread);
      if (spread) {
        key = 0;
        Record_Undo_For_Active_Cell(*this);
        Commit_Cell_Entry(*this);
        if (!Spread_Annualization(t, [&](Int16 d) { return Confirm_Overwrite_Remote_Link(*this, w, row, d) != 0; }).empty())
          Mark_Plan_Edited();
        gMoveDirection = 1;
        Int16 next = static_cast<Int16>(row + 1), one = 1;
        Go_To_Cell(next, one);
        return;
      }
    }
    if ((k == "A" || key == 1 || gAutoCopyKind != 0) && !fed && !choice_key && column >= 1) {
      Auto_Copy(key);
      return;
    }
    // 29. Everything else.
    gAutoCopyShift = 0;
    if (choice_row) {
      if (t == rtChoice && choice_key > 0) {
        gEntryText = std::to_string(choice_key);
        gEntryIsStoredValue = 0;
        if (combo) {
          // The list shows the answer picked; the commit reads it from there.
          spread_.Pick_Combo_Item(choice_key - 1);
          key = 0;
        } else {
          Entry_Tail(key);
        }
      } else if (combo && key > 32 && key < 128 &&
                 First_Letter_Selects_Choice(static_cast<Int16>(std::toupper(static_cast<unsigned char>(key))), 0)) {
        // The state and locality lists of the sales tax worksheet: the letter goes on to the
        // list, which picks the next answer that begins with it.
      } else {
        if (key != 0 && key != 13 && key != 27) Beep();
        key = 0;
      }
      return;
    }
    if (col == 1 && spread_.CellType() == grid::CellTypeEdit && spread_.EditMode()) {
      Type_Caption(key);
    } else {
      Type_Entry(key);
    }
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
      Set_Focus_To_Grid();
      return;
    }
    Report_Runtime_Error(e);
  }
}

void frmWsTemplate::Type_Caption(Int16& key) {
  const Int16 n = Caption_Prefix_Length();
  const std::string text = spread_.Text();
  const Int32 p = spread_.SelStart();
  if (key >= 32 && key <= 126) {
    if (static_cast<Int16>(text.size()) >= n + 36) {
      key = 0;
      Beep();
      return;
    }
    if (p < n) {
      key = 0;
      forms::Send_Keys("{END}", 0);
    }
    return;
  }
  if (key == 8) {
    if (p <= n) {
      // Nothing before the caption's start is erased: the editor closes and opens again with
      // the text as it was, the caret at the caption's start, and the key goes no further.
      key = 0;
      mSavedText = text;
      mRestoreText = 2;
      spread_.set_EditMode(false);
      if (spread_.EditMode()) spread_.set_SelStart(n);
    } else if (static_cast<Int16>(text.size()) <= n) {
      key = 0;
      Beep();
    }
  }
}

void frmWsTemplate::Type_Entry(Int16& key) {
  gAutoCopyShift = 0;
  const Int16 t = Row_Type_Here();
  const bool date_row = t == rtDate, fed = Is_Fed_Type(t);
  if (key == 8 || key == 13 || key == 27) {
    Entry_Tail(key);
    return;
  }
  const std::string k = Key_Text(key);
  if (key != 0 && (k.empty() || std::string("0123456789-.").find(k) == std::string::npos)) {
    if (mQuietNextKey) {
      mQuietNextKey = 0;
    } else {
      Beep();
    }
    key = 0;
    return;
  }
  if ((k == "." && gCentsOption == 0 && t != rtPlainInput) || (date_row && (k == "-" || k == "."))) {
    Beep();
    key = 0;
    return;
  }
  if (!date_row) {
    if (k == "-" && !fed) {
      if (gEntryText == "0" || gEntryIsStoredValue) {
        gEntryText = "-";
        gEntryIsStoredValue = 0;
      } else if (!gEntryText.empty() && gEntryText[0] == '-') {
        gEntryText.erase(0, 1);
      } else if (static_cast<Int16>(gEntryText.substr(0, gEntryText.find('.')).size()) <= gDollarDigits) {
        gEntryText = "-" + gEntryText;
      }
      Entry_Tail(key);
      return;
    }
    if (k == "." && gEntryIsStoredValue) {
      size_t dot = gEntryText.find('.');
      if (gEntryText.size() >= 3 && gEntryText.substr(gEntryText.size() - 3) == ".00" && t != rtPlainInput &&
          gCentsOption > 0) {
        gEntryText.resize(gEntryText.size() - 3);
        gEntryIsStoredValue = 0;
      } else if (dot == std::string::npos) {
        gEntryIsStoredValue = 0;
      }
    }
  }
  if (gEntryIsStoredValue && !fed) {
    gEntryText = date_row ? Date_Value_To_Text(0) : "";
    gEntryIsStoredValue = 0;
    if (date_row) {
      Entry_Tail(key);
      return;
    }
  }
  // 8. Limits.
  const size_t dot = gEntryText.find('.');
  if (t == rtPlainInput) {
    if ((k == "." && dot != std::string::npos) || gEntryText.size() + 1 == gNumberFormat.size()) {
      Beep();
      key = 0;
      Entry_Tail(key);
      return;
    }
  } else {
    std::string digits = gEntryText;
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    bool take = (k == "." && gCentsOption > 0 && dot == std::string::npos) ||
                (dot == std::string::npos && static_cast<Int16>(digits.size()) < gDollarDigits && k != ".") ||
                (dot != std::string::npos && gEntryText.size() - dot - 1 <= 1 && k != ".");
    if (!take) {
      Beep();
      key = 0;
      Entry_Tail(key);
      return;
    }
  }
  // 9. The key joins the entry.
  if (gEntryText == "0" || (gEntryText == "-" && k == "0")) {
    gEntryText = k;
  } else if (!(k == "." && dot != std::string::npos)) {
    gEntryText += k;
  }
  Entry_Tail(key);
}

void frmWsTemplate::Entry_Tail(Int16& key) {
  const Int16 t = Row_Type_Here();
  const Int16 w = Worksheet();
  if (key == 8 && !gEntryText.empty() && !Is_Fed_Type(t)) {
    gEntryIsStoredValue = 0;
    gEntryText.pop_back();
    if (gEntryText.empty()) gEntryText = t == rtDate ? Date_Value_To_Text(0) : "0";
  }
  key = 0;
  if (w == kActivityListWs || w == kActivityItemListWs || spread_.Col() == 1 || spread_.Row() == 1 || Is_No_Entry_Ws(w)) return;
  // A list cell shows the answer its list holds.
  if (spread_.CellType() == grid::CellTypeComboBox) return;
  Show_Entry();
}

void frmWsTemplate::Show_Pending_Entry() {
  if (gEntryIsStoredValue || gCurrentCell.Row < 1 || gCurrentColumn < 1) return;
  if (Worksheet() != gCurrentCell.Worksheet || spread_.EditMode()) return;
  const Int16 w = Worksheet();
  if (w == kActivityListWs || w == kActivityItemListWs || Is_No_Entry_Ws(w)) return;
  const Int32 row = spread_.Row(), col = spread_.Col();
  spread_.set_Row(gCurrentCell.Row + 1);
  spread_.set_Col(gCurrentColumn + 1);
  if (spread_.CellType() != grid::CellTypeComboBox) Show_Entry();
  spread_.set_Row(row);
  spread_.set_Col(col);
}

void frmWsTemplate::Show_Entry(bool fit_width) {
  const Int16 t = Row_Type_Here();
  std::string shown;
  if (t == rtPlainInput || t == rtPlainFed) {
    shown = gEntryText;
  } else if (t == rtDate) {
    gEntryText = Date_Value_To_Text(Parse_Date_Entry(gEntryText));
    shown = gEntryText;
  } else if (Is_Choice_Type(t)) {
    if (!gEntryText.empty() && gEntryText != "0") {
      Int16 base = 0;
      Choice_List_Of_Row(gCurrentCell.Worksheet, gCurrentCell.Row, base);
      shown = Choice_Item_Text(static_cast<Int16>(base + std::atoi(gEntryText.c_str())));
    }
  } else {
    std::string work;
    const std::string& e = gEntryText;
    if (e == "-" || e.rfind("-.", 0) == 0) {
      work = e;
      if (gCentsOption > 0) {
        if (work == "-") work = "-.";
        if (e.size() <= 2) {
          work += "00";
        } else if (work.size() < 4) {
          work += "0";
        }
      }
    } else {
      work = Format_Number_Text(t, basic::Val(e), gNumberFormat);
    }
    size_t digits = e.size() - (!e.empty() && e[0] == '-' ? 1 : 0);
    size_t limit = static_cast<size_t>(gDollarDigits + gCentsOption + (gCentsOption > 0 ? 1 : 0));
    shown = digits > limit ? std::string(static_cast<size_t>(std::max<Int16>(gCellTextWidth, 0)), '*') : work;
    if (gCentsOption > 0 && fit_width && shown.find('*') == std::string::npos) {
      // The typed digits stand where those of the stored amount would stand.
      double width = Text_Width(shown);
      size_t dot = e.find('.');
      if (shown.size() >= 3 && shown.substr(shown.size() - 3) == ".00") {
        shown.resize(shown.size() - 3);
        if (!e.empty() && e.back() == '.') {
          shown += ".";
        } else if (dot != std::string::npos) {
          shown += e.substr(dot);
        }
        while (Text_Width(shown) < width) shown += ' ';
      } else if ((dot == std::string::npos ? e.size() : e.size() - dot - 1) < 2) {
        shown.pop_back();
        while (Text_Width(shown) < width) shown += ' ';
      }
    }
  }
  spread_.set_Text(shown + gNumberSuffix);
}

void frmWsTemplate::Protected_Cell_Message(const std::string& k, bool opens_subworksheet) {
  const Int16 t = Row_Type_Here(), w = Worksheet(), column = gCurrentColumn;
  const bool first_year_only = column >= 1 && Is_First_Year_Only_Cell(w, gCurrentCell.Row, gColumnMap(column));
  Int16 number = 267;
  std::string param;
  if (spread_.Row() == 1) {
    param = gDataLayout > 0 || gAnnualizationAnalysis || gMinorChildAnalysis ? "^1protected case row" : "^1protected year row";
  } else if (spread_.Col() == 1) {
    param = "^1protected caption column";
  } else if (column >= 1 && gColumnProtected(gColumnMap(column)) != 0) {
    param = "^1protected column";
  } else if ((Is_No_Entry_Ws(w) && t != 3 && t != 4) || first_year_only || t == 1 || t == 12) {
    param = "^1calculated cell";
  } else if (t == 3 || t == 4 || t == 99) {
    param = "^1blank cell";
  } else if (k == "K" && opens_subworksheet) {
    number = 659;
  } else if (k == "K" || k == "Z") {
    number = 567;
    param = k == "K" ? "^1killed" : "^1zapped";
  } else {
    param = "^1protected cell";
  }
  Show_Message(number, param);
}

// ---- editor entries -----------------------------------------------------------------------------------------

void frmWsTemplate::Open_Editor_Entry(Int16& key) {
  mSavedText = spread_.Text();
  mSavedCellType = spread_.CellType();
  if (mSavedCellType == grid::CellTypeOwnerDrawn) mSavedDrawStyle = spread_.TypeOwnerDrawStyle();
  spread_.set_CellType(grid::CellTypeEdit);
  gIncrementText.clear();
  if (Row_Type_Here() == rtDate) {
    mDateEdit = -1;
    if (mDateFromBlank) {
      mDateFromBlank = 0;
      spread_.set_Text(Date_Value_To_Text(0));
    } else {
      spread_.set_Text(Date_Value_To_Text(Cell_Value_Here()));
    }
  } else if (mNumberEdit) {
    spread_.set_Text(basic::CStr(Cell_Value_Here()));
  } else {
    gIncrementEntry = -1;
    spread_.set_Text("I=");
  }
  key = 0;
  spread_.set_Lock(false);
  spread_.set_EditMode(true);
}

void frmWsTemplate::Increment_Mask(Int16& key) {
  if (key == 27) return;
  const std::string text = spread_.Text();
  const Int32 p = spread_.SelStart();
  const bool bare = text == "I=" || text == "I=-" || text == "I=%" || text == "I=-%";
  std::string k = Key_Text(key);
  if (k == "P") k = "%";
  if (key == 8) {
    if (p < 3) {
      key = 0;
      forms::Send_Keys("{ESC}cc", 0);
    }
    return;
  }
  if (k == "A" || key == 13) {
    if (bare) {
      key = 0;
      Beep();
    }
    return;
  }
  auto caret_behind_prefix = [&] {
    if (spread_.SelStart() < 2) forms::Send_Keys("{HOME}{RIGHT 2}", -1);
    size_t minus = spread_.Text().find('-');
    if (minus != std::string::npos && spread_.SelStart() <= static_cast<Int32>(minus)) forms::Send_Keys("{RIGHT}", -1);
    const std::string now = spread_.Text();
    if (!now.empty() && now.back() == '%' && spread_.SelStart() == static_cast<Int32>(now.size())) forms::Send_Keys("{LEFT}", -1);
  };
  if (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) {
    caret_behind_prefix();
    const std::string now = spread_.Text();
    const bool now_bare = now == "I=" || now == "I=-" || now == "I=%" || now == "I=-%";
    if (Leading_Zero_Dropped(k, now, spread_.SelStart(), 2, now_bare)) key = 0;
    return;
  }
  if (k == ".") {
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
      key = 0;
      forms::Send_Keys(Move_Keys(static_cast<Int32>(dot + 1) - p), 0);
      return;
    }
    caret_behind_prefix();
    return;
  }
  if (k == "-") {
    if (text.size() >= 3 && text[2] == '-') {
      key = 0;
      forms::Send_Keys("{HOME}{RIGHT 2}{DEL}", 0);
      if (p > 3) forms::Send_Keys(Move_Keys(p - 3), 0);
      return;
    }
    if (p < 2) forms::Send_Keys("{HOME}{RIGHT 2}", -1);
    Int32 q = spread_.SelStart();
    forms::Send_Keys("{HOME}{RIGHT 2}", -1);
    forms::Send_Keys(Move_Keys(q - 2), 0);
    return;
  }
  if (k == "%") {
    forms::Send_Keys("{END}", -1);
    if (!text.empty() && text.back() == '%') {
      key = 0;
    } else {
      key = '%';
    }
    return;
  }
  key = 0;
  if (mQuietNextKey) {
    mQuietNextKey = 0;
  } else {
    Beep();
  }
}

void frmWsTemplate::Number_Mask(Int16& key) {
  if (key == 27 || key == 8 || key == 13) return;
  const std::string text = spread_.Text();
  const Int32 p = spread_.SelStart();
  const std::string k = Key_Text(key);
  if (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) {
    size_t minus = text.find('-');
    if (minus != std::string::npos && p <= static_cast<Int32>(minus)) forms::Send_Keys("{RIGHT}", -1);
    const std::string now = spread_.Text();
    if (Leading_Zero_Dropped(k, now, spread_.SelStart(), 0, now.empty() || now == "-")) key = 0;
    return;
  }
  if (k == ".") {
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
      key = 0;
      forms::Send_Keys(Move_Keys(static_cast<Int32>(dot + 1) - p), 0);
    } else {
      size_t minus = text.find('-');
      if (minus != std::string::npos && p <= static_cast<Int32>(minus)) forms::Send_Keys("{RIGHT}", -1);
    }
    return;
  }
  if (k == "-") {
    if (!text.empty() && text[0] == '-') {
      key = 0;
      forms::Send_Keys("{HOME}{DEL}", 0);
      if (p > 1) forms::Send_Keys(Move_Keys(p - 1), 0);
      return;
    }
    Int32 q = p;
    forms::Send_Keys("{HOME}", -1);
    forms::Send_Keys(Move_Keys(q), 0);
    return;
  }
  key = 0;
  if (mQuietNextKey) {
    mQuietNextKey = 0;
  } else {
    Beep();
  }
}

void frmWsTemplate::Date_Mask(Int16& key) {
  if (key == 27 || key == 13) return;
  if ((key >= '0' && key <= '9') || key == '/' || key == 8) {
    Grid_Date_Control control(spread_);
    key = Date_Mask_Key(control, key);
    return;
  }
  key = 0;
  if (mQuietNextKey) {
    mQuietNextKey = 0;
  } else {
    Beep();
  }
}

// ---- end of an edit -----------------------------------------------------------------------------------------

void frmWsTemplate::Finish_Grid_Edit(Int32 col, Int32, Int16 mode, bool change) {
  Guard_Handler([&] {
    // 1-3.
    spread_.set_Visible(true);
    if (mode == 0 && col > 1) spread_.set_TypeVAlign(grid::VAlignCenter);
    const Int16 t = Row_Type_Here();
    if (mode != 0) return;
    // 4. A changed choice that this cell must keep: the list shows the stored choice again.
    if (spread_.CellType() == grid::CellTypeComboBox && (change || mRestoreText > 0)) {
      Int16 w = Worksheet(), r = gCurrentCell.Row;
      if (w == kBatchWs && r >= gBatchIndex.LBound() && r <= gBatchIndex.UBound()) {
        const Int16 e = gBatchIndex(r);
        w = static_cast<Int16>(e % 256);
        r = static_cast<Int16>(e / 256);
      }
      const double stored = Cell_Value_Here();
      Int16 message = 0;
      std::string parameter;
      double restore = stored;
      if ((w == 1 || w == 21 || w == 48 || w == 148 || w == 35) && r == 1) {
        if (gAnnualizationAnalysis) {
          message = 372;
          restore = gFilingStatus;
        } else if (t == rtChoiceFed) {
          message = 54;
        }
      } else if ((gCurrentColumn >= 1 && gSpecMode == 0 && Is_Protected_Cell(w, r, gColumnMap(gCurrentColumn))) ||
                 (gMultiNonresident && w >= 1 && w <= 190 && Is_Nonres_Spec_Ws(w))) {
        message = 267;
        parameter = gMultiNonresident ? "^1calculated cell" : "^1protected column";
      }
      if (message != 0) {
        mRestoreText = 0;
        spread_.set_Value(std::to_string(static_cast<long>(restore) - 1));
        gEntryText = basic::CStr(static_cast<double>(static_cast<long>(restore)));
        gEntryIsStoredValue = basic::True;
        Show_Message(message, parameter);
        Set_Focus_To_Grid();
        return;
      }
    }
    // 5. A saved text comes back (and the editor reopens after a refused key).
    if (mRestoreText > 0) {
      spread_.set_Text(mSavedText);
      mSavedText.clear();
      Int16 reopen = mRestoreText;
      mRestoreText = 0;
      if (reopen == 2) spread_.set_EditMode(true);
      return;
    }
    if (!(gIncrementEntry || mNumberEdit || mDateEdit)) return;
    // 6. The entry becomes its display form.
    if (mSavedCellType == grid::CellTypeOwnerDrawn && !gIncrementEntry) {
      spread_.set_CellType(grid::CellTypeOwnerDrawn);
      spread_.set_TypeOwnerDrawStyle(mSavedDrawStyle);
      mSavedCellType = mSavedDrawStyle = 0;
    }
    if (spread_.CellType() == grid::CellTypeEdit) {
      if (spread_.TypeHAlign() == grid::HAlignLeft) spread_.set_TypeHAlign(grid::HAlignRight);
    } else if (spread_.CellType() != grid::CellTypeOwnerDrawn) {
      gIncrementEntry = mNumberEdit = mDateEdit = 0;
    }
    if (!spread_.Lock()) spread_.set_Lock(true);
    if (mDateEdit) {
      std::string text = basic::RTrim(spread_.Text());
      std::string result;
      if (text.rfind("0_", 0) == 0 || text.rfind("__/__/__", 0) == 0 || text.rfind("00/00/00", 0) == 0) {
        result = "0";
      } else if (Is_Valid_Date(Expand_Two_Digit_Year(text))) {
        result = Date_Value_To_Text(Parse_Date_Entry(text));
      } else {
        Show_Message(277, "");
        result = Date_Value_To_Text(Cell_Value_Here());
      }
      gEntryText = result;
      gEntryIsStoredValue = 0;
      spread_.set_Text(result + gNumberSuffix);
      mDateEdit = 0;
    } else if (mNumberEdit) {
      gEntryText = basic::RTrim(spread_.Text());
      gEntryIsStoredValue = 0;
      spread_.set_Text(Format_Number_Text(t, basic::Val(Remove_Commas(gEntryText)), gNumberFormat) + gNumberSuffix);
      mNumberEdit = 0;
    } else if (gIncrementEntry) {
      Auto_Copy_Entry();
    }
  });
}

void frmWsTemplate::Auto_Copy_Entry() {
  const Int16 w = gCurrentCell.Worksheet, r = gCurrentCell.Row;
  // 1. Undo record.
  Record_Undo_For_Active_Cell(*this);
  const Int16 t = Row_Type_Of(w, r);
  // 2. The amount.
  bool typed_only = false;
  Int16 count = mIncrementColumns;
  if (gIncrementText.empty()) {
    std::string text = spread_.Text();
    size_t eq = text.find('=');
    gIncrementText = eq == std::string::npos ? "" : basic::RTrim(text.substr(eq + 1));
    count = 1;
    typed_only = true;
  }
  if (count < 1) count = 1;
  // 3-4. The fill.
  Grid_ReDraw_Off(*this);
  bool stopped = false;
  Int16 notify = count > 1 ? -1 : 0;  // the sign rule's notice once per fill of several columns
  Int16 c = gCurrentColumn;
  for (Int16 n = 0; n < count && c >= 1 && c <= gColumnCount && !stopped; ++n) {
    const Int16 d = gColumnMap(c);
    double base;
    if (gDataLayout == 0) {
      bool first_of_case = gNumYears > 1 && (c - 1) % gNumYears == 0;
      base = (c <= 1 || first_of_case) ? 0 : Cell_Value(w, r, gColumnMap(static_cast<Int16>(c - 1)));
    } else {
      base = gColumnYears(d) > gFirstYear ? Cell_Value(w, r, static_cast<Int16>(d - 1)) : 0;
    }
    double value;
    const std::string& amount = gIncrementText;
    if (!amount.empty() && amount.back() == '%') {
      value = base * (basic::Val(amount.substr(0, amount.size() - 1)) / 100 + 1);
    } else {
      value = base + basic::Val(amount);
    }
    if (t != rtPlainInput) value = Round_Amount(value);
    if (!basic::Same_Bits(value, Cell_Value(w, r, d))) {
      if (Confirm_Overwrite_Remote_Link(*this, w, r, d) != 0) {
        stopped = true;
        break;
      }
      if (w == kK1ItemsWs) {
        std::string signed_text = basic::CStr(value);
        const std::string before = signed_text;
        Apply_Row_Sign_Rule(signed_text, r, c, notify);
        if (signed_text != before) {
          notify = 0;
          value = basic::Val(signed_text);
        }
      }
      Put_Cell_Value(w, r, d, value);
      gColumnChanged(d) = -1;
      gAutoCopyAll = -1;
    }
    std::string text = Format_Number_Text(t, value, gNumberFormat);
    spread_.set_Col(c + 1);
    if (c == gCurrentColumn) gEntryText = basic::RTrim(Remove_Commas(text));
    spread_.set_Text(text + gNumberSuffix);
    c = static_cast<Int16>(gDataLayout == 0 ? c + 1 : c + gNumCases);
  }
  // 5. Protected and marked columns keep their values.
  bool hidden = false;
  if (gSpecMode != -1) {
    for (Int16 i = 1; i <= gColumnCount; ++i) {
      Int16 d = gColumnMap(i);
      double before = gEditRowBefore(d);
      if (Is_Protected_Cell(w, r, d) || Is_Marker(before)) {
        Put_Cell_Value(w, r, d, before);
        spread_.set_Col(i + 1);
        spread_.set_Text(Format_Number_Text(t, before, gNumberFormat) + gNumberSuffix);
      } else {
        Int16 through = 0;
        if (Is_Column_Hidden(d, w, through)) hidden = true;
      }
    }
  }
  // 6-7.
  Grid_ReDraw_On(*this);
  spread_.set_Col(gCurrentColumn + 1);
  if (mSavedCellType == grid::CellTypeOwnerDrawn && gIncrementEntry) {
    spread_.set_CellType(grid::CellTypeOwnerDrawn);
    spread_.set_TypeOwnerDrawStyle(mSavedDrawStyle);
    mSavedCellType = mSavedDrawStyle = 0;
  }
  gIncrementEntry = gAutoCopyKind = gAutoCopyShift = 0;
  // The move's commit stores the filled row as an entry (with what follows a store); an entry
  // closed by a click or the loss of focus is stored by the commit that closed it.
  gEntryIsStoredValue = gAutoCopyAll && !typed_only ? 0 : basic::True;
  // 8. Moving on from the filled columns.
  if (!typed_only) {
    Int16 target = gDataLayout == 0 ? static_cast<Int16>(gCurrentColumn + count - 1) : gCurrentColumn;
    Int16 row = r;
    Go_To_Cell(row, target);
    forms::Do_Events();
    if (gCurrentColumn == target) forms::Send_Keys("{ENTER}", -1);
  }
  // 9-10.
  mIncrementColumns = 0;
  if (gAutoCopyAll) {
    Mark_Plan_Edited();
    Refresh_After_Change(this);
    gAutoCopyAll = 0;
  }
  if (hidden) Show_Message(523, "^1auto increment");
}

// ---- command letters ----------------------------------------------------------------------------------------

void frmWsTemplate::Clear_Or_Restore(Int16& key) {
  const Int16 t = Row_Type_Here();
  const double v = Cell_Value_Here();
  if (gEntryIsStoredValue) {
    gEntryText = t == rtDate ? Date_Value_To_Text(0) : "0";
    gEntryIsStoredValue = 0;
  } else if (t == rtDate ? Parse_Date_Entry(gEntryText) == v : basic::Val(Remove_Commas(gEntryText)) == v) {
    gEntryText = t == rtDate ? Date_Value_To_Text(0) : "0";
  } else {
    gEntryText = t == rtDate ? Date_Value_To_Text(v) : basic::CStr(v);
    gEntryIsStoredValue = basic::True;
  }
  Entry_Tail(key);
}

void frmWsTemplate::Repeat_Previous(Int16& key) {
  const Int16 column = gCurrentColumn, t = Row_Type_Here();
  key = 0;
  if (column <= 1 || (gDataLayout > 0 && (column - 1) % gNumCases == 0) ||
      (gDataLayout == 0 && gNumYears > 1 && (column - 1) % gNumYears == 0)) {
    Beep();
    return;
  }
  if (!gIncrementText.empty()) {
    mIncrementColumns = 1;
    Auto_Copy_Entry();
    Entry_Tail(key);
    return;
  }
  double v = Cell_Value(gCurrentCell.Worksheet, gCurrentCell.Row, gColumnMap(static_cast<Int16>(column - 1)));
  if (Is_Marker(v)) {
    Beep();
    return;
  }
  if (t == rtDate) {
    if (gCurrentCell.Worksheet == 32)
      v = Date_Shifted_Years(v, gColumnYears(gColumnMap(column)) - gColumnYears(gColumnMap(static_cast<Int16>(column - 1))));
    gEntryText = Date_Value_To_Text(v);
  } else {
    gEntryText = basic::CStr(v);
  }
  gEntryIsStoredValue = 0;
  Show_Entry();
  Move_On();
}

void frmWsTemplate::Auto_Copy(Int16& key) {
  key = 0;
  if (gAutoCopyKind != 0) {
    gAutoCopyShift = gAutoCopyKind == -1 ? 0 : gAutoCopyKind;
    gAutoCopyKind = 0;
  }
  const Int16 kind = gAutoCopyShift, Y = gNumYears, C = gNumCases, L = gDataLayout, c = gCurrentColumn;
  if ((kind == 2 && (C == 1 || Y == 1)) || (kind == 1 && C == 1)) {
    gAutoCopyShift = 0;
    Beep();
    return;
  }
  const Int16 w = gCurrentCell.Worksheet, row = gCurrentCell.Row, t = Row_Type_Of(w, row);
  // 3. A K-1 line takes amounts of its own sign only.
  if (Window_Kind() == 2 && !(gDataLayout == 2 && c % C == 2)) Apply_Row_Sign_Rule(gEntryText, row, c, -1);
  const double value = t == rtDate ? Parse_Date_Entry(gEntryText) : basic::Val(Remove_Commas(gEntryText));
  Show_Entry(false);
  const std::string copy_text = spread_.Text();
  // The columns of the kind table and the cell to go to afterwards.
  Int16 last = gColumnCount, step = 1, next_row = row, next_col;
  auto block_end = [&](Int16 m) { return static_cast<Int16>(c % m == 0 ? c : c + m - c % m); };
  if (Y == 1 || C == 1 || kind == 2) {
    next_row = static_cast<Int16>(row + 1);
    next_col = 1;
  } else if (kind == 0 && L == 0) {
    last = block_end(Y);
    next_col = static_cast<Int16>(last + 1);
    if ((c - 1) / Y + 1 == C) {
      next_row = static_cast<Int16>(row + 1);
      next_col = 1;
    }
  } else if (kind == 1 && L > 0) {
    last = block_end(C);
    next_col = static_cast<Int16>(last + 1);
    if ((c - 1) / C + 1 == Y) {
      next_row = static_cast<Int16>(row + 1);
      next_col = 1;
    }
  } else {
    step = L > 0 ? C : Y;
    next_col = static_cast<Int16>(c + 1);
  }
  Record_Undo_For_Active_Cell(*this);
  bool hidden = false;
  for (Int16 i = c; i <= last; i = static_cast<Int16>(i + step)) {
    const Int16 d = gColumnMap(i);
    if (t == rtFirstYearOnly && Y > 1 && d % Y != 1) continue;
    const double old = Cell_Value(w, row, d);
    if (gSpecMode != -1 && (value == old || Is_Marker(old) || Is_Protected_Cell(w, row, d))) continue;
    const double shifted = t == rtDate ? Date_Shifted_Years(value, gColumnYears(d) - gColumnYears(gColumnMap(c)))
                                       : value - gColumnYears(gColumnMap(c)) + gColumnYears(d);
    if (t == rtDate && w == 32 && shifted == old) continue;
    if (Confirm_Overwrite_Remote_Link(*this, w, row, d) != 0) break;
    if (gColumnProtected(d) != -1) {
      Put_Cell_Value(w, row, d, t == rtDate && w == 32 ? shifted : value);
      gAutoCopyAll = -1;
      gColumnChanged(d) = -1;
      spread_.SetText(i + 1, row + 1, copy_text);
      Int16 through = 0, dd = d;
      if (Is_Column_Hidden(dd, w, through) && gSpecMode != -1) hidden = true;
    }
  }
  spread_.set_Col(c + 1);
  // 10. When the copy wrote anything, the move's commit stores the active cell once more with
  // everything a store sets off over all columns (the recalculation, the rules that follow an
  // entry, the plan marked changed); otherwise the cell keeps its stored value.
  gEntryIsStoredValue = gAutoCopyAll ? 0 : basic::True;
  if (hidden) Show_Message(523, "^1auto repeat");
  gMoveDirection = 1;
  Go_To_Cell(next_row, next_col);
  gAutoCopyAll = 0;
  gAutoCopyShift = 0;
}

// ---- key-up -------------------------------------------------------------------------------------------------

void frmWsTemplate::End_Grid_Key(Int16& key, Int16& shift) {
  Guard_Handler([&] {
    // 1. The maintainer keys, only in a preliminary run or under another program name.
    if (!Is_Shipped_Program() || !gVersionSuffix.empty()) {
      constexpr Int16 kF3 = grid::vkF1 + 2, kF6 = grid::vkF1 + 5;
      if (shift == (grid::ssShift | grid::ssCtrl | grid::ssAlt)) {
        if (key == grid::vkF1) Show_Spec_Help();
        if (key == 13) Check_Spec_Documentation();
      } else if (key == kF6 && gSpecMode == 0) {
        // Every nonresident column shown, or the plan's own hiding again; worksheet 1 is laid
        // out anew.
        gShowAllNonresColumns = gShowAllNonresColumns ? 0 : -1;
        if (Std_Toolbar().click) Std_Toolbar().click("Menu_Close_All_Subworksheets");
        return;
      } else if (key == kF3) {
        Int16 w = Worksheet();
        Show_Message(171, "^1" + Ws_Title(w) + "^2" + gCrLf + std::to_string(w) + ", " + std::to_string(gCurrentCell.Row) +
                              ", " + std::to_string(gCurrentColumn));
      }
    }
    // 2. A caption opens for typing, except on the release of the key that closed it to be sent
    // again (that sent key then leaves the caption: it would find the editor open and close it,
    // over and over), and only in the window that takes the keys.
    const bool resent = mResentKey != 0 && key == mResentKey;
    mResentKey = 0;
    if (resent || Active_Ws_Form() != this) return;
    if (spread_.Col() == 1 && spread_.CellType() == grid::CellTypeEdit && Is_Custom(Worksheet()) && key != grid::vkShift &&
        key != grid::vkControl && shift == 0 && !gShowingRowSelection && !spread_.EditMode())
      spread_.set_EditMode(true);
  });
}
