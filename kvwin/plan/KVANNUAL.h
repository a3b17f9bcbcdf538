#pragma once
// Stand-in for the annualization rows of the calculation options: the titles of the last rows of
// a worksheet whose values are annualized period by period. The calculation options replace it.

#include "platform/basic/basic.h"

// Gives rows row - 2, row - 1 and row of the working captions the titles "Total",
// "Annualization Factor" and "Annualized Amounts" and their row kinds.
void Setup_Annualization_Rows(basic::Int16& worksheet, basic::Int16& row);
