#pragma once
// Module XKVCALCS3: the AGI-dependent exclusions, deductions and credits of a column (adoption,
// education, the child tax credit, the earned income credit, the retirement savings credit, the
// homebuyer credits and the credit carryovers, the domestic production deduction, the IRA
// deduction, the making-work-pay and rate-reduction credits), the capital-gain rate tax and its
// minimum-tax twin, the limitation of itemized deductions by adjusted gross income and the social
// security wage bases and rates.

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
// Credit and phase-out rates from 1991, four a year (one child, then two or more); the 1996 group
// serves later years.
extern const char* const kEicRates;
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

// ---- capital-gain rate tax (years after 1996) ----------------------------------------------------
// Rows 1 to 55 of the capital-gain worksheet of the current column (element n is row n); row 54
// the tax, row 55 the rate in percent of the ordinary part. Shared: each user fills the input rows,
// calls ALT_CG_TAX4 and copies out what it needs.
extern basic::Array1<double> gCgWork;  // (0-60)
extern double gCgLowBandTop;           // taxable income up to which gain is taxed at the lowest rate
extern double gCgHighBandStart;        // 2018-2025: taxable income from which gain is taxed at 20 %
extern double gCgTemp;                 // the part of the stacked excess used on one row
// Set by the tax with the foreign exclusion stacked: while the mode is 1 the excess comes off the
// gain rows.
extern Int16 gStackedExclusionMode;
extern double gStackedExcess;
// Fills rows 1 to 8, 20 and 23 from the current column.
void ALT_CG_TAX3();
// Computes rows 9 to 55 from rows 1 to 8, 20 and 23.
void ALT_CG_TAX4();

// ---- minimum tax with capital-gain rates -----------------------------------------------------------
// Rows 1 to 43; row 42 the tentative minimum tax, row 43 the rate of the ordinary part.
extern basic::Array1<double> gAmtWork;  // (0-60)
extern double gAmtCgIncome, gAmtCgGain, gAmtCgDividends, gAmtCgRate25Gain, gAmtCgRate28Gain,
    gAmtCgRate8Gain, gAmtCg2003Part;
extern Int16 gAmtStackedMode;
extern double gAmtStackedExcess;
void AMT_ALT_CG();

// ---- itemized deduction limitation by AGI ------------------------------------------------------------
// Mode flags a caller sets to 1 just before the call and back to 0 after it (0: the federal rule).
extern Int16 gAgiFloorStatusMode, gAgiFloorMode166800, gAgiFloorMode100000, gAgiFloorIndexed1990,
    gAgiFloorPriorColumn, gAgiFloorCapFrom2013, gAgiFloorCapFrom2015, gAgiFloorWs52Limit,
    gAgiFloorNoYearScaling;
// Results besides the arguments.
extern double gAgiFloorPercent;    // the rate by which the limitation raises the marginal rate
extern double gAgiFloorReduction;  // the reduction after the cap, before the year scaling (<= 0)
extern Int16 gAgiFloorCapped;      // True when the 80 percent cap bound (for the callers that ask)
// The four amounts callers hand as arguments five to eight (indexes 5 to 8).
extern basic::Array1<double> gAgiFloorOut;  // (5-8)
// status, income, total, not limited (in; out under gAgiFloorWs52Limit), subject to the limitation,
// reduction (<= 0), subject after the reduction, allowed.
void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed);

// ---- social security wage bases and rates ------------------------------------------------------------
// Set by FICA for one column.
extern double gSsWageBase, gHiWageBase, gSsTaxRate, gHiTaxRate;
extern double gTpSsWages, gTpHiOnlyWages, gSpSsWages, gSpHiOnlyWages;
// The wage bases, rates and wages of the column's year.
void FICA(Int16& column);
// The amount grown by the plan's inflation rate for the years, down to a multiple of 50.
double FNINFLATE2(const double& amount, const double& years);

// Resets the state of the steps above (tests and a new plan).
void Reset_Rate_Steps_State();
