#pragma once
// Stand-in for the column flags of the grid appearance and the column-hiding test of the worksheet
// window, as the worksheet model reads them. The worksheet window code replaces this file.

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gColumnProtected;  // (data column 0-40) -1 protected
extern basic::Array1<basic::Int16> gColumnHidden;     // (data column 0-40) -1 hidden
extern basic::Array1<basic::Int16> gColumnNoPrint;    // (data column 0-40) -1 not printed
extern basic::Array1<basic::Int16> gCaseNoPrint;      // (case 1-20) -1 not printed
extern basic::Int16 gRevealHiddenColumns;             // the multi-nonresident hidden columns shown
extern basic::Int16 gCurrentColumn;                   // display column of the active cell

// True when the column is hidden on the worksheet. Until the worksheet window's hiding rules are
// in, a column is hidden when the Hide Columns command hid it, unless hidden columns are revealed.
basic::Int16 Is_Column_Hidden(basic::Int16& column, basic::Int16 worksheet, basic::Array1<basic::Int16>& flags);

void Reset_Column_Flags();
