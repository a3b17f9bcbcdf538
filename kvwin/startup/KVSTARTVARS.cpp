// The tax years of the program and its form windows, and the administrator mode.

#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gAdminMode = 0;
KV_PROGRAM_STATE(gAdminMode);
basic::Int16 gProgramYear = 2017;
KV_PROGRAM_STATE(gProgramYear);
basic::Int16 gEsYear = 2017;
KV_PROGRAM_STATE(gEsYear);
basic::Int16 gW4Year = 2017;
KV_PROGRAM_STATE(gW4Year);
basic::Int16 gX4868Year = 2016;
KV_PROGRAM_STATE(gX4868Year);
