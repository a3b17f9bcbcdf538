#pragma once
// The specification file loaded in each slot (1 resident, 2 and up nonresident).

#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<std::string> gSpecFile;  // (slot 1-20) the file name, "none" when the slot is empty
