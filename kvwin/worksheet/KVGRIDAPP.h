#pragma once
// Column and case flags and the case titles kept by the grid appearance and case dialogs.
#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gColumnProtected;  // data column 0-40, -1 protected
extern basic::Array1<basic::Int16> gColumnHidden;     // 0-40
extern basic::Array1<basic::Int16> gColumnNoPrint;    // 0-40
extern basic::Array1<basic::Int16> gCaseNoPrint;      // case 1-20
extern basic::Array1<std::string> gCaseTitles;        // case 1-20, "" when none
