#pragma once
// The K-1 value blocks, the activity listing's title step, the item paths copy
// and the row sign rules, as the worksheet tree and undo code use them. A stand-in with the least
// those need; the individual activities code replaces it.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gActivityK1Block;  // (activity 1-500) its K-1 value block, 0 none
extern basic::Array3<double> gK1Blocks;                // (block 1-500, column 1-20, line 1-62)
extern basic::Int16 gCurrentItemWindow;                // the item window whose listing is shown
extern basic::Array1<basic::Int16> gActivityViewFlags; // (0-1) 0: the grid shows 64; 1: the K-1 view
extern std::string gActivityTitleSuffix;               // " Material Real Estate", ...

// Title-only listing (gItemListingMode -2): sets gWsTitle and gActivityTitleSuffix for the activity
// of an item window (the window number - 213 in the K-1 view).
void Show_Activity_Items(basic::Int16 item_window);
// Appends the pairs of item window slot + 213 to the pair list of worksheet 84 as
// (ordinal x 10 + row - 2, subworksheet).
void Copy_Item_Paths(basic::Int16& item_slot, basic::Int16& ordinal);
// Checks and corrects the signs of the signed rows; all three 0 = the whole plan.
void Enforce_Row_Sign_Rules(basic::Int16& worksheet, basic::Int16& row, basic::Int16& worksheet_filter);
// The calls of Enforce_Row_Sign_Rules, (worksheet, row, filter) each (tests).
struct Sign_Rule_Call {
  basic::Int16 worksheet, row, filter;
};
extern std::vector<Sign_Rule_Call> gSignRuleCalls;
void Reset_Activity_Stand_In();
