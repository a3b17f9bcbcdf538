#pragma once
// The letter-link deletion by row that the worksheet tree calls. A stand-in with the least it
// needs; the letter link engine replaces it.

#include <utility>
#include <vector>

#include "platform/basic/basic.h"

// Deletes the letter links to the worksheet whose row span holds the row (mode 0).
void Delete_Letter_Links_In_Rows(basic::Int16& worksheet, basic::Int16& row, basic::Int16& mode);
// (worksheet, row) of each call (tests).
extern std::vector<std::pair<basic::Int16, basic::Int16>> gLetterLinkRowDeletes;
