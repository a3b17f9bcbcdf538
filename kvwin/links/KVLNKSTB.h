#pragma once
// The link operations that the worksheet activation, tree and undo code call: the remote-link
// table is KVLINKTB's; the storing of incoming remote data and the colouring of linked ranges in
// the partner workbooks are stand-ins with the least those need.

#include <string>

#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "platform/basic/basic.h"

extern basic::Int16 gColorRemoteLinks;  // colour linked ranges in workbooks
extern basic::Int32 gColorExcelLinkCalls;
// Empties both link tables and puts the colouring back as at start (tests).
void Reset_Remote_Links();

// Stores a value text as an activity amount or a K-1 value (the row and column of the item window).
void Store_Remote_Activity_Data(const std::string& value, basic::Int16 item_window, basic::Int16 row,
                                basic::Int16& column, basic::Int16& result);
void Store_Remote_K1_Data(const std::string& value, basic::Int16 activity, basic::Int16 row, basic::Int16& column,
                          basic::Int16& result);
// -1 removes the colouring of the linked ranges in their workbooks, 0 colours them again.
void Color_Excel_Links(basic::Int16& remove);
