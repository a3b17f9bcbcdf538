#pragma once
// The resident state steps the calculation driver calls.
// Until the resident state calculation is built, KVSTATESTEPS_standin.cpp gives each the least it
// must do.

#include "platform/basic/basic.h"

using basic::Int16;

// The resident state calculation of the column.
void STATE_CALCS();
// Sets [1,24]-[1,27] to 0 where the reference column holds a marker; marks the state rows a
// multi-nonresident column does not use.
void PUT_IN_STATE_NOT_APP();
// The specification year column matching the column's tax year.
void FIND_ST_COL_(Int16& column);
extern double gStateItemBase;
extern Int16 gStateSpecColumn;
extern Int16 gNoStateColumn;  // 1 when the specification has no column that fits
