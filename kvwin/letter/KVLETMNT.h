#pragma once
// The letter links kept valid when the plan's structure changes: the single-link operations and
// the deleters and movers beyond those of KVLETCOLS.h, KVLETROWS.h and KVLETSTB.h.

#include "platform/basic/basic.h"

// Moves one link: its item always, its rows by row_shift, its columns by the shifts.
void Shift_Letter_Link(basic::Int16 index, basic::Int16 new_item, basic::Int16 row_shift, basic::Int16 left_shift,
                       basic::Int16 right_shift);
void Delete_Custom_Ws_Letter_Links();
void Renumber_Letter_Links_Item(basic::Int16 worksheet, basic::Int16 old_item, basic::Int16 new_item);
