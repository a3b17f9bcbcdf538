#pragma once
// The steps of other engine modules that the driver calls, each through a replaceable slot: an
// empty slot runs the step itself, a filled one runs the replacement instead (tests observe and
// steer the driver's sequence this way without the full income and tax steps).

#include <functional>

#include "platform/basic/basic.h"

using basic::Int16;

struct Engine_Steps {
  // income
  std::function<void()> AGI_AND_TAXABLE_INCOME, CALC_TAXABLE_INCOME;
  // federal tax
  std::function<void()> SCHED_BUILD, TAXES_CALCS, TOT_REF_CR, SEC_1231_CO_AM, PERSONAL_CREDITS_ALLOWED,
      ADOPTION_CREDIT_CO, DC_CREDIT_CO, RESIDENTIAL_ENERGY_CO, MORTGAGE_INT_USED, STATE_REFUND,
      STATE_ESTIMATED;
  // federal special computations
  std::function<void()> UNDERPAYMENT, LUMP_CALC, PARENT_CHILD, Calc_W4, SEC_1231_CO, CHARITABLE_CO,
      RECALC_CG_L, PA_ERROR_CHECK;
  std::function<void(Int16& worksheet, Int16& row, Int16& message_a, Int16& message_b)> CHECK_93_INPUTS;
  std::function<void(double& amount, Int16& activity, Int16& kind, basic::Array3<double>& copies)>
      QUALIFIED_DEDUCTION;
  std::function<void(Int16& worksheet)> CHARITABLE_CHECK;
  // states
  std::function<void()> STATE_CALCS, PUT_IN_STATE_NOT_APP;
  std::function<void(Int16& column)> FIND_ST_COL_;
};

// The replacement slots; all empty unless a test fills them.
Engine_Steps& Engine_Step_Hooks();
void Reset_Engine_Step_Hooks();

// The driver's calls of the steps.
namespace engine_step {
void AGI_AND_TAXABLE_INCOME();
void CALC_TAXABLE_INCOME();
void SCHED_BUILD();
void TAXES_CALCS();
void TOT_REF_CR();
void SEC_1231_CO_AM();
void PERSONAL_CREDITS_ALLOWED();
void ADOPTION_CREDIT_CO();
void DC_CREDIT_CO();
void RESIDENTIAL_ENERGY_CO();
void MORTGAGE_INT_USED();
void STATE_REFUND();
void STATE_ESTIMATED();
void UNDERPAYMENT();
void LUMP_CALC();
void PARENT_CHILD();
void Calc_W4();
void SEC_1231_CO();
void CHARITABLE_CO_BOTH();
void RECALC_CG_L();
void PA_ERROR_CHECK();
void CHECK_93_INPUTS(Int16 worksheet, Int16 row, Int16 message_a, Int16 message_b);
void QUALIFIED_DEDUCTION(double amount, Int16 activity, Int16 kind, basic::Array3<double>& copies);
void CHARITABLE_CHECK(Int16 worksheet);
void STATE_CALCS();
void PUT_IN_STATE_NOT_APP();
void FIND_ST_COL_(Int16& column);
}  // namespace engine_step
