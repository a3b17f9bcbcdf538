// The capital-gain rate tax of the years after 1996 (ALT_CG_TAX3, ALT_CG_TAX4) and the tentative
// minimum tax with capital-gain rates (AMT_ALT_CG).

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

basic::Array1<double> gCgWork{{0, 60}};
KV_WORKING_STATE(gCgWork);
double gCgLowBandTop = 0;
KV_WORKING_STATE(gCgLowBandTop);
double gCgHighBandStart = 0;
KV_WORKING_STATE(gCgHighBandStart);
double gCgTemp = 0;
KV_WORKING_STATE(gCgTemp);
Int16 gStackedExclusionMode = 0;
KV_WORKING_STATE(gStackedExclusionMode);
double gStackedExcess = 0;
KV_WORKING_STATE(gStackedExcess);

basic::Array1<double> gAmtWork{{0, 60}};
KV_WORKING_STATE(gAmtWork);
double gAmtCgIncome = 0, gAmtCgGain = 0, gAmtCgDividends = 0, gAmtCgRate25Gain = 0,
       gAmtCgRate28Gain = 0, gAmtCgRate8Gain = 0, gAmtCg2003Part = 0;
KV_WORKING_STATE(gAmtCg2003Part, gAmtCgDividends, gAmtCgGain, gAmtCgIncome, gAmtCgRate25Gain, gAmtCgRate28Gain, gAmtCgRate8Gain);
Int16 gAmtStackedMode = 0;
KV_WORKING_STATE(gAmtStackedMode);
double gAmtStackedExcess = 0;
KV_WORKING_STATE(gAmtStackedExcess);

namespace {

using kveng::Rnd;
using kveng::ZIN;
using kveng::Min;
using kveng::Max;
bool Law_2018(int y) { return y >= 2018 && y <= 2025; }
const double kNA = basic::NotApplicableMark;

// A 2018-2025 amount of the capital-gain bands indexed from 2017 in multiples of 100.
double Band_Amount(int y, double amount) {
  if (y <= 2018) return amount;
  const Int16 base = 2017, year = static_cast<Int16>(y), round_flag = 0;
  const double unit = 100;
  double result = 0;
  INFLATE(base, year, amount, unit, round_flag, result);
  return result;
}

// The top of the lowest band: the top of the 15 percent bracket of the column's schedule, or the
// fixed amounts of 2018-2025.
double Low_Band_Top(Int16 c, int y, double s) {
  const bool trust = s == 5 || s == 6;
  double top = (!trust && y >= 2002) ? gFedSchedules(c, 3, 1) : gFedSchedules(c, 2, 1);
  if (Law_2018(y)) {
    top = Band_Amount(y, s == 4 ? 51700 : trust ? 2600 : 77200);
    if (s == 1 || s == 3) top = top / 2;
  }
  return top;
}

// The start of the top capital-gain rate from 2013: the start of the top rate bracket, or the
// fixed amounts of 2018-2025.
double High_Band_Start(Int16 c, int y, double s) {
  const bool trust = s == 5 || s == 6;
  if (!Law_2018(y)) return gFedSchedules(c, trust ? 5 : 7, 1);
  double start = Band_Amount(y, s == 4 ? 452400 : s == 1 ? 425800 : trust ? 12700 : 479000);
  if (s == 3) start = start / 2;
  return start;
}

// 2018-2025 minor child (worksheet 21 row 3 holding 2, status not Joint): both bands are limited
// to the child's amounts plus the taxable income other than the unearned income.
void Limit_Bands_For_Child(Int16 c, int y, double s, double taxable) {
  if (!Law_2018(y) || Cell(21, 3) != 2 || s == 2) return;
  const double u = Cell(1, 6) - Cell(3, 1) - Cell(3, 3) - Se_Earnings_Adjustments() + Cell(3, 19);
  double d = Cell(7, 22) + Cell(7, 25) + Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
  if (gColumnFlags(c) != 0 || std::abs(Cell(1, 7)) < gStdDeduction(c)) d = 0;
  double n = ZIN(u - (Max(Slot(25), d) + Slot(25)));
  n = Min(ZIN(taxable), n);
  const double e = ZIN(taxable - n);
  gCgLowBandTop = Min(gCgLowBandTop, Band_Amount(y, 2600) + e);
  gCgHighBandStart = Min(gCgHighBandStart, Band_Amount(y, 12700) + e);
}

// The excess taken off a gain row in the stacked run; the excess itself is reduced.
void Take_Excess(double& row, double& excess) {
  gCgTemp = Min(excess, row);
  row = row - gCgTemp;
  excess = excess - gCgTemp;
}

}  // namespace

