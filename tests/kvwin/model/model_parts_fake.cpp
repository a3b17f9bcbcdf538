// The calculation driver's schedule flag that the state set-up raises, for a tree that does not
// hold the calculation driver yet (weak: the driver's own definition replaces it).

#include "kvwin/model/KVNEIGHB.h"

__attribute__((weak)) basic::Int16 gRebuildSchedules = 0;
