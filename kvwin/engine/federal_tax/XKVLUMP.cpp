// Stand-in for the per-column rate schedules: the two thresholds of the column's year and filing
// status from the threshold-pair literals (the exemption phase-out and the itemized deduction
// limitation). The bracket tables come with the full schedule builder.

#include "kvwin/engine/federal_tax/XKVLUMP.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Weak definitions: the full steps replace them (the tables stay ordinary definitions: a weak
// object with a constructor would be built twice once a full definition joins it).
#define KV_STANDIN __attribute__((weak))

basic::Array1<double> gPhaseoutBase{{0, 21}};
basic::Array1<double> gPhaseoutBase2{{0, 21}};

namespace {
const char* const kThresholds1988 =
    "43150,17850,71900,29750,71900,29750,61650,23900,13000,5000,13000,5000,71900,29750,";
const char* const kThresholds1991 =
    "100000,100000,150000,100000,150000,100000,125000,100000,0,0,0,0,150000,100000,";
const char* const kThresholds2013 =
    "250000,250000,300000,300000,300000,300000,275000,275000,0,0,0,0,300000,300000,";
}  // namespace

KV_STANDIN void BUILD_SCHEDULES(Int16& year, double& status) {
  KV_STEP_OF("kvlump", "BUILD_SCHEDULES");
  Trap_Void([&] {
    int y = year;
    int c = gSchedColumn;
    if (y < 1988) return;
    RESTORE(y <= 1990 ? kThresholds1988 : y <= 2012 ? kThresholds1991 : kThresholds2013);
    double first = 0, second = 0;
    int s = static_cast<int>(basic::CInt(status));
    for (int k = 1; k <= s; ++k) {
      READ(first);
      READ(second);
    }
    if (y != 1991 && y > 1988) {
      int base = y <= 1990 ? 1987 : y <= 2012 ? 1990 : 2012;
      first = Inflated(base, y, first, 50);
      second = Inflated(base, y, second, 50);
    }
    if (s == 3) first = first / 2;
    gPhaseoutBase(c) = first;
    gPhaseoutBase2(c) = second;
  });
}
