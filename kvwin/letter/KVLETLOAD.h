#pragma once
// The client letter's links after a letter template was read: the template was made for a plan of
// its own cases and years, and its links name that plan's columns.

#include "platform/basic/basic.h"

// Lays the letter links read (link_count of them) from the template's columns (cases x years from
// first_year, case by case) onto the open plan's columns: a link keeps its case and tax year. A
// link whose columns the open plan does not have is deleted, and the user is told once (message
// 222); its runs leave the letter's texts. A link the letter held before goes as Drop_Replaced_Links
// says. layout and kind are the template's; the columns hold their data in the same order whatever
// the layout.
void Rebuild_Letter_After_Load(basic::Int16 link_count, basic::Int16 cases, basic::Int16 years, basic::Int16 layout,
                               basic::Int16 kind, basic::Int16 first_year);
// The column part of the rebuild, on the table alone.
void Remap_Loaded_Links(basic::Int16 link_count, basic::Int16 cases, basic::Int16 years, basic::Int16 layout,
                        basic::Int16 kind, basic::Int16 first_year);
// The links the letter held before the template's (1 to first - 1) whose runs the template's texts
// took away, or whose editor and tag a link of the template now has, leave the table; the texts
// are not touched.
void Drop_Replaced_Links(basic::Int16 first);
