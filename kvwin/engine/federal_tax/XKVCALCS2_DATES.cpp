// The engine's date helpers: a date is the Double yyyy.mmdd; the day number makes the days
// between two dates a subtraction (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

double FNFRAC(const double& x) {
  KV_FED_STEP("FNFRAC");
  return Trap(0.0, [&] { return x - basic::Int(x); });
}

// The month digits as they stand.
Int16 FNMM1(const double& date) {
  KV_FED_STEP("FNMM1");
  return Trap(static_cast<Int16>(0), [&] { return basic::CInt(basic::Int(FNFRAC(date) * 100)); });
}

// The day, rounded so that it absorbs the representation error of the last two decimals.
Int16 FNDD1(const double& date) {
  KV_FED_STEP("FNDD1");
  return Trap(static_cast<Int16>(0), [&] { return basic::CInt(FNFRAC(date * 100) * 100); });
}

// Day number from the start of year 0; every year divisible by 4 is a leap year.
double FNDAYS1(const double& date) {
  KV_FED_STEP("FNDAYS1");
  return Trap(0.0, [&] {
    const double y = basic::Int(date);
    const int m = FNMM1(date);
    const int d = FNDD1(date);
    double n = 365 * y + 31 * (m - 1) + d;
    if (m < 3) {
      n = n + basic::Int((y - 1) / 4);
    } else {
      n = n + basic::Int(y / 4) - basic::Int(0.4 * m + 2.3);
    }
    return n;
  });
}
