#pragma once
// The program's tax year and the installation facts the plan's options depend on.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gProgramYear;     // the tax year of the built-in law tables, 2017
extern basic::Int16 gNetworkInstall;  // a network installation whose users share the working folder
extern std::string gWorkingDir;       // the working folder (with its trailing "/")
