#pragma once
// The letter-link deletion by row that the worksheet tree and the row commands call.

#include <utility>
#include <vector>

#include "platform/basic/basic.h"

// Deletes, with their runs, the letter links to the worksheet whose row span holds the row; mode
// -1 (a row inserted there) only those whose span starts above it.
void Delete_Letter_Links_In_Rows(basic::Int16& worksheet, basic::Int16& row, basic::Int16& mode);
// (worksheet, row) of each call, a trace for tests.
extern std::vector<std::pair<basic::Int16, basic::Int16>> gLetterLinkRowDeletes;
