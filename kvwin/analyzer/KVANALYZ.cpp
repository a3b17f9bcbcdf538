#include "kvwin/analyzer/KVANALYZ.h"

basic::Int16 gAnalyzerWindowOpen = 0;
