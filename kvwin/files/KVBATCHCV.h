#pragma once
// The batch conversion steps at open: the three adjustment cases of a promote run and the rows a
// roll-forward clears.

#include "platform/basic/basic.h"

// Turns the loaded plan into three cases, "As Filed", "Agreed Adjs" and "All Adjs", each a copy of
// the plan's years (at most 13 years: the three cases fill 39 of the 40 columns).
void Setup_Adjustment_Columns();
// Rows 5, 6, 26 and 27 of a worksheet in use become 0 in every column.
void Clear_Batch_Rows(basic::Int16& worksheet);
