#pragma once
// Merging a client file into the open plan: the "Merged Amount" row of a custom subworksheet.

#include "platform/basic/basic.h"

// Opens a "Merged Amount" row in a custom subworksheet, at the blank heading row (type 3) above its
// total (above its three annualization rows when it has them): the rows from there move down with
// their links, letter links and notes, and `row` is the new row. Without such a blank row:
// message 786 unless quiet, refused = -1 (and a client file read stops). The working worksheet
// number is kept.
void Add_Merged_Amount_Row(basic::Int16 worksheet, basic::Int16& row, basic::Int16& refused, basic::Int16 quiet);

// After a merge: a custom subworksheet of the merged file that hangs under the "Merged Amount" row
// of a custom subworksheet X (itself under a built-in worksheet), and matches X row for row
// (captions, ignoring case and blanks, and row types; X's rows not fed by subworksheets), is folded
// back into X: X takes its values in the columns whose entry of take_column (data columns 1 to
// 40) is 0, the merged subworksheet is cleared and X's "Merged Amount" row removed.
void Fold_Merged_Subworksheets(const basic::Array1<basic::Int16>& take_column);
// The columns a merge brought in: entry 0 for every data column that took one of the merged file's
// columns (not those of cases the user chose not to overwrite), 1 for the others.
basic::Array1<basic::Int16> Merged_Columns();
