// Recomputing a custom subworksheet tree from the bottom up.
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <array>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

basic::Array1<double> gSubwsColumnTotals{{1, 20}};
KV_WORKING_STATE(gSubwsColumnTotals);
Int16 gSubwsTreeActive = 0;
KV_WORKING_STATE(gSubwsTreeActive);

namespace {

constexpr int kWalkDepth = 110;
constexpr Int16 kColumns = 20;

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

struct Walk {
  Int16 kind;
  basic::Array1<Int16>& na;
  basic::Array1<Int16>& grey;

  // Processing one subworksheet: its rows and totals, the totals it hands its parent.
  void Process(Int16 w, std::array<double, kColumns + 1>& handed, bool& active) {
    Int16 ws = w;
    Fetch_Custom_Ws_Record(ws);
    active = gWorksheetInUse(w) < 0;
    if (active) gSubwsTreeActive = basic::True;
    Int16 aw = w, top = 0, spread = 0;
    Is_Annualized_Worksheet(aw, top, spread);
    const Int16 a = spread ? 2 : 0;
    const Int16 n = std::min<Int16>(gWorksheetRowCount(w), 52);
    const Int16 total_row = static_cast<Int16>(n - a);
    Custom_Ws_Record& s = gCustomWsScratch;
    // Row kinds.
    for (Int16 row = 1; row < total_row; ++row)
      if (s.RowType(row) == 0 && (kind == 6 || kind == 9)) s.RowType(row) = kind;
    handed.fill(0);
    if (active && total_row >= 1) {
      for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kColumns); ++c) {
        double total = 0, running = 0;
        bool subtotals = false;
        for (Int16 row = 1; row < total_row; ++row) {
          if (s.RowType(row) == 1) {
            total += running;
            s.Value(row, c) = Custom_Record_Amount(running);
            running = 0;
            subtotals = true;
            continue;
          }
          double v = s.Value(row, c);
          if (na(c))
            v = basic::NotApplicableMark;
          else if (grey(c))
            v = basic::BlankMark;
          else if (basic::Is_NA(v) || basic::Is_Blank_Mark(v))
            v = 0;
          s.Value(row, c) = Custom_Record_Amount(v);
          running += v;
          if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) running = v;
        }
        if (subtotals) {
          total += running;
        } else {
          total = running;
        }
        s.Value(total_row, c) = Custom_Record_Amount(total);
        handed[c] = total;
        if (a == 2) {
          const double factor = Annualization_Factor(gFilingStatus, c);
          s.Value(static_cast<Int16>(n - 1), c) = factor;
          s.Value(n, c) = Round_Amount(factor * total);
          // Only the subworksheet that opens under a worksheet row hands its parent annualized
          // amounts; one under another subworksheet's row hands each period's own total, which
          // the subworksheet above annualizes with its own.
          if (top) handed[c] = Round_Amount(factor * total);
        }
      }
    }
    for (Int16 c = 1; c <= kColumns; ++c) gSubwsColumnTotals(c) = handed[c];
    Store_Custom_Ws_Record(ws);
  }

  // Feeding a child's totals into row r of its parent p.
  void Feed(Int16 p, Int16 r, const std::array<double, kColumns + 1>& totals, bool child_active) {
    Int16 ws = p;
    Fetch_Custom_Ws_Record(ws);
    Custom_Ws_Record& s = gCustomWsScratch;
    if (r >= 1 && r <= 52) {
      if (child_active) {
        for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kColumns); ++c) s.Value(r, c) = totals[c];
        s.RowType(r) = kind == 0 ? 2 : kind == 6 ? 7 : 10;
      } else {
        s.RowType(r) = kind;
      }
    }
    Store_Custom_Ws_Record(ws);
  }

  // Depth first, children before their parent, in the order of the parent's pair list.
  void Tree(Int16 w, int depth, std::array<double, kColumns + 1>& handed, bool& active) {
    if (depth >= kWalkDepth) basic::Raise(basic::errSubscript);
    for (auto [row, child] : gWsFeedPairs(w).Pairs()) {
      if (!Is_Custom(child)) continue;
      std::array<double, kColumns + 1> child_totals{};
      bool child_active = false;
      Tree(child, depth + 1, child_totals, child_active);
      Feed(w, row, child_totals, child_active);
    }
    Process(w, handed, active);
  }
};

}  // namespace

void Convert_Old_Rows(Int16& row_kind, basic::Array1<Int16>& not_applicable, basic::Array1<Int16>& greyed) {
  const Int16 root = gCurrentWorksheet;
  if (!Is_Custom(root)) return;
  Walk walk{row_kind, not_applicable, greyed};
  std::array<double, kColumns + 1> handed{};
  bool active = false;
  walk.Tree(root, 0, handed, active);
  gCurrentWorksheet = root;
}

bool Resum_Custom_Tree(Int16 root, Int16 row_kind) {
  basic::Array1<Int16> not_applicable{{1, 20}}, greyed{{1, 20}};
  Custom_Ws_NA_Columns(root, not_applicable, greyed);
  const Int16 keep = gCurrentWorksheet;
  gCurrentWorksheet = root;
  gSubwsTreeActive = 0;
  Convert_Old_Rows(row_kind, not_applicable, greyed);
  gCurrentWorksheet = keep;
  return gSubwsTreeActive && gWorksheetInUse(root) < 0;
}

void Total_Custom_Tree_Into_Row(Int16 parent, Int16 row, Int16 root) {
  Int16 type = 0;
  Get_Row_Type(parent, row, type);
  const Int16 base = Row_Type_Base(type);
  const Int16 kind = base == rtFirstYearOnly ? 6 : base == rtPlainInput ? 9 : 0;
  if (!Resum_Custom_Tree(root, kind)) return;
  for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 20); ++c) Put_Cell_Value(parent, row, c, gSubwsColumnTotals(c));
  // The row the tree feeds takes no entry of its own: an amount, first-year or plain-number row
  // becomes the fed row of its kind.
  Int16 fed = type;
  if (type == 0 || type == rtFed) fed = rtFed;
  else if (type == rtFirstYearOnly || type == rtFirstYearFed) fed = rtFirstYearFed;
  else if (type == rtPlainInput || type == rtPlainFed) fed = rtPlainFed;
  if (fed != type) Put_Row_Type(parent, row, fed);
}

void Feed_Custom_Subworksheet_Rows() {
  for (Int16 w = 1; w <= 190; ++w) {
    // The display slot, the batch input lines and the activity worksheets keep their rows
    // elsewhere (the K-1 lines are fed through the activities' own paths).
    if (w == 2 || w == 30 || w == 46 || w == 64 || w == kActivityItemsWs) continue;
    if (gWsFeedPairs(w).Text().empty()) continue;
    for (auto [row, sub] : gWsFeedPairs(w).Pairs()) {
      if (!Is_Custom(sub) || gWorksheetInUse(sub) != -1 || row < 1 || row > gWorksheetRowCount(w)) continue;
      Total_Custom_Tree_Into_Row(w, row, sub);
    }
  }
}
