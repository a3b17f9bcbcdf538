#include "kvwin/activities/KVACTTXT.h"

#include "kvwin/common/KVMSG.h"

using basic::Int16;

basic::Array1<std::string> gActivityDescriptions{{1, 500}};
basic::Array1<std::string> gItemDescriptions{{1, 501}};

void Get_Activity_Text(Int16 number, Int16 kind, std::string& text) {
  text.clear();
  if (number < 1 || number > 501) return;
  if (kind == 1 && number <= 500) text = gActivityDescriptions(number);
  if (kind == 2) text = gItemDescriptions(number);
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  text = basic::RTrim(text);
}

void Get_K1_Line_Title(Int16& index, std::string& title) {
  std::string entry;
  Message_Text(static_cast<Int16>(408 + index), entry);
  long start = 1;
  for (int k = 1; k <= 5; ++k) start = basic::InStr(start, entry, ",") + 1;
  title = basic::Mid(entry, start);
}

void Reset_Activity_Texts() {
  gActivityDescriptions.ReDim({{1, 500}});
  gItemDescriptions.ReDim({{1, 501}});
}
