// Stand-in for the calculation options.

#include "kvwin/plan/KVCALCOPT.h"

double gInflationRate = 0;
double gCpiAdjustPercent = 1.770066597;
double gOasdiBase = 0;
