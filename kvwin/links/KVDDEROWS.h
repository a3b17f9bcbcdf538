#pragma once
// The remote and planner links as the row and item commands see them: which links a change
// breaks, their deletion, and the movers that carry links to new items, rows and columns.

#include "platform/basic/basic.h"

extern basic::Int16 gMovingDdeLinks;     // -1 while a loop moves links: incoming remote data waits
extern basic::Int16 gCustomRowDeleting;  // -1 while a deleted custom row's followers move up

// Mode 0: links whose row span holds the row; mode -1: only those that begin above the row and
// reach it. remote_only nonzero leaves the planner links alone.
basic::Int16 Delete_DDE_Links_Test_Rows(basic::Int16 worksheet, basic::Int16 row, basic::Int16 remote_only,
                                        basic::Int16 mode);
void Delete_DDE_Links_In_Rows(basic::Int16 worksheet, basic::Int16 row, basic::Int16 remote_only, basic::Int16 mode);

// The same by the sub-item block of the row within an activity item (worksheet 84): planner links
// first; the remote links only in mode 0.
basic::Int16 Delete_Sub_DDE_Links_Test_Rows(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row,
                                            basic::Int16 mode);
void Delete_Sub_DDE_Links_In_Rows(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row, basic::Int16 mode);

// The links into a worksheet's items (item -1: any item), into the custom subworksheets, and into
// the state worksheets.
void Delete_DDE_Links_To_Item(basic::Int16 worksheet, basic::Int16 item);
void Delete_Custom_Ws_DDE_Links();
void Delete_State_DDE_Links();

// One link: Item = new item; the rows move by row_shift within the limits of its worksheet; a
// nonzero column moves by its shift (a block at the caption column keeps Left_Col 0).
void Shift_Remote_Link(basic::Int16 index, basic::Int16 new_item, basic::Int16 row_shift, basic::Int16 left_shift,
                       basic::Int16 right_shift);
void Shift_Viruruz_Link(basic::Int16 index, basic::Int16 new_item, basic::Int16 row_shift, basic::Int16 left_shift,
                        basic::Int16 right_shift);

// The loops over both tables: a new item number for the links of an item; the links of the
// worksheet from first_row on move by the shift; the links of an activity item's sub-item blocks
// from the block of `row` on move by the shift and take the new item.
void Renumber_DDE_Links_Item(basic::Int16 worksheet, basic::Int16 old_item, basic::Int16 new_item);
void Shift_DDE_Link_Rows(basic::Int16 worksheet, basic::Int16 first_row, basic::Int16 change);
void Shift_Sub_DDE_Link_Rows(basic::Int16 worksheet, basic::Int16 item, basic::Int16 new_item, basic::Int16 row,
                             basic::Int16 change);
