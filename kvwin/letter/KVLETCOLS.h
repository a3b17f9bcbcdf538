#pragma once
// The letter links to worksheet cells, as the column changes of a plan see them: the link table
// and the routines that test, delete and renumber links when columns move.

#include <vector>

#include "kvwin/letter/KVLETDOC.h"
#include "platform/basic/basic.h"

extern basic::Int16 gLetterWindowState;        // 1 while the client letter window is loaded

bool Letter_Link_In_Use(const Letter_Link& link);
basic::Int16 Any_Letter_Links();
void Delete_Letter_Link(basic::Int16 index);  // 1-based
// Links whose block spans more than one column.
basic::Int16 Delete_Multi_Column_Test();
void Delete_Multi_Column_Letter_Links();
// Links whose column span covers the column (-1: every live link).
basic::Int16 Delete_Letter_Links_Test_Column(basic::Int16 column);
void Delete_Letter_Links_In_Column(basic::Int16 column);
// Moves the links' columns by an old-to-new column map (0-40); a link whose column is dropped goes.
void Remap_Letter_Link_Columns(const basic::Array1<basic::Int16>& old_to_new);
