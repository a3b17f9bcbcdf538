// The activity listing of a K-1 target row.
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVLISTCOLS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"  // gNumberSuffix
#include "platform/grid/Spread.h"

using basic::Int16;

Int16 gCurrentK1Line = 0;
KV_WORKING_STATE(gCurrentK1Line);
std::string gK1LineTitle;
KV_WORKING_STATE(gK1LineTitle);
basic::Array1<Int16> gK1ListingTarget{{0, 1}};
KV_WORKING_STATE(gK1ListingTarget);
Int16 gK1ListingPrint = 0;
KV_WORKING_STATE(gK1ListingPrint);

namespace {

// The K-1 lines that post into the listed line's target row: a row may take several lines (the
// ordinary business income row takes the Section 179 deduction too), and the listing shows what
// each activity posted into the row, so that its activities add up to the row's total.
bool Listed_Line(Int16 line) {
  return gCurrentK1Line >= 1 && gCurrentK1Line <= kK1Lines && gK1LineTargets(line) == gK1LineTargets(gCurrentK1Line);
}

bool Line_Not_Applicable(Int16 line, Int16 year) {
  if (line + 1 > static_cast<int>(gK1RowCodes.size())) return false;
  return K1_Row_Rule_Not_Applicable(gK1RowCodes[static_cast<size_t>(line)], year);
}

// The year rules: no line of the row applies in the column's year.
bool Not_Applicable(Int16 year) {
  if (gCurrentK1Line < 1 || gCurrentK1Line > kK1Lines) return false;
  for (Int16 line = 1; line <= kK1Lines; ++line)
    if (Listed_Line(line) && !Line_Not_Applicable(line, year)) return false;
  return true;
}

// What an activity's block posted into the row, by column; count as Get_K1_Line_Values gives it
// (below 0 when some amount is not 0).
void Listed_Values(Int16 block, basic::Array1<double>& values, Int16& count) {
  count = 0;
  for (Int16 c = values.LBound(); c <= values.UBound(); ++c) values(c) = 0;
  if (gCurrentK1Line == 0 || block == 0) return;
  basic::Array1<double> line_values{{1, 20}};
  for (Int16 line = 1; line <= kK1Lines; ++line) {
    if (!Listed_Line(line)) continue;
    Int16 nonzero = 0;
    Get_K1_Line_Values(block, line, line_values, nonzero);
    if (nonzero != 0) count = -1;
    for (Int16 c = 1; c <= 20 && c <= values.UBound(); ++c) values(c) += line_values(c);
  }
}

Int16 Data_Column(Int16 display) {
  if (display >= gColumnMap.LBound() && display <= gColumnMap.UBound() && gColumnMap(display) != 0) return gColumnMap(display);
  return display;
}

void Report(const basic::RuntimeError& e) {
  std::string context;
  Report_Error(static_cast<Int16>(e.number()), e.line(), context);
}

void Show_Value(grid::Spread& g, Int16 c, Int16 kind, double v) {
  g.set_Col(c + 1);
  // The cell's number suffix follows, as in every worksheet cell, so the amounts line up.
  g.set_Text((basic::Is_NA(v) ? std::string("N/A") : Format_Number_Text(kind, v, gNumberFormat)) + gNumberSuffix);
}

}  // namespace

std::string Activity_Listing_Title(Int16 activity) {
  std::string number = std::to_string(activity);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  std::string description;
  Get_Activity_Text(activity, 1, description);
  return (number + " " + description).substr(0, 36);
}

void Get_K1_Line_Title_For_Row(Int16 worksheet, Int16 row, std::string& title) {
  Find_K1_Line_For_Row(worksheet, row, gCurrentK1Line);
  Int16 line = gCurrentK1Line;
  Get_K1_Line_Title(line, title);
}

