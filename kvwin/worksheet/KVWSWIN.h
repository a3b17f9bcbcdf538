#pragma once
// Stand-in for the worksheet window state that window titles read: the active cell and the title
// of a worksheet window that shows an activity or K-1 item. The worksheet window code replaces
// this file.

#include <string>

#include "platform/basic/basic.h"

// The active cell of the active worksheet window.
struct Cell_Address {
  basic::Int16 Worksheet = 0;
  basic::Int16 Row = 0;
  basic::Int16 Column = 0;
};
extern Cell_Address gCurrentCell;

// The title of a worksheet window: for the K-1 worksheet 64 the name of the item's activity and
// " - Nonpassive Items"; for the activity worksheet 84 (item: an activity item window number) the
// name of the activity that owns the item; else Ws_Title. A trailing ": " is dropped.
std::string Worksheet_Title_With_Item(basic::Int16 worksheet, basic::Int16 item);
