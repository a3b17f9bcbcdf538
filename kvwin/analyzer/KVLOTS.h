#pragma once
// The security lots of the analyzer, as the plan's column changes and the re-rounding see them.

#include <vector>

#include "platform/basic/basic.h"

struct SecurityLot {
  double SalesPrice = 0;
  double CostBasis = 0;
  basic::Int32 IncludeInCase = 0;  // bit c - 1 = case c; -1 every case; 0 none
};
extern std::vector<SecurityLot> gSecurityLots;  // lot n is element n - 1
