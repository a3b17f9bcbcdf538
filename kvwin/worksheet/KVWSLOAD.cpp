// Loading grid values, cell colours and shown values, the column rule, and the amount texts.
#include <algorithm>
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <cstdio>
#include <cstring>
#include <utility>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"

namespace {

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

// The batch line's target: worksheet (84 stands for the summary) and row.
void Unpack_Target(Int16 entry, Int16& worksheet, Int16& row) {
  worksheet = static_cast<Int16>(entry % 256);
  row = static_cast<Int16>(entry / 256);
  if (worksheet == 84) worksheet = -1;
}

// The one colour rule: the grey of a BlankMark cell of a multi-nonresident plan, else the colour.
Int32 Cell_Color(Int16 worksheet, Int16 row, Int16 column, Int32 color) {
  return Trap<Int32>(color, [&] {
    if (row >= 1 && column >= 1 && gMultiNonresident) {
      double v = 0;
      Get_Cell_Value(worksheet, row, gColumnMap(column), v);
      if (worksheet == kBatchWs) {
        Int16 e, f;
        Unpack_Target(gBatchIndex(row), e, f);
        v = Shown_Cell_Value(v, e, f, column);
      }
      if (basic::Is_Blank_Mark(v)) return kLightGrey;
    }
    return color;
  });
}

void Overflow_Message(bool& shown) {
  if (shown) return;
  shown = true;
  gFillMessageActive = basic::True;
  if (gDollarDigits < 10 && gSpecMode != -1) {
    Show_Message(55, "");
  } else {
    Show_Message(56, "^1" + gEditMask);
  }
  gFillMessageActive = 0;
}

// The cell texts of one row joined by tabs and ended by a carriage return, written as one block.
void Write_Row_Block(grid::Spread& g, Int16 row, const std::string& line) {
  g.set_Row(row + 1);
  g.set_Col(2);
  g.set_Row2(row + 1);
  g.set_Col2(gColumnCount + 1);
  g.set_Clip(line + "\r");
}

// ---- the rows a fill writes ----------------------------------------------------------------------

// The row flags of a bulk fill of worksheet s from the cell store that leave out (flag 1) every
// shown row whose amounts are, to the bit, those the grid shows from the last fill, and the note
// of this fill for the next one: the fill's arguments, then the amounts of every row, column by
// column. With no note, or one of other arguments, every row is filled.
struct Fill_Of_Rows {
  std::vector<Int16> flags;
  int rows_left = 0;
  std::vector<double> note;
};

Fill_Of_Rows Rows_To_Fill(const grid::SpreadModel& grid, Int16 s, Int16 rows, Int16 cols, Int16 digits, Int16 decimals,
                          Int16 no_pad, const basic::Array1<Int16>& marks, const std::vector<Int16>& map) {
  Fill_Of_Rows fill;
  fill.flags.assign(127, 0);
  for (Int16 r = 1; r <= 127; ++r) fill.flags[static_cast<size_t>(r - 1)] = marks(r);
  const size_t head = 6 + 127 + 40;
  fill.note.reserve(head + static_cast<size_t>(rows) * static_cast<size_t>(cols));
  for (double v : {double(s), double(rows), double(cols), double(digits), double(decimals), double(no_pad)})
    fill.note.push_back(v);
  for (Int16 r = 1; r <= 127; ++r) fill.note.push_back(marks(r));
  for (Int16 c = 1; c <= 40; ++c) fill.note.push_back(map[static_cast<size_t>(c - 1)]);
  const auto& store = std::as_const(gCellValues);
  for (Int16 r = 1; r <= rows; ++r)
    for (Int16 c = 1; c <= cols; ++c) fill.note.push_back(store(s, r, map[static_cast<size_t>(c - 1)]));
  const std::vector<double>* last = grid.Fill_Note();
  const bool same_fill = last && last->size() == fill.note.size() &&
                         std::memcmp(last->data(), fill.note.data(), head * sizeof(double)) == 0;
  for (Int16 r = 1; r <= rows; ++r) {
    Int16& flag = fill.flags[static_cast<size_t>(r - 1)];
    if (flag >= 1) continue;
    const size_t at = head + static_cast<size_t>(r - 1) * static_cast<size_t>(cols);
    if (same_fill && std::memcmp(last->data() + at, fill.note.data() + at, static_cast<size_t>(cols) * sizeof(double)) == 0)
      flag = 1;
    else
      ++fill.rows_left;
  }
  return fill;
}

}  // namespace

