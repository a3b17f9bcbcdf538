#pragma once
// Module XKVCALCS3: the capital-gain rate tax and its minimum-tax twin, the limitation of itemized
// deductions by adjusted gross income, the social security wage bases and rates, the IRA
// deduction and the AGI-dependent exclusions and adjustments.
// STAND-IN still for the IRA deduction and the AGI-dependent exclusions and adjustments (IRA,
// E_BONDS, ADOPTION_EXCLUSION, ED_LOAN_INTEREST, HOPE_DEDUCTION, DOMESTIC_DEDUCTION): only what the
// federal income steps call; the full steps replace them.

#include "platform/basic/basic.h"

using basic::Int16;

// IRA deductions of taxpayer and spouse; the minimum tax pass flag.
extern double gIraDeductionTaxpayer, gIraDeductionSpouse;
extern Int16 gIraAmtPass;
void IRA();

// Savings-bond interest exclusion and its minimum tax pass flag.
extern Int16 gEBondsAmtPass;
void E_BONDS();
void ADOPTION_EXCLUSION();
void ED_LOAN_INTEREST();
void HOPE_DEDUCTION();
void DOMESTIC_DEDUCTION();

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
// The federal itemized deductions step keeps gAgiFloorPercent under this name.
inline double& gItemizedLimitRate = gAgiFloorPercent;
// status, income, total, not limited (in; out under gAgiFloorWs52Limit), subject to the limitation,
// reduction (<= 0), subject after the reduction, allowed.
void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed);

// ---- social security wage bases and rates ------------------------------------------------------------
// Set by FICA for one column. The storage carries the names the wage steps use (KVFEDSTEPS.h).
extern double gOasdiWageBase, gHiWageBase, gOasdiRate, gHiRate;
extern double gFicaWagesTaxpayer, gFicaExtraTaxpayer, gFicaWagesSpouse, gFicaExtraSpouse;
inline double& gSsWageBase = gOasdiWageBase;       // OASDI wage base of the year
inline double& gSsTaxRate = gOasdiRate;            // combined OASDI rate
inline double& gHiTaxRate = gHiRate;               // combined Medicare rate (gHiWageBase 0: no limit)
inline double& gTpSsWages = gFicaWagesTaxpayer;    // taxpayer's wages subject to OASDI
inline double& gTpHiOnlyWages = gFicaExtraTaxpayer;  // further wages subject to Medicare only
inline double& gSpSsWages = gFicaWagesSpouse;
inline double& gSpHiOnlyWages = gFicaExtraSpouse;
// The wage bases, rates and wages of the column's year.
void FICA(Int16& column);
// The amount grown by the plan's inflation rate for the years, down to a multiple of 50.
double FNINFLATE2(const double& amount, const double& years);

// Resets the state of the steps above (tests and a new plan).
void Reset_Rate_Steps_State();
