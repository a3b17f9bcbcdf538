// The item slots of the activities and the subworksheet pairs of their item worksheets (module
// KVPASSIO).

#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"

Int16 gCurrentItemWindow = 0;
KV_PLAN_STATE(gCurrentItemWindow);
Int16 gFoundItemSlot = 0, gFoundItemWindow = 0;
KV_WORKING_STATE(gFoundItemSlot, gFoundItemWindow);

namespace {

constexpr Int16 kMsgTooManyItems = 608;
constexpr Int16 kMsgNoItemSlotLeft = 151;
constexpr Int16 kListingWs = 84;
constexpr Int16 kK1Ws = 64;

}  // namespace

void Find_Item_Of_Activity(Int16 activity) {
  gFoundItemSlot = gFoundItemWindow = 0;
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {
    if (gItemActivity(s) == activity) {
      gFoundItemSlot = s;
      gFoundItemWindow = static_cast<Int16>(213 + s);
      return;
    }
  }
}

void Count_Items_Of_Activity(Int16& count) {
  count = 0;
  for (Int16 s = 1; s <= gActivityItemCount; ++s)
    if (gItemActivity(s) == gCurrentActivity) ++count;
}

void Insert_Activity_Item(Int16 slot, Int16& done) {
  done = 0;
  Int16 count = 0;
  Count_Items_Of_Activity(count);
  if (count >= kMaxItemsPerActivity) {
    Show_Message(kMsgTooManyItems, "^1" + std::to_string(kMaxItemsPerActivity));
    return;
  }
  if (gActivityItemCount >= kMaxActivities) {
    Show_Message(kMsgNoItemSlotLeft, "");
    return;
  }
  done = basic::True;
  Insert_Item_Slot(slot);
}

void Remove_Item_Slot(Int16 slot) {
  if (slot < 1 || slot > kActivityTableTop) return;
  Free_Activity_Text_Slot(slot, 2);
  for (Int16 i = static_cast<Int16>(slot + 1); i <= kActivityTableTop; ++i)
    Move_Item_Slot(i, static_cast<Int16>(i - 1));
  Clear_Item_Slot(kActivityTableTop);
  Free_Activity_Text_Slot(kActivityTableTop, 2);
  if (gActivityItemCount > 0) --gActivityItemCount;
}

void Save_Item_Path(Int16 activity) {
  if (activity >= 1 && activity <= kActivityTableTop) gItemPaths(activity) = gWsFeedPairs(kK1Ws);
}

void Copy_Item_Paths(Int16& item_slot, Int16& ordinal) {
  const Int16 window = static_cast<Int16>(item_slot + 213);
  for (auto [row, sub] : gWsFeedPairs(window).Pairs())
    gWsFeedPairs(kListingWs).Append(static_cast<Int16>(ordinal * 10 + row - 2), sub);
}

void Find_Current_Item() {
  const Int16 current = static_cast<Int16>(gCurrentItemWindow - 213);
  if (current < 1 || current > kActivityTableTop) return;
  const Int16 owner = gItemActivity(current);
  Int16 first = 0;
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {
    if (gItemActivity(s) == owner) {
      first = s;
      break;
    }
  }
  if (first == 0) return;
  const bool listing_empty = gWsFeedPairs(kListingWs).Is_Empty();
  for (Int16 j = first; j <= gActivityItemCount && gItemActivity(j) == owner; ++j) {
    gWsFeedPairs(static_cast<Int16>(213 + j)).Clear();
    if (listing_empty) Default_Item_Row_States(j);
  }
  for (auto [d, s] : gWsFeedPairs(kListingWs).Pairs()) {
    const Int16 e = d < 15 ? Int16{1} : static_cast<Int16>((d - 5) / 10 + 1);
    const Int16 window = static_cast<Int16>(213 + first + e - 1);
    if (window > gLastItemWindow) continue;
    gWsFeedPairs(window).Append(static_cast<Int16>((d - 8) % 10), s);
  }
  gWsFeedPairs(kListingWs).Clear();
}
