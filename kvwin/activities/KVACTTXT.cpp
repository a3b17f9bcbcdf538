#include "kvwin/activities/KVACTTXT.h"

#include "kvwin/common/KVMSG.h"

using basic::Int16;

void Get_K1_Line_Title(Int16& index, std::string& title) {
  title.clear();
  // Lines 1 to 62 are messages 409 to 470; line 0 (a row no K-1 line feeds) reads message 408 the
  // same way. A message that is no K-1 line definition (fewer than five fields before the title:
  // 408 of the message file is the adoption credit's notice) gives no title, never its text.
  if (index < 0 || index > 62) return;
  std::string entry;
  Message_Text(static_cast<Int16>(408 + index), entry);
  long start = 1;
  for (int k = 1; k <= 5; ++k) {
    const long comma = basic::InStr(start, entry, ",");
    if (comma == 0) return;
    start = comma + 1;
  }
  title = basic::Mid(entry, start);
}

void Reset_Activity_Texts() { Clear_Activity_Texts(); }
