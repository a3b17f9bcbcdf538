// The per-column calculate flags (the refresh itself is in KVWSBUILD).
#include "kvwin/worksheet/KVREFRESH.h"

basic::Array1<basic::Int16> gColumnChanged{{0, 40}};
