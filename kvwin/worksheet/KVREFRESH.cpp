// The per-column calculate flags (the refresh itself is in KVWSBUILD).
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Array1<basic::Int16> gColumnChanged{{0, 40}};
KV_WORKING_STATE(gColumnChanged);
