#pragma once
// Date texts of stored date values (yyyy + mm / 100 + dd / 10000).
#include <string>

#include "platform/basic/basic.h"

// "mm/dd/yyyy", or "mm/dd/yy" when cells are narrow (whole dollars with 7 dollar digits); the
// empty mask when the parts are no valid date.
std::string Date_Value_To_Text(const double& date_value);
