#include "kvwin/common/KVMSGSTB.h"

std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Log() {
  static std::vector<std::pair<basic::Int16, std::string>> log;
  return log;
}

basic::Int16& Shown_Message_Answer() {
  static basic::Int16 answer = 1;
  return answer;
}

basic::Int16 Show_Message(basic::Int16 number, std::string& parameter) {
  Shown_Message_Log().push_back({number, parameter});
  return Shown_Message_Answer();
}
