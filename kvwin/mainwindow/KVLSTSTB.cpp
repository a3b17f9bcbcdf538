// The worksheet list (stand-in; see the header).

#include "kvwin/mainwindow/KVLSTSTB.h"

// gWorksheetListAlign is a setting (kvwin/startup/KVSETTINGS).

using basic::Int16;

Int16 gWorksheetListVisible = 0;
std::vector<Int16> gWorksheetListItems;
std::vector<Int16> gWorksheetListRefresh;

void Reset_Worksheet_List() {
  gWorksheetListAlign = 0;
  gWorksheetListVisible = 0;
  gWorksheetListItems.clear();
  gWorksheetListRefresh.clear();
}

void Select_Worksheet_In_List(Int16 worksheet) { gWorksheetListRefresh.push_back(worksheet); }

Int16 Find_Worksheet_In_List(Int16& worksheet) {
  for (size_t i = 0; i < gWorksheetListItems.size(); ++i)
    if (gWorksheetListItems[i] == worksheet) return static_cast<Int16>(i);
  return -1;
}

void Remove_Worksheet_List_Item(Int16 index) {
  if (index >= 0 && static_cast<size_t>(index) < gWorksheetListItems.size())
    gWorksheetListItems.erase(gWorksheetListItems.begin() + index);
}