void ALT_CG_TAX3() {
  basic::RoutineScope scope("kvcalcs3.ALT_CG_TAX3");
  Trap_Void([&] {
    const int y = Calc_Year();
    auto& r = gCgWork;
    for (int i = 1; i <= 55; ++i) r(i) = 0;
    r(1) = Cell(1, 10);
    r(2) = Slot(1) - Slot(68);
    r(3) = Slot(114) - Slot(113);
    const bool stacked = gStackedExclusionMode == 1 && y > 2006;
    if (stacked) {
      gCgTemp = Min(gStackedExcess, r(2));
      r(2) = r(2) - gCgTemp;
      r(3) = r(3) - Min(r(3), gStackedExcess - gCgTemp);
    }
    r(4) = r(2) + r(3);
    if (Is_Fed(1, 4)) {
      r(5) = Rnd(Cell(4, 60));
      r(6) = Rnd(Cell(4, 56));
      if (stacked) {
        double row6 = r(6), row5 = r(5);
        Take_Excess(row6, gStackedExcess);
        Take_Excess(row5, gStackedExcess);
        r(6) = row6;
        r(5) = row5;
      }
      r(23) = Rnd(Cell(4, 69));
    }
    r(7) = r(5) + r(6);
    r(8) = ZIN(r(2) - r(7)) + r(3);
    if (y == 2003) r(20) = ZIN(Cell(121, 21) + Slot(114) - Slot(113));
    else if (y > 2003) r(20) = r(8);
    else r(20) = 0;
  });
}

void ALT_CG_TAX4() {
  basic::RoutineScope scope("kvcalcs3.ALT_CG_TAX4");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int y = Calc_Year();
    const double s = Cell(1, 1);
    auto& r = gCgWork;
    gCgLowBandTop = Low_Band_Top(c, y, s);
    const double high_source = y >= 2013 ? High_Band_Start(c, y, s) : 0;
    gCgHighBandStart = high_source;
    Limit_Bands_For_Child(c, y, s, r(1));

    r(9) = ZIN(r(1) - r(8));
    r(10) = Min(ZIN(r(1)), gCgLowBandTop);
    r(11) = Min(r(9), r(10));
    r(12) = ZIN(r(1) - r(4));
    r(13) = Max(r(11), r(12));
    gSchedIncome = r(13);
    Table_Or_Schedule_Of_Year(y);
    r(14) = Rnd(gSchedTax);
    r(55) = gMarginalRate;
    r(15) = Min(ZIN(r(1)), r(8));
    r(16) = r(10);
    r(17) = ZIN(r(1) - r(8));
    r(18) = ZIN(r(16) - r(17));
    r(19) = Min(r(15), r(18));
    r(21) = Min(r(19), r(20));
    r(22) = y >= 2008 ? 0 : Rnd(r(21) * 0.05);
    r(24) = ZIN(r(19) - r(21));
    r(25) = Min(r(24), r(23));
    r(26) = Rnd(r(25) * 0.08);
    r(27) = ZIN(r(24) - r(25));
    r(28) = Rnd(r(27) * 0.10);
    r(29) = ZIN(r(15) - r(19));
    if (y < 2013) {
      r(31) = ZIN(r(20) - r(21));
      r(32) = Min(r(29), r(31));
      r(33) = Rnd(r(32) * 0.15);
      r(34) = ZIN(r(29) - r(32));
      r(35) = Rnd(r(34) * 0.20);
      for (int i = 37; i <= 43; ++i) r(i) = kNA;
    } else {
      for (int i = 31; i <= 35; ++i) r(i) = kNA;
      r(37) = Min(Law_2018(y) ? gCgHighBandStart : high_source, r(1));
      r(38) = r(19) + r(13);
      r(39) = ZIN(r(37) - r(38));
      r(40) = Min(r(29), r(39));
      r(41) = ZIN(r(29) - r(40));
      r(42) = Rnd(r(40) * 0.15);
      r(43) = Rnd(r(41) * 0.20);
    }
    r(44) = Min(r(2), r(5));
    r(45) = r(13) + r(4);
    r(46) = ZIN(r(1));
    r(47) = ZIN(r(45) - r(46));
    r(48) = ZIN(r(44) - r(47));
    r(49) = Rnd(r(48) * 0.25);
    r(50) = r(19) + r(13) + r(29) + r(48);
    r(51) = ZIN(r(1) - r(50));
    r(52) = Rnd(r(51) * 0.28);
    r(53) = 0;
    // Rows holding the not-applicable mark round to 0 in the total.
    r(54) = r(22) + r(14) + r(26) + r(28) + Rnd(r(33)) + Rnd(r(35)) + Rnd(r(42)) + Rnd(r(43)) + r(49) + r(52);
  });
}

