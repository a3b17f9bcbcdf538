#include "kvwin/activities/KVACTTXT.h"

#include "kvwin/common/KVMSG.h"

using basic::Int16;

void Get_K1_Line_Title(Int16& index, std::string& title) {
  // A row that no K-1 line feeds (line 0) has no line title. Only the 62 lines have theirs in the
  // message file (409 to 470); 408 there is another message's.
  if (index < 1 || index > 62) {
    title.clear();
    return;
  }
  std::string entry;
  Message_Text(static_cast<Int16>(408 + index), entry);
  long start = 1;
  for (int k = 1; k <= 5; ++k) start = basic::InStr(start, entry, ",") + 1;
  title = basic::Mid(entry, start);
}

void Reset_Activity_Texts() { Clear_Activity_Texts(); }
