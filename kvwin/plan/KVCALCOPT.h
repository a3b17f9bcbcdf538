#pragma once
// The calculation options (the Calculation Options dialog sets them) and the yearly limits the
// engine reads with them.

#include "kvwin/plan/KVCALCLIMITS.h"

extern double gInflationRate;  // the plan's inflation rate as a fraction (0.03 = 3 %)
