#pragma once
// Security transaction analyzer state other areas read.
#include "platform/basic/basic.h"

extern basic::Int16 gAnalyzerWindowOpen;  // -1 while the analyzer window is loaded
