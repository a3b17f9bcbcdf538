// The calculation driver's schedule flag that the state set-up raises, for a tree that does not
// hold the calculation driver yet.

#include "kvwin/model/KVNEIGHB.h"

#if !__has_include("kvwin/engine/driver/XKVCALCS.h")
basic::Int16 gRebuildSchedules = 0;
#endif
