#pragma once
// Ordering the activities: the first item slot of an activity and the renumbering of the
// activities with their items, as the client file reader calls them after reading older
// activity records.

#include "platform/basic/basic.h"

// The activity the item operations work on (1 to gActivityCount; 0 none).
extern basic::Int16 gCurrentK1Item;
// The first item slot whose activity number is at least gCurrentK1Item's; 0 when none.
void Find_First_Item_At(basic::Int16& position);
// Renumbers and reorders the activities and their items.
void Arrange_Activities();
