#pragma once
// What the calculation uses of the worksheet windows: the active cell, the row count of the active
// grid, the refresh of every open window, the number format of the cells and the per-column
// calculate flags.

#include <string>

#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/basic/basic.h"

extern basic::Int16 gGridRowCount;  // data rows of the active grid
// Reloads every open worksheet window from the cell store, notifies the link partners and
// refreshes the letter window (-1: select each activity window's activity first).
void Refresh_All_Windows(basic::Int16& flag);
extern int gWindowRefreshes;  // calls so far (tests)
extern std::string gNumberFormat;  // the number format the worksheets use
// The display text of an amount of a row type.
std::string Format_Number_Text(basic::Int16 row_type, double value, std::string& number_format);
// Per data column (0-40): non-zero when the column is to be calculated.
extern basic::Array1<basic::Int16> gColumnChanged;