// ---- the column rule --------------------------------------------------------------------------------

Int16 gShowAllNonresColumns = 0;
KV_WORKING_STATE(gShowAllNonresColumns);

Int16 Column_Hidden_Rule(Int16& column, Int16 worksheet, basic::Array1<Int16>& flags, Int16& through) {
  if (gMultiNonresident && !gShowAllNonresColumns) {
    Int16 w = worksheet, row_found = 0;
    for (int guard = 0; Is_Custom(w) && guard < 200; ++guard) {
      Int16 parent = 0, prow = 0, flag = 0, sub = w;
      Find_Parent_Row_Ex(sub, parent, prow, flag);
      if (parent == 0) break;
      w = parent;
      row_found = prow;
    }
    if (Is_Res_Spec_Ws(w)) return basic::False;
    if (Is_Nonres_Spec_Ws(w)) return basic::Bool(column == 1 || column == gColumnCount);
    if (Is_NY_Nonres_Ws(w) || Is_Other_Nonres_Ws(w)) return basic::Bool(column == 1 && w != 112 && w != 113);
    bool federal_or_resident = Is_Res_State_Ws(w) || Is_Federal_Ws(w) || w < 1;
    if (federal_or_resident) {
      if ((w >= -8 && w <= -4) || w == -2 || w == -1 || w == 0 || w == 1 || w == 48 || w == 111)
        return basic::Bool(column > 1 && (through != 0 || row_found != 0));
      if (w == kBatchWs) return basic::Bool(column == gColumnCount);
      return basic::Bool(column > 1);
    }
    return basic::False;
  }
  if (column < flags.LBound() || column > flags.UBound()) return basic::False;
  return basic::Bool(flags(column) != 0);
}

Int16 Is_Column_Hidden(Int16& column, Int16 worksheet, Int16& through) {
  return Trap<Int16>(0, [&] { return Column_Hidden_Rule(column, worksheet, gColumnHidden, through); });
}

Int16 Is_Column_Hidden(Int16& column, Int16 worksheet, basic::Array1<Int16>& flags) {
  Int16 through = 0;
  return Trap<Int16>(0, [&] { return Column_Hidden_Rule(column, worksheet, flags, through); });
}

// ---- amount texts -----------------------------------------------------------------------------------

std::string Format_Number_Text(Int16 row_type, double value, std::string& number_format) {
  if (row_type == rtPlainInput || row_type == rtPlainFed || row_type == rtPlainCalculated) {
    std::string text = basic::CStr(value);
    if (text.find('E') != std::string::npos) return std::string(static_cast<size_t>(std::max<Int16>(gCellTextWidth, 0)), '*');
    return text;
  }
  std::string mask = number_format.empty() ? std::string("#,##0") : number_format;
  if (gCentsOption == 0 && mask.find('.') != std::string::npos && mask.size() >= 3) mask.resize(mask.size() - 3);
  return basic::Format(value, mask);
}

// General form of a plain number, cut to the cell (Load_Grid_Values step 6).
std::string Plain_Number_Text(double v, bool& overflow) {
  if (v != 0 && std::fabs(v) < 1e-20) v = 0;
  std::string text = basic::CStr(v);
  if (text.find('E') != std::string::npos) {
    if (std::fabs(v) >= 1e15) {
      overflow = true;
      return std::string(static_cast<size_t>(std::max<Int16>(gCellTextWidth, 0)), '*');
    }
    double r = std::round(v * 10000) / 10000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    if (text.empty() || text == "-") text = "0";
  }
  const size_t limit = static_cast<size_t>(std::max<Int16>(gCellTextWidth - 1, 1));
  if (text.size() > limit) {
    text = basic::CStr(basic::Val(text.substr(0, limit)));
    if (text.find('E') != std::string::npos || text.size() > limit) {
      overflow = true;
      return std::string(static_cast<size_t>(std::max<Int16>(gCellTextWidth, 0)), '*');
    }
  }
  return text;
}

