#pragma once
// The Table of Contents (every title of the job in the order it printed) and the Index (the same
// titles in title order), each with the page its title starts on, printed at the end of a job.

#include <string>

#include "platform/basic/basic.h"

// Prints the contents (gIndexMode False) or the index (True); nothing when no title was entered.
void Print_Contents_And_Index();
// The next entry of the list printing; page 0 when there is none. Each list is walked once a job.
void Next_Title_Entry(std::string& title, basic::Int16& page);
