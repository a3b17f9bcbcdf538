#include "kvwin/startup/KVLISTS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"

List_Cursor gListCursor;
KV_PROGRAM_STATE(gListCursor);

void Select_List(Int16& line) {
  gListCursor.line = line;
  gListCursor.position = 1;
}

void Next_List_Item(std::string& item) {
  const std::string& text = gDataLines(gListCursor.line);
  const long len = static_cast<long>(text.size());
  if (gListCursor.position > len + 1) basic::Raise(basic::errIllegalCall);
  long comma = basic::InStr(gListCursor.position, text, ",");
  if (comma == 0) {
    item = basic::Mid(text, gListCursor.position);
    gListCursor.position = basic::I16(len + 2);
  } else {
    item = basic::Mid(text, gListCursor.position, comma - gListCursor.position);
    gListCursor.position = basic::I16(comma + 1);
  }
}

void Add_Fixed_Subworksheets() {
  gWsFeedPairs(32).Append_Text(" 17. 9 ");
  for (Int16 w : {47, 112, 113}) gWsFeedPairs(w).Append_Text(" 8. 9 ");
}