// ---- colours ------------------------------------------------------------------------------------------

Int32 Input_Cell_Back_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorInputCellBack); }
Int32 Input_Cell_Text_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorInputCellText); }
Int32 Calc_Cell_Back_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorCalcCellBack); }
Int32 Calc_Cell_Text_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorCalcCellText); }
Int32 Active_Cell_Back_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorActiveCellBack); }
Int32 Active_Cell_Text_Color(Int16& w, Int16& r, Int16& c) { return Cell_Color(w, r, c, gColorActiveCellText); }

double Shown_Cell_Value(double& value, Int16& worksheet, Int16& row, Int16& column) {
  return Trap<double>(value, [&] {
    Int16 d = gColumnMap(column);
    if ((worksheet == 112 || worksheet == 113) && d == 1 && row == 0) return value;
    Int16 through = basic::True;
    if (Is_Column_Hidden(d, worksheet, through)) return basic::BlankMark;
    if (row == 0 && (Is_NY_Nonres_Ws(worksheet) || Is_Other_Nonres_Ws(worksheet)) && worksheet >= 0 && worksheet <= 190 &&
        d >= 0 && d <= 20 && gCaseWsInUse(d, worksheet) != -1)
      return basic::BlankMark;
    return value;
  });
}

void Grey_Blank_Cells(frmWsTemplate& window, Int16& worksheet) {
  Trap_Void([&] {
    grid::Spread& g = window.Spread();
    Int16 rows = gWorksheetRowCount(worksheet);
    for (Int16 r = 1; r <= rows; ++r) {
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        g.set_Row(r + 1);
        g.set_Col(c + 1);
        double v = 0;
        Get_Cell_Value(worksheet, r, gColumnMap(c), v);
        if (worksheet == kBatchWs) {
          Int16 e, f;
          Unpack_Target(gBatchIndex(r), e, f);
          v = Shown_Cell_Value(v, e, f, c);
        }
        if (basic::Is_Blank_Mark(v)) {
          g.set_BackColor(kLightGrey);
          g.set_ForeColor(kLightGrey);
        }
      }
    }
  });
}

void Repaint_Grids_After_Calc() {
  Trap_Void([] {
    Busy_Cursor_On();
    for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot) {
      if (gWindowRecords(slot).Free != 0) continue;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) continue;
      Int16 s = form->Worksheet();
      if (Is_No_Entry_Ws(s)) continue;
      Grid_ReDraw_Off(*form);
      grid::Spread& g = form->Spread();
      Int32 row = g.Row(), col = g.Col();
      Int32 k = gCalcsOn ? gColorCalcCellText : gColorCalcCellBack;
      for (Int16 r = 1; r <= gWorksheetRowCount(s); ++r) {
        g.set_Row(r + 1);
        Int16 t = Row_Type_Of(s, r);
        bool multi = gNumYears > 1;
        if (t == 1 || t == 4 || t == 12 || ((t == 6 || t == 7) && multi)) {
          for (Int16 c = 2; c <= gColumnCount + 1; ++c) {
            g.set_Col(c);
            g.set_ForeColor(k);
          }
        }
        if ((t == 6 || t == 7) && multi) {
          for (Int16 d = 1; d <= gColumnCount; d = static_cast<Int16>(d + gNumYears)) {
            g.set_Col(gColumnDisplayPos(d) + 1);
            g.set_ForeColor(Is_Protected_Cell(s, r, d) ? gColorCalcCellText : gColorInputCellText);
          }
        }
      }
      g.set_Row(row);
      g.set_Col(col);
      Grid_ReDraw_On(*form);
    }
    Busy_Cursor_Off();
  });
}

// ---- loading values -------------------------------------------------------------------------------------

namespace {

// The columns the fill of worksheet s reads: the specification's years on a specification
// worksheet (a multi-nonresident plan's states on its nonresident ones), else the plan's columns.
Int16 Filled_Columns(Int16 s) {
  if (s >= 1 && s <= 190) {
    if (Is_Nonres_Spec_Ws(s)) return gMultiNonresident ? gColumnCount : gSpecYears(2);
    if (Is_Res_Spec_Ws(s)) return gSpecYears(1);
  }
  return gColumnCount;
}

}  // namespace

