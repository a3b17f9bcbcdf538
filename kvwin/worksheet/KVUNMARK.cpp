// Undoing one subworksheet reference of a row: the pair leaves the row's reference list, the row
// goes back to its plain entry type, the activity tables that hang on the lists follow, and the
// row's mark goes from every open window that shows it (the batch input window too).

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

namespace {
constexpr Int16 kActivitiesWs = 84;
constexpr Int16 kK1Ws = 64;
constexpr Int16 kFirstItemWs = 214;
}  // namespace

void Unmark_Cell_Reference(Int16 owner, Int16 row, Int16 subworksheet, Int16 item_flag) {
  Trap_Void([&] {
    // 1.
    if (owner == 0 || row == 0 || subworksheet == 0) return;
    // 2. and 3. Only a whole pair is taken out: one followed by a blank, so that a pair of the same
    // row whose subworksheet number begins with the same digits stays as it is.
    Pair_List& list = item_flag != 0 ? gItemPaths(owner) : gWsFeedPairs(owner);
    if (!list.Remove(row, subworksheet)) return;
    // 4.
    if (item_flag != 0) return;
    // 5. An item worksheet keeps the row types of its value rows in the item tables.
    if (owner > 190 && owner < gFirstCustomWs) {
      const Int16 slot = static_cast<Int16>(owner - kFirstItemWs + 1);
      if (row >= 1 && row <= 4) gItemColumnStates(slot, row) = Row_Type_Base(gItemColumnStates(slot, row));
      return;
    }
    // 6.
    Put_Row_Type(owner, row, Row_Type_Base(Row_Type_Of(owner, row)));
    // 7. The activities worksheet: its item listing again.
    if (owner == kActivitiesWs) {
      Refresh_Item_Header_Rows(gCurrentItemWindow, gGridRowCount);
      Find_Current_Item();
      gItemListingMode = basic::True;
      Show_Activity_Items(gCurrentItemWindow);
      gItemListingMode = 0;
    }
    // 8. The K-1 worksheet: its list is the activity's saved path.
    if (owner == kK1Ws) Save_Item_Path(gFoundActivityItem(0));
    // 9. and 10. The row's mark in its window and on its batch input line.
    Show_Row_Caption(owner, row, "  ");
  });
}
