#pragma once
// The subworksheets printed right after the worksheet that opens them: the custom subworksheets
// of its rows, in row order, each followed at once by its own custom subworksheets, and the
// listings of its rows that collect the activities' K-1 lines (44) or allowed amounts (-3),
// printed through the display slot (worksheet 2).

#include "platform/basic/basic.h"

// Set by the dispatcher: the one custom subworksheet gPathWs that a row chosen for printing opens.
extern basic::Int16 gRowSubwsMode;
// Set by the dispatcher around a batch-input line: only the custom subworksheet gPathWs prints,
// under the title gWsTitle.
extern basic::Int16 gPrintingBatchSubws;

// Walks the subworksheet pairs of gCurrentWorksheet (the worksheet just printed).
void Print_Subworksheets();
// After the batch-input lines: the activities behind a line whose cell (worksheet, row) is a row
// fed by the K-1 line that posts into it, printed through the display slot under the batch
// input worksheet's item code. In a single-item job only for the activities view's own window.
void Print_Batch_Line_Activities(basic::Int16 worksheet, basic::Int16 row);
