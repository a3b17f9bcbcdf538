// The driver's calls of the steps of other engine modules, through their replacement slots.

#include "kvwin/engine/driver/XKVSTEPS.h"

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

Engine_Steps& Engine_Step_Hooks() {
  static Engine_Steps steps;
  return steps;
}

void Reset_Engine_Step_Hooks() { Engine_Step_Hooks() = Engine_Steps{}; }

#define KV_PLAIN_STEP(name)               \
  void engine_step::name() {              \
    auto& hook = Engine_Step_Hooks().name; \
    if (hook)                             \
      hook();                             \
    else                                  \
      ::name();                           \
  }

KV_PLAIN_STEP(AGI_AND_TAXABLE_INCOME)
KV_PLAIN_STEP(CALC_TAXABLE_INCOME)
KV_PLAIN_STEP(SCHED_BUILD)
KV_PLAIN_STEP(TAXES_CALCS)
KV_PLAIN_STEP(TOT_REF_CR)
KV_PLAIN_STEP(SEC_1231_CO_AM)
KV_PLAIN_STEP(PERSONAL_CREDITS_ALLOWED)
KV_PLAIN_STEP(ADOPTION_CREDIT_CO)
KV_PLAIN_STEP(DC_CREDIT_CO)
KV_PLAIN_STEP(RESIDENTIAL_ENERGY_CO)
KV_PLAIN_STEP(MORTGAGE_INT_USED)
KV_PLAIN_STEP(STATE_REFUND)
KV_PLAIN_STEP(STATE_ESTIMATED)
KV_PLAIN_STEP(UNDERPAYMENT)
KV_PLAIN_STEP(LUMP_CALC)
KV_PLAIN_STEP(PARENT_CHILD)
KV_PLAIN_STEP(Calc_W4)
KV_PLAIN_STEP(SEC_1231_CO)
KV_PLAIN_STEP(RECALC_CG_L)
KV_PLAIN_STEP(PA_ERROR_CHECK)
KV_PLAIN_STEP(STATE_CALCS)
KV_PLAIN_STEP(PUT_IN_STATE_NOT_APP)
#undef KV_PLAIN_STEP

// Both pairs of charitable carryover tables, the regular and the AMT one.
void engine_step::CHARITABLE_CO_BOTH() {
  auto& hook = Engine_Step_Hooks().CHARITABLE_CO;
  if (hook) {
    hook();
    hook();
    return;
  }
  ::CHARITABLE_CO(gCharityTotals, gCharityCarryover);
  ::CHARITABLE_CO(gAmtCharityTotals, gAmtCharityCarryover);
}

void engine_step::CHECK_93_INPUTS(Int16 worksheet, Int16 row, Int16 message_a, Int16 message_b) {
  auto& hook = Engine_Step_Hooks().CHECK_93_INPUTS;
  if (hook)
    hook(worksheet, row, message_a, message_b);
  else
    ::CHECK_93_INPUTS(worksheet, row, message_a, message_b);
}

void engine_step::QUALIFIED_DEDUCTION(double amount, Int16 activity, Int16 kind, basic::Array3<double>& copies) {
  auto& hook = Engine_Step_Hooks().QUALIFIED_DEDUCTION;
  if (hook)
    hook(amount, activity, kind, copies);
  else
    ::QUALIFIED_DEDUCTION(amount, activity, kind, copies);
}

void engine_step::CHARITABLE_CHECK(Int16 worksheet) {
  auto& hook = Engine_Step_Hooks().CHARITABLE_CHECK;
  if (hook)
    hook(worksheet);
  else
    ::CHARITABLE_CHECK(worksheet);
}

void engine_step::FIND_ST_COL_(Int16& column) {
  auto& hook = Engine_Step_Hooks().FIND_ST_COL_;
  if (hook)
    hook(column);
  else
    ::FIND_ST_COL_(column);
}
