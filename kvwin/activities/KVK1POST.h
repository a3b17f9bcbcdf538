#pragma once
// Stand-in for the K-1 posting and activity item services the calculation reads or calls: the
// posted K-1 blocks, the small-interest owner totals, the activity view flags and the item window
// refreshes. the activity code proper replaces them.

#include <string>

#include "kvwin/activities/KVACTTXT.h"
#include "platform/basic/basic.h"

extern basic::Int16 gCurrentItemWindow;               // the item window (214-713) whose listing is shown
extern basic::Array3<double> gK1Blocks;               // (block 1-502, column 1-20, line 1-62) last posted K-1 values
extern basic::Array2<double> gUnder10OwnerTotals;     // (line 1-62, column 1-20) K-1 amounts of small-interest owners
extern basic::Array1<basic::Int16> gActivityViewFlags;  // (0-1) 0: the activities grid shows the K-1 worksheet
extern basic::Int16 gActivityEntryChanged;            // -1 after an activity item's entries changed

// The K-1 value block of an activity (0 = none yet).
void Get_K1_Block(basic::Int16 activity, basic::Int16& block);
// Posts the open K-1 worksheet into its target rows.
void Post_K1_Lines(basic::Int16 activity, basic::Int16 changed_row, basic::Int16 first_row);
// Rebuild an item window's header rows, without and with the cell states.
void Refresh_Item_Header_Rows(basic::Int16 item_window, basic::Int16 row);
void Fill_Item_Header_Rows_With_States(basic::Int16 item_window, basic::Int16 row);
// Stores the 36-character description of an activity (kind 1) or item slot (kind 2); read back with
// Get_Activity_Text.
void Set_Activity_Text(basic::Int16 number, basic::Int16 kind, const std::string& text);
