#pragma once
// The activity views and the row sign rules, as the worksheet tree, undo and print code use them:
// Show_Activity_Items is built in KVITEMWS.cpp, Enforce_Row_Sign_Rules in KVSIGNALL.cpp.

#include <string>
#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gActivityViewFlags; // (0-1) 0: the grid shows 64; 1: the K-1 view
extern std::string gActivityTitleSuffix;               // " Material Real Estate", ...

// Builds the worksheet of item window `item_window` (214-713): the window title (gWsTitle and
// gActivityTitleSuffix; alone with gItemListingMode -2), then the K-1 view of the activity (the
// window number - 213 when the second view flag is set) or the item worksheet of a passive one.
void Show_Activity_Items(basic::Int16 item_window);
// Checks and corrects the signs of the signed rows; all three 0 = the whole plan.
void Enforce_Row_Sign_Rules(basic::Int16& worksheet, basic::Int16& row, basic::Int16& worksheet_filter);
// The calls of Enforce_Row_Sign_Rules, (worksheet, row, filter) each (tests).
struct Sign_Rule_Call {
  basic::Int16 worksheet, row, filter;
};
extern std::vector<Sign_Rule_Call> gSignRuleCalls;
void Reset_Activity_Stand_In();
