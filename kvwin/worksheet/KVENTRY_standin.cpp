// KV_STANDIN: least forms of the cell entry area (moving the active cell, preparing it, committing
// an entry, the cell tests of the cursor) so that an amount typed into a worksheet is stored,
// recalculated and shown in every window. The cell entry area replaces this file.
#include <cmath>

#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

namespace {

bool Hidden_Display_Column(Int16 worksheet, Int16 column) {
  if (column < 1 || column > gColumnCount) return false;
  Int16 d = gColumnMap(column), through = 0;
  return Is_Column_Hidden(d, worksheet, through) != 0;
}

}  // namespace

Int16 Is_Cell_Skipped(frmWsTemplate& form, Int16& row, Int16& column) {
  const Int16 w = form.Worksheet();
  if (row < 1 || row > gWorksheetRowCount(w)) return basic::False;
  if (form.Spread().RowHeight(row + 1) == 0) return basic::True;
  if (column == 0) return basic::False;
  if (Hidden_Display_Column(w, column)) return basic::True;
  Int16 t = Row_Type_Of(w, row);
  return basic::Bool(t == rtHeading || t == rtHeadingNoValue);
}

void Step_Row_Down(Int16& row) {
  if (row >= gGridRowCount) {
    gMoveDirection = 3;
    return;
  }
  ++row;
}

void Step_Row_Up(Int16& row) {
  if (row <= 1) {
    gMoveDirection = 1;
    return;
  }
  --row;
}

Int16 Is_Active_Cell_Locked(frmWsTemplate& form) {
  const Int16 w = form.Worksheet(), r = gCurrentCell.Row, c = gCurrentColumn;
  if (c < 1 || r < 1) return basic::False;
  Int16 t = Row_Type_Of(w, r);
  if (t == rtCalculated || t == rtHeading || t == rtHeadingNoValue || t == rtPlainCalculated || t == rtCalculated99)
    return basic::True;
  return Is_Protected_Cell(w, r, gColumnMap(c));
}

void Mark_Active_Cell(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  if (g.CellType() == grid::CellTypeComboBox) g.set_CellType(grid::CellTypeEdit);
}

void Scroll_To_Active_Cell(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  Int32 r = g.Row(), c = g.Col();
  g.set_Row(g.ActiveRow());
  g.set_Col(g.ActiveCol());
  g.set_Action(grid::ActionGotoCell);
  g.set_Row(r);
  g.set_Col(c);
}

Int16 Get_Cell_Block_Message(Int16, Int16) { return 910; }

void Prepare_Active_Cell(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  const Int16 w = form.Worksheet();
  const Int16 row = static_cast<Int16>(g.ActiveRow() - 1), col = static_cast<Int16>(g.ActiveCol() - 1);
  // The cell left gets its row's colours back.
  if (gCurrentCell.Worksheet == w && gCurrentCell.Row >= 1 && gCurrentCell.Row <= gWorksheetRowCount(w) &&
      (gCurrentCell.Row != row || gCurrentColumn != col)) {
    Int32 keep = g.Row();
    g.set_Row(gCurrentCell.Row + 1);
    Color_Grid_Row(form, w, g, gCurrentCell.Row);
    g.set_Row(keep);
  }
  gCurrentCell.Worksheet = w;
  gCurrentCell.Row = row;
  gCurrentCell.Column = col;
  gCurrentColumn = col;
  gCurrentWorksheet = w;
  gGridRowCount = gWorksheetRowCount(w);
  g.set_Row(row + 1);
  g.set_Col(col + 1);
  if (row >= 1) {
    Int16 ws = w, r = row, c = col;
    g.set_BackColor(Active_Cell_Back_Color(ws, r, c));
    g.set_ForeColor(Active_Cell_Text_Color(ws, r, c));
  }
  g.set_Lock(true);
  if (!gShowingRowSelection && g.EditMode()) g.set_EditMode(false);
  if (gGridMouseDown == -1) {
    gGridMouseDown = 0;
  } else {
    Int16 keep = gSuppressScrollSync;
    gSuppressScrollSync = -1;
    Int32 zero1 = 0, zero2 = 0, zero3 = 0;
    Sync_Left_Column(form, zero1, zero2, zero3);
    gSuppressScrollSync = keep;
  }
  form.HelpContextID = Get_Help_Context_Id(w, row);
  // The caption cell of a custom subworksheet's row is typed in the grid's editor.
  bool custom = w >= gFirstCustomWs && w <= gLastCustomWs;
  if (custom && col == 0 && row >= 1) {
    Int16 t = Row_Type_Of(w, row);
    if (!(t == rtCalculated && row == gWorksheetRowCount(w))) g.set_CellType(grid::CellTypeEdit);
  }
  gEntryText.clear();
  if (row >= 1 && col >= 1) {
    double v = Cell_Value(w, row, gColumnMap(col));
    Int16 t = Row_Type_Of(w, row);
    if (t == rtDate) {
      gEntryText = Date_Value_To_Text(v);
    } else if (t == rtChoice || t == rtChoiceFed) {
      gEntryText = basic::Trim(basic::Str(v));
    } else if (t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated) {
      gEntryText = basic::CStr(v);
    } else {
      gEntryText = Remove_Commas(Format_Number_Text(t, v, gNumberFormat));
    }
  }
  gEntryIsStoredValue = basic::True;
}

