// Remote data storing and workbook colouring (stand-in; see the header).

#include "kvwin/links/KVLNKSTB.h"

#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/activities/KVK1.h"

using basic::Int16;

basic::Int32 gColorExcelLinkCalls = 0;  // gColorRemoteLinks is a setting (KVSETTINGS)

void Reset_Remote_Links() {
  Reset_Link_Tables();
  gColorRemoteLinks = -1;
  gColorExcelLinkCalls = 0;
}

void Store_Remote_Activity_Data(const std::string& value, Int16 item_window, Int16 row, Int16& column,
                                Int16& result) {
  gActivityValues(item_window - 214 + (row + 2) / 10, (row + 2) % 10, column) = basic::Val(value);
  result = 0;
}

void Store_Remote_K1_Data(const std::string& value, Int16 activity, Int16 row, Int16& column, Int16& result) {
  gK1Blocks(gActivityK1Block(activity), column, row - 1) = basic::Val(value);
  result = 0;
}

void Color_Excel_Links(Int16& /*remove*/) { ++gColorExcelLinkCalls; }
