// Stand-in for the federal tax steps the driver calls that are not built yet. (The rate
// schedules, the tax sequence, the refundable credits, the wage bases, the state estimates and
// refunds, the personal credit limit and the credit carryovers are built; their stand-ins are
// gone.)

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

// Plain definitions: the real steps take this file's place (delete it, or the step, when they land).
#define KV_STANDIN

KV_STANDIN Int16 gRebuildNySchedules = 0;