void Set_Activity_View_Title() {
  try {
    std::string title;
    Get_K1_Line_Title_For_Row(gAnalysisTarget(0), gAnalysisTarget(1), title);
    gK1LineTitle = basic::Trim(title);
    gWsTitle = gK1LineTitle + " - Individual Activities";
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Activity_Row_Text(grid::Spread& g, Int16 row, std::string& text, Int16& kind) {
  try {
    const Int16 columns = gColumnCount;
    // 1. The total row: the target row's own values.
    if (row > gActivityCount) {
      kind = 1;
      text = "   Total";
      for (Int16 c = 1; c <= columns; ++c) {
        double v = 0;
        Get_Cell_Value(gAnalysisTarget(0), gAnalysisTarget(1), Data_Column(c), v);
        Show_Value(g, c, kind, v);
      }
      g.set_Col(1);
      return;
    }
    // 2. An activity's amounts of the line.
    kind = 0;
    basic::Array1<double> values{{1, 40}};
    Int16 count = 0;
    Listed_Values(gActivityK1Block(row), values, count);
    text = gRowBulletStar + Activity_Listing_Title(row);
    // 3. The computed case of the Adjustment and Difference layouts.
    Apply_Computed_Case(values);
    // 4.
    for (Int16 c = 1; c <= columns; ++c) {
      const Int16 m = Data_Column(c);
      double v = values(m);
      if (Not_Applicable(gColumnYears(m))) v = basic::NotApplicableMark;
      Show_Value(g, c, kind, v);
    }
    // 5.
    g.set_Col(1);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Set_Activity_View_For_Row(Int16 worksheet, Int16 row) {
  try {
    // 1.
    Find_K1_Line_For_Row(worksheet, row, gCurrentK1Line);
    if (gCurrentK1Line == 0) return;
    // 2. While the item worksheets are built for printing the title is the line's own.
    gK1ListingTarget(0) = worksheet;
    gK1ListingTarget(1) = row;
    if (gItemListingMode != 0) {
      std::string title;
      Get_K1_Line_Title_For_Row(worksheet, row, title);
      gK1LineTitle = basic::Trim(title);
    }
    // 3.
    if (gActivityCount == 0) return;
    // 4.-5.
    gK1ListingPrint = basic::True;
    gWsTitle = " " + gK1LineTitle + " - Individual Activities ";
    gCurrentWorksheet = kDisplaySlotWs;
    gWorksheetInUse(kDisplaySlotWs) = -1;
    // 6. The page table: 52 rows while printing, fewer when the activities and the total need fewer.
    if (gItemListingMode != 0) gBatchPageLines = 52;
    gGridRowCount = std::min<Int16>(gBatchPageLines, static_cast<Int16>(gActivityCount + 1));
    // 7.
    Int16 first = 1;
    Build_K1_Listing_Page(first);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Build_K1_Listing_Page(Int16& first) {
  try {
    // 1.
    Clear_Custom_Ws_Slot();
    for (Int16 r = gDynamicRowTitles.LBound(); r <= gDynamicRowTitles.UBound(); ++r) gDynamicRowTitles(r).clear();
    for (Int16 r = gListRowKinds.LBound(); r <= gListRowKinds.UBound(); ++r) gListRowKinds(r) = 0;
    // 2. Leading tables without an amount are passed over only while printing item worksheets.
    const bool skip_empty_pages = first == 1 && gItemListingMode != 0;
    const Int16 ws = gK1ListingTarget(0), target_row = gK1ListingTarget(1);
    while (true) {
      bool page_has_values = false;
      // 3.
      for (Int16 b = 1; b <= gBatchPageLines; ++b) {
        const int d = first + b - 1;
        if (d > gActivityCount) {
          // The total row: the target row's own values.
          gDynamicRowTitles(b) = "   Total";
          gListRowKinds(b) = 2;
          gRowBlankWhenZero(b) = basic::True;
          Put_Row_Type(kDisplaySlotWs, b, rtCalculated);
          for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(kDisplaySlotWs, b, c, Cell_Value(ws, target_row, c));
          return;
        }
        const Int16 a = static_cast<Int16>(d);
        basic::Array1<double> values{{1, 40}};
        Int16 block = 0, count = 0;
        Get_K1_Block(a, block);
        Listed_Values(block, values, count);
        if (count != 0) page_has_values = true;
        gDynamicRowTitles(b) = Activity_Listing_Title(a);
        gListRowKinds(b) = 0;
        gRowBlankWhenZero(b) = basic::False;
        Put_Row_Type(kDisplaySlotWs, b, rtInput);
        for (Int16 c = 1; c <= gColumnCount; ++c) {
          const double v = Not_Applicable(gColumnYears(c)) ? basic::NotApplicableMark : values(c);
          Put_Cell_Value(kDisplaySlotWs, b, c, v);
        }
      }
      // 4. A full table: the next one, while leading tables without an amount are passed over.
      if (page_has_values || !skip_empty_pages) return;
      first = static_cast<Int16>(first + gBatchPageLines);
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}