void Load_Grid_Values(frmWsTemplate& window, Int16& worksheet) {
  Trap_Void([&] {
    const Int16 s = worksheet;
    if (s == kActivityListWs || s == kActivityItemListWs || s == kUndoListWs) return;
    grid::Spread& g = window.Spread();
    Grid_ReDraw_Off(window);
    const Int32 keep_row = g.Row(), keep_col = g.Col();
    const Int16 rows = gWorksheetRowCount(s);
    Window_Record& record = gWindowRecords(window.Slot());

    // 3. Difference stage: the derived case of the Adjustment and Difference layouts.
    if (gDataLayout == 2 || gDataLayout == 4) {
      auto column_rule = [&](Int16 ws, Int16 r, Int16 t) {
        for (Int16 j = 1; j <= gColumnCount; j = static_cast<Int16>(j + gNumCases)) {
          Int16 ja = j, jb = static_cast<Int16>(gDataLayout == 2 ? j + 2 : j + 1),
                jr = static_cast<Int16>(gDataLayout == 2 ? j + 1 : j + 2);
          if (jb > gColumnCount || jr > gColumnCount) break;
          double a = 0, b = 0;
          Get_Cell_Value(ws, r, gColumnMap(ja), a);
          Get_Cell_Value(ws, r, gColumnMap(jb), b);
          auto na = [&](double v) { return basic::Is_NA(v) && (t < 9 || t == 12); };
          double result = na(a) && na(b) ? b : na(a) ? b : na(b) ? -a : b - a;
          Put_Cell_Value(ws, r, gColumnMap(jr), result);
        }
      };
      if (s == kWatchListWs) {
        for (Int16 i = 1; i <= gWatchCount; ++i) {
          Int16 e, f;
          Unpack_Target(gWatchList(i), e, f);
          column_rule(e, f, Row_Type_Of(e, f));
        }
      } else if (s == kSummaryWs || Is_Custom(s)) {
        for (Int16 r = 1; r <= rows; ++r) column_rule(s, r, Row_Type_Of(s, r));
      } else if (s >= 1 && s <= 190) {
        Int16 layout = gDataLayout, ws = s, n = rows;
        EXPORT_CALC_ADJDIFF(layout, ws, n);
      }
    }

    // 4. Bulk fill of the amount rows.
    std::vector<double> remembered_fill;
    basic::Array1<Int16> marks{{1, 127}};
    for (Int16 r = 1; r <= 127; ++r) marks(r) = record.Row_Marks(r);
    std::vector<Int16> map(40);
    for (Int16 c = 1; c <= 40; ++c) map[static_cast<size_t>(c - 1)] = gColumnMap(c);
    // While a layout is being changed the column map may not yet name a store column for every
    // column the fill reads: the fill waits for the refresh that follows the layout instead of
    // reading outside the store. Only this worksheet's columns count: a plan of fewer columns than
    // its specification has years maps no column past its own, and its windows are filled.
    const Int16 filled_columns = Filled_Columns(s);
    bool columns_mapped = true;
    for (Int16 c = 1; c <= std::min<Int16>(filled_columns, 40); ++c)
      if (map[static_cast<size_t>(c - 1)] < 1 || map[static_cast<size_t>(c - 1)] > 40) columns_mapped = false;
    Int16 result = 0;
    const Int16 no_pad = gSpecMode == -1 ? 1 : 0;
    if (!columns_mapped) {
      // Nothing is filled now.
    } else if (s == kWatchListWs || s == kBatchWs) {
      std::vector<Int16> flags(127, 0);
      std::vector<Int16> index;
      Int16 count = 0;
      if (s == kWatchListWs) {
        count = gWatchCount;
        for (Int16 i = 1; i <= gWatchCount; ++i) index.push_back(gWatchList(i));
        for (Int16 r = 1; r <= 127; ++r) flags[static_cast<size_t>(r - 1)] = marks(r);
      } else {
        count = gBatchLines.UBound() >= 1 ? gBatchLines(1) : 0;
        flags.assign(static_cast<size_t>(std::max<Int16>(count, 1)), 0);
        for (Int16 i = 1; i <= count; ++i) {
          index.push_back(gBatchIndex(i));
          // The lines the fill leaves to the steps below (title lines, choices, dates, plain numbers).
          if (i <= gBatchFillSkip.UBound()) flags[static_cast<size_t>(i - 1)] = gBatchFillSkip(i);
        }
      }
      if (count > 0)
        result = kvutil32::LOADBATCHSPREAD(&g, gCellValues.data(), gSummaryValues.data(), index.data(), count, 190, 127,
                                           65, gColumnCount, gDollarDigits, gCentsOption, flags.data(), map.data());
    } else if (s == kSummaryWs) {
      result = kvutil32::LOADSPREAD(&g, 1, gSummaryValues.data(), rows, 1, 65, gColumnCount, gDollarDigits, gCentsOption,
                                    marks.data(), map.data(), no_pad);
    } else if (Is_Custom(s)) {
      // The record holds 20 columns; the fill reads a block of the plan's 40, the later ones 0.
      const Custom_Ws_Record& rec = gCustomWsRecords(s - gFirstCustomWs + 1);
      std::vector<double> block(52 * 40, 0.0);
      for (Int16 c = 1; c <= 20; ++c)
        for (Int16 r = 1; r <= 52; ++r) block[static_cast<size_t>((r - 1) + 52 * (c - 1))] = rec.Value(r, c);
      result = kvutil32::LOADSPREAD(&g, 1, block.data(), std::min<Int16>(rows, 52), 1, 52, gColumnCount, gDollarDigits,
                                    gCentsOption, marks.data(), map.data(), no_pad);
    } else if (s >= 1 && s <= 190) {
      const Int16 cols = filled_columns;
      const Int16 decimals = Is_Nonres_Spec_Ws(s) || Is_Res_Spec_Ws(s) ? Int16(0) : gCentsOption;
      if (cols > 0) {
        // A row whose amounts are those the grid shows from the last fill is not filled again:
        // after an entry most rows of most windows are as they were.
        const Fill_Of_Rows fill = Rows_To_Fill(window.Grid(), s, rows, cols, gDollarDigits, decimals, no_pad, marks, map);
        if (fill.rows_left > 0)
          result = kvutil32::LOADSPREAD(&g, s, gCellValues.data(), rows, 190, 127, cols, gDollarDigits, decimals,
                                        fill.flags.data(), map.data(), no_pad);
        remembered_fill = fill.note;
      }
    }

    // 5. The fill's result.
    bool overflow_shown = false;
    if (result == 999) {
      Overflow_Message(overflow_shown);
    } else if (result == -1 || result == 1) {
      gFillMessageActive = basic::True;
      Show_Message(602, "");
      gFillMessageActive = 0;
    }

    // 6. Rows the fill leaves alone.
    bool plain_calculated = false;
    Int16 item_count = 0, first_slot = 0;
    for (Int16 i = 1; i <= rows; ++i) {
      Int16 t = Row_Type_Of(s, i);
      std::string line;
      auto add = [&](const std::string& text, Int16 j) {
        if (j > 1) line += '\t';
        line += text + "  ";
      };
      auto difference_blank = [&](Int16 j) {
        if (gDataLayout != 4 || j % gNumCases != 0 || j < 3) return false;
        double a = 0, b = 0;
        Get_Cell_Value(s, i, gColumnMap(static_cast<Int16>(j - 2)), a);
        Get_Cell_Value(s, i, gColumnMap(static_cast<Int16>(j - 1)), b);
        return a == b;
      };
      if (t == rtChoice || t == rtChoiceFed) {
        for (Int16 j = 1; j <= gColumnCount; ++j) {
          double v = 0;
          Get_Cell_Value(s, i, gColumnMap(j), v);
          std::string text;
          if (v == 0) {
            Choice_Text(s, i, v, text);
            Put_Cell_Value(s, i, gColumnMap(j), v);
          } else if (basic::Is_NA(v)) {
            text = "N/A";
          } else if (!basic::Is_Blank_Mark(v)) {
            Choice_Text(s, i, v, text);
          }
          if (difference_blank(j)) text.clear();
          add(text, j);
        }
        for (Int16 j = 1; j <= gColumnCount; ++j) {
          g.set_Row(i + 1);
          g.set_Col(j + 1);
          // A combo box left from an entry takes the cell's own look again, its underline and
          // note mark with it.
          if (g.CellType() == grid::CellTypeComboBox) Mark_Cell_Display_Type(window);
        }
        Write_Row_Block(g, i, line);
      } else if (t == rtDate) {
        for (Int16 j = 1; j <= gColumnCount; ++j) {
          double v = 0;
          Get_Cell_Value(s, i, gColumnMap(j), v);
          std::string text = basic::Is_NA(v) ? "N/A" : basic::Is_Blank_Mark(v) ? "" : Date_Value_To_Text(v);
          if (difference_blank(j)) text.clear();
          add(text, j);
        }
        Write_Row_Block(g, i, line);
      } else if (t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated || (t == rtCalculated && plain_calculated)) {
        if (Is_Custom(s) && t != rtCalculated) plain_calculated = true;
        for (Int16 j = 1; j <= gColumnCount; ++j) {
          double v = 0;
          Get_Cell_Value(s, i, gColumnMap(j), v);
          bool overflow = false;
          std::string text = gMultiNonresident && basic::Is_Blank_Mark(v) ? "" : basic::Is_NA(v) ? "N/A" : Plain_Number_Text(v, overflow);
          if (overflow) Overflow_Message(overflow_shown);
          add(text, j);
        }
        Write_Row_Block(g, i, line);
      } else if (t == rtCalculated99) {
        g.set_Row(i + 1);
        g.set_Col(1);
        if (g.Text().rfind("Type", 0) == 0) {
          ++item_count;
          if (item_count == 1)
            for (Int16 l = 1; l <= gActivityItemCount; ++l)
              if (gItemActivity(l) == record.K1_Item) {
                first_slot = l;
                break;
              }
          if (first_slot > 0) {
            Int16 slot = static_cast<Int16>(first_slot + item_count - 1);
            std::string description;
            Get_Activity_Text(slot, 2, description);
            g.set_Row(i);
            g.set_Text("Item " + std::to_string(item_count) + ": " + description);
            Int16 base = static_cast<Int16>(gActivityTypeChoiceBase + gItemFlags(slot, 1));
            std::string choice = Choice_Item_Text(base);
            g.set_Row(i + 1);
            g.set_Text("Type: " + choice.substr(0, choice.find('|')));
          }
        }
      }
    }

    // 7-8. Greyed cells and the nonresident rows.
    if (gMultiNonresident) Grey_Blank_Cells(window, worksheet);
    bool changed = false;
    Int16 hidden = Show_Nonresident_Rows(window, s, changed);
    if (changed || hidden != 0) {
      Int16 result_fit = 0;
      Fit_Worksheet_Window(window, basic::True, result_fit);
    }
    if (changed) Apply_Grid_Colors(window.Slot());

    // What the fill put into the grid, kept with it for the next fill while the cells show it all
    // (a fill that overflowed or failed keeps none: the next one fills every row again). The
    // pending entry shown below is a write after it, so that the next fill fills every row.
    if (result == 0 && !remembered_fill.empty()) window.Grid().Keep_Fill_Note(std::move(remembered_fill));
    else window.Grid().Keep_Fill_Note({});

    // 9-10. The current cell back; a row that became hidden moves the active cell on.
    g.set_Row(keep_row);
    g.set_Col(keep_col);
    // An entry the preparer is still typing is not the plan's yet: the cell shows it again.
    if (Active_Ws_Form() == &window) window.Show_Pending_Entry();
    if (keep_row >= 1 && g.RowHeight(keep_row) == 0 && Active_Ws_Form() == &window) {
      Int16 r = static_cast<Int16>(keep_row - 1), c = static_cast<Int16>(keep_col - 1);
      Go_To_Cell(r, c);
    }
    Grid_ReDraw_On(window);
  });
}
