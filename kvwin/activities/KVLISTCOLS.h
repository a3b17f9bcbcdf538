#pragma once
// The columns of the on-screen activity listings (the K-1 line listing and the allowed-amount
// listing): which data column a display column shows, and the computed case of the Adjustment and
// Difference layouts.
#include "platform/basic/basic.h"

// The data column that display column `display` shows (gColumnMap), the display column itself
// where the map holds none.
basic::Int16 Listing_Data_Column(basic::Int16 display);
// With the Adjustment layout the middle case of each group of three is the third less the first;
// with the Difference layout the third is the second less the first. values is by data column;
// other layouts leave it as it is.
void Apply_Computed_Case(basic::Array1<double>& values);
