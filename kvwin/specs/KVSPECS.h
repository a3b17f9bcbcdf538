#pragma once
// Stand-in for the state specification globals the worksheet model reads: which specification is
// loaded in each slot (1 resident, 2 and up nonresident) and its years. The state specification
// code replaces this file.

#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gSpecYears;       // (slot 1-20) years of the loaded specification, 0 none
extern basic::Array1<basic::Int16> gSpecFirstYear;   // (slot 1-20) its first year
extern basic::Array1<std::string> gSpecDescription;  // (slot 1-20) its description
extern basic::Int16 gSpecSlot;                       // slot of the current specification work
extern basic::Int16 gSpecPrintYears;                 // latest years to print; non-zero while printing

// No specification loaded (tests).
void Reset_Spec_Globals();
