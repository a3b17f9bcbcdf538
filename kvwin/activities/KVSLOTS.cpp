// Item slot moves and the renumbering of the references that follow them.

#include "kvwin/activities/KVSLOTS.h"

#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/worksheet/KVWINREG.h"

using basic::Int16;

namespace {

constexpr Int16 kItemWs = 84;
constexpr Int16 kItemRowsWs = 46;  // the work copy of one item's value rows

Int16 Window_Of(Int16 slot) { return static_cast<Int16>(213 + slot); }

// The value blocks an item has: the data rows of worksheet 46 less its title and total rows.
Int16 Value_Blocks() {
  const Int16 n = static_cast<Int16>(gWorksheetRowCount(kItemRowsWs) - 3);
  if (n < 0) return 0;
  return n > 4 ? Int16{4} : n;
}

}  // namespace

Int16 gActivityWindowsFollow = 0;
KV_WORKING_STATE(gActivityWindowsFollow);

namespace {

// The open windows of activity `old_item` (its K-1 window and its item windows) are those of
// `new_item`: the K-1 lines typed there post into the activity's block, and the plan's desktop
// names the activity the window shows. A K-1 window is numbered by its activity.
void Renumber_Activity_Windows(Int16 old_item, Int16 new_item) {
  if (gWindowRecords.size() == 0) return;
  for (long slot = gWindowRecords.LBound(); slot <= gWindowRecords.UBound(); ++slot) {
    Window_Record& rec = gWindowRecords(slot);
    if (rec.Free == -1 || rec.Kind == 0 || rec.K1_Item != old_item) continue;
    rec.K1_Item = new_item;
    if (rec.Kind == 2) rec.Activity_Item = rec.Worksheet = Window_Of(new_item);
  }
}

}  // namespace

Reference_Renumbering::Reference_Renumbering()
    : dde_links_(Any_DDE_Links() != 0), letter_links_(Any_Letter_Links() != 0) {}

void Reference_Renumbering::operator()(Int16 worksheet, Int16 old_item, Int16 new_item) const {
  if (dde_links_) Renumber_DDE_Links_Item(worksheet, old_item, new_item);
  if (letter_links_) Renumber_Letter_Links_Item(worksheet, old_item, new_item);
  Renumber_Activity_Notes(worksheet, old_item, new_item);
  Fix_Undo_Records(worksheet, old_item, new_item, 0, 0);
  if (worksheet == 64 && gActivityWindowsFollow != 0) Renumber_Activity_Windows(old_item, new_item);
}

void Move_Item_Slot(Int16 from, Int16 to) {
  // 1. Type, disposition, description and owner.
  for (Int16 k = 1; k <= 2; ++k) gItemFlags(to, k) = gItemFlags(from, k);
  gItemTextSlot(to) = gItemTextSlot(from);
  gItemTextSlot(from) = 0;
  gItemActivity(to) = gItemActivity(from);
  // 2. The item worksheet's state and its subworksheets.
  gWorksheetInUse(Window_Of(to)) = gWorksheetInUse(Window_Of(from));
  gWsFeedPairs(Window_Of(to)) = gWsFeedPairs(Window_Of(from));
  // 3. and 4. The value rows and the amounts, in every plan column.
  for (Int16 b = 1; b <= Value_Blocks(); ++b) {
    gItemColumnStates(to, b) = gItemColumnStates(from, b);
    for (Int16 c = 1; c <= kActivityColumns; ++c) gActivityValues(to, b, c) = gActivityValues(from, b, c);
  }
  for (Int16 k = 0; k <= 1; ++k)
    for (Int16 c = 1; c <= kActivityColumns; ++c) gActivityItemAmounts(to, k, c) = gActivityItemAmounts(from, k, c);
  // 5. What pointed at the old number points at the new one.
  Reference_Renumbering()(kItemWs, Window_Of(from), Window_Of(to));
}

std::vector<Int16> Order_Item_Slots_By_Activity() {
  const Int16 count = std::min<Int16>(gActivityItemCount, kMaxActivities);
  std::vector<Int16> item_at, went_to;  // item_at[slot]: the item (by its slot before) there now
  for (Int16 p = 1; p < count; ++p) {
    // The first item of the lowest activity from slot p on takes slot p; the items between move
    // up one, by way of the spare slot.
    Int16 s = p;
    for (Int16 k = static_cast<Int16>(p + 1); k <= count; ++k)
      if (gItemActivity(k) < gItemActivity(s)) s = k;
    if (s == p) continue;
    if (item_at.empty())
      for (Int16 k = 0; k <= count; ++k) item_at.push_back(k);
    Move_Item_Slot(s, kActivityTableTop);
    for (Int16 k = s; k > p; --k) Move_Item_Slot(static_cast<Int16>(k - 1), k);
    Move_Item_Slot(kActivityTableTop, p);
    Clear_Item_Slot(kActivityTableTop);
    Free_Activity_Text_Slot(kActivityTableTop, 2);
    std::rotate(item_at.begin() + p, item_at.begin() + s, item_at.begin() + s + 1);
  }
  if (!item_at.empty()) {
    went_to.assign(item_at.size(), 0);
    for (Int16 k = 1; k <= count; ++k) went_to[static_cast<size_t>(item_at[static_cast<size_t>(k)])] = k;
  }
  return went_to;
}

void Clear_Item_Slot(Int16 slot) {
  gItemActivity(slot) = 0;
  for (Int16 k = 1; k <= 2; ++k) gItemFlags(slot, k) = 0;
  Set_Activity_Text(slot, 2, "");
  gWorksheetInUse(Window_Of(slot)) = 1;
  gWsFeedPairs(Window_Of(slot)).Clear();
  for (Int16 b = 1; b <= Value_Blocks(); ++b) {
    gItemColumnStates(slot, b) = 0;
    for (Int16 c = 1; c <= kActivityColumns; ++c) gActivityValues(slot, b, c) = 0;
  }
  for (Int16 k = 0; k <= 1; ++k)
    for (Int16 c = 1; c <= kActivityColumns; ++c) gActivityItemAmounts(slot, k, c) = 0;
}

void Default_Item_Row_States(Int16 slot) {
  static constexpr Int16 kStates[] = {0, 0, 6, 6};
  for (Int16 b = 1; b <= 4; ++b) gItemColumnStates(slot, b) = kStates[b - 1];
}

void Insert_Item_Slot(Int16 slot) {
  gInsertingItemSlot = basic::True;
  for (Int16 k = static_cast<Int16>(gActivityItemCount + 1); k >= slot + 1; --k) Move_Item_Slot(static_cast<Int16>(k - 1), k);
  Clear_Item_Slot(slot);
  ++gActivityItemCount;
  gItemActivity(slot) = gCurrentActivity;
  // A new item: Type 2, not disposed of (1), as a plan file gives an item without them; its item
  // worksheet is in use, as the plan file brings back every item it holds.
  if (gItemFlags(slot, 1) == 0) gItemFlags(slot, 1) = 2;
  if (gItemFlags(slot, 2) == 0) gItemFlags(slot, 2) = 1;
  // Its value rows take the states the item's window gives a new item, as a plan file's item does.
  Default_Item_Row_States(slot);
  gWorksheetInUse(Window_Of(slot)) = -1;
  gInsertingItemSlot = 0;
}
