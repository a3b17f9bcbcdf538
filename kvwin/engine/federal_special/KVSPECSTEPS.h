#pragma once
// The federal special computations the calculation driver calls: the underpayment penalty and its
// reruns, lump-sum distributions, the 1993 choices, the minor-child analysis, the W-4 worksheet,
// the qualified business income deduction, section 1231 and charitable carryovers, capital-gain
// amounts of the summary and the entry checks of charitable rows and activity items.
// Until those computations are built, KVSPECSTEPS_standin.cpp gives each the least it must do.

#include "platform/basic/basic.h"

using basic::Int16;

void UNDERPAYMENT();
void LUMP_CALC();
// For every column: the 1993 choice of (worksheet, row) with the two messages it may queue.
void CHECK_93_INPUTS(Int16& worksheet, Int16& row, Int16& message_a, Int16& message_b);
void PARENT_CHILD();
void Calc_W4();
// An activity's qualified business income deduction into its copy of worksheet 187 or 188.
void QUALIFIED_DEDUCTION(double& amount, Int16& activity, Int16& kind, basic::Array3<double>& copies);
void SEC_1231_CO();
// Ages the charitable carryovers of a table pair into the next year's column.
void CHARITABLE_CO(basic::Array1<double>& totals, basic::Array2<double>& carryover);
extern basic::Array1<double> gCharityTotals, gAmtCharityTotals;         // (0-14)
extern basic::Array2<double> gCharityCarryover, gAmtCharityCarryover;   // (entry 0-14, column 0-41)
void CHARITABLE_CHECK(Int16& worksheet);
void PA_ERROR_CHECK();
// Net short-term and long-term gains of the column for the summary.
extern double gNetShortTermGain, gNetLongTermGain;
void RECALC_CG_L();
