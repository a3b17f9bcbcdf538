#pragma once
// The program's tax year and the installation facts the plan's options depend on.

#include "kvwin/startup/KVGLOBAL.h"     // gNetworkInstall
#include "kvwin/startup/KVSETTINGS.h"   // gWorkingDir
#include "kvwin/startup/KVSTARTVARS.h"  // gProgramYear
