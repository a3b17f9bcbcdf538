#pragma once
// What the rate-schedule, capital-gain and minimum tax steps use of the regular tax and tentative
// minimum tax routines (module XKVCALCS2, XKVCALCS2.h), under the names those steps use: each
// name below is the same variable as the XKVCALCS2 global it refers to.

#include "kvwin/engine/federal_tax/XKVCALCS2.h"

// The rate in percent of the bracket reached, after the adjustments of SCHEDULE_CALC. (The plain
// bracket rate, before them, is gBracketRate.)
inline double& gSchedRate = gMarginalRate;
// The inputs and results of ALT_CG_TAX2 and the taxable income above which the 28 percent limit
// matters.
inline double& gAltCgIncome = gCgTaxableIncome;
inline double& gAltCgGain = gCgNetGain;
inline double& gAltCgTax = gCgAltTax;
inline double& gAltCgThreshold = gCgThreshold;
inline double& gAltCgOrdinary = gCgRegularPart;
inline double& gAltCgRateGain = gCgRatePart;
// 1 when ALT_CG_TAX taxed gain at the capital-gain rates in the column (normal and stacked run).
inline basic::Array1<Int16>& gCgComputed = gCgApplied;
inline basic::Array1<Int16>& gCgStackedComputed = gCgAppliedForeign;
// The change of adjusted gross income for the minimum tax.
inline double& gAmtAgiAdjust = gAmtAgiDifference;
