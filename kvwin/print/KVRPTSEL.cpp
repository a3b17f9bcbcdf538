// Row print selection of printed worksheets.
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstring>
#include <string>

#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/worksheet/KVWS.h"

using basic::Int16;

basic::Array1<Int16> gRowPrintStates{{1, 127}};
KV_WORKING_STATE(gRowPrintStates);
Int16 gPlainNumberRows = 0;
KV_WORKING_STATE(gPlainNumberRows);
Int16 gPrintingNotes = 0;
KV_WORKING_STATE(gPrintingNotes);
Int16 gNextRowIsK1Target = 0;
KV_WORKING_STATE(gNextRowIsK1Target);

namespace {

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
constexpr double kNotApplicable = 0.001;
constexpr double kBlank = 0.0001;

bool Skip_Zero_Inputs() { return gSeparatePage(1) != 0; }
Int16 Stored_Code(Int16 row) { return gListRowKinds(row); }
bool Is_Calc_Or_Plain_Calc(Int16 t) { return t == rtCalculated || t == rtPlainCalculated; }

// The row opens a subworksheet: " r." stands in the working worksheet's pair list.
bool Opens_Subworksheet(Int16 row) {
  const std::string key = basic::Str(row) + ".";
  return gWsFeedPairs(gCurrentWorksheet).Text().find(key) != std::string::npos;
}

// h. The row test of the block searches.
bool Block_Row_Test(Int16 row, Int16 item) {
  const Int16 t = Row_Type_Of(gCurrentWorksheet, row);
  if (Is_Calc_Or_Plain_Calc(t) && Opens_Subworksheet(row)) return Print_Row_Test(rtInput, row, item);
  if (Stored_Code(row) >= 100) return Is_Calc_Or_Plain_Calc(t) ? Print_Row_Test(rtCalculated, row, item) : true;
  return Print_Row_Test(t, row, item);
}

// i. A rule row prints when a row it closes prints, up to the previous row of another kind.
bool Rule_Row_Prints(Int16 row, Int16 item) {
  for (Int16 r = row; r >= 1; --r) {
    if (r < row && Row_Print_Kind(r) != 0) return false;
    if (gPrintingNotes || Block_Row_Test(r, item)) return true;
  }
  return false;
}

// 6. A value in a printed column of the row that is not 0 nor the not-applicable mark, nor the blank
// mark unless the row holds plain numbers in a plan that is not multi-nonresident. A batch line
// (batch_line above 0) is tested by the values its window shows.
bool Has_Printed_Value(Int16 ws, Int16 row, bool plain, Int16 item, Int16 batch_line = 0) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const Int16 d = gColumnMap(c);
    if (gColumnsSkipped != 0 && Is_Column_Left_Out(d, item)) continue;
    double v = Cell_Value(ws, row, d);
    if (batch_line > 0) v = Batch_Line_Shown_Value(v, batch_line, c);
    if (v == 0 || Same_Bits(v, kNotApplicable)) continue;
    if (Same_Bits(v, kBlank) && (gMultiNonresident || !plain)) continue;
    return true;
  }
  return false;
}

// The batch-input worksheet prints: its rows are the lines of the page table, each the cell of
// another worksheet.
bool Batch_Printing() { return gBatchLines.UBound() >= 0 && gBatchLines(0) != 0; }
Int16 Batch_Line_Count() { return gBatchLines.UBound() >= 1 ? gBatchLines(1) : Int16{0}; }
Int16 Line_Of_Table_Row(Int16 row) { return static_cast<Int16>(gBatchPage + row - 1); }
Int16 Line_Worksheet(Int16 line) { return static_cast<Int16>(gBatchIndex(line) % 256); }
Int16 Line_Row(Int16 line) { return static_cast<Int16>(gBatchIndex(line) / 256); }

// 5.-6. A batch line's own test: a choice prints while its worksheet is in use, any other line
// with a value in a printed column of the cell it stands for.
bool Batch_Line_Test(Int16 row_type, Int16 line, Int16 item) {
  if (line < 1 || line > Batch_Line_Count()) return false;
  const Int16 ws = Line_Worksheet(line);
  const Int16 row = Line_Row(line);
  if (row == 0) return false;  // a worksheet's title line holds no values
  if (row_type == rtChoice) return gWorksheetInUse(ws) == -1 || (ws == 21 && row == 1);
  const bool plain = row_type == rtPlainInput || row_type == rtPlainFed || row_type == rtPlainCalculated;
  return Has_Printed_Value(ws, row, plain, item, line);
}

