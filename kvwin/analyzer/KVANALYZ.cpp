#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gAnalyzerWindowOpen = 0;
KV_WORKING_STATE(gAnalyzerWindowOpen);
