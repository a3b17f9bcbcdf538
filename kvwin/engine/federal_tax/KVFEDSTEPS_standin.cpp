// Stand-in for the federal tax steps the driver calls, until they are built: each does the least
// its callers rely on. The definitions are weak, so the real steps replace them.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

#define KV_STANDIN __attribute__((weak))

KV_STANDIN Int16 gRebuildNySchedules = 0;

// The rate schedules, the wage bases, the personal credit limit and the state estimates and
// refunds are built (XKVLUMP.cpp, XKVCALCS3_FICA.cpp, XKVCALCS4_STATE.cpp).
// TAXES_CALCS, TOT_REF_CR and SEC_1231_CO_AM are built (XKVCALCS_TAXES.cpp, XKVCALCS2_*.cpp).
KV_STANDIN void ADOPTION_CREDIT_CO() {}
KV_STANDIN void DC_CREDIT_CO() {}
KV_STANDIN void RESIDENTIAL_ENERGY_CO() {}
KV_STANDIN void MORTGAGE_INT_USED() {}
