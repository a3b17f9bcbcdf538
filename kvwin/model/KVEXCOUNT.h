#pragma once
// The exemption counts of a state return filled from the federal worksheets the way the state's
// own form counts them, for the states whose issued specification names its kinds of exemption.

#include "platform/basic/basic.h"

using basic::Int16;

// Fills worksheet `exempt_ws` (49 resident, 149 nonresident) rows 1 to 5 of column `c` for the
// state whose specification is loaded in `slot` (1 resident, 2 nonresident), from the federal
// exemptions (worksheet 1 row 2), the age 65 and blindness boxes (worksheet 21 row 6), the children
// of the child tax credit (worksheet 96 row 1) and the state filing status of worksheet
// `status_ws`. False, with nothing filled, for a state the table does not name (in the nonresident
// slot, for a state whose kinds are counted for its resident specification only) and for a column
// without federal exemptions or a state filing status of 1 to 4.
bool State_Form_Exemption_Counts(Int16 status_ws, Int16 exempt_ws, Int16 slot, Int16 c);
