#pragma once
// The security lots of the analyzer, as the plan's column changes and the re-rounding see them.
#include "kvwin/analyzer/KVSECLOT.h"
