// K-1 posting: the changed lines of an activity's K-1 worksheet into their target rows.

#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

Int16 gK1TakeBack = 0;
KV_WORKING_STATE(gK1TakeBack);
Int16 gOwnerTotalsMode = 0;
KV_WORKING_STATE(gOwnerTotalsMode);

namespace {

bool Is_Amount(double v) { return v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v); }

bool Small_Owner(Int16 activity) { return gActivityFlags(activity, 3) == 2; }

// The target row starts holding data: its worksheet is activated (after a check-only pass that
// tells the user what the activation deletes) and the row becomes a fed row.
void Make_Fed_Row(Int16 ws, Int16 row) {
  gActivationCheckOnly = basic::True;
  Activate_Worksheet(basic::Str(ws));
  gActivationCheckOnly = 0;
  if (gAffectedWorksheets.Count() > 0) {
    const std::string notice =
        gRemoteLinksHit != 0 ? "Remote links on the rows that received the posted data were deleted.  " : "";
    Show_Message(124, "^1" + notice);
    gAffectedWorksheets.Clear();
  }
  Activate_Worksheet(basic::Str(ws));
  Put_Row_Type(ws, row, rtFed);
  Show_Row_Caption(ws, row, gRowBulletStar);
}

void Post_Line(Int16 activity, Int16 block, Int16 line, Int16 row) {
  // 4.1
  basic::Array1<double> posted{{1, kActivityColumns}};
  Int16 held = 0;
  Get_K1_Line_Values(block, line, posted, held);
  // 4.2
  if (gOwnerTotalsMode != 0) {
    const double sign = gOwnerTotalsMode == 2 ? 1.0 : -1.0;
    for (Int16 k = 1; k <= kActivityColumns; ++k) gUnder10OwnerTotals(line, k) += sign * posted(k);
    return;
  }
  // 4.3
  const Int16 target = gK1LineTargets(line);
  const Int16 ws = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
  Int16 type = 0;
  if (ws != 0) type = Row_Type_Of(ws, tr);
  // 4.4
  for (Int16 k = 1; k <= kActivityColumns; ++k) {
    double amount = 0;
    if (gK1TakeBack == 0) {
      amount = gCellValues(kK1ItemsWs, row, k);
      if (!Is_Amount(amount)) amount = 0;
    }
    gK1LineBuffer(k) = amount;
    if (gPostToTargets == 0) continue;
    // The totals of the < 10% owners take every line the activity posts, one without a target row
    // as well: reading the line from a file and a change of the owner flag count it too.
    if (Small_Owner(activity)) gUnder10OwnerTotals(line, k) += amount - posted(k);
    if (ws == 0) continue;
    const double v = Cell_Value(ws, tr, k) + amount - posted(k);
    Put_Cell_Value(ws, tr, k, v);
    // Only an amount the activity posts makes the row a fed row: a take-back, or a line of 0, on a
    // row that holds entered amounts leaves it an input row with them.
    if (Is_Amount(amount) && Is_Amount(v) && type != rtFed) {
      Make_Fed_Row(ws, tr);
      type = rtFed;
    }
  }
  // 4.5 The block holds what was just posted. Every column of the plan is posted, also beyond the
  // twentieth, so a wide plan keeps its activity amounts.
  Store_K1_Line_Values(block, line, gK1LineBuffer);
}

// Some activity's K-1 line posts an amount into (ws, row) in a plan column: what its block holds
// there. The calculation may mark such a row not applicable in every column; it stays the row the
// line feeds, as the plan opened from its file has it (the open posts every line again).
bool Posted_Into(Int16 ws, Int16 row) {
  const Int16 code = static_cast<Int16>(ws * 100 + row);
  const Int16 columns = std::min<Int16>(gColumnCount, kActivityColumns);
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    const Int16 block = gActivityK1Block(a);
    if (block == 0) continue;
    for (Int16 n = 1; n <= kK1Lines; ++n) {
      if (gK1LineTargets(n) != code) continue;
      for (Int16 c = 1; c <= columns; ++c)
        if (Is_Amount(gK1Blocks(block, c, n))) return true;
    }
  }
  return false;
}

}  // namespace

