#pragma once
// The lump-sum schedule flags that the state set-up clears. A stand-in; the lump-sum calculation
// replaces it.

#include "kvwin/engine/driver/XKVCALCS.h"

extern basic::Array1<basic::Int16> gLumpSchedBuilt;  // (column 1-40) 1 once the column's schedules are built
