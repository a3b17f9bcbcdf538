#pragma once
// Which rows of a printed worksheet print when empty rows are left out (Page Setup's "do not
// print empty rows"): a row's own test on the values of its printed columns, and the decision
// that keeps the worksheet's structure readable (a heading prints with its block, a rule with
// the rows it closes, a caption row with the rows it introduces).

#include "platform/basic/basic.h"

// One state per row 1-127 of the block being fitted: 0 the row prints, -1 it is left out, 1 it
// is left out because it would open the page with nothing printed.
extern basic::Array1<basic::Int16> gRowPrintStates;
// The subworksheet in the display slot has plain-number rows (row types 9 or 10).
extern basic::Int16 gPlainNumberRows;
// True while the notes of a worksheet print: every tested row of a block search counts as printing.
extern basic::Int16 gPrintingNotes;
// The K-1 line that posts into the cell of the batch line after the one last decided (0 none).
extern basic::Int16 gNextRowIsK1Target;

// The row's own test on the working worksheet gCurrentWorksheet, applying row_type (callers may
// pass 0, an input row, or 1, a calculated row, in place of the row's real type).
bool Print_Row_Test(basic::Int16 row_type, basic::Int16 row, basic::Int16 item);
// The decision with the worksheet's structure. May turn a heading whose block prints nothing into
// a plain row (kind 5) or a rule row (kinds 3 and 4) in gListRowKinds.
bool Row_Print_Decision(basic::Int16 row, basic::Int16 item);
// The print kind of a row of gListRowKinds, the 100 of the opposite rule set aside.
basic::Int16 Row_Print_Kind(basic::Int16 row);
// The title a printed row shows: the row caption, or on the display slot and the activity copies
// its working caption.
std::string& Printed_Row_Title(basic::Int16 row);
// The heading (row type 4) and subheading (row type 3) lines of the batch-input worksheet: they
// print when a line of their block prints.
bool Batch_Heading_Prints(basic::Int16 line, basic::Int16 item);
// Whether batch line `line` (1 to the line count) prints, by the cell it stands for. A line left
// out right above a printed line whose cell a K-1 line posts into prints as the caption of that
// K-1 line (kind 6 in the page table, its title in the row's working caption).
bool Batch_Line_Print_Decision(basic::Int16 line, basic::Int16 item);
bool Batch_Subheading_Prints(basic::Int16 line, basic::Int16 item);
// The value a batch line shows in a display column, as its window shows it: in a multi-nonresident
// analysis a column that the line's worksheet does not use shows the blank mark.
double Batch_Line_Shown_Value(double value, basic::Int16 line, basic::Int16 display_column);
