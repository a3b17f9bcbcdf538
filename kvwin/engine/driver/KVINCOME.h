#pragma once
// Federal income of one column: the adjusted gross income driver and its passes, the income
// worksheets (wages, dividends and interest, self-employment, other ordinary income, IRA
// deductions, capital gains), taxable income with exemptions and the standard deduction, the
// itemized deductions and the investment and personal interest worksheets.
//
// Every step works on the column gCalcColumn, takes no arguments and traps its own run-time errors
// (module XKVCALCS). The state below is module-wide engine state with the system's names.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// ---- the steps ---------------------------------------------------------------------------------
void AGI_AND_TAXABLE_INCOME();   // called by the main loop for each column
void ADJUSTED_GROSS_INCOME();    // the stages of the adjusted gross income
void CALC_AGI();                 // one pass of the adjusted gross income
void RESOLVE();                  // repeats CALC_AGI while AGI depends on itself
// The series of passes of RESOLVE: runs a pass until the amount it returns ([3,28]) moves by no
// more than gMoneyUnit, with the averaging and fixing series of the health adjustment.
void Resolve_Series(const std::function<double()>& run_pass);
void CALC_TAXABLE_INCOME();      // exemptions, standard deduction, the choice, [1,10]
void WAGES_WS();                 // worksheet 9
// Federal withholding counted as a payment of the column gCalcColumn (the term of Credits row 28 in
// the payments). With the underpayment worksheet 32 in use, row 28 is fed with its total payments,
// which hold the wages worksheet's withholding. Without it, the total withholding of the wages
// worksheet ([9,38]) stands in place of an amount entered in row 28, so that one withholding is
// never counted twice; when both hold an amount, message 155 says which one counts.
double Federal_Withholding_Paid();
// True when the wages worksheet's withholding stands in place of Credits row 28 in the column.
bool Withholding_From_Wages_Ws();
void DIVIDENDS_AND_INTEREST();   // worksheet 6 and the children's election
void SELF_EMPLOYMENT();          // worksheet 24 into [3,3]
void OTHER_ORDINARY();           // worksheet 5 into [3,11]
void IRA_DEDUCTIONS();           // worksheet 26 into [3,15], [3,16]
void QUALIFIED_INCOME_SUMMARY(); // worksheet 189, 2018-2025
void CAPITAL_GAIN_WS();          // worksheets 4, 92 and 121
void CAPITAL_CALCS();            // netting into work slots 1-4 and [4,53]
void RECOMP_CO(double& st, double& lt, double& taxable, double& exemptions, double& loss,
               double& stCarry, double& ltCarry);
void ALLOCATE_CG_L();
void ITEMIZED_DEDUCTIONS();      // worksheet 7 into [1,7]
void CALC_INV_INCOME();          // worksheet 20 into [16,7]
void CALC_INV_INTEREST();        // worksheet 16 into [3,8] and [7,25]
void PERSONAL_INTEREST();        // worksheet 17 into [7,24]

// ---- adjusted gross income driver ---------------------------------------------------------------
extern basic::Array1<double> gFloorAgi;      // (column 0-41) AGI not below 0, for floors and phase-outs
extern Int16 gRothPassIra, gRothPassLimit;   // the pass computes AGI without the Roth conversion
extern Int16 gPreliminaryAgiPass;            // the preliminary AGI of the passive-loss rules
// Stage flags: the AGI-dependent item of the stage is final and taken into AGI.
extern Int16 gForeignPass, gSocSecPass, gIraPass, gBondsPass, gAdoptionPass, gEdLoanPass,
    gTuitionPass, gDomesticPass;
extern Int16 gSsSecondPass;                  // taxable benefits again, after the IRA deduction
// AGI amounts handed to the AGI-dependent steps.
extern double gEBondsAgi, gAdoptionAgi, gEdLoanAgi, gTuitionAgi, gDomesticAgi;

// ---- one AGI pass and its convergence -----------------------------------------------------------
extern Int16 gResolvePass;        // pass of the current series (0-20)
extern Int16 gResolveAveraging;   // 1 while the averaging series runs
extern Int16 gAgiResolved;        // 1 once the stage has settled
extern Int16 gFirstAgiPass;       // 1 in the first pass of the first stage
extern Int16 gResolveSeries;      // series started by the current RESOLVE (bounded)
extern double gResolvePrevious, gResolveWarnLimit;
extern Int16 gHealthDeductionFixing;
extern double gHealthDeductionHeld, gHealthDeductionPrevious, gHealthDeductionLowest;
extern double gHealthHouseholdIncome;              // handed to the health coverage step
extern basic::Array1<Int16> gForeignIncomeExcluded; // (column 0-41) 1 when [168,5] is not 0
// The most series RESOLVE runs before it gives up: the column keeps the last pass and message
// -31 says the computation did not settle.
constexpr Int16 kResolveSeriesLimit = 6;

// ---- wages ----------------------------------------------------------------------------------------
// The maximum combined social security and Medicare tax on the wages of taxpayer and spouse.
extern double gTpFicaTax, gSpFicaTax;

// ---- taxable income -----------------------------------------------------------------------------
// Per column (0-41).
extern basic::Array1<double> gStdDeduction, gBasicStdDeduction, gAddlStdDeduction,
    gStdDedPropertyTax, gStdDedDisasterLoss, gStdDedVehicleTax, gStdDedComputed, gStdDedAllowed,
    gExemptionDeduction, gDisplacedExemption;
extern double gInflateResult;      // exemption amount per exemption
extern double gExemptionUnreduced; // the same before the phase-out
extern double gAddlStdPerBox;      // additional standard deduction per age or blindness box
extern double gDeductionTaken;     // itemized or standard deduction taken
extern double gQbiDeduction;       // qualified business income deduction

// ---- dividends, capital gains, itemized deductions ----------------------------------------------
extern double gChildCg28Part, gChildCg5YearPart;  // children's distributions moved to the parent
// The short-term and long-term loss carryovers as RECOMP_CO's callers name them: the same amounts
// as the carryover results of the capital gain netting.
extern double gCgAllocA1, gCgAllocX1, gCgAllocA2, gCgAllocX2, gCgAllocCarry;
extern Int16 gCgAllocYear;
extern double gCgAllocRatio, gCgAllocShare, gCgAllocLesser, gCgAllocRest;
extern double gCharityBase;        // contribution base of the charitable worksheet
extern double gInvExpenseTotal;    // investment expenses of worksheet 20
extern double gInvFloor;           // investment share of the 2 percent floor

// Resets the state of this module (tests and a new plan).
void Reset_Income_State();
