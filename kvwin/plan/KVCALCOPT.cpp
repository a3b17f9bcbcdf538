// The calculation options.

#include "kvwin/plan/KVCALCOPT.h"

double gInflationRate = 0;
