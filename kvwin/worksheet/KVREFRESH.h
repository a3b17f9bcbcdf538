#pragma once
// Stand-in for what the calculation uses of the worksheet windows and cell entry: the active cell,
// the row count of the active grid, the refresh of every open window, the number format of the
// cells and the per-column calculate flags. the worksheet window and
// cell entry code replace them.

#include <string>

#include "platform/basic/basic.h"

// The active cell of the active worksheet window.
struct Cell_Address {
  basic::Int16 Worksheet = 0;
  basic::Int16 Row = 0;
  basic::Int16 Column = 0;
};
extern Cell_Address gCurrentCell;
extern basic::Int16 gGridRowCount;  // data rows of the active grid
// Reloads every open worksheet window and the form, graph and letter windows (-1 after the
// individual activities were posted).
void Refresh_All_Windows(basic::Int16& flag);
extern int gWindowRefreshes;  // calls so far (tests)
extern std::string gNumberFormat;  // the number format the worksheets use
// The display text of an amount of a row type.
std::string Format_Number_Text(basic::Int16 row_type, double value, std::string& number_format);
// Per data column (0-40): non-zero when the column is to be calculated.
extern basic::Array1<basic::Int16> gColumnChanged;
