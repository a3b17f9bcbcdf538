#pragma once
// Recomputing a custom subworksheet tree from the bottom up: entry rows take the tree's row kind,
// subtotals and totals are summed, the not-applicable and greyed marks fill the columns where the
// rows do not apply, and each subworksheet's total goes into the row of its parent that opens it.

#include "platform/basic/basic.h"

extern basic::Array1<double> gSubwsColumnTotals;  // (1-20) the totals a subworksheet hands its parent
extern basic::Int16 gSubwsTreeActive;             // the walk met an active subworksheet

// gCurrentWorksheet: the root of the tree (a custom subworksheet), left there at the end.
// row_kind: 0 amounts, 6 entered in a case's first year only, 9 plain numbers. The flags (1-20)
// mark the columns where the rows do not apply (not applicable) or are greyed.
void Convert_Old_Rows(basic::Int16& row_kind, basic::Array1<basic::Int16>& not_applicable,
                      basic::Array1<basic::Int16>& greyed);

// Sums the tree rooted at the custom subworksheet `root` again (the not-applicable and greyed
// columns worked out from the row that opens it); the totals are left in gSubwsColumnTotals.
// False when no subworksheet of the tree is in use, so that there is nothing to hand on.
bool Resum_Custom_Tree(basic::Int16 root, basic::Int16 row_kind);
// The same, and the totals feed `row` of the worksheet `parent` that opens the tree; the row's kind
// follows its type (first year only, plain numbers or amounts).
void Total_Custom_Tree_Into_Row(basic::Int16 parent, basic::Int16 row, basic::Int16 root);
// Every row of a built-in worksheet that a custom subworksheet in use opens takes the tree's
// totals and becomes a fed row (amounts 2, first year only 7, plain numbers 10), as after a read.
void Feed_Custom_Subworksheet_Rows();
