// STAND-IN for the per-column rate schedules: the two thresholds of the column's year and filing
// status from the threshold-pair literals (the exemption phase-out and the itemized deduction
// limitation), and the bracket table of the 2017 schedules (every year up to 2017) or of the 2018
// schedules (every later year), not indexed. The full schedule builder replaces it.

#include "kvwin/engine/federal_tax/XKVLUMP.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

basic::Array1<double> gPhaseoutBase{{0, 21}};
basic::Array1<double> gPhaseoutBase2{{0, 21}};
basic::Array3<double> gFedSchedules{{0, 21}, {0, 19}, {0, 3}};
basic::Array1<Int16> gFedSchedCount{{0, 21}};
basic::Array1<double> gFifteenBracketTop{{0, 21}};

namespace {
const char* const kThresholds1988 =
    "43150,17850,71900,29750,71900,29750,61650,23900,13000,5000,13000,5000,71900,29750,";
const char* const kThresholds1991 =
    "100000,100000,150000,100000,150000,100000,125000,100000,0,0,0,0,150000,100000,";
const char* const kThresholds2013 =
    "250000,250000,300000,300000,300000,300000,275000,275000,0,0,0,0,300000,300000,";
// Upper limits and rates (percent) of the brackets above the zero bracket, by filing status 1-7;
// the top bracket's limit is open.
const char* const kBrackets2017[7] = {
    "9325,10,37950,15,91900,25,191650,28,416700,33,418400,35,999999999,39.6",
    "18650,10,75900,15,153100,25,233350,28,416700,33,470700,35,999999999,39.6",
    "9325,10,37950,15,76550,25,116675,28,208350,33,235350,35,999999999,39.6",
    "13350,10,50800,15,131200,25,212500,28,416700,33,444550,35,999999999,39.6",
    "2550,15,6000,25,9150,28,12500,33,999999999,39.6",
    "2550,15,6000,25,9150,28,12500,33,999999999,39.6",
    "18650,10,75900,15,153100,25,233350,28,416700,33,470700,35,999999999,39.6"};
const char* const kBrackets2018[7] = {
    "9525,10,38700,12,82500,22,157500,24,200000,32,500000,35,999999999,37",
    "19050,10,77400,12,165000,22,315000,24,400000,32,600000,35,999999999,37",
    "9525,10,38700,12,82500,22,157500,24,200000,32,300000,35,999999999,37",
    "13600,10,51800,12,82500,22,157500,24,200000,32,500000,35,999999999,37",
    "2550,10,9150,24,12500,35,999999999,37",
    "2550,10,9150,24,12500,35,999999999,37",
    "19050,10,77400,12,165000,22,315000,24,400000,32,600000,35,999999999,37"};

void Build_Brackets(int c, int y, int s) {
  if (s < 1 || s > 7) s = 1;
  const std::string list = y <= 2017 ? kBrackets2017[s - 1] : kBrackets2018[s - 1];
  for (int b = 0; b <= 19; ++b)
    for (int f = 0; f <= 3; ++f) gFedSchedules(c, b, f) = 0;
  int fields = 1;
  for (char ch : list) fields += ch == ',';
  RESTORE(list);
  int b = 1;  // bracket 1: the zero bracket
  double below = 0, constant = 0;
  gFifteenBracketTop(c) = 0;
  for (int k = 0; k < fields / 2; ++k) {
    double limit = 0, percent = 0;
    READ(limit);
    READ(percent);
    ++b;
    gFedSchedules(c, b, 1) = limit;
    gFedSchedules(c, b, 2) = percent / 100;
    gFedSchedules(c, b, 3) = constant;
    if (percent == 15) gFifteenBracketTop(c) = limit;
    constant += (limit - below) * percent / 100;
    below = limit;
  }
  gFedSchedCount(c) = static_cast<Int16>(b);
}

}  // namespace

void BUILD_SCHEDULES(Int16& year, double& status) {
  KV_STEP("BUILD_SCHEDULES");
  Trap_Void([&] {
    int y = year;
    int c = gSchedColumn;
    Build_Brackets(c, y, static_cast<int>(basic::CInt(status)));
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
