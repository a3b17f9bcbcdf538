#pragma once
// The item commands of the activities window (worksheet 84 showing one activity's items in blocks
// of ten rows): Insert Item, Kill Item, the rebuild of the item blocks, and the closing of the
// windows that belong to the activities (with the trimming of empty trailing items).
#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;

extern basic::Int16 gTrimmingActivities;  // -1 while the activity windows close

// Message 770 about the links in the item rows of `row` (an item worksheet's data row), shown over
// the item's row highlighted; the cursor goes back to its cell after. The answer.
basic::Int16 Ask_About_Item_Links(frmWsTemplate& form, basic::Int16 row, const std::string& parameter);
void Insert_Item(frmWsTemplate& form);
void Kill_Item(frmWsTemplate& form);
// Rebuilds the caption column from the item block of `row` down; item_window becomes 84.
void Refresh_Item_Blocks(frmWsTemplate& form, basic::Int16& item_window, basic::Int16 row);
// keep_item_windows -1 closes only the subworksheet windows under the activities.
void Discard_Empty_Subworksheets(basic::Int16 keep_item_windows);
