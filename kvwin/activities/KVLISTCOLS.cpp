#include "kvwin/activities/KVLISTCOLS.h"

#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

Int16 Listing_Data_Column(Int16 display) {
  if (display >= gColumnMap.LBound() && display <= gColumnMap.UBound() && gColumnMap(display) != 0) return gColumnMap(display);
  return display;
}

void Apply_Computed_Case(basic::Array1<double>& values) {
  if (gDataLayout != 2 && gDataLayout != 4) return;
  for (Int16 b = 1; b + 2 <= gColumnCount; b = static_cast<Int16>(b + gNumCases)) {
    const Int16 m0 = Listing_Data_Column(b), m1 = Listing_Data_Column(static_cast<Int16>(b + 1)),
                m2 = Listing_Data_Column(static_cast<Int16>(b + 2));
    if (gDataLayout == 2) values(m1) = values(m2) - values(m0);
    else values(m2) = values(m1) - values(m0);
  }
}
