#pragma once
// The federal tax steps the calculation driver calls: the rate schedules, the federal tax sequence,
// the refundable credits, the credit limits and the carryovers into the next year, the state
// estimates and refunds and the social security wage bases.

#include "platform/basic/basic.h"

using basic::Int16;

// Rate schedules of every column; remembers the filing status each was built for.
extern basic::Array1<Int16> gSchedFilingStatusUsed;  // (column 0-41)
void SCHED_BUILD();
// The New York schedules must be rebuilt (the New York schedule step clears it).
extern Int16 gRebuildNySchedules;

// The federal tax sequence of the column: regular tax, capital-gain rates, credits, minimum tax,
// net tax, refundable credits and the resident state calculation.
void TAXES_CALCS();
// 1 when farm income averaging gave the column's tax.
extern basic::Array1<Int16> gFarmAveraged;  // (column 0-41)
// Refundable credits and the other taxes of the column.
void TOT_REF_CR();
// The AMT section 1231 loss carried into the next year's column.
void SEC_1231_CO_AM();

// Limits the personal credits by the tax; leaves the sum of four credit amounts.
extern double gPersonalCreditsAllowed;
void PERSONAL_CREDITS_ALLOWED();

// Carryovers into the next year's column.
void ADOPTION_CREDIT_CO();
void DC_CREDIT_CO();
void RESIDENTIAL_ENERGY_CO();
void MORTGAGE_INT_USED();

// State income tax refunds and estimated payments of the column (worksheet 111).
void STATE_REFUND();
void STATE_ESTIMATED();

// Social security and Medicare wage bases, rates and wages of a column's tax year.
extern double gSsWageBase, gHiWageBase, gSsTaxRate, gHiTaxRate;
extern double gTpSsWages, gTpHiOnlyWages, gSpSsWages, gSpHiOnlyWages;
void FICA(Int16& column);
