#pragma once
// Plan-wide sign enforcement of the rows that custom subworksheets feed, and the item slot's value
// rows in the scratch worksheet 46.
#include <vector>

#include "platform/basic/basic.h"

// Checks and corrects the signs of the signed rows; all three 0 = the whole plan.
void Enforce_Row_Sign_Rules(basic::Int16& worksheet, basic::Int16& row, basic::Int16& worksheet_filter);
// The calls of Enforce_Row_Sign_Rules, (worksheet, row, filter) each (tests).
struct Sign_Rule_Call {
  basic::Int16 worksheet, row, filter;
};
extern std::vector<Sign_Rule_Call> gSignRuleCalls;

// Set by the assumptions dialog while it applies a changed number of cases or years: the wrong
// signs are corrected but not listed.
extern basic::Int16 gApplyingLayout;
// Set while the lists of rows with wrong signs are shown: the worksheet grid then keeps a pending
// entry when it loses the focus.
extern basic::Int16 gSignListsShowing;
// Set while the plan-wide sign enforcement runs, its messages and lists included: a worksheet grid
// that loses the focus meanwhile commits nothing.
extern basic::Int16 gSignRulesRunning;

// Rows 2 to 5 of worksheet 46 take the types and values of the four value rows of the item slot
// of window item_window (214 to 713), and give them back.
void Load_Item_Rows(basic::Int16 item_window);
void Store_Item_Rows(basic::Int16 item_window);
