#pragma once
// The lump-sum distribution tax of worksheet 8 (ten-year or five-year averaging, the 20 percent
// tax on the capital-gain part, the capital-gain percentages of 1987 to 1991), the check of the
// two 1993 elections and the four-decimal rounding.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "platform/basic/basic.h"

using basic::Int16;

// 1 once a column's averaging schedules are built; the state set-up clears them.
extern basic::Array1<Int16> gLumpSchedBuilt;    // (column 0-41)
extern basic::Array1<Int16> gPriorLawColumn;    // (column 0-41) 1 while a 1993 column uses the 1992 rates
extern double gLumpMinAllowance, gLumpOrdinaryPart;
extern Int16 gLumpTenYear;
extern double gScheduleIncome, gScheduleTax;

void LUMP_CALC2();
// One person's 13 cells of worksheet 8 (rows 2-14 or 16-28), the capital-gain part kept for
// capital-gain treatment (out) and the amount returned as ordinary income (out).
void COMPUTE_LUMP_TAXES(Int16 first_row, double& kept_gain, double& ordinary);
void AVERAGE(double& choice, double& ordinary_part);
void SINGLE_TAX();
void SEARCH_SINGLE_SCHEDULE(const basic::Array3<double>& table);
// x rounded to four decimals, halves away from zero.
double FNROUND4(const double& x);
