#pragma once
// The remote-link table operations that the worksheet activation, tree and undo code call, with an
// in-memory table of remote links. A stand-in with the least those need; the DDE links code
// replaces it.

#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

// One remote link's cell block.
struct Remote_Link_Stand_In {
  basic::Int16 Worksheet = 0, Item = 0, Top_Row = 0, Left_Col = 0, Bottom_Row = 0, Right_Col = 0;
  bool Deleted = false;
};
extern std::vector<Remote_Link_Stand_In> gRemoteLinkTable;  // link n is element n - 1
extern basic::Int16 gColorRemoteLinks;                      // colour linked ranges in workbooks
extern basic::Int32 gColorExcelLinkCalls;
extern std::vector<std::pair<basic::Int16, basic::Int16>> gDdeLinkRowDeletes;  // (worksheet, row)
void Reset_Remote_Links();

// The live remote link whose block holds the cell, 0 when none.
basic::Int16 Find_Remote_Link_At(basic::Int16& worksheet, basic::Int16& item, basic::Int16& row, basic::Int16& column);
void Delete_Remote_Link(basic::Int16& index);
// Deletes the remote and planner links whose row span holds the row (mode 0).
void Delete_DDE_Links_In_Rows(basic::Int16& worksheet, basic::Int16& row, basic::Int16& mode, basic::Int16& flag);
// Stores a value text as an activity amount or a K-1 value (the row and column of the item window).
void Store_Remote_Activity_Data(const std::string& value, basic::Int16 item_window, basic::Int16 row,
                                basic::Int16& column, basic::Int16& result);
void Store_Remote_K1_Data(const std::string& value, basic::Int16 activity, basic::Int16 row, basic::Int16& column,
                          basic::Int16& result);
// -1 removes the colouring of the linked ranges in their workbooks, 0 colours them again.
void Color_Excel_Links(basic::Int16& remove);
