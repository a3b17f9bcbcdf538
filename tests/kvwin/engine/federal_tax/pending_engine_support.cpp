// TEMPORARY test support: weak definitions of the engine's neighbours that the driver's step table
// names but that have not landed beside these steps yet. The real definitions replace them at link
// time; delete this file once they are all in the library.

#include "kvwin/engine/driver/KVDEPS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

#define KV_PENDING __attribute__((weak))

KV_PENDING double gInflationRate = 0;
KV_PENDING double gCpiAdjustPercent = 1.770066597;
KV_PENDING double gOasdiBase = 0;
KV_PENDING basic::Array1<Int16> gColumnChanged{{0, 40}};
KV_PENDING basic::Array1<Int16> gCurrentCell{{1, 2}};
KV_PENDING basic::Array1<double> gCharityTotals{{0, 14}}, gAmtCharityTotals{{0, 14}};
KV_PENDING basic::Array2<double> gCharityCarryover{{0, 14}, {0, 21}}, gAmtCharityCarryover{{0, 14}, {0, 21}};
KV_PENDING double gNetShortTermGain = 0, gNetLongTermGain = 0;

KV_PENDING void Post_Form1_Message(basic::Int32, basic::Int32, basic::Int32) {}
KV_PENDING void TAXES_CALCS() {}
KV_PENDING void TOT_REF_CR() {}
KV_PENDING void SEC_1231_CO_AM() {}
KV_PENDING void ADOPTION_CREDIT_CO() {}
KV_PENDING void DC_CREDIT_CO() {}
KV_PENDING void RESIDENTIAL_ENERGY_CO() {}
KV_PENDING void MORTGAGE_INT_USED() {}
KV_PENDING void UNDERPAYMENT() {}
KV_PENDING void LUMP_CALC() {}
KV_PENDING void PARENT_CHILD() {}
KV_PENDING void Calc_W4() {}
KV_PENDING void SEC_1231_CO() {}
KV_PENDING void CHARITABLE_CO(basic::Array1<double>&, basic::Array2<double>&) {}
KV_PENDING void RECALC_CG_L() {}
KV_PENDING void PA_ERROR_CHECK() {}
KV_PENDING void CHECK_93_INPUTS(Int16&, Int16&, Int16&, Int16&) {}
KV_PENDING void QUALIFIED_DEDUCTION(double&, Int16&, Int16&, basic::Array3<double>&) {}
KV_PENDING void CHARITABLE_CHECK(Int16&) {}
KV_PENDING void STATE_CALCS() {}
KV_PENDING void PUT_IN_STATE_NOT_APP() {}
KV_PENDING void FIND_ST_COL_(Int16&) {}
