#pragma once
// The worksheet list as the worksheet model uses it: refreshing a worksheet's item, finding it and
// removing a released custom subworksheet's item. A stand-in with the least the model needs; the
// main window shell replaces it.

#include <vector>

#include "platform/basic/basic.h"

extern basic::Int16 gWorksheetListAlign;    // 0 hidden, 3 left, 4 right
extern basic::Int16 gWorksheetListVisible;  // the list of the current mode is shown
extern std::vector<basic::Int16> gWorksheetListItems;    // the worksheet of each item, index from 0
extern std::vector<basic::Int16> gWorksheetListRefresh;  // the worksheets refreshed, in order
void Reset_Worksheet_List();

void Select_Worksheet_In_List(basic::Int16 worksheet);
// The index of the worksheet's item, -1 when absent.
basic::Int16 Find_Worksheet_In_List(basic::Int16& worksheet);
void Remove_Worksheet_List_Item(basic::Int16 index);
