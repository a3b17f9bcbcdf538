#include "kvwin/model/KVRESET.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace {

bool Is_Spec_Ws(Int16 w) { return Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w); }

}  // namespace

void Reset_Plan_Data() {
  Model_Trap_Void([] {
    Reset_Worksheet_Data();
    Reset_Activities();
    Reset_Working_Tables();
    Build_Ws_Feed_Pairs();
    for (auto& rec : gCustomWsRecords.storage()) Erase_Custom_Ws_Record(rec);
    Clear_Custom_Ws_Scratch();
    for (Int16 w = 1; w <= gLastCustomWs; ++w) {
      if (w >= gFirstCustomWs)
        gWorksheetInUse(w) = 0;
      else if (w != 123 && w != 66 && !Is_Spec_Ws(w))
        gWorksheetInUse(w) = 1;
    }
    Init_Row_Counts();
    // The batch-input worksheet keeps the lines read from the batch index at start-up.
    if (gBatchLines.UBound() >= 1 && gBatchLines(1) > 0) gWorksheetRowCount(kBatchWs) = gBatchLines(1);
    Reset_Spec_Row_Types(1);
  });
}

void Reset_Worksheet_Data() {
  Model_Trap_Void([] {
    // The cell store follows its writes: a cell of a chunk nothing wrote to since the store was
    // emptied (a plan read starts from the new plan) is 0 already. The worksheets of one row and
    // column lie side by side in the store, so the rows to empty are noted first and then each row
    // and column with a written chunk empties the noted rows of every worksheet; only a cell that
    // holds something is written.
    const auto& cells = std::as_const(gCellValues);
    const long first_ws = cells.LBound(1), last_ws = cells.UBound(1), rows_held = cells.UBound(2);
    bool by_runs = first_ws <= 1 && last_ws >= 190 && cells.LBound(2) <= 1 && cells.UBound(3) >= 20;
    // A worksheet of more rows than the store holds fails at its first such row, after the rows
    // before it were emptied: then every row is emptied as it is met.
    for (Int16 w = 1; w <= 190 && by_runs; ++w) by_runs = gWorksheetRowCount(w) <= rows_held;
    std::vector<unsigned char> emptied(by_runs ? static_cast<size_t>(191 * std::max(0L, rows_held + 1)) : 0, 0);
    const bool any_cell = cells.Any_Written();
    const auto& row_types = std::as_const(gRowTypes);
    for (Int16 w = 1; w <= 190; ++w) {
      if (w == 123 || w == 66 || w == 64 || w == 44 || w == 30 || Is_Spec_Ws(w)) continue;
      gWorksheetInUse(w) = 1;
      for (Int16 c = 1; c <= gCaseWsInUse.UBound(1); ++c) gCaseWsInUse(c, w) = 0;
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        const Int16 t = row_types(w, r);
        if (t == rtHeading || t == rtHeadingNoValue) continue;
        if (t != 0) gRowTypes(w, r) = 0;
        if (!any_cell) continue;
        if (by_runs && r <= rows_held) {
          emptied[static_cast<size_t>(r) * 191 + static_cast<size_t>(w)] = 1;
          continue;
        }
        for (Int16 c = 1; c <= 20; ++c)
          if (!basic::Same_Bits(cells(w, r, c), 0.0)) gCellValues(w, r, c) = 0;
      }
    }
    if (!any_cell || !by_runs) return;
    // A probe every 256 worksheets meets every chunk of a row and column's run.
    for (Int16 c = 1; c <= 20; ++c)
      for (Int16 r = 1; r <= rows_held; ++r) {
        bool written = cells.Written(last_ws, r, c);
        for (long w = first_ws; !written && w < last_ws; w += 256) written = cells.Written(w, r, c);
        if (!written) continue;
        const unsigned char* noted = &emptied[static_cast<size_t>(r) * 191];
        for (Int16 w = 1; w <= 190; ++w)
          if (noted[w] && !basic::Same_Bits(cells(w, r, c), 0.0)) gCellValues(w, r, c) = 0;
      }
  });
}

void Reset_Activities() {
  Model_Trap_Void([] {
    gActivityFlags.Erase();
    gItemActivity.Erase();
    gItemFlags.Erase();
    gActivityPtpId.Erase();
    for (Int16 w = kFirstItemWindow; w <= gLastItemWindow; ++w) {
      gWsFeedPairs(w).Clear();
      gWorksheetInUse(w) = 1;
    }
    for (Int16 j = 1; j <= 500; ++j) gItemPaths(j).Clear();
    gActivityCount = 0;
    gActivityItemCount = 0;
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
  });
}

void Reset_Working_Tables() {
  Model_Trap_Void([] {
    gActivityValues.Erase();
    gItemColumnStates.Erase();
    gActivityItemAmounts.Erase();
    gActivityResults.Erase();
    gItemColumnCodes.Erase();
    gItemStore187.Erase();
  });
}

void Clear_Worksheet(Int16 worksheet) {
  Model_Trap_Void([&] {
    const Int16 n = gWorksheetRowCount(worksheet);
    const Int16 columns = Is_Spec_Ws(worksheet) ? 40 : 20;
    for (Int16 r = 1; r <= n; ++r) {
      Put_Row_Type(worksheet, r, 0);
      for (Int16 c = 1; c <= columns; ++c) Put_Cell_Value(worksheet, r, c, 0.0);
    }
  });
}

void Clear_Custom_Ws_Slot() {
  Model_Trap_Void([] {
    gWorksheetRowCount(kDisplaySlotWs) = 52;
    Clear_Worksheet(kDisplaySlotWs);
  });
}

void Reset_Row_Counts(const std::string& worksheets) {
  Model_Trap_Void([&] {
    for (char ch : worksheets) gWorksheetRowCount(static_cast<unsigned char>(ch)) = 0;
  });
}