void Go_To_Cell(Int16& row, Int16& column) {
  frmWsTemplate* form = Active_Ws_Form();
  if (!form) return;
  Commit_Cell_Entry(*form);
  grid::Spread& g = form->Spread();
  Int16 r = row, c = column;
  if (!gGoToExactCell) {
    c = std::clamp<Int16>(c, 0, gColumnCount);
    r = std::clamp<Int16>(r, 1, std::max<Int16>(gGridRowCount, 1));
    for (int guard = 0; guard < 6000 && Is_Cell_Skipped(*form, r, c); ++guard) {
      switch (gMoveDirection) {
        case 2: if (r < gGridRowCount) ++r; else guard = 6000; break;
        case 3: if (c > 1) --c; else if (r > 1) { --r; c = gColumnCount; } else guard = 6000; break;
        case 4: if (r > 1) --r; else guard = 6000; break;
        default: if (c < gColumnCount) ++c; else if (r < gGridRowCount) { ++r; c = 1; } else guard = 6000; break;
      }
    }
  }
  if (r != gCurrentCell.Row) gIncrementText.clear();
  g.set_Row(r + 1);
  g.set_Col(c + 1);
  gSuppressScrollSync = -1;
  g.set_Action(grid::ActionActiveCell);
  g.set_Action(grid::ActionGotoCell);
  gSuppressScrollSync = 0;
  Prepare_Active_Cell(*form);
  row = r;
  column = c;
  gGoToExactCell = 0;
}

void Record_Undo_For_Active_Cell(frmWsTemplate& form) {
  const Int16 w = form.Worksheet(), r = gCurrentCell.Row;
  if (r < 1) return;
  for (Int16 d = 1; d <= 40; ++d) gEditRowBefore(d) = d <= gColumnCount ? Cell_Value(w, r, d) : 0;
  gUndoWs = w;
  gUndoRow = r;
  gUndoItem = 0;
  Undo_Push(0);
}

double Parse_Date_Entry(const std::string& text) {
  std::string t = Expand_Two_Digit_Year(basic::Trim(text));
  if (!Is_Valid_Date(t)) return 0;
  int month = std::atoi(t.substr(0, 2).c_str()), day = std::atoi(t.substr(3, 2).c_str()),
      year = std::atoi(t.substr(6, 4).c_str());
  return year + month / 100.0 + day / 10000.0;
}

std::string Expand_Two_Digit_Year(const std::string& text) {
  std::string t = text;
  if (t.size() == 10 && t.substr(8, 2) == "__") t.resize(8);
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return text;
  int yy = std::atoi(t.substr(6, 2).c_str());
  return t.substr(0, 6) + (yy <= 29 ? "20" : "19") + t.substr(6, 2);
}

// A custom subworksheet's row caption typed in its caption cell goes into the subworksheet's record;
// a row that gets a caption takes entries, a row whose caption is emptied becomes a blank row.
void Commit_Custom_Caption(frmWsTemplate& form, Int16 w, Int16 r) {
  if (r < 1 || r > 52) return;
  std::string text;
  form.Spread().GetText(1, r + 1, text);
  std::string caption = basic::Trim(text.size() > 2 ? text.substr(2) : std::string());
  if (caption.size() > 36) caption.resize(36);
  Custom_Ws_Record& rec = gCustomWsRecords(w - gFirstCustomWs + 1);
  std::string stored = basic::Trim(Trim_Nul(rec.Caption(r)));
  if (caption == stored) return;
  std::string padded = caption;
  padded.resize(36, ' ');
  rec.Caption(r) = padded;
  if (!caption.empty() && rec.RowType(r) == rtHeading) rec.RowType(r) = rtInput;
  if (caption.empty() && rec.RowType(r) == rtInput) rec.RowType(r) = rtHeading;
  gCustomWsScratch.Caption(r) = padded;
  gCustomWsScratch.RowType(r) = rec.RowType(r);
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

void Commit_Cell_Entry(frmWsTemplate& form) {
  // An open editor closes first: its end turns the typed text into the pending entry.
  if (form.Spread().EditMode()) form.Spread().set_EditMode(false);
  const Int16 cw = form.Worksheet();
  if (gCurrentColumn == 0 && cw >= gFirstCustomWs && cw <= gLastCustomWs && cw == gCurrentCell.Worksheet) {
    Commit_Custom_Caption(form, cw, gCurrentCell.Row);
    if (gCurrentCell.Row >= 1 && gGradientBackground) {
      form.Spread().set_Row(gCurrentCell.Row + 1);
      form.Spread().set_Col(1);
      form.Spread().set_CellType(grid::CellTypeOwnerDrawn);
    }
  }
  if (gEntryIsStoredValue) return;
  gEntryIsStoredValue = basic::True;
  const Int16 w = form.Worksheet(), r = gCurrentCell.Row, c = gCurrentColumn;
  if (r < 1 || c < 1 || w != gCurrentCell.Worksheet || Is_No_Entry_Ws(w)) return;
  const Int16 d = gColumnMap(c), t = Row_Type_Of(w, r);
  double value;
  if (t == rtDate) {
    value = Parse_Date_Entry(gEntryText);
  } else {
    value = basic::Val(Remove_Commas(gEntryText));
    if (t != rtPlainInput && t != rtPlainFed) value = Round_Amount(value);
  }
  double stored = Cell_Value(w, r, d);
  if (basic::Same_Bits(value, stored)) return;
  Record_Undo_For_Active_Cell(form);
  Put_Cell_Value(w, r, d, value);
  gColumnChanged(d) = -1;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  Refresh_After_Change(&form);
}