Int16 Batch_Line_Type(Int16 line) { return Row_Type_Of(kBatchWs, line); }

// A worksheet's heading line prints when a line of its block prints, up to the next heading.
bool Batch_Heading_Test(Int16 line, Int16 item) {
  for (Int16 n = static_cast<Int16>(line + 1); n <= Batch_Line_Count(); ++n) {
    const Int16 t = Batch_Line_Type(n);
    if (t == rtHeadingNoValue) return false;
    if (t == rtHeading) continue;
    if (Batch_Line_Test(t, n, item)) return true;
  }
  return false;
}

// A subheading prints when a line under it prints, up to the next heading or subheading.
bool Batch_Subheading_Test(Int16 line, Int16 item) {
  Int16 n = static_cast<Int16>(line + 1);
  while (n <= Batch_Line_Count() && Batch_Line_Type(n) == rtHeading) ++n;
  for (; n <= Batch_Line_Count(); ++n) {
    const Int16 t = Batch_Line_Type(n);
    if (t == rtHeading || t == rtHeadingNoValue) return false;
    if (Batch_Line_Test(t, n, item)) return true;
  }
  return false;
}

}  // namespace

bool Batch_Heading_Prints(Int16 line, Int16 item) { return Batch_Heading_Test(line, item); }

double Batch_Line_Shown_Value(double value, Int16 line, Int16 display_column) {
  if (!gMultiNonresident || line < 1 || line > Batch_Line_Count()) return value;
  // The summary's lines stand under number 84 in the batch index.
  Int16 ws = Line_Worksheet(line);
  if (ws == 84) ws = kSummaryWs;
  Int16 row = Line_Row(line);
  Int16 column = display_column;
  double v = value;
  return Shown_Cell_Value(v, ws, row, column);
}

bool Batch_Line_Print_Decision(Int16 line, Int16 item) {
  // 2a. A line of a worksheet not in use never prints, except those of worksheet 21.
  if (line < 1 || line > Batch_Line_Count()) return false;
  const Int16 w = Line_Worksheet(line);
  if (gWorksheetInUse(w) != -1 && w != 21) return false;
  if (!Skip_Zero_Inputs()) return true;
  // 2b.-2c. A heading prints with its block; any other line by the cell it stands for.
  const Int16 t = Batch_Line_Type(line);
  if (t == rtHeadingNoValue) return Batch_Heading_Test(line, item);
  if (t == rtHeading) return Batch_Subheading_Test(line, item);
  // 2c.
  if (Batch_Line_Test(t, line, item)) return true;
  // 2d. A line left out right above the line of a K-1 line's target row that prints becomes the
  // caption of that K-1 line.
  const Int16 next = static_cast<Int16>(line + 1);
  if (next > Batch_Line_Count() || Line_Row(next) < 1) return false;
  const Int16 next_ws = Line_Worksheet(next), next_row = Line_Row(next);
  gNextRowIsK1Target = Find_K1_Line_For_Row(next_ws, next_row);
  if (gNextRowIsK1Target == 0 || !Batch_Line_Test(rtInput, next, item)) return false;
  const Int16 table_row = static_cast<Int16>(next - gBatchPage);
  if (table_row >= 1 && table_row <= gListRowKinds.UBound()) {
    std::string title;
    Get_K1_Line_Title_For_Row(next_ws, next_row, title);
    gListRowKinds(table_row) = 6;
    gDynamicRowTitles(table_row) = "     " + title;
  }
  return true;
}
bool Batch_Subheading_Prints(Int16 line, Int16 item) { return Batch_Subheading_Test(line, item); }

Int16 Row_Print_Kind(Int16 row) {
  const Int16 k = gListRowKinds(row);
  return static_cast<Int16>(k >= 100 ? k - 100 : k);
}

std::string& Printed_Row_Title(Int16 row) {
  // The display slot and the activity copies print the rows they were built with.
  return gCurrentWorksheet == kDisplaySlotWs || gPrintingActivities ? gDynamicRowTitles(row) : gPrintRowCaptions(row);
}

