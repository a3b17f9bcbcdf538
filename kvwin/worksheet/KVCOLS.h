#pragma once
// The one test whether a column is hidden on a worksheet, and the active display column.

#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/basic/basic.h"

extern basic::Int16 gShowAllNonresColumns;  // the multi-nonresident hiding rule hides nothing
extern basic::Int16 gCurrentColumn;         // display column of the active cell

// The column rule: hidden by the multi-nonresident layout (unless gShowAllNonresColumns) or, in
// any other plan, by its entry of the flags table. `through`: the window was reached through the
// main worksheets' rows (widens the rule to them).
basic::Int16 Column_Hidden_Rule(basic::Int16& column, basic::Int16 worksheet, basic::Array1<basic::Int16>& flags,
                                basic::Int16& through);
// The rule with the user's hidden columns (gColumnHidden).
basic::Int16 Is_Column_Hidden(basic::Int16& column, basic::Int16 worksheet, basic::Int16& through);
// The rule with another flags table (the print code's columns not printed, an empty table).
basic::Int16 Is_Column_Hidden(basic::Int16& column, basic::Int16 worksheet, basic::Array1<basic::Int16>& flags);

void Reset_Column_Flags();
