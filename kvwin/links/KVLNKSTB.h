#pragma once
// The link operations that the worksheet activation, tree and undo code call: the remote-link
// table is KVLINKTB's, the storing of incoming remote data KVRMTSTO's, the colouring of linked
// ranges in the partner workbooks KVXLAUTO's.

#include <string>

#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "platform/basic/basic.h"

extern basic::Int16 gColorRemoteLinks;  // colour linked ranges in workbooks
// Empties both link tables, ends their conversations and puts the colouring back as at start (tests).
void Reset_Remote_Links();

// -1 removes the colouring of the linked ranges in their workbooks, 0 colours them again.
void Color_Excel_Links(basic::Int16& remove);
