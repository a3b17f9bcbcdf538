// Workbook colouring (stand-in; see the header).

#include "kvwin/links/KVLNKSTB.h"

#include "kvwin/links/KVRMTLNK.h"

using basic::Int16;

basic::Int32 gColorExcelLinkCalls = 0;  // gColorRemoteLinks is a setting (KVSETTINGS)

void Reset_Remote_Links() {
  Close_All_Remote_Link_Conversations();
  Reset_Link_Tables();
  Reset_Deferred_Link_Messages();
  gColorRemoteLinks = -1;
  gColorExcelLinkCalls = 0;
}

void Color_Excel_Links(Int16& /*remove*/) { ++gColorExcelLinkCalls; }
