#pragma once
// The plan's structure: cases, years, column numbering and layout, analysis kind, rounding, and the
// annualization helpers other areas read. Data column = (case - 1) x gNumYears + year.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gNumCases;               // 1 to 20
extern basic::Int16 gNumYears;               // 1 to 20
extern basic::Int16 gColumnCount;            // data columns, 1 to 40
extern basic::Int16 gMultiYearPlan;          // more than one year
extern basic::Int16 gMultiCasePlan;          // one year, several cases
extern basic::Int16 gFirstYear;              // first tax year of the plan
extern basic::Int16 gDataLayout;             // 0 Years within Cases, 1 Cases within Years, 2 Adjustment,
                                             // 3 Taxpayer & Spouse, 4 Difference
extern basic::Int16 gAnalysisType;           // 3 minor child, 4 annualization, 5 multi-nonresident
extern basic::Array1<basic::Int16> gColumnMap;         // display column 0-40 -> data column
extern basic::Array1<basic::Int16> gColumnDisplayPos;  // data column 0-40 -> display position
extern basic::Array1<basic::Int16> gColumnYears;       // data column 1-40 -> tax year
extern basic::Int16 gMultiNonresident;       // analysis type 5
extern basic::Int16 gMinorChildAnalysis;     // analysis type 3
extern basic::Int16 gAnnualizationAnalysis;  // analysis type 4
extern basic::Int16 gExtraNonresCount;
extern basic::Int16 gNyNonresident;
extern basic::Array1<std::string> gMultiNonresSpecNames;  // 0-39, element column - 1
extern basic::Int16 gSavedCases, gSavedYears;
extern basic::Array1<basic::Int16> gOldCasesYears;  // 0 cases, 1 years before the change
extern basic::Int16 gOldColumnCount;
extern basic::Array1<basic::Int16> gColumnRemap;    // 1-40
extern basic::Int16 gRoundScale;             // 1 whole dollars, 100 cents
extern basic::Int16 gCentsOption;            // 0 whole dollars, 2 cents
extern basic::Int16 gDollarDigits;           // 7 to 10

// Sets the column count, the multi-year and multi-case flags, the identity column maps and the
// column years from gNumCases, gNumYears and gFirstYear.
void Set_Column_Numbering();

// Clears both flags; they are set only for a custom subworksheet of an annualization analysis that
// the subworksheet pair lists or the activity paths hold (those lists come with the worksheet
// tables; until then the flags stay clear).
void Is_Annualized_Worksheet(basic::Int16& worksheet, basic::Int16& annualized, basic::Int16& by_period);

// The title of an annualization period column (1 to 4 for individuals, 1 to 5 for trusts and
// estates).
void Annualization_Period_Title(basic::Int16 period, std::string& title, bool trust_or_estate = false);

// One case, one year, whole dollars: the state before any plan is read.
void Reset_Plan_Assumptions();
