// Flags of the worksheet window's neighbours; the link colouring of cells is the link tables'
// (KVLINKTB).
#include "kvwin/worksheet/KVWSNEIGHB.h"

using basic::Int16;

Int16 gReturnToActivities = 0, gOpenFromList = 0;
