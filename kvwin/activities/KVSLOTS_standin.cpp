// Stand-in for the item slot moves of the activity code: what the item operations of the activity
// tables need of them (the slot's entries in the item tables and its description mapping move
// with it). The activity code's own slot operations replace this file.

#include "kvwin/activities/KVPASSIO.h"

#define KV_STANDIN

namespace {

void Copy_Slot(Int16 from, Int16 to) {
  gItemActivity(to) = gItemActivity(from);
  for (Int16 k = 1; k <= 2; ++k) gItemFlags(to, k) = gItemFlags(from, k);
  for (Int16 k = 1; k <= 4; ++k) gItemColumnStates(to, k) = gItemColumnStates(from, k);
  for (Int16 c = 1; c <= kActivityColumns; ++c) {
    for (Int16 b = 1; b <= 4; ++b) gActivityValues(to, b, c) = gActivityValues(from, b, c);
    for (Int16 k = 0; k <= 1; ++k) gActivityItemAmounts(to, k, c) = gActivityItemAmounts(from, k, c);
  }
  gItemTextSlot(to) = gItemTextSlot(from);
  gItemTextSlot(from) = 0;
}

}  // namespace

KV_STANDIN void Clear_Item_Slot(Int16 slot) {
  gItemActivity(slot) = 0;
  for (Int16 k = 1; k <= 2; ++k) gItemFlags(slot, k) = 0;
  for (Int16 k = 1; k <= 4; ++k) gItemColumnStates(slot, k) = 0;
  for (Int16 c = 1; c <= kActivityColumns; ++c) {
    for (Int16 b = 1; b <= 4; ++b) gActivityValues(slot, b, c) = 0;
    for (Int16 k = 0; k <= 1; ++k) gActivityItemAmounts(slot, k, c) = 0;
  }
  Set_Activity_Text(slot, 2, "");
}

KV_STANDIN void Move_Item_Slot(Int16 from, Int16 to) { Copy_Slot(from, to); }

KV_STANDIN void Insert_Item_Slot(Int16 slot) {
  gInsertingItemSlot = basic::True;
  for (Int16 s = gActivityItemCount; s >= slot; --s) Copy_Slot(s, static_cast<Int16>(s + 1));
  Clear_Item_Slot(slot);
  ++gActivityItemCount;
  gItemActivity(slot) = gCurrentActivity;
  if (gItemFlags(slot, 1) == 0) gItemFlags(slot, 1) = 2;
  gInsertingItemSlot = 0;
}
