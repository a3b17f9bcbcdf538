// The calculation options.

#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/common/KVPLANSTATE.h"

double gInflationRate = 0;
KV_PLAN_STATE(gInflationRate);
