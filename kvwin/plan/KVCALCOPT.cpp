// Stand-in for the calculation options (weak definitions).

#include "kvwin/plan/KVCALCOPT.h"

__attribute__((weak)) double gInflationRate = 0;
__attribute__((weak)) double gCpiAdjustPercent = 1.770066597;
__attribute__((weak)) double gOasdiBase = 0;
