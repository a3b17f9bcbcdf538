#pragma once
// Start-up settings the calculation and the form exports read. Stand-in until the start-up code
// sets them; .

#include "platform/basic/basic.h"

extern basic::Int16 gAdminMode;  // network administrator mode: calculations are not run
extern basic::Int16 gW4Year;     // tax year of the W-4 form window
extern basic::Int16 gX4868Year;  // tax year of the 4868 form window
