#pragma once
// The calculation options the engine reads (the options dialog sets them): the inflation rate,
// the CPI adjustment of the calculation limits and the social security wage base limit.
// Stand-in until the calculation options are built; .

extern double gInflationRate;     // the plan's inflation rate as a fraction (0.03 = 3 %)
extern double gCpiAdjustPercent;  // CPI adjustment of the limits in percent
extern double gOasdiBase;         // social security wage base for years after the built-in list, 0 = none
