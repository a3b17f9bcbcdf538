#pragma once
// The letter links kept valid when the plan's structure changes: the single-link operations, the
// deletion by row that the worksheet tree and the row commands call, and the deleters and movers
// beyond those of KVLETCOLS.h and KVLETROWS.h.

#include <utility>
#include <vector>

#include "platform/basic/basic.h"

// Deletes, with their runs, the letter links to the worksheet whose row span holds the row; mode
// -1 (a row inserted there) only those whose span starts above it.
void Delete_Letter_Links_In_Rows(basic::Int16& worksheet, basic::Int16& row, basic::Int16& mode);
// (worksheet, row) of each call, a trace for tests.
extern std::vector<std::pair<basic::Int16, basic::Int16>> gLetterLinkRowDeletes;

// Moves one link: its item always, its rows by row_shift, its columns by the shifts.
void Shift_Letter_Link(basic::Int16 index, basic::Int16 new_item, basic::Int16 row_shift, basic::Int16 left_shift,
                       basic::Int16 right_shift);
void Delete_Custom_Ws_Letter_Links();
void Renumber_Letter_Links_Item(basic::Int16 worksheet, basic::Int16 old_item, basic::Int16 new_item);
