// Activity helpers used by the worksheet tree and undo code (stand-in; see the header).

#include "kvwin/activities/KVACTSTB.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/plan/KVPLAN.h"

#include <algorithm>
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVPRTWS.h"

using basic::Int16;

basic::Array1<Int16> gActivityViewFlags{{0, 1}};
std::string gActivityTitleSuffix;
std::vector<Sign_Rule_Call> gSignRuleCalls;

void Show_Activity_Items(Int16 item_window) {
  Int16 activity = gActivityViewFlags(1) != 0 ? static_cast<Int16>(item_window - 213)
                                               : gItemActivity(item_window - 213);
  gWsTitle = "Activity" + basic::Str(activity);
  gActivityTitleSuffix.clear();
  gCurrentItemWindow = item_window;
  // The K-1 view: the 62 K-1 lines, filled from the activity's block.
  if (gActivityViewFlags(1) != 0 && gItemListingMode != -2 && activity >= 1 && activity <= gActivityCount) {
    std::string description;
    Get_Activity_Text(activity, 1, description);
    gWsTitle = "K-1 of Activity" + basic::Str(activity) + (description.empty() ? "" : " - " + description);
    Init_K1_Row_Titles(2);
    Load_K1_Worksheet(item_window, 2, kK1ItemsWs);
    gRowTypes(kK1ItemsWs, 1) = rtHeadingNoValue;
    gDynamicRowTitles(1) = "K-1 Lines";
    gGridRowCount = 63;
  }
}

void Enforce_Row_Sign_Rules(Int16& worksheet, Int16& row, Int16& worksheet_filter) {
  gSignRuleCalls.push_back({worksheet, row, worksheet_filter});
  if (worksheet >= 1 && worksheet <= 190 && worksheet != kActivityItemsWs && worksheet != 64 && row > 0 &&
      worksheet_filter >= gFirstCustomWs && worksheet_filter <= gLastCustomWs) {
    // One parent row and the custom subworksheet under it: the tree is summed again and its
    // total feeds the row, before the calculation reads it.
    Total_Custom_Tree_Into_Row(worksheet, row, worksheet_filter);
    return;
  }
  if (worksheet != 0 || row != 0 || worksheet_filter != 0) return;
  // The whole plan: the custom subworksheet trees under the K-1 lines are summed again and their
  // totals reach the lines (the sign checks themselves come with the activities code).
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    for (auto [path_row, sub] : gItemPaths(a).Pairs()) {
      const Int16 line = static_cast<Int16>(path_row - 1);
      if (sub < gFirstCustomWs || sub > gLastCustomWs || line < 1 || line > kK1Lines) continue;
      if (!Resum_Custom_Tree(sub, 0)) continue;
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block == 0) Alloc_K1_Block(a, block);
      if (block == 0) continue;
      for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 20); ++c) gK1Blocks(block, c, line) = gSubwsColumnTotals(c);
    }
  }
}

void Reset_Activity_Stand_In() {
  Clear_K1_Posting_Tables();
  gK1Blocks.Erase();
  gCurrentItemWindow = 0;
  gActivityViewFlags.Erase();
  gActivityTitleSuffix.clear();
  gSignRuleCalls.clear();
}
