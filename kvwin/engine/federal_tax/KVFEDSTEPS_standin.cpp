// Stand-in for the federal tax steps the driver calls that are not built yet: the credit
// carryovers into the next year's column do nothing. The definitions are weak, so the real steps
// replace them. (The rate schedules, the tax sequence, the refundable credits, the wage bases, the
// state estimates and refunds and the personal credit limit are built; their stand-ins are gone,
// and with them the weak tables that would have been constructed twice.)

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

#define KV_STANDIN __attribute__((weak))

KV_STANDIN Int16 gRebuildNySchedules = 0;

KV_STANDIN void ADOPTION_CREDIT_CO() {}
KV_STANDIN void DC_CREDIT_CO() {}
KV_STANDIN void RESIDENTIAL_ENERGY_CO() {}
KV_STANDIN void MORTGAGE_INT_USED() {}
