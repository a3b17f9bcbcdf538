#pragma once
// What a planner link serves: the text of its block of cells, as the worksheet shows them.
#include <string>

#include "platform/basic/basic.h"

// The block of planner link `index`: cells joined by tabs, rows by CR LF; "" for a link outside
// the table or not active. `kinds`, when given, gets what each cell is: one letter a cell, "T" for
// a text the plan holds (a heading, a caption, a choice, a date) and "N" for an amount, a line of
// letters a row, lines joined by CR LF; a partner writes a "T" cell as text even when it reads
// like a number.
std::string Viruruz_Link_Text(basic::Int16 index, std::string* kinds = nullptr);
// Frees planner link `index`, and the partner's file name when no other link goes to it.
void Delete_Viruruz_Link(basic::Int16 index);
