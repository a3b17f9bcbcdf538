#pragma once
// Combining activities: the K-1 worksheet of a nonpassive activity goes to a passive activity that
// has items but no K-1 worksheet, with everything that belongs to it (its block and what it
// posted, its worksheet 188 copy, its subworksheets, marks, links, letter links, notes and undo
// records), and the nonpassive activity is removed.
#include <functional>

#include "platform/basic/basic.h"
#include "platform/grid/Spread.h"

// The pair the Combine Activities dialog chose, 0 for none; the activities window's opening
// empties both, so the dialog opens on the last pair while the window stays open.
extern basic::Int16 gCombineFrom, gCombineInto;

// Checks the pair (messages 268, 270, 266), asks (269) and combines; which of the two is kept
// follows from their kinds, not from their order.
void Combine_Activities(basic::Int16& first, basic::Int16& second);
// The window's Combine command, after the grid's active cell was committed: shows the dialog
// (show_dialog sets the pair) and combines the pair chosen. From the row for a new activity, before
// the dialog and after the combine, the cursor commits to the last activity's row through `go_to`
// (the commit and the move to a cell).
void Combine_Activities_Command(grid::Spread& g, const std::function<void()>& show_dialog,
                                const std::function<bool(grid::Int32 col, grid::Int32 row)>& go_to);
