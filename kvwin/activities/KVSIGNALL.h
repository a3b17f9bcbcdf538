#pragma once
// Plan-wide sign enforcement of the rows that custom subworksheets feed (Enforce_Row_Sign_Rules,
// declared with the activity helpers in KVACTSTB.h), and the item slot's value rows in the
// scratch worksheet 46.
#include "platform/basic/basic.h"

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
