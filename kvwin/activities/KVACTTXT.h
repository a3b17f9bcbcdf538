#pragma once
// The titles of the K-1 lines that window titles read. (The activity and item descriptions are
// those of the activity tables, KVK1.h.)

#include <string>

#include "kvwin/activities/KVK1.h"
#include "platform/basic/basic.h"

// The descriptions themselves (Get_Activity_Text, Set_Activity_Text) are those of the activity
// tables (KVK1.h).
// The title of K-1 line `index` (0 to 62, 0 a row no K-1 line feeds): the text of message 408 +
// index after its fifth comma; empty when that message is no K-1 line definition (fewer than five
// commas) and for any other number.
void Get_K1_Line_Title(basic::Int16& index, std::string& title);
// Empty descriptions (Clear_Activity_Texts).
void Reset_Activity_Texts();
