// The tax with the capital-gain rates of one column: whether the net capital gain and the
// qualified dividends are taxed at those rates, by the method of the column year, and the 28
// percent maximum rate of the years up to 1996 (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

double gCgTaxableIncome = 0, gCgNetGain = 0, gCgThreshold = 0;
KV_WORKING_STATE(gCgNetGain, gCgTaxableIncome, gCgThreshold);
basic::Array1<Int16> gCgApplied{{0, kEngineLastColumn}};
KV_PLAN_STATE(gCgApplied);
basic::Array1<Int16> gCgAppliedForeign{{0, kEngineLastColumn}};
KV_PLAN_STATE(gCgAppliedForeign);
double gCgRegularPart = 0, gCgRatePart = 0, gCg28Threshold = 0, gCgAltTax = 0;
KV_WORKING_STATE(gCg28Threshold, gCgAltTax, gCgRatePart, gCgRegularPart);

void ALT_CG_TAX() {
  KV_FED_STEP("ALT_CG_TAX");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const bool foreign_run = gStackedExclusionMode != 0;
    // 1.
    if (!foreign_run) Put_NA_Range(93, 1, 55);
    // 2. The top of the 28 percent bracket (bracket 3 from 1991, 4 before, the zero bracket first).
    if (!Trust_Or_Estate()) gCgThreshold = y >= 1991 ? L(3) : L(4);
    // 3.
    double gain = Slot(1) - Slot(68) + Slot(114) - Slot(113);
    gTempAmount = gain;
    if (gInstallmentRetryFlag(c) != 0) gain = Slot(1);
    bool applies = false;
    if (!foreign_run) {
      // 4.
      applies = gain != 0 && !(y >= 1988 && y <= 1990) &&
                (Trust_Or_Estate() || Cell(1, 10) > gCgThreshold || y >= 1997) && (y < 1997 || Cell(1, 10) > 0);
      gCgApplied(c) = applies ? 1 : 0;
      if (!applies) Slot(8) = 0;
    } else {
      // 5.
      applies = gain != 0 && Cell(1, 10) > 0 && (y < 2007 || gain >= gStackedExcess);
      gCgAppliedForeign(c) = applies ? 1 : 0;
    }
    if (applies) {
      // 6.
      gCgTaxableIncome = Cell(1, 10);
      gCgNetGain = gain;
      if (y >= 1997) {
        ALT_CG_TAX3();
        ALT_CG_TAX4();
        if (!foreign_run) {
          for (int r = 1; r <= 55; ++r) Cell(93, r) = gCgWork(r);
          Slot(8) = gCgWork(54);
          Slot(17) = gCgWork(55);
        }
      } else {
        ALT_CG_TAX2();
        Slot(17) = gMarginalRate;
        Slot(8) = Rnd(gCgAltTax);
        Cell(93, 1) = Cell(1, 10);
        Cell(93, 4) = Slot(1) - Slot(68);
        Cell(93, 10) = gCg28Threshold;
        Cell(93, 11) = gCg28Threshold;
        Cell(93, 12) = ZIN(Cell(93, 1) - Cell(93, 4));
        Cell(93, 13) = gCgRegularPart;
        Cell(93, 14) = gSchedTax;
        Cell(93, 50) = Cell(93, 13);
        Cell(93, 51) = ZIN(gCgRatePart);
        Cell(93, 52) = 0.28 * gCgRatePart;
        Cell(93, 54) = Rnd(gCgAltTax);
        Cell(93, 55) = gMarginalRate;
      }
    }
    // 7.
    if (y >= 2007 && !foreign_run && gCgApplied(c) == 0 && (Slot(1) > 0 || Slot(114) > 0)) {
      Cell(93, 17) = ZIN(Cell(1, 10));
    }
  });
}

void ALT_CG_TAX2() {
  KV_FED_STEP("ALT_CG_TAX2");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    // 1.
    if (gCgTaxableIncome < 0) gCgTaxableIncome = 0;
    const double ordinary = ZIN(gCgTaxableIncome - gCgNetGain);
    // 2. Where the 28 percent rate starts.
    const int n = gFedSchedCount(c);
    int j = 1;
    while (j <= n && R(j) < 0.28) ++j;
    if (j <= n) {
      gCg28Threshold = j > 1 ? L(j - 1) : 0;
    } else {
      gCg28Threshold = n >= 2 ? L(n - 1) : 0;
    }
    // 3-4.
    gCg28Threshold = Min(gCg28Threshold, gCgTaxableIncome);
    gCgRegularPart = Max(ordinary, gCg28Threshold);
    gSchedIncome = gCgRegularPart;
    Table_Or_Schedule_Of_Year(y);
    // 5-7.
    gCgRatePart = gCgTaxableIncome - gCgRegularPart;
    const double cg_rate = y > 1990 ? 28 + 28 * Slot(12) / 100 + 28 * Slot(22) / 100 : 28;
    if (gCgRatePart <= 0) {
      gCgRatePart = 0;
    } else {
      if (cg_rate > gMarginalRate) gMarginalRate = cg_rate;
      if (gBracketRate < 28) gBracketRate = 28;
    }
    // 8.
    gCgAltTax = 0.28 * gCgRatePart + gSchedTax;
  });
}
