// Stand-in for the plan's retirement plan limits: none given.

#include "kvwin/plan/KVCALCLIMITS.h"

#define KV_STANDIN

KV_STANDIN double gCompensationLimit = 0;
KV_STANDIN double gDeductionLimit = 0;
KV_STANDIN double g401kLimit = 0;
KV_STANDIN double g401kCatchUpLimit = 0;
KV_STANDIN double gFqRate = 0;
