#pragma once
// The list reader over the lines of gDataLines, and the fixed subworksheet pairs that the global
// set-up adds to the worksheet tables.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// The list cursor: the selected line of gDataLines and the position (1-based) of the next item.
// Callers may save and restore it.
struct List_Cursor {
  Int16 position = 1;
  Int16 line = 0;
};
extern List_Cursor gListCursor;

// Selects a line of gDataLines and puts the cursor on its first item.
void Select_List(Int16& line);
// The next item of the selected line (the text up to the next ","); an empty line gives "" once.
// Reading past the last item is run-time error 5.
void Next_List_Item(std::string& item);

// The rows that open worksheet 9 outside the built-in lists: row 17 of worksheet 32 and row 8 of
// worksheets 47, 112 and 113.
void Add_Fixed_Subworksheets();
