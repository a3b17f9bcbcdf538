#pragma once
// The plan's structure: cases, years, column numbering and layout, analysis kind, rounding, and the
// annualization helpers other areas read. Data column = (case - 1) x gNumYears + year.

#include <string>

#include "kvwin/plan/KVANNUAL.h"  // the annualization helpers other areas read with the plan
#include "platform/basic/basic.h"

// A plan has at most 20 data columns (cases x years; three a year in the three-group layouts);
// the cell store and the per-column tables hold 40.
constexpr basic::Int16 kPlanColumnLimit = 20;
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

// ---- the assumption set kept while the assumptions dialog is open, and the working values -------
extern basic::Int16 gFilingStatus;           // the filing status of an annualization analysis, 1-7
extern basic::Int16 gOldAnalysisType;
extern basic::Int16 gOldFirstYear;
extern basic::Int16 gOldNumCases;            // the real case count before the change
extern basic::Int16 gOldDataLayout;
extern basic::Array1<basic::Int16> gOldAnalysisFlags;   // 0 minor child, 1 multi-nonresident
extern basic::Int16 gOldAnnualizationFlag;
extern basic::Int16 gOldExtraNonresCount;
extern basic::Array1<std::string> gOldNonresSpecNames;  // 0-39, element column - 1
extern basic::Int16 gPlanHasData;            // the plan holds entered or loaded data
extern basic::Int16 gAssumptionsChanged;     // the plan's columns were re-laid (the main window rebuilds)
extern basic::Int16 gCaseTitlesChanged;
extern basic::Int16 gClearingPlan;           // -1 only while the plan is cleared before a read

// The plan's own layout while a state specification layout is in force.
extern basic::Int16 gSavedDataLayout;
extern basic::Array1<basic::Int16> gSavedColumnMap, gSavedColumnDisplayPos;      // 0-40
extern basic::Array1<basic::Int16> gSavedColumnHidden, gSavedColumnNoPrint;      // 0-40

// The display order of the data columns: identity for Years within Cases, year-major for the other
// layouts (3 cases of 2 years show data columns 1, 3, 5, 2, 4, 6).
void Build_Column_Maps();
// Settles cases, years, column count, analysis kind, the several-years and several-cases flags and
// the year of every column after the assumption set changed or was read.
void Normalize_Analysis_Layout();
// Puts the plan's layout aside, gives the worksheets the one-case layout of the state
// specification in slot gSpecSlot, and brings the plan's layout back.
void Save_Column_Layout();
void Set_Spec_Column_Layout();
void Restore_Column_Layout();

// Sets the column count, the multi-year and multi-case flags, the column maps of the layout
// (Build_Column_Maps) and the column years from gNumCases, gNumYears and gFirstYear.
void Set_Column_Numbering();

// One case, one year, whole dollars: the state before any plan is read. Also clears the old set
// and the working values of an assumption change.
void Reset_Plan_Assumptions();
