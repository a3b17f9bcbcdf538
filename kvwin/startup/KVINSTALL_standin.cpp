// Stand-in for the program's tax year and the installation facts of the start-up globals.

#include "kvwin/startup/KVINSTALL.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gProgramYear = 2017;
KV_STANDIN std::string gWorkingDir;
// gNetworkInstall is defined with the file commands (KVFILECMD).
