// Stand-in for the federal special computations the driver calls, until they are built: each does
// the least its callers rely on.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"

// Plain definitions: the real steps take this file's place (delete it, or the step, when they land).
#define KV_STANDIN


KV_STANDIN void PARENT_CHILD() {}
