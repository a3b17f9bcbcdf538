#pragma once
// Merging a client file into the open plan: the "Merged Amount" row of a custom subworksheet.

#include "platform/basic/basic.h"

// Takes the row before the custom subworksheet's last row (two rows earlier when the worksheet is
// annualized by period); when that row is a heading row without values (type 3) it becomes the
// "Merged Amount" row: caption set and its notes dropped (the caller rebuilds the open
// window), and refused is left as it was. Otherwise message 786 unless quiet, and refused = -1. The working
// worksheet number is kept.
void Add_Merged_Amount_Row(basic::Int16 worksheet, basic::Int16& row, basic::Int16& refused, basic::Int16 quiet);
