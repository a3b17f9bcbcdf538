// Stand-in for the regular tax routines the rate-schedule, capital-gain and minimum tax steps call,
// until the regular tax steps are built: the schedule search, the schedule tax with its rate
// adjustments and rounding, the tax table of the years before gNewestYear, the regular tax of an
// income, the tentative minimum tax and the capital-gain tax of the years up to 1996. The 1988-1990
// surcharge, the pre-1993 rates passes, the 2001 rate reduction and the 2018 child's tax are not
// part of it. The definitions are weak, so the real steps replace them.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

#define KV_STANDIN __attribute__((weak))

KV_STANDIN double gSchedIncome = 0, gSchedTax = 0, gSchedRate = 0, gMarginalRate = 0;
KV_STANDIN double gAltCgIncome = 0, gAltCgGain = 0, gAltCgTax = 0, gAltCgThreshold = 0;
KV_STANDIN double gAltCgOrdinary = 0, gAltCgRateGain = 0;
KV_STANDIN basic::Array1<Int16> gCgComputed{{0, 21}}, gCgStackedComputed{{0, 21}};
KV_STANDIN Int16 gAmtPass = 0;
KV_STANDIN double gAmtAgiAdjust = 0;

namespace {
bool tTablePath = false;  // SCHEDULE_CALC called from the tax table: the tax is left unrounded
}

KV_STANDIN void SEARCH_SCHED() {
  basic::RoutineScope scope("kvcalcs2.SEARCH_SCHED");
  const Int16 c = gCalcColumn;
  gSchedTax = Schedule_Tax(gFedSchedules, c, gFedSchedCount(c), gSchedIncome, gSchedRate);
}

KV_STANDIN void SCHEDULE_CALC() {
  basic::RoutineScope scope("kvcalcs2.SCHEDULE_CALC");
  const int y = gColumnYears(gCalcColumn);
  SEARCH_SCHED();
  gMarginalRate = gSchedRate;
  if (y > 1990) gSchedRate = gSchedRate * (1 + Slot(12) / 100 + Slot(22) / 100);
  if (y < 1988 || y > 1990) {
    gSchedRate = Round_Amount(gSchedRate);
    if (!tTablePath) gSchedTax = Round_Amount(gSchedTax);
  }
}

KV_STANDIN void SCHED_OR_TABLE() {
  basic::RoutineScope scope("kvcalcs2.SCHED_OR_TABLE");
  const int y = gColumnYears(gCalcColumn);
  const double s = Cell(1, 1);
  const bool table = s != 5 && s != 6 && gFarmUseSchedule != 1 &&
                     gSchedIncome < (y >= 1992 ? 100000 : 50000);
  if (!table) {
    SCHEDULE_CALC();
    return;
  }
  // Three pairs of tax and rate for the smallest incomes.
  const double r = y >= 2002 ? 10 : y == 1987 ? 11 : 15;
  const double t1 = y >= 2002 || y == 1987 ? 1 : 2;
  const double pairs[3][2] = {{0, 0}, {t1, r}, {t1 + 1, r}};
  gSchedIncome = Round_Amount(gSchedIncome);
  for (int k = 0; k < 3; ++k) {
    if (gSchedIncome < 5 + 10 * k) {
      gSchedTax = pairs[k][0];
      gSchedRate = gMarginalRate = pairs[k][1];
      return;
    }
  }
  const double width = gSchedIncome < 3000 ? 25 : 50;
  gSchedIncome = basic::Int(gSchedIncome / width + 1) * width - width / 2;
  tTablePath = true;
  SCHEDULE_CALC();
  tTablePath = false;
  gSchedTax = basic::Int(gSchedTax + gRoundHalf);
}

KV_STANDIN void CALC_REG_TAX(double& income, double& tax, double& rate, double& addition) {
  basic::RoutineScope scope("kvcalcs2.CALC_REG_TAX");
  gSchedIncome = income;
  if (gColumnYears(gCalcColumn) < gNewestYear) SCHED_OR_TABLE();
  else SCHEDULE_CALC();
  tax = gSchedTax;
  rate = gSchedRate;
  addition = 0;
}

KV_STANDIN void CALC_TMT(double& income, double& tax, double& rate) {
  basic::RoutineScope scope("kvcalcs2.CALC_TMT");
  const int y = gColumnYears(gCalcColumn);
  if (income < 0) income = 0;
  if (y <= 1990) {
    tax = 0.21 * income;
    rate = 21;
  } else if (y <= 1992) {
    tax = 0.24 * income;
    rate = 24;
  } else {
    const double s = Cell(1, 1);
    double band = s == 3 ? 87500 : 175000;
    if (y > 2012) {
      const Int16 base = 2011, year = static_cast<Int16>(y), round_flag = 1;
      const double amount = 175000, unit = 100;
      INFLATE(base, year, amount, unit, round_flag, band);
      if (s == 3) band = Round_Amount(band / 2);
    }
    if (income > band) {
      tax = 0.28 * (income - band) + 0.26 * band;
      rate = 0.28 * 100;
    } else {
      tax = 0.26 * income;
      rate = 26;
    }
  }
  tax = Round_Amount(tax);
}

KV_STANDIN void ALT_CG_TAX2() {
  basic::RoutineScope scope("kvcalcs2.ALT_CG_TAX2");
  const Int16 c = gCalcColumn;
  const int y = gColumnYears(c);
  double income = gAltCgIncome < 0 ? 0 : gAltCgIncome;
  const double ordinary = Zero_If_Negative(income - gAltCgGain);
  const int n = gFedSchedCount(c);
  double top = 0;
  int b = 1;
  while (b <= n && gFedSchedules(c, b, 2) < 0.28) ++b;
  if (b <= n) top = b == 1 ? 0 : gFedSchedules(c, b - 1, 1);
  else top = n >= 2 ? gFedSchedules(c, n - 1, 1) : 0;
  top = FNLESSER(top, income);
  gCgLowBandTop = top;
  gAltCgOrdinary = ordinary >= top ? ordinary : top;
  gSchedIncome = gAltCgOrdinary;
  if (y < gNewestYear) SCHED_OR_TABLE();
  else SCHEDULE_CALC();
  gAltCgRateGain = income - gAltCgOrdinary;
  const double h = y >= 1991 ? 28 * (1 + Slot(12) / 100 + Slot(22) / 100) : 28;
  if (gAltCgRateGain > 0) {
    gSchedRate = FNGREATER(gSchedRate, h);
    gMarginalRate = FNGREATER(gMarginalRate, 28);
  } else {
    gAltCgRateGain = 0;
  }
  gAltCgTax = 0.28 * gAltCgRateGain + gSchedTax;
}
