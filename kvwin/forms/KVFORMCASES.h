#pragma once
// The cases the 4868, 1040-ES voucher and W-4 windows show, as an assumption change sees them.

#include "platform/basic/basic.h"

extern basic::Int16 gX4868Case, gEsCase, gW4Case;                          // 0 none
extern basic::Int16 g4868WindowState, g1040esWindowState, gW4WindowState;  // 1 while loaded
extern basic::Int16 gW4YearMode;                                           // 0 this year, 1 next, 2 both

// The data column of the window's year and case, 0 when outside the plan's columns.
basic::Int16 Form4868_Column();
basic::Int16 Vouchers_Column();
basic::Int16 W4_Column();
// Which W-4 years the columns of the chosen case cover (sets gW4YearMode).
void W4_Col_Years();
