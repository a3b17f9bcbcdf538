#pragma once
// Per-column federal rate schedules (module XKVLUMP): each column's bracket table for its year and
// filing status, indexed for inflation, with its bracket count and the two thresholds of the year.
//
// A schedule table holds columns 0 to 41, brackets 0 to 19 and fields 0 to 3, the first index
// fastest. For bracket b (1 to N): field 1 the upper limit in dollars (0 in the top bracket, which
// has none), field 2 the rate as a fraction, field 3 the tax at the bottom of the bracket, in cents.
// Readers take single limits by position: from 2002 the 10 percent bracket is bracket 2.

#include "platform/basic/basic.h"

using basic::Int16;

using Schedule_Table = basic::Array3<double>;  // (column 0-41, bracket 0-19, field 0-3)

// Each column's own schedule; a Single schedule per column (lump-sum tax of the column's year);
// the 1986 and 1987 Single schedules of the lump-sum averaging (column 1).
extern Schedule_Table gFedSchedules, gSingleSchedules, gLumpSchedule1986, gLumpSchedule1987;
// The withholding tables' own Single schedule (column 0): the withholding computations build into
// it, so that they never change a plan column's schedule or companions.
extern Schedule_Table gWithholdingSchedules;

// Companions per column (0-41).
extern basic::Array1<Int16> gFedSchedCount;      // N of the column's gFedSchedules schedule
extern basic::Array1<double> gPhaseoutBase;      // first threshold of the year and status
extern basic::Array1<double> gPhaseoutBase2;     // second threshold (itemized deduction limitation)
extern basic::Array1<Int16> gLumpSchedCount;     // the same three while gLumpScheduleMode is 1
extern basic::Array1<double> gLumpPhaseoutBase;
extern basic::Array1<double> gLumpPhaseoutBase2;
extern basic::Array1<Int16> gWithholdingSchedCount;  // the same three while gLumpScheduleMode is 2
extern basic::Array1<double> gWithholdingPhaseoutBase;
extern basic::Array1<double> gWithholdingPhaseoutBase2;
// The filing status each column's schedule was built for (columns 0-24).
extern basic::Array1<Int16> gSchedFilingStatusUsed;

extern Int16 gSchedBracketCount;  // N of the schedule built last, whatever the table
extern Int16 gLumpScheduleMode;   // 0 plan columns, 1 lump-sum builds, 2 withholding builds
constexpr Int16 kScheduleModeLump = 1;
constexpr Int16 kScheduleModeWithholding = 2;
extern Int16 gSchedBracket;       // the builder's bracket counter
extern Int16 gInflateBaseYear;    // the base year the builder hands to INFLATE

// Builds every column's schedule (gSchedColumn 1 to the last column) and clears gRebuildSchedules.
void SCHED_BUILD();
// Builds the schedule of the year and filing status into the table at column gSchedColumn.
void BUILD_SCHEDULES(Schedule_Table& table, Int16& year, double& status);
// The same into gFedSchedules.
void BUILD_SCHEDULES(Int16& year, double& status);
// The Single schedule of the year into gWithholdingSchedules at column 0, in withholding mode;
// gSchedColumn and gLumpScheduleMode are kept. The bracket count is left in gSchedBracketCount.
void BUILD_WITHHOLDING_SCHEDULE(Int16& year);

// The tax on an income from a built schedule: the first bracket b from 1 to count whose limit is
// not below the income (else the top bracket) gives (income - limit(b - 1)) * rate(b) + field 3 of b.
// rate_percent receives the rate of that bracket times 100.
double Schedule_Tax(const Schedule_Table& table, Int16 column, Int16 count, double income,
                    double& rate_percent);

// The amount times 1.079112588, to the nearest 10 (1986 lump-sum schedule).
double FNINFLATE86(const double& amount);

// Zeroes the tables and companions (start-up and tests).
void Reset_Schedule_Tables();
