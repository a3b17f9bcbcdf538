#pragma once
// What a planner link serves: the text of its block of cells, as the worksheet shows them.
#include <string>

#include "platform/basic/basic.h"

// The block of planner link `index`: cells joined by tabs, rows by CR LF; "" for a link outside
// the table or not active.
std::string Viruruz_Link_Text(basic::Int16 index);
// Frees planner link `index`, and the partner's file name when no other link goes to it.
void Delete_Viruruz_Link(basic::Int16 index);
