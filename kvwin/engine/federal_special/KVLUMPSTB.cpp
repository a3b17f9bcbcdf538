// The lump-sum schedule flags (stand-in; see the header).

#include "kvwin/engine/federal_special/KVLUMPSTB.h"

basic::Array1<basic::Int16> gLumpSchedBuilt{{1, kMaxPlanColumns}};
