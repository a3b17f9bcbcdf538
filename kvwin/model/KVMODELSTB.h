#pragma once
// Stand-in for the worksheet-model services the calculation calls that are not in yet: worksheet
// activation, the posting of custom subworksheets. The
// definitions are weak; the worksheet model replaces them.

#include <string>

#include "platform/basic/basic.h"

// Marks the worksheet (its number as text) and its access path in use.
void Activate_Worksheet(const std::string& worksheet);
// Posts the custom subworksheets into their parent rows; leaves a posted worksheet's number (84
// when the individual activities were posted), 0 when none.
void Find_Posting_Worksheets(basic::Int16& worksheet);
