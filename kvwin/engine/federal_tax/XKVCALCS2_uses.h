#pragma once
// What the rate-schedule, capital-gain and minimum tax steps use of the regular tax and tentative
// minimum tax routines (module XKVCALCS2, XKVCALCS2.h): gMarginalRate, the gCg* inputs and results
// of ALT_CG_TAX2, gCgApplied, gCgAppliedForeign and gAmtAgiDifference.

#include "kvwin/engine/federal_tax/XKVCALCS2.h"
