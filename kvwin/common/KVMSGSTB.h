#pragma once
// Stand-in for the numbered messages until the message module is in: Show_Message records each
// call (number and parameter) and answers with the reply that tests set (1, OK, by default).

#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

basic::Int16 Show_Message(basic::Int16 number, std::string& parameter);

// The calls so far, and the answer the next calls give.
std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Log();
basic::Int16& Shown_Message_Answer();
