#pragma once
// The tax years of the program and its form windows, and the administrator mode.

#include "platform/basic/basic.h"

extern basic::Int16 gAdminMode;  // network administrator mode: calculations are not run
extern basic::Int16 gProgramYear;  // the program's tax year
extern basic::Int16 gEsYear;       // tax year of the estimated-tax vouchers
extern basic::Int16 gW4Year;     // tax year of the W-4 form window
extern basic::Int16 gX4868Year;  // tax year of the 4868 form window
