#pragma once
// Letter fields inserted at the caret of the active editor, and the search of the Find dialog.

#include <string>

#include "platform/basic/basic.h"

namespace richtext {
class Editor;
}

// Inserts a field of the kind (1 date, 2 time, 3 page number, 4 client name, 5 salutation name,
// 6 client address). A date or time asks first (message 107): No puts the value in as plain text.
void Insert_Letter_Field(basic::Int16& kind);
// Finds the next match of text in the active editor (direction -1 forward, 0 backward) and
// selects it; at the end message 491, or 490 with the count in a Replace All.
basic::Int16 Find_In_Letter(std::string& text, basic::Int16 direction, basic::Int16 match_case, basic::Int16 replace_all,
                            basic::Int16 count);
// The same search in a given editor; the count of a Replace All is not bound to 16 bits.
basic::Int16 Find_In_Editor(richtext::Editor& editor, const std::string& text, basic::Int16 direction,
                            basic::Int16 match_case, basic::Int16 replace_all, long count);
extern std::string gFindText;       // the last text searched for
extern basic::Int16 gFindMatchCase;  // its match-case setting
