#pragma once
// What the federal special computations share among themselves and with their tests: the amounts
// of the passive activity limits by income code, the work values of the steps that other steps of
// this area read, and the reset of the area's state.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "platform/basic/basic.h"

using basic::Int16;

// ---- passive activity amounts by passive income code (0-16) --------------------------------------
// Left by the passive loss limitation for the current column.
extern basic::Array1<double> gPassiveCodeAmounts;
// Totals of the individual passive activities of the current column (before the federal tax steps).
extern basic::Array1<double> gPassiveCodeTotals;
// The publicly traded partnership totals of the current column: income and loss by code.
extern basic::Array1<double> gPtpCodeIncome, gPtpCodeLoss;

// ---- net investment income tax helpers ------------------------------------------------------------
void ALLOCATE_STATE_INCOME_TAX();
void Inv_Dom_Prod();
void STATE_INCOME_TAX_REFUND();

// ---- underpayment penalty ----------------------------------------------------------------------------
extern double gUnreducedTax2014;
extern Int16 gSpecialDueDates1, gSpecialDueDates2, gSpecialDueDates3;
void RESTORE_PAYDATES();
// Sorts keys 1..count ascending, each value travelling with its key.
void SORT(Int16& count, basic::Array1<double>& keys, basic::Array1<double>& values);
void ANNUALIZE_CALC();
void STORE_ANNUALIZE_NA_S();

// Zeroes the work values of the area (start-up, a new plan and tests).
void Reset_Federal_Special_State();

// ---- charitable contributions --------------------------------------------------------------------
extern basic::Array1<double> gWorkLines;  // (0-80) the limit chains' work lines
extern double gCharitableLimit;           // the running 30 percent limit
extern Int16 gLineFrom, gLineTo, gCarryColumn;
void l3850();
void l3855();
void REDUCE(basic::Array2<double>& layers, basic::Array1<double>& used);

// ---- W-4 withholding -------------------------------------------------------------------------------
extern double gW4Deduction;                    // the standard deduction the withholding builds in
extern basic::Array1<double> gW4DateWritten;   // (column) the as-of date the step itself wrote
// The allowances at which the annualized withholding of one job meets the needed withholding.
basic::Int32 Calc_Allowances(double& wages, double& needed, double& periods);
// The withholding of one pay period at a number of allowances (0 without pay periods).
double CALC_PERIODIC_WITHHOLDING_AMOUNTS(double& wages, double& allowances, double& periods);
void LOOKUP_SING_TAX(double& x, Int16& count, double& tax);

// ---- dependent care ----------------------------------------------------------------------------------
// The credit of column `column`: mode 0 its own year, mode 1 a prior year with all its expenses.
void CALC_DEP_CARE_CREDIT(Int16& column, Int16& mode, double& credit);

// ---- health coverage ---------------------------------------------------------------------------------
// The applicable percentage (in percent, two decimals) of an income against the poverty line.
double HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(double& income, double& poverty_line);
void HEALTH_TRUST_ESTATE_NA();

// ---- foreign earned income ---------------------------------------------------------------------------
// The exclusions and the housing deduction of worksheet 169 or 170.
void FOREIGN_INCOME_CALC(Int16& worksheet);
