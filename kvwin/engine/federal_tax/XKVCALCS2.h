#pragma once
// The federal tax of one column: the tax sequence (TAXES_CALCS, FINAL, NON_REF_CR), the regular
// tax from the tax table or the rate schedule, the tax with the capital-gain rates, the engine's
// date helpers, the net tax with the credits, the minimum tax credit, the refundable credits and
// other taxes, and the alternative minimum tax (income, section 1231, capital gains, AGI items,
// investment interest, charitable deduction, exemption and tentative minimum tax).
//
// Every step works on the column gCalcColumn, takes no arguments unless said, and traps its own
// run-time errors (module XKVCALCS2; TAXES_CALCS belongs to XKVCALCS).

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

// ---- the tax sequence ----------------------------------------------------------------------------
void TAXES_CALCS();
void FINAL();
void NON_REF_CR();
// Which pass of the minimum tax and the net tax is running: 0 the tax itself, 1 the minimum tax
// credit pass. Left at 1 after a full FINAL.
extern Int16 gAmtPass;

// ---- regular tax ---------------------------------------------------------------------------------
// The regular tax of `income` in the column; the parents' election tax of the children goes to
// child_tax (column 1 of a minor-child analysis only).
void CALC_REG_TAX(double& income, double& tax, double& rate, double& child_tax);
void SCHED_OR_TABLE();
void SCHEDULE_CALC();
// A year of published law (up to gNewestYear) is taxed as its printed tax table taxes it; later
// years are projections, taxed by the rate schedule.
inline bool Tax_Table_Year(int year) { return year <= gNewestYear; }
// The regular tax of gSchedIncome: SCHED_OR_TABLE in a tax-table year, else SCHEDULE_CALC.
void Table_Or_Schedule_Of_Year(int year);
void SEARCH_SCHED();
void UNEARNED_INCOME_TAX_2018();
extern double gSchedIncome;    // the amount to tax (set by the caller)
extern double gSchedTax;       // the tax found
extern double gMarginalRate;   // marginal rate in percent, with the phase-out percentages
extern double gBracketRate;    // the plain bracket rate in percent
extern Int16 gUsingTaxTable;   // 1 while a tax-table midpoint is being taxed
// gFarmUseSchedule (XKVCALCS4.h), set by farm income averaging, forces the rate schedule.

// ---- capital-gain rates --------------------------------------------------------------------------
void ALT_CG_TAX();
void ALT_CG_TAX2();
extern double gCgTaxableIncome;  // taxable income handed to the method
extern double gCgNetGain;        // the gain taxed at the capital-gain rates
extern double gCgThreshold;      // taxable income above which the 28 percent limit matters
extern basic::Array1<Int16> gCgApplied;         // (column 0-41) computed in a normal run
extern basic::Array1<Int16> gCgAppliedForeign;  // (column 0-41) computed in the foreign recomputation
extern double gCgRegularPart, gCgRatePart, gCg28Threshold, gCgAltTax;

// ---- date helpers (dates are yyyy.mmdd) --------------------------------------------------------------
double FNFRAC(const double& x);
Int16 FNMM1(const double& date);
Int16 FNDD1(const double& date);
double FNDAYS1(const double& date);

// ---- net tax -------------------------------------------------------------------------------------------
void CALC_NET_TAX();
void CALC_NET_ALTMIN_TAX();
// gPersonalCreditsAllowed, the personal credits allowed, is the variable of XKVCALCS4.h.
extern double gTentativeMinTax, gAmtForeignCredit, gForeignCreditAllowed,
    gRegularTaxForAmt, gAmtDue, gCreditRoom, gCreditRoomFirstPass;
// The inputs of the AMT capital-gain worksheet (gAmtCgIncome, gAmtCgGain, gAmtCgDividends and the
// gain parts) are those of XKVCALCS3.h; gAmtCgApplies is true when gain or dividends are above 0.
extern Int16 gAmtCgApplies;

// ---- minimum tax credit, refundable credits ----------------------------------------------------------
void MIN_TAX_CR();
void NET_EI_AND_CHILD_CR();
void TOT_REF_CR();

// ---- alternative minimum tax ---------------------------------------------------------------------------
void ALT_MIN();
void SEC_1231_ALT_MIN();
void SEC_1231_CO_AM();
void ALTMIN_CAP_GAIN();
void ALT_MIN_AGI_ADJS();
void ALTMIN_INV_INT();
void ALTMIN_CHARITABLE();
// The AMT exemption allowed against amti (may come back negative for a separate filer).
void ALT_MIN_EX(double& amti, double& exemption, double& filing_status);
// The tentative minimum tax of base (floored at 0 in place) and its top rate in percent.
void CALC_TMT(double& base, double& tmt, double& rate);

extern Int16 gAmtExclusionRound;  // 1 during the exclusion-items round
extern Int16 gAmtAgiLoop;         // 1 while the AGI-based items are recomputed
extern double gAmtAgiDifference;  // AMT AGI minus regular AGI
extern double gAmtChildAddOn, gAmtChildExLimit, gParentUnusedAmtEx;
extern double gAmt1231Recaptured;  // this column's gain recaptured against earlier losses
extern double g1231Work;           // the lookback sum of the AMT section 1231 losses
extern double gAmtExUnreduced, gAmtExReduction, gAmtExPhaseRate;
extern Int16 gAmtExCpiLastYear;
// Mode flags a state minimum tax sets around its call of ALT_MIN_EX.
extern Int16 gAmtExUse1992Amounts, gAmtExUse1993Amounts, gAmtExUsePre2005Amounts,
    gAmtExIndexFrom2003, gAmtExStateCpiList, gAmtExStateList2005, gAmtExNonresRatio;

// The most rounds ALT_MIN makes through its passes for one column; beyond it the column keeps the
// amounts of the last round and message kMsgAmtNotSettled is queued.
constexpr Int16 kAmtRoundLimit = 40;

// ---- messages the tax steps queue ------------------------------------------------------------------------
constexpr Int16 kMsgCarryforwardBefore1988 = 10;   // minimum tax credit carryforwards before 1988
constexpr Int16 kMsgInstallmentOutsideYears = 346; // 1993 installment amounts outside 1993-1995
constexpr Int16 kMsgInstallmentNegative = 347;     // 1994/1995 installment shown as a reduction
constexpr Int16 kMsgRow30OutsideYears = 358;       // [10,30] outside 1994-1995
constexpr Int16 kMsgAmtInvIntNotFed = -401;        // investment interest entered without worksheet 16
constexpr Int16 kMsgAmtNotSettled = 951;           // the minimum tax rounds did not settle

// Resets the state of these steps (tests and a new plan).
void Reset_Federal_Tax_State();
