#pragma once
// What the rate-schedule, capital-gain and minimum tax steps use of the regular tax and tentative
// minimum tax routines (module XKVCALCS2). XKVCALCS2_standin.cpp gives each the least these steps
// need until the regular tax steps are built; its definitions are weak, so the real ones replace
// them.

#include "platform/basic/basic.h"

using basic::Int16;

// The income handed to the regular-tax routines, the tax they return, the rate in percent of the
// bracket reached (after the adjustments of SCHEDULE_CALC) and the marginal rate.
extern double gSchedIncome, gSchedTax, gSchedRate, gMarginalRate;
// The tax of gSchedIncome from the tax table or the rate schedule (years before gNewestYear).
void SCHED_OR_TABLE();
// The tax of gSchedIncome from the column's schedule.
void SCHEDULE_CALC();
// The bracket search of SCHEDULE_CALC: gSchedTax and gSchedRate of gSchedIncome.
void SEARCH_SCHED();
// The regular tax of an income in the current column.
void CALC_REG_TAX(double& income, double& tax, double& rate, double& addition);
// The tentative minimum tax at the ordinary minimum-tax rates.
void CALC_TMT(double& income, double& tax, double& rate);
// The capital-gain-rate tax of the years up to 1996.
void ALT_CG_TAX2();
extern double gAltCgIncome, gAltCgGain, gAltCgTax, gAltCgThreshold;
extern double gAltCgOrdinary, gAltCgRateGain;
// 1 when ALT_CG_TAX taxed gain at the capital-gain rates in the column (normal and stacked run).
extern basic::Array1<Int16> gCgComputed, gCgStackedComputed;  // (column 0-21)
// 0 in the minimum tax pass of FINAL, 1 in its minimum tax credit pass.
extern Int16 gAmtPass;
// The change of adjusted gross income for the minimum tax.
extern double gAmtAgiAdjust;
