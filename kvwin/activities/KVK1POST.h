#pragma once
// K-1 posting: an activity's K-1 worksheet lines flow into their target rows as the difference
// against what the activity's K-1 block says it posted before. The same routine takes an
// activity's amounts back out of the targets and moves them into or out of the totals of the
// < 10% owners. Also the item window refreshes the calculation calls.

#include <string>

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gActivityViewFlags;  // (0-1) 0: the activities grid shows the K-1 worksheet
extern basic::Int16 gActivityEntryChanged;            // -1 after an activity item's entries changed

// Set by a caller around one Post_K1_Lines call: every line is posted as 0, so the targets lose
// what the activity posted and its block becomes 0.
extern basic::Int16 gK1TakeBack;
// Set by a caller around one Post_K1_Lines call: 1 moves the activity's block out of the < 10%
// owner totals, 2 into them; targets and block stay as they are.
extern basic::Int16 gOwnerTotalsMode;

// Posts the line on `changed_row` of the K-1 worksheet (64) of `activity` (1-500) into its target
// row, the lines lying on rows first_row to first_row + 61; with gK1TakeBack or gOwnerTotalsMode set
// every line. Targets change only while gPostToTargets is set; the block always follows. A target
// row that starts holding an amount becomes a fed row (its worksheet activated, message 124 when
// that deletes something). An activity without a block takes one; none free: nothing happens.
void Post_K1_Lines(basic::Int16 activity, basic::Int16 changed_row, basic::Int16 first_row);
// Turns the K-1 target rows that are fed rows but hold no amount in any plan column back into
// input rows; a row some activity's K-1 line still posts an amount into stays fed.
void Clear_Unused_K1_Targets();
// Sets the K-1 target cells of the plan columns first_column to last_column to what the
// activities' K-1 blocks say they posted there, as the plan opened from its file has them (a file
// keeps no values of a posted row; the open posts every block line again). A target row that opens
// a subworksheet in use keeps that subworksheet's total. A row that comes to hold an amount becomes
// a fed row.
void Repost_K1_Columns(basic::Int16 first_column, basic::Int16 last_column);
// After a change of the columns: each fed target row of the K-1 lines (no subworksheet of its own in
// use) holds in every column what the activities' lines post there (a multi-nonresident plan's
// state columns what they post in column 1), as the plan read from its file has it: a line's amount
// posted in a year its row did not apply in comes back in a year it applies in.
void Repost_Fed_K1_Targets();
// Rebuild an item window's header rows, without and with the cell states.
void Refresh_Item_Header_Rows(basic::Int16 item_window, basic::Int16 row);
void Fill_Item_Header_Rows_With_States(basic::Int16 item_window, basic::Int16 row);
// Worksheet 84's cells of one column, for the activity of the item window, loaded again from the
// activity's and its items' store: the sold codes, each item's four amounts and figures and the
// activity's totals. Row types and the other columns stay as they are.
void Load_Item_Column(basic::Int16 item_window, basic::Int16 column);