void AMT_ALT_CG() {
  basic::RoutineScope scope("kvcalcs3.AMT_ALT_CG");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int y = Calc_Year();
    const double s = Cell(1, 1);
    auto& r = gAmtWork;
    for (int i = 1; i <= 43; ++i) r(i) = 0;
    r(1) = gAmtCgIncome;
    r(2) = gAmtCgGain;
    r(3) = gAmtCgDividends;
    const bool stacked = gAmtStackedMode == 1 && y > 2006;
    if (stacked) {
      gCgTemp = Min(gAmtStackedExcess, r(2));
      r(2) = r(2) - gCgTemp;
      r(3) = r(3) - Min(r(3), gAmtStackedExcess - gCgTemp);
    }
    r(4) = r(3) + r(2);
    r(5) = gAmtCgRate25Gain;
    r(6) = gAmtCgRate28Gain;
    if (stacked) {
      double row6 = r(6), row5 = r(5);
      Take_Excess(row6, gAmtStackedExcess);
      Take_Excess(row5, gAmtStackedExcess);
      r(6) = row6;
      r(5) = row5;
    }
    r(19) = gAmtCgRate8Gain;
    r(7) = Rnd(r(5)) + Rnd(r(6));
    r(8) = ZIN(r(2) - r(7)) + r(3);
    r(16) = y == 2003 ? gAmtCg2003Part : y > 2003 ? r(8) : 0;
    r(9) = r(8) + r(5);
    r(10) = Min(r(9), r(4));
    r(11) = ZIN(r(1) - r(10));
    double income = r(11), tax = 0, rate = 0;
    CALC_TMT(income, tax, rate);
    r(11) = income;
    r(12) = tax;
    r(43) = rate;
    r(13) = Min(r(1), r(8));

    gCgLowBandTop = Low_Band_Top(c, y, s);
    gCgHighBandStart = y >= 2013 ? High_Band_Start(c, y, s) : 0;
    Limit_Bands_For_Child(c, y, s, Cell(1, 10));

    if (y < 2004 && (Cell(95, 44) != 2 || gAmtPass != 0) && (Cell(14, 50) != 2 || gAmtPass != 1)) {
      r(14) = Rnd(Cell(93, 19));
    } else {
      r(14) = ZIN(gCgLowBandTop - Rnd(Cell(93, 17)));
      if (y > 2012 && gCgApplied(c) == 0) r(14) = ZIN(gCgLowBandTop - ZIN(Cell(1, 10)));
      if (stacked) {
        r(14) = ZIN(gCgLowBandTop - Rnd(Slot(127)));
        if (y > 2012 && gCgAppliedForeign(c) == 0) r(14) = ZIN(gCgLowBandTop - ZIN(Cell(168, 10)));
      }
    }
    r(15) = Min(r(13), r(14));
    r(17) = Min(r(15), r(16));
    r(18) = y >= 2008 ? 0 : Rnd(r(17) * 0.05);
    r(20) = ZIN(r(15) - r(17));
    r(21) = Min(r(19), r(20));
    r(22) = Rnd(r(21) * 0.08);
    r(23) = ZIN(r(20) - r(21));
    r(24) = Rnd(r(23) * 0.10);
    r(25) = ZIN(r(13) - r(15));
    if (y < 2013) {
      r(27) = ZIN(r(16) - r(17));
      r(28) = Min(r(25), r(27));
      r(29) = Rnd(r(28) * 0.15);
      r(30) = ZIN(r(25) - r(28));
      r(31) = Rnd(r(30) * 0.20);
      for (int i = 33; i <= 37; ++i) r(i) = kNA;
    } else {
      for (int i = 27; i <= 31; ++i) r(i) = kNA;
      const double h = gCgHighBandStart;
      double t = r(14) + (gCgApplied(c) == 1 ? Cell(93, 13) : ZIN(Cell(1, 10)));
      r(33) = ZIN(h - Rnd(t));
      if (stacked) {
        t = r(14) + (gCgAppliedForeign(c) == 1 ? Slot(140) : ZIN(Cell(168, 10)));
        r(33) = ZIN(h - Rnd(t));
      }
      r(34) = Min(r(25), r(33));
      r(35) = ZIN(r(25) - r(34));
      r(36) = Rnd(r(34) * 0.15);
      r(37) = Rnd(r(35) * 0.20);
    }
    r(38) = r(15) + r(11) + r(25);
    r(39) = ZIN(r(1) - r(38));
    r(40) = Rnd(r(39) * 0.25);
    r(41) = 0;
    r(42) = r(18) + r(12) + r(22) + Rnd(r(24)) + Rnd(r(29)) + Rnd(r(31)) + Rnd(r(36)) + Rnd(r(37)) + r(40);
  });
}

void Reset_Rate_Steps_State() {
  gCgWork.Erase();
  gAmtWork.Erase();
  gCgLowBandTop = gCgHighBandStart = gCgTemp = 0;
  gStackedExclusionMode = 0;
  gStackedExcess = 0;
  gAmtCgIncome = gAmtCgGain = gAmtCgDividends = gAmtCgRate25Gain = gAmtCgRate28Gain = gAmtCgRate8Gain =
      gAmtCg2003Part = 0;
  gAmtStackedMode = 0;
  gAmtStackedExcess = 0;
  gAgiFloorStatusMode = gAgiFloorMode166800 = gAgiFloorMode100000 = gAgiFloorIndexed1990 =
      gAgiFloorPriorColumn = gAgiFloorCapFrom2013 = gAgiFloorCapFrom2015 = gAgiFloorWs52Limit =
          gAgiFloorNoYearScaling = 0;
  gAgiFloorPercent = gAgiFloorReduction = 0;
  gAgiFloorCapped = 0;
  gAgiFloorOut.Erase();
  gSsWageBase = gHiWageBase = gSsTaxRate = gHiTaxRate = 0;
  gTpSsWages = gTpHiOnlyWages = gSpSsWages = gSpHiOnlyWages = 0;
}
