#pragma once
// The estimated tax annualization analysis: its installment periods, their factors and titles,
// the row tests, the annualization rows of custom subworksheets, the pro-rating of entered
// amounts when a plan becomes such an analysis, the rows that follow an entry, and the filing
// status written into every period column.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

using basic::Int16;

extern basic::Array1<Int16> gWholeYearRowCodes;  // (1-62) worksheet x 100 + row: one value for the year
extern basic::Array1<double> gPeriodFactors;     // (1-5) the divisors of the last switch to annualization
extern std::vector<Int16> gRebuildWindowSlots;   // windows of custom subworksheets whose rows changed
extern Int16 gRebuildWindowCount;

// 4, 2.4, 1.5, 1 (then 1) for individuals; 6, 3, 1.71429, 1.09091, 1 for trusts and estates (5, 6).
void Annualization_Factor(const double& filing_status, Int16 period, double& factor);
double Annualization_Factor(double filing_status, Int16 period);
// The period's title and the text of its factor, by gFilingStatus.
void Annualization_Period_Title(Int16 period, std::string& title);
void Annualization_Factor_Text(Int16 period, std::string& text);
// The stored value of the selector row that governs a row of worksheet 97 (0 for any other row).
double Annualization_Row_Selector(Int16 worksheet, Int16 row);
void Is_Annualized_Row(Int16 worksheet, Int16 row, Int16& flag);
void Is_Whole_Year_Row(Int16 worksheet, Int16 row, Int16& flag);
// A custom subworksheet of an annualization plan whose parent row is neither annualized nor a
// whole-year row carries its own annualization rows (annualized 1); top_level 1 when its direct
// parent is not itself a custom subworksheet.
void Is_Annualized_Worksheet(Int16& worksheet, Int16& top_level, Int16& annualized);
// Rows n - 2, n - 1 and n of a custom subworksheet become "Total", "Annualization Factor" and
// "Annualized Amounts".
void Setup_Annualization_Rows(Int16& worksheet, Int16& row);

void Annualize_All_Worksheets(Int16& old_status, Int16& old_kind, Int16& new_kind, Int16& restrict_flag,
                              Int16& parent);
void Annualize_Worksheet(Int16 worksheet, Int16 row, Int16 activity, Int16 target_ws, Int16 target_row);
// After an entry at the active cell: whole-year rows take the value in every period, the
// worksheet-97 selectors re-annualize their groups, the installment rows carry forward.
void Update_Annualized_Row();
void Spread_Installment_Entry();
// The Spread Annualization command at the active cell: the other periods take the active period's
// amount annualized and de-annualized again (row kind 9: not rounded); periods before the active
// one only when it is the last. A cell that takes remote data stops the spread when the user is
// asked about it (ask_linked_cell returns true); protected cells keep their value from before
// the edit. The columns it changed are returned for the grid to show.
std::vector<Int16> Spread_Annualization(Int16 row_kind, const std::function<bool(Int16 column)>& ask_linked_cell);

// Writes the plan's filing status into every period column and keeps the state worksheets in step.
void Apply_Annualization_Filing_Status(const double& old_status, Int16 skip_state_setup);
void Reset_Annualization_State();
