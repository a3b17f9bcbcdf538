#pragma once
// The item slots of the activities (module KVPASSIO): finding, counting, adding and removing the
// items of an activity, and the subworksheet pairs of the item worksheets, which the activity
// listing (worksheet 84) shows in blocks of ten rows per item.

#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "platform/basic/basic.h"

constexpr Int16 kMaxItemsPerActivity = 12;

extern Int16 gCurrentItemWindow;        // the item window (214-713) whose item worksheet is shown
extern Int16 gFoundItemSlot, gFoundItemWindow;  // the result of Find_Item_Of_Activity

void Find_Item_Of_Activity(Int16 activity);
void Count_Items_Of_Activity(Int16& count);
// Adds an item to gCurrentActivity at `slot`; done = True when it was added.
void Insert_Activity_Item(Int16 slot, Int16& done);
void Remove_Item_Slot(Int16 slot);
void Save_Item_Path(Int16 activity);
void Find_Current_Item();
// Appends the pairs of the item worksheet of `item_slot` to the listing's pairs as the
// `ordinal`-th item (1-12).
void Copy_Item_Paths(Int16& item_slot, Int16& ordinal);

// The slot operations the item tables share (the slot moves of the activity code).
void Insert_Item_Slot(Int16 slot);
void Move_Item_Slot(Int16 from, Int16 to);
void Clear_Item_Slot(Int16 slot);
// Puts the items in the order of their activities, keeping each activity's items in their order,
// as the plan keeps them and its file gives them back; what points at an item window follows it.
// Returns the slot each item went to (element 0 unused), empty when none moved.
std::vector<Int16> Order_Item_Slots_By_Activity();
// The row states of a new item's four value rows: the first two for every year, the last two
// entered in a case's first year (0, 0, 6, 6).
void Default_Item_Row_States(Int16 slot);
