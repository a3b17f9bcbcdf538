#pragma once
// The client letter's links after a letter template was read: the template was made for a plan of
// its own cases and years, and its links name that plan's columns.

#include "platform/basic/basic.h"

// True while the load's remap runs: a letter link that no longer fits is only marked deleted, and
// its runs leave the texts once they are in place.
extern basic::Int16 gRebuildingLetterLinks;

// Carries the letter links read (link_count of them, the last of the table) from the file's column
// layout (cases x years from first_year, in its data layout) to the plan's. When some would lose or
// change their columns the user is asked (message 255, with 222's text when columns are lost)
// whether they keep their column positions; otherwise they keep their case and year, after a
// warning for each kind of loss (744, 746). The links the letter held before are the plan's and do
// not move; those whose runs the file's texts took away go as Drop_Replaced_Links says. An open
// letter window's editors then take the texts, and a dropped link's runs leave them. kind is the
// file's analysis kind.
void Rebuild_Letter_After_Load(basic::Int16 link_count, basic::Int16 cases, basic::Int16 years, basic::Int16 layout,
                               basic::Int16 kind, basic::Int16 first_year);
// The links the letter held before the template's (1 to first - 1) whose runs the template's texts
// took away, or whose editor and tag a link of the template now has, leave the table; the texts
// are not touched.
void Drop_Replaced_Links(basic::Int16 first);
