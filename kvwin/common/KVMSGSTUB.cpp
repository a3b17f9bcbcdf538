// Stand-in for the numbered messages (weak; the real Show_Message replaces it).
#include "kvwin/common/KVMSGSTUB.h"

#include "kvwin/common/KVMSG.h"

std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Requests() {
  static std::vector<std::pair<basic::Int16, std::string>> requests;
  return requests;
}

__attribute__((weak)) basic::Int16 Show_Message(basic::Int16 number, const std::string& params) {
  Shown_Message_Requests().emplace_back(number, params);
  return 1;
}

__attribute__((weak)) basic::Int16 gDontRepeatMsg241 = 0;
__attribute__((weak)) basic::Int16 gDontRepeatMsg338 = 0;
__attribute__((weak)) basic::Int16 gDontRepeatMsg865 = 0;
__attribute__((weak)) basic::Array1<basic::Int16> gSuppressedMessages{{1, 20}};
int gMainCaptionRebuilds = 0;
__attribute__((weak)) void Set_Main_Caption(basic::Int16) { ++gMainCaptionRebuilds; }
