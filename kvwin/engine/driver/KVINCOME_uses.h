#pragma once
// What the driver uses of the federal income steps (adjusted gross income, taxable income, the
// capital gain worksheets). The income steps' own header replaces this file when they land;
// until then KVINCOME_standin.cpp gives each step the least it must do.

#include "platform/basic/basic.h"

using basic::Int16;

void AGI_AND_TAXABLE_INCOME();
void CALC_TAXABLE_INCOME();
void RECOMP_CO(double& st, double& lt, double& taxable, double& exemptions, double& loss,
               double& stCarry, double& ltCarry);
void ALLOCATE_CG_L();

// Per column (0-21).
extern basic::Array1<double> gStdDeduction, gBasicStdDeduction, gAddlStdDeduction,
    gStdDedPropertyTax, gStdDedDisasterLoss, gStdDedVehicleTax, gStdDedComputed, gStdDedAllowed,
    gExemptionDeduction, gDisplacedExemption;
extern basic::Array1<Int16> gForeignIncomeExcluded;  // (column 0-21) 1 when [168,5] is not 0

// Capital-loss carryovers and the allocation of a carryover between two parts.
extern double gCapGainAllocA, gCapGainAllocB;
extern double gCgAllocA1, gCgAllocX1, gCgAllocA2, gCgAllocX2, gCgAllocCarry;
extern Int16 gCgAllocYear;
extern double gCgAllocRatio, gCgAllocShare, gCgAllocLesser, gCgAllocRest;