bool Print_Row_Test(Int16 row_type, Int16 row, Int16 item) {
  // 1. The activities listing leaves out the activities without an amount in any case.
  if (!Skip_Zero_Inputs() && !gK1ListingPrint) return true;
  // 2. The second row of an activity's K-1 worksheet, while empty worksheets print.
  if (row == 2 && gPrintEmptyWs(0) && gPrintingActivities && gActivityViewFlags(0)) return true;
  if (Batch_Printing()) return Batch_Line_Test(row_type, Line_Of_Table_Row(row), item);
  const Int16 code = Stored_Code(row);
  // 3.-4. Calculated rows print by their kind; the opposite rule makes them print with values.
  if (row_type == rtCalculated) {
    if (code < 100) return true;
  } else {
    if (code >= 100) return true;
    // 5. A choice row prints whenever its worksheet is in use.
    if (row_type == rtChoice) {
      const Int16 ws = gCurrentWorksheet == kDisplaySlotWs && gPathWs != 0 ? gPathWs : gCurrentWorksheet;
      return gWorksheetInUse(ws) == -1 || (ws == 21 && row == 1);
    }
  }
  // 6. The value test over the printed columns.
  const bool plain = row_type == rtPlainInput || row_type == rtPlainFed || row_type == rtPlainCalculated ||
                     (row_type == rtCalculated && gPlainNumberRows);
  return Has_Printed_Value(gCurrentWorksheet, row, plain, item);
}

bool Row_Print_Decision(Int16 row, Int16 item) {
  const Int16 ws = gCurrentWorksheet;
  // A line of the batch-input worksheet prints by the cell it stands for; the lines of a worksheet
  // not in use never print.
  if (Batch_Printing()) return Batch_Line_Print_Decision(Line_Of_Table_Row(row), item);
  // 1. Otherwise every row prints, but the New York nonresident rows of the summary need that specification;
  // the activities listing keeps its own selection.
  if (!Skip_Zero_Inputs() && !gK1ListingPrint) {
    if (ws == kSummaryWs && Printed_Row_Title(row).find("New York Nonresident") != std::string::npos)
      return gNyNonresident != 0;
    return true;
  }
  const Int16 t = Row_Type_Of(ws, row);
  const Int16 code = Stored_Code(row);
  // 3a. A calculated row that opens a subworksheet prints with values, or by its kind.
  if (Is_Calc_Or_Plain_Calc(t) && Opens_Subworksheet(row)) {
    if (Print_Row_Test(rtInput, row, item)) return true;
    return code != 0 && code != 100;
  }
  // 3b. The opposite rule.
  if (code >= 100) {
    if (!Is_Calc_Or_Plain_Calc(t)) return true;
    if (Print_Row_Test(t, row, item)) return true;
    if (code > 100)
      for (Int16 r = 1; r < row; ++r)
        if (gRowPrintStates(r) == 0) return true;
    return false;
  }
  // 3c.
  if (Is_Calc_Or_Plain_Calc(t)) return true;
  if (t == rtHeadingNoValue && ws == kDisplaySlotWs && !gK1ListingPrint && !basic::Trim(Printed_Row_Title(row)).empty())
    return true;
  Int16 kind = Row_Print_Kind(row);
  switch (kind) {
    case 0: return Print_Row_Test(t, row, item);  // d.
    case 7:
    case 9: return true;  // e.
    case 3:
    case 4:
    case 5: {  // f. A heading prints when a row of its block prints.
      for (Int16 r = row; r <= gGridRowCount; ++r) {
        if (gPrintingNotes || Block_Row_Test(r, item)) {
          if (r == row) return true;
          for (Int16 above = static_cast<Int16>(row - 1); above >= 1; --above) {
            if (gRowPrintStates(above) != 0) continue;
            const Int16 k = Row_Print_Kind(above);
            return !(k == 3 || k == 4 || k == 5 || k == 7);
          }
          return true;
        }
        const Int16 rk = Row_Print_Kind(r);
        if (r > row && (rk == 3 || rk == 4 || rk == 5)) break;
        if (r == gGridRowCount) break;
        if (r > row && rk != 0 && rk != 1 && rk != 2 && rk != 6) return true;
      }
      // Nothing of the block prints: the heading gives way to a plain row or a rule row.
      if (kind == 5) {
        gListRowKinds(row) = 0;
        return false;
      }
      gListRowKinds(row) = static_cast<Int16>(gListRowKinds(row) - 2);
      return Rule_Row_Prints(row, item);
    }
    case 6: {  // g. A caption row prints with the rows it introduces.
      if (basic::Trim(Printed_Row_Title(row)).empty()) return false;
      for (Int16 r = static_cast<Int16>(row + 1); r <= gGridRowCount; ++r) {
        if (Block_Row_Test(r, item)) return true;
        if (Row_Print_Kind(r) != 0) return false;
      }
      return false;
    }
    case 1:
    case 2: return Rule_Row_Prints(row, item);  // i.
    default: return false;  // j.
  }
}
