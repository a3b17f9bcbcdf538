#pragma once
// The letter links to worksheet cells, as the column changes of a plan see them: the link table
// and the routines that test, delete and renumber links when columns move.

#include <vector>

#include "kvwin/letter/KVLETDOC.h"
#include "platform/basic/basic.h"

extern basic::Int16 gLetterWindowState;        // 1 while the client letter window is loaded

bool Letter_Link_In_Use(const Letter_Link& link);
basic::Int16 Any_Letter_Links();
void Delete_Letter_Link(basic::Int16 index);  // link n, element n of gLetterLinks
// Links whose block spans more than one column (not the caption column with data column 1).
basic::Int16 Delete_Multi_Column_Test();
void Delete_Multi_Column_Letter_Links();
// Worksheet links whose display span holds the column's position; column 0 the links that start in
// the caption column; -1 every worksheet link, -2 every link and the table is emptied.
basic::Int16 Delete_Letter_Links_Test_Column(basic::Int16 column);
void Delete_Letter_Links_In_Column(basic::Int16 column);
// Moves the links' columns by an old-to-new column map (0-40); a worksheet link whose column has
// no place in the new layout is deleted with its text.
void Remap_Letter_Link_Columns(const basic::Array1<basic::Int16>& old_to_new);
