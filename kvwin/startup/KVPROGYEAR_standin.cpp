// Stand-in for the program's tax year of the start-up globals.

#include "kvwin/startup/KVPROGYEAR.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gProgramYear = 2017;
