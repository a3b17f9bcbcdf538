#pragma once
// The tables of one change of the plan's data columns (Move Case, an assumption change, a file
// open), erased at the start of each change and read by every routine that moves per-column data,
// and the routine that fills them for a change of cases, years or first year.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

constexpr Int16 kNoSourceColumn = 21;  // a new plan column without an old one starts empty

extern basic::Array1<Int16> gNewToOldColumn;    // 0-40 by new column: the old column it takes, 21 none
extern basic::Array1<Int16> gOldToNewColumn;    // 0-40 by old column: its new column, 0 dropped
extern basic::Array1<Int16> gNewToOldMatch;     // 0-40 by new column: the old column of the same case and year
extern basic::Array1<Int16> gNoteSourceColumn;  // 0-40 by new column: the old column whose notes it copies
extern basic::Array1<Int16> gNewToOldCase;      // 1-20 by new case: the old case whose first column it takes
extern basic::Array1<Int16> gEliminatedColumns; // 0-40 by old column: 1 when its case is eliminated
extern Int16 gCarryFirstYear, gCarryFirstYearNotes;  // new years before the old first take its data, notes
extern Int16 gCarryLastYear, gCarryLastYearNotes;    // new years after the old last take its data, notes
extern Int16 gCarryLastSpecYear;                     // the same for a specification's years
extern Int16 gCopyFromCase, gCopyNotesFromCase;      // the old case whose data, notes fill added cases
extern Int16 gMoveSpouseData;  // a change to Taxpayer & Spouse moves spouse entries to the Spouse group
extern Int16 gOldSpecYears, gOldSpecFirstYear;       // a specification's years before the change

// Erases the four column tables.
void Erase_Column_Remap();
// Fills the tables for the plan now and before the change. old_years(k) is the tax year of old
// column k; the merge arguments describe a client file being merged (0 outside a merge).
void Remap_State_Columns(const basic::Array1<Int16>& old_years, Int16 merge_first_year, Int16 merge_years,
                         Int16 merge_cases);
// Moves the nonresident states that grant a reverse credit to the resident state of a
// multi-nonresident plan to the end of its column list.
void Reverse_Credit_States();
// The column map of a specification whose years changed (none + 1 = no old year).
void Build_Spec_Year_Map(Int16 none, Int16 old_years, Int16 old_first, Int16 new_years, Int16 new_first);
// Back to the state of a new run (tests).
void Reset_Column_Remap();
