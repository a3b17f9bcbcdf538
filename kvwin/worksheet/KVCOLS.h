#pragma once
// Stand-in for the column-hiding test of the worksheet window and the active column, as the
// worksheet model reads them (the column flags are those of the grid appearance, KVGRIDAPP). The worksheet window code replaces this file.

#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/basic/basic.h"

extern basic::Int16 gRevealHiddenColumns;             // the multi-nonresident hidden columns shown
extern basic::Int16 gCurrentColumn;                   // display column of the active cell

// True when the column is hidden on the worksheet. Until the worksheet window's hiding rules are
// in, a column is hidden when the Hide Columns command hid it, unless hidden columns are revealed.
basic::Int16 Is_Column_Hidden(basic::Int16& column, basic::Int16 worksheet, basic::Array1<basic::Int16>& flags);

void Reset_Column_Flags();