void Post_K1_Lines(Int16 activity, Int16 changed_row, Int16 first_row) {
  try {
    // 1.
    if (activity < 1 || activity > kMaxActivities) return;
    // 2.
    Int16 block = gActivityK1Block(activity);
    if (block == 0) {
      Alloc_K1_Block(activity, block);
      if (block == 0) return;
    }
    // 3.
    gWorksheetInUse(kK1ItemsWs) = -1;
    // The lines posted are the activity's in its file, and the plan opened from it has the
    // activity's K-1 worksheet in use: so has this one (not when the lines are taken back).
    if (gK1TakeBack == 0) Mark_K1_Worksheet_In_Use(activity);
    // 4.
    const bool every_line = gK1TakeBack != 0 || gOwnerTotalsMode != 0;
    for (Int16 n = 1; n <= kK1Lines; ++n) {
      const Int16 r = static_cast<Int16>(first_row + n - 1);
      if (r == changed_row || every_line) Post_Line(activity, block, n, r);
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

namespace {

// What the K-1 lines from `first_line` on that post into target `code` (worksheet x 100 + row)
// hold in `column`, over every activity that has a block.
double K1_Target_Total(Int16 code, Int16 first_line, Int16 column) {
  double v = 0;
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    const Int16 block = gActivityK1Block(a);
    if (block == 0) continue;
    for (Int16 m = first_line; m <= kK1Lines; ++m)
      if (gK1LineTargets(m) == code && Is_Amount(gK1Blocks(block, column, m))) v += gK1Blocks(block, column, m);
  }
  return v;
}

}  // namespace

void Repost_K1_Columns(Int16 first_column, Int16 last_column) {
  try {
    const Int16 first = std::max<Int16>(first_column, 1), last = std::min<Int16>(last_column, kActivityColumns);
    if (first > last) return;
    std::vector<Int16> done;
    for (Int16 n = 1; n <= kK1Lines; ++n) {
      const Int16 code = gK1LineTargets(n);
      const Int16 ws = static_cast<Int16>(code / 100), row = static_cast<Int16>(code % 100);
      if (ws < 1 || row < 1 || std::find(done.begin(), done.end(), code) != done.end()) continue;
      done.push_back(code);
      const Int16 sub = gWsFeedPairs(ws).Find_Second(row);
      if (sub >= 1 && sub <= gWorksheetInUse.UBound() && gWorksheetInUse(sub) < 0) continue;
      for (Int16 c = first; c <= last; ++c) {
        // Every line that posts into the row, of every activity that has a block.
        const double v = K1_Target_Total(code, n, c);
        Put_Cell_Value(ws, row, c, v);
        if (Is_Amount(v) && Row_Type_Of(ws, row) != rtFed) {
          Activate_Worksheet(basic::Str(ws));
          Put_Row_Type(ws, row, rtFed);
          Show_Row_Caption(ws, row, gRowBulletStar);
        }
      }
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Repost_Fed_K1_Targets() {
  try {
    std::vector<Int16> done;
    for (Int16 n = 1; n <= kK1Lines; ++n) {
      const Int16 code = gK1LineTargets(n);
      const Int16 ws = static_cast<Int16>(code / 100), row = static_cast<Int16>(code % 100);
      if (ws < 1 || ws > kLastBuiltInWs || row < 1 || std::find(done.begin(), done.end(), code) != done.end()) continue;
      done.push_back(code);
      if (Row_Type_Of(ws, row) != rtFed) continue;
      const Int16 sub = gWsFeedPairs(ws).Find_Second(row);
      if (sub >= 1 && sub <= gWorksheetInUse.UBound() && gWorksheetInUse(sub) < 0) continue;
      for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kActivityColumns); ++c) {
        const Int16 from = gMultiNonresident != 0 ? Int16{1} : c;
        const double v = K1_Target_Total(code, n, from);
        if (!basic::Same_Bits(Cell_Value(ws, row, c), v)) Put_Cell_Value(ws, row, c, v);
      }
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Clear_Unused_K1_Targets() {
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    const Int16 ws = static_cast<Int16>(gK1LineTargets(n) / 100), row = static_cast<Int16>(gK1LineTargets(n) % 100);
    if (ws == 0 || Row_Type_Of(ws, row) != rtFed) continue;
    // A row that opens a subworksheet in use is that subworksheet's total.
    const Int16 sub = gWsFeedPairs(ws).Find_Second(row);
    if (sub >= 1 && sub <= gWorksheetInUse.UBound() && gWorksheetInUse(sub) < 0) continue;
    bool empty = true;
    for (Int16 c = 1; c <= gColumnCount && empty; ++c) empty = !Is_Amount(Cell_Value(ws, row, c));
    if (!empty || Posted_Into(ws, row)) continue;
    Put_Row_Type(ws, row, 0);
    Show_Row_Caption(ws, row, gRowBulletDot);
  }
}
