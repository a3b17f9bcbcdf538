#pragma once
// Module XKVCALCS4: self-employment tax, retirement plan deductions, taxable social security
// benefits, farm income averaging, the state income tax estimates and refunds with the tax
// benefit rule, and the personal credit limit.

#include "platform/basic/basic.h"

using basic::Int16;

// ---- self-employment tax -------------------------------------------------------------------------
// Net earnings from self-employment, and the 2011-2012 deductions for the tax, of taxpayer and
// spouse. The taxes themselves go into the wage steps' globals (gTpFicaTax, gSpFicaTax).
extern double gTpSeEarnings, gSpSeEarnings, gTpSeDeduction, gSpSeDeduction;
extern double gTpFicaTax, gSpFicaTax;
void SELF_EMPL();  // [23,1], [23,2], [3,19], work slots 55 and 56
// The net earnings from self-employment of the taxpayer (or the spouse) of the column being
// calculated, before the earnings factor, as SELF_EMPL takes them.
double Net_Se_Earnings(bool spouse);
// The self-employment earnings of the taxpayer (or the spouse) on the self-employment worksheet's
// SE Earnings Adjustment rows, where a K-1's self-employment earnings go: they count for the tax
// and are net earnings from self-employment, so earned income, but no income of the worksheet's
// totals (the K-1's ordinary business income holds the income itself). 0 when the Income Summary's
// self-employment row is typed.
double Se_Earnings_Adjustment(bool spouse);
// Both persons' together.
inline double Se_Earnings_Adjustments() { return Se_Earnings_Adjustment(false) + Se_Earnings_Adjustment(true); }

// ---- retirement plan contribution limits -----------------------------------------------------------
// The amount grown by the plan's inflation rate for the years, down to a multiple.
double FNINFLATE3(const double& amount, const Int16& years, const double& multiple);
void KEOGH_CALC(Int16& worksheet);  // 119 taxpayer, 120 spouse
void TAXPAYER_KEOGH();              // [3,17]
void SPOUSE_KEOGH();                // [3,18]
constexpr Int16 kMsgDeferralsOverLimit = 533;   // deferrals or catch-up above what the limits allow
constexpr Int16 kMsgDeferralsPlanType = -538;   // deferrals entered for plan type 1 or 3

// ---- taxable social security benefits ----------------------------------------------------------------
extern double gTaxableBenefits;
extern Int16 gSsAmtPass;     // 1 in the minimum tax pass
extern Int16 gSsAmtIraPass;  // 1 in the minimum tax pass after the IRA deduction
void SOCIAL_SECURITY();

// ---- farm income averaging -------------------------------------------------------------------------
extern double gFarmTaxableIncome;  // taxable income less the elected farm income
extern double gFarmMaxRate;        // the largest marginal rate met
extern double gFarmChildAddition;  // the fourth result of the current-year regular tax
extern Int16 gFarmUseSchedule;     // 1: a base-year tax is taken from the rate schedule, not the table
// 1 when an averaged tax was produced for the column (0-41).
extern basic::Array1<Int16> gFarmAveraged;
// The current-year amounts handed to the minor-child analysis in its first column: the taxable
// income less the farm income, and the capital-gain worksheet rows 2, 5, 6 and 20.
extern basic::Array1<double> gFarmChildAmounts;  // (0-4)
void FARM_INC_AV_TAX();
constexpr Int16 kMsgFarmPriorColumns = 199;  // the preceding columns do not fit the averaging
constexpr Int16 kMsgFarmBaseAmount = 319;    // a second base amount beside an amount above it

// ---- state income tax estimates and refunds -----------------------------------------------------------
extern Int16 gTaxSourceOffset;     // 0: the column's own state tax, 1: the preceding column's
extern double gStateTaxBalance;
extern double gPriorYearPayments;
void STATE_ESTIMATED();
void STATE_REFUND();
void RESIDENT_STATE_ESTIMATED();
void NY_STATE_ESTIMATED();
void NR_STATE_ESTIMATED();
void RESIDENT_STATE_REFUND();
void NY_STATE_REFUND();
void NR_STATE_REFUND();
constexpr Int16 kMsgRefundApportioned = 11;  // payments for the preceding year below the refund

// ---- tax benefit rule -----------------------------------------------------------------------------------
extern Int16 gTaxBenefitPass;  // 1 while the preceding column's tax is rerun
void TAX_BENEFIT_CALC();
constexpr Int16 kMsgTaxBenefitNotSettled = 32;
// The most halvings of the tax benefit search.
constexpr Int16 kTaxBenefitHalvings = 100;

// ---- personal credit limit -------------------------------------------------------------------------------
extern double gAdoptionCreditAllowed, gDcHomebuyerCreditAllowed, gMortgageCreditAllowed,
    gEnergyCreditAllowed;
extern double gPersonalCreditsAllowed;
extern double gCreditsBefore;  // credits taken before the one being limited
void PERSONAL_CREDITS_ALLOWED();

// Resets the module's state (tests and a new plan).
void Reset_Kvcalcs4_State();
