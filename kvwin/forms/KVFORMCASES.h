#pragma once
// The case and the data column each tax form window shows, and which W-4 years the plan covers.

#include "platform/basic/basic.h"

extern basic::Int16 gX4868Case, gEsCase, gW4Case;                          // chosen case, 1-based; 0 none
extern basic::Int16 g4868WindowState, g1040esWindowState, gW4WindowState;  // 0 not loaded, 1 shown, 2 hidden
// Which W-4 years the plan's columns cover: 0 the W-4 year only, 1 the year after only, 2 both;
// gW4YearModeUsed leaves out a year for which the calculation gives no W-4 figures.
extern basic::Int16 gW4YearMode, gW4YearModeUsed;

// The data column of the form's year and case, 0 when the year lies outside the plan's years.
// The W-4 year may be the year before the plan's first year: the W-4 then reads the first year.
basic::Int16 Form4868_Column();
basic::Int16 Vouchers_Column();
basic::Int16 W4_Column();
// Sets gW4YearMode (kept when neither W-4 year is in the plan) and gW4YearModeUsed.
void W4_Col_Years();
