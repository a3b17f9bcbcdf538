#pragma once
// The hidden message form of the main window: private messages posted to it are acted on after
// the current event (message 1035 with a message number as its second parameter shows that
// message). Until the main window is built the posts are kept in a list.

#include <tuple>
#include <vector>

#include "platform/basic/basic.h"

void Post_Form1_Message(basic::Int32 message, basic::Int32 wparam, basic::Int32 lparam);
std::vector<std::tuple<basic::Int32, basic::Int32, basic::Int32>>& Posted_Form1_Messages();
// Two event guards; the first is set while the recalculation request shows message 241.
extern basic::Array1<basic::Int16> gEventGuards;  // (1-2)
