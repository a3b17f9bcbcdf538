#pragma once
// One call on a partner's link topic, quietly: the link error it left (0 when it went through), or
// the text of an item. Every wait is bounded by the link time-out setting.

#include <string>

#include "platform/basic/basic.h"

// Sends one command on the topic ("service|topic"); the link error number, 0 when done.
basic::Int16 Partner_Execute(const std::string& topic, const std::string& command);
// The text of the item on the topic, "" when the partner gives none.
std::string Partner_Request(const std::string& topic, const std::string& item);
// A conversation on the topic opens.
bool Partner_Topic_Answers(const std::string& topic);
