#pragma once
// What the federal tax steps use of the other engine steps: the rate schedules, the capital-gain
// worksheets, the credits, the farm, foreign, passive and charitable computations, social
// security, IRA and savings bonds in their minimum tax passes, and the state steps. Those not yet
// built are stand-ins (files ending in _standin.cpp, weak definitions that the real steps replace).

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

// ---- rate schedules (module XKVLUMP) -------------------------------------------------------------
// Each column's built federal schedule: (column 0-21, bracket 0-19, field 0-3); field 1 the
// bracket's upper limit, 2 its rate as a fraction, 3 the tax at its lower limit. Bracket 1 is the
// zero bracket.
extern basic::Array3<double> gFedSchedules;
extern basic::Array1<Int16> gFedSchedCount;         // (column 0-21) number of brackets
extern basic::Array1<double> gFifteenBracketTop;    // (column 0-21) top of the 15 percent bracket

// ---- capital-gain worksheets (module XKVCALCS3) ----------------------------------------------------
extern basic::Array1<double> gCgWork;   // (0-60) regular capital-gain worksheet lines 1-55
extern basic::Array1<double> gAmtWork;  // (0-60) AMT capital-gain worksheet lines 1-43
void ALT_CG_TAX3();
void ALT_CG_TAX4();
void AMT_ALT_CG();

// ---- credits (modules XKVCALCS3, XKVCALCS4) --------------------------------------------------------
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

// ---- farm income averaging and the tax benefit rerun (module XKVCALCS4) -----------------------------
extern double gFarmTax;        // the farm averaging tax of the column
extern Int16 gTaxBenefitPass;  // 1 while the tax benefit rule reruns a prior column
void FARM_INC_AV_TAX();

// ---- minimum tax passes of social security and savings bonds ------------------------------------------
extern Int16 gSsAmtIraPass;     // SOCIAL_SECURITY's minimum tax pass after the IRA deduction
extern double gEBondsExclusion; // E_BONDS's exclusion in its minimum tax pass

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
