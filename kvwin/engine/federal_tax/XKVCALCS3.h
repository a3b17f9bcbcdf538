#pragma once
// The AGI-dependent exclusions, deductions and credits of a column (module XKVCALCS3): adoption,
// education, the child tax credit, the earned income credit, the retirement savings credit, the
// homebuyer credits and the credit carryovers, the domestic production deduction, the IRA
// deduction, the making-work-pay and rate-reduction credits; and the itemized deduction
// limitation by AGI.
// The itemized deduction limitation below is still a STAND-IN: the least the income steps need.

#include "platform/basic/basic.h"

using basic::Int16;

// ---- adoption (worksheet 90) ----------------------------------------------------------------------
extern double gPhaseoutIncome;          // the income the adoption phase-out is measured on
extern double gAdoptionPhaseoutStart;   // start of the adoption phase-out of the year
extern double gPhaseoutFraction;        // phased-out fraction 0 to 1
extern double gAdoptionCarryIn;         // unused credit carried in from before the plan
extern double gAdoptionEarlierCredits;  // unused credits of up to five earlier columns
extern double gCreditsBefore;           // the credits ahead of the one being limited
void ADOPTION_EXCLUSION();    // [9,6], [9,12]
void ADOPTION_CREDIT_CALC();  // [10,4] (2010-2011: [10,39])
void ADOPTION_CREDIT_CO();    // work slots 84, 85, 89; the carry into the next columns

// ---- education (worksheets 97 and 98) ----------------------------------------------------------------
extern double gEdPhaseoutStart, gEdPhaseoutRatio, gEdCreditBase;
extern Int16 gEBondsAmtPass;      // 1 while the minimum tax reruns the savings bond exclusion
extern double gEBondsExclusion;   // the exclusion E_BONDS computed last (negative)
void E_BONDS();             // [98,6], [98,7]
void ED_LOAN_INTEREST();    // [98,13]
void HOPE_DEDUCTION();      // [97,19]
void HOPE_CREDIT_CALC();    // [10,6], [10,32]

// ---- child tax credit (worksheet 96) ------------------------------------------------------------------
void CHILD_TAX_CREDIT();    // [96,2..4], [10,5]
void CHILD_TAX_CREDIT2();   // the split into [10,5] and the refundable [10,31]

// ---- retirement savings contributions credit (worksheet 114) -----------------------------------------
void IRA_CREDIT_CALC();     // [10,7]

// ---- homebuyer credit and the credit carryovers (worksheet 99) ---------------------------------------
void DC_HOME_CREDIT_CALC();     // [10,10]
void DC_CREDIT_CO();            // work slot 91, next column's [99,3]
void MORTGAGE_INT_USED();       // work slot 18
void RESIDENTIAL_ENERGY_CO();   // work slot 132, next column's [167,29]

// ---- domestic production activities deduction (worksheet 164) ----------------------------------------
void DOMESTIC_DEDUCTION();  // [164,13]

// ---- earned income credit (worksheet 41) --------------------------------------------------------------
extern Int16 gEicYear;
extern double gEicBracketWidth, gEicIncomeAmount, gEicThreshold, gEicEarnedIncome, gEicModifiedAgi,
    gTempAmount3, gEicMaxIncome, gEicLastBracket, gEicPlateauStart, gEicThresholdUp;
void EI_CR();               // worksheet 41, work slot 32
void EI_CR_CALC(double& credit_rate, double& phaseout_rate, double& result);
void EI_TABLE(double& income, double& result, double& credit_rate, double& phaseout_rate);

// ---- IRA deduction (worksheet 26) ----------------------------------------------------------------------
extern double gIraDeductionTaxpayer, gIraDeductionSpouse;
extern Int16 gIraAmtPass;   // 1 while the minimum tax reruns the IRA deduction
extern double gIraCompTp, gIraCompSp, gIraLimit, gIraLimitSp, gIraExcessTp, gIraExcessSp, gIraRangeTp,
    gIraRangeSp, gIraReductionTp, gIraReductionSp, gIraMaxTp, gIraMaxSp, gIraDeductLimitTp,
    gIraDeductLimitSp, gIraAllowedTp, gIraAllowedSp, gIraContribTp, gIraContribSp, gIraContribTp2,
    gIraContribSp2, gRothAllowedTp, gRothAllowedSp;
void IRA();
void IRA_PHASE_OUT();
void SPECIAL_JOINT_RULE();

// ---- making-work-pay, first-time homebuyer, rate reduction (worksheets 176, 174, 115) --------------
void MAKING_WORK_PAY();       // [10,33]
void FIRST_TIME_HOMEBUYER();  // [10,38], [23,8]
void BRACKET_CREDIT();        // [10,2]

// ---- itemized deduction limitation (stand-in) -----------------------------------------------------------
// The overall limitation of itemized deductions by AGI (federal call); leaves its marginal rate
// in gAgiFloorPercent.
extern double gAgiFloorPercent;
void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed);
