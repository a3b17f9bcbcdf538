#pragma once
// Re-laying one worksheet's columns after the plan's columns changed: every new data column takes
// the value of the old column that gNewToOldColumn names, columns without an old one start from
// their row's default, the first-year-only rows keep only each case's first year, and the derived
// blocks of the Adjustment and Taxpayer & Spouse layouts are recomputed.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

extern std::string gMergedRowList;       // custom subworksheet rows of 105 that took a merged New York amount
extern Int16 gFirstYearRowSeen;          // a first-year-only row was met in this call
extern Int16 gRemapMode;                 // the mode of the current visible-column remap
extern Int16 gFilingStatusDefaulted;     // a Taxpayer & Spouse filing status default was given

// worksheet: a built-in worksheet, 84, or 2 (the display slot holding a custom subworksheet).
void Relayout_Worksheet_Columns(Int16 worksheet, Int16 row_count, Int16 new_count, Int16 old_count, Int16 merge,
                                Int16 mode, Int16 parent, Int16 list_worksheet);
// The value a column without an old counterpart starts with.
double Blank_Column_Default(Int16 worksheet, Int16 row, Int16 column);
// What a new child's column `column` of a minor-child plan holds on the rows that tell how the child
// files (the filing status rows, the dependent answer); false, and `value` as it was, on any other
// row.
bool New_Child_Column_Value(Int16 worksheet, Int16 row, Int16 column, double& value);
// Re-lays the specification worksheets of slot gSpecSlot after its years changed.
void Relayout_Spec_Worksheets();
void Reset_Relayout_State();
