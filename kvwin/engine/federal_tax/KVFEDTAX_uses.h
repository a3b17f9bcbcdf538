#pragma once
// What the federal tax steps use of the other engine steps: the rate schedules, the capital-gain
// worksheets, the credits, the farm, foreign, passive and charitable computations, social
// security, IRA and savings bonds in their minimum tax passes, and the state steps.

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

// ---- credits (module XKVCALCS3) --------------------------------------------------------------------
void EI_CR();
void BRACKET_CREDIT();
void ADOPTION_CREDIT_CALC();
void CHILD_TAX_CREDIT();
void HOPE_CREDIT_CALC();
void IRA_CREDIT_CALC();
void DC_HOME_CREDIT_CALC();
void CHILD_TAX_CREDIT2();
void FIRST_TIME_HOMEBUYER();
void MAKING_WORK_PAY();

// ---- the savings bond exclusion of E_BONDS's minimum tax pass (module XKVCALCS3) ----------------
extern double gEBondsExclusion;

// ---- federal special computations -----------------------------------------------------------------
extern Int16 gStackedExclusionMode;  // 1 during the foreign earned income recomputation
extern double gStackedExcess;        // the gain the foreign recomputation requires (from 2007)
extern Int16 gAmtTailOnly;           // the minor-child analysis asks ALT_MIN for its totals only
extern Int16 gChildAmtGiven;         // the minor-child analysis gives the child's AMT in [12,18]
void FOREIGN_EARNED_INCOME_TAX();
void AMT_FOREIGN_TENT_MIN_TAX();
void DEP_CARE_CREDIT_RTN();
void NONBUS_ENERGY_CREDIT_CALC();
void RESIDENTIAL_ENERGY_CREDIT_CALC();
void HIGH_INCOME_HI_TAX();
void MEDICARE_INVESTMENT_TAX();
void REBATE_CREDIT();
void AMT_PASSIVE1_POST();
void AMT_RE_EXEMP();
