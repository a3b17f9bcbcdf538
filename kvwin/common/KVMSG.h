#pragma once
// Numbered messages: shows message `number` of the message file with its "^1".."^9" pieces taken
// from params and returns the button code of the answer.

#include <string>

#include "platform/basic/basic.h"

basic::Int16 Show_Message(basic::Int16 number, const std::string& params);
