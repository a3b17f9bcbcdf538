#pragma once
// Remote link state the plan reset clears.
#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<std::string> gOpenedSourceFiles;  // 1-5, upper-cased paths
