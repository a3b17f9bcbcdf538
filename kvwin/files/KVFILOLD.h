#pragma once
// Small conversions of older files: the rows of custom subworksheets of 1994.2, the K-1 cells of
// 1992.1 files, and the type codes of older activity items.
#include <vector>

#include "platform/basic/basic.h"

// A file of 1994.2 kept empty calculated rows between a custom subworksheet's entries and its total;
// they are removed from the scratch subworksheet of `rows` rows (a heading row stays between when
// there is room), and `rows` becomes the new row count. In an annualization plan a subworksheet of
// `lines` = 50 lines (those past the rows kept among them) whose amounts are not spread ends at
// its total in row 19. True when the subworksheet was reshaped; `row_now` then holds, for each row
// 1 to the row count on entry, the row that it is now (a removed row: the row that took its place).
bool Convert_1994_Rows(basic::Int16 subworksheet, basic::Int16 lines, basic::Int16& rows,
                       std::vector<basic::Int16>& row_now);
// True for the cells of a 1992.1 file that were K-1 cells (worksheet, row of that file).
bool Convert_1992_Cell_List(basic::Int16 worksheet, basic::Int16 row);
// The current type code of an activity item's type code t of an older file; sets
// gOldItemTypesSeen for the codes whose treatment changed.
basic::Int16 Old_Row_Move(basic::Int16 type_code);
extern basic::Int16 gOldItemTypesSeen;
extern basic::Int16 gCapGain1997Notice;
