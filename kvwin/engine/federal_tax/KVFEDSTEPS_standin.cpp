// Stand-in for the federal tax steps the driver calls that are not built yet: the credit
// carryovers into the next year's column do nothing. Plain definitions: the real steps take this
// file's place (delete it, or the step, when they land). The rate schedules, the tax sequence,
// the refundable credits, the wage bases, the state estimates and refunds and the personal credit
// limit are built and have left it.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

#define KV_STANDIN

KV_STANDIN Int16 gRebuildNySchedules = 0;

KV_STANDIN void ADOPTION_CREDIT_CO() {}
KV_STANDIN void DC_CREDIT_CO() {}
KV_STANDIN void RESIDENTIAL_ENERGY_CO() {}
KV_STANDIN void MORTGAGE_INT_USED() {}
