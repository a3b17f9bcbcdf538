// Remote-link table operations (stand-in; see the header).

#include "kvwin/links/KVLNKSTB.h"

#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/activities/KVK1.h"

using basic::Int16;

std::vector<Remote_Link_Stand_In> gRemoteLinkTable;  // gColorRemoteLinks is a setting (KVSETTINGS)
basic::Int32 gColorExcelLinkCalls = 0;
std::vector<std::pair<Int16, Int16>> gDdeLinkRowDeletes;

void Reset_Remote_Links() {
  gRemoteLinkTable.clear();
  gColorRemoteLinks = -1;
  gColorExcelLinkCalls = 0;
  gDdeLinkRowDeletes.clear();
}

Int16 Find_Remote_Link_At(Int16& worksheet, Int16& item, Int16& row, Int16& column) {
  for (size_t i = 0; i < gRemoteLinkTable.size(); ++i) {
    const Remote_Link_Stand_In& l = gRemoteLinkTable[i];
    if (!l.Deleted && l.Worksheet == worksheet && l.Item == item && row >= l.Top_Row && row <= l.Bottom_Row &&
        column >= l.Left_Col && column <= l.Right_Col)
      return static_cast<Int16>(i + 1);
  }
  return 0;
}

void Delete_Remote_Link(Int16& index) {
  if (index >= 1 && static_cast<size_t>(index) <= gRemoteLinkTable.size()) gRemoteLinkTable[index - 1].Deleted = true;
}

void Delete_DDE_Links_In_Rows(Int16& worksheet, Int16& row, Int16& /*mode*/, Int16& /*flag*/) {
  gDdeLinkRowDeletes.emplace_back(worksheet, row);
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
