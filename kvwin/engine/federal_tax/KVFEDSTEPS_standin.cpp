// Stand-in for the New York schedule flag that the driver sets, until the New York schedules are
// built.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

// Plain definitions: the real steps take this file's place (delete it, or the step, when they land).
#define KV_STANDIN

KV_STANDIN Int16 gRebuildNySchedules = 0;
