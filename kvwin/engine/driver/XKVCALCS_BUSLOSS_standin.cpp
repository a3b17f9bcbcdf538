// STAND-IN for the 2018-2025 business loss limit of worksheet 190: no business line.

#include "kvwin/engine/driver/KVINCOME_cells.h"

void BUSINESS_LOSS_LIMIT() {}
