// The foreign earned income and housing exclusions and the housing deduction of taxpayer and
// spouse (worksheets 169 and 170), and the regular and minimum taxes with the exclusion stacked
// under the taxable income (worksheet 168).

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double Min(double a, double b) { return FNLESSER(a, b); }

// IRC 911(b)(2)(D): the maximum exclusion by year from 1987 (thousands), 80,000 from 2002 to 2005
// and indexed from 2004 prices after; the housing base amounts of 1987 to 2005, 16 % of the
// exclusion after (IRC 911(c)(1)(B)).
const char* const kMaxExclusion = "70,70,70,70,70,70,70,70,70,70,70,72,74,76,78,80";
const char* const kHousingBase =
    "7109,7322,7775,7775,8055,8385,8737,9060,9060,9242,9426,9643,9865,10171,10557,10842,11233,11581,11894";

double List_Entry(const char* list, int first_year, int year) {
  double v = 0;
  if (year < first_year) return 0;
  RESTORE(list);
  for (gLoopIndex = static_cast<Int16>(first_year); gLoopIndex <= year; ++gLoopIndex) READ(v);
  return v;
}

}  // namespace

void FOREIGN_INCOME_CALC(Int16& worksheet) {
  basic::RoutineScope scope("kvcalcs5.FOREIGN_INCOME_CALC");
  Trap_Void([&] {
    const Int16 ws = worksheet;
    auto w = [&](Int16 r) -> double& { return Cell(ws, r); };
    const int y = Calc_Year();
    // 1. The law amounts.
    const double d = y % 4 == 0 ? 366 : 365;
    double e = 0, h = 0;
    if (y >= 1987 && y <= 2002) e = List_Entry(kMaxExclusion, 1987, y) * 1000;
    else if (y >= 2003 && y <= 2005) e = 80000;
    else if (y >= 2006) INFLATE(2004, static_cast<Int16>(y), 80000, 100, 0, e);
    if (y >= 2006) h = FNROUND2(e * 0.16);
    else h = List_Entry(kHousingBase, 1987, y);
    double b = FNROUND2(h / d);
    if (y == 2003) b -= 0.01;
    // 2-4.
    if (w(2) == 0) w(2) = d;
    w(3) = e;
    w(12) = h;
    if (w(2) != d) {
      w(4) = R(e / d * w(2));
      w(13) = R(b * w(2));
    } else {
      w(4) = e;
      w(13) = h;
    }
    // 5. Housing expenses.
    if (y < 2006) {
      Put_NA(ws, 8);
      Put_NA(ws, 9);
      Put_NA(ws, 10);
      w(11) = w(7);
    } else {
      w(8) = R(w(3) * 0.3);
      if (w(9) == 0 || basic::Is_NA(w(9))) w(9) = 100;
      w(10) = R(w(9) * w(8) / 100 * w(2) / d);
      w(11) = Min(w(10), w(7));
    }
    // 6-9.
    w(14) = Z(w(11) - w(13));
    w(16) = w(1) > 0 ? Min(w(15) / w(1) * 100, 100) : 0.0;
    w(17) = Min(w(16) * w(14) / 100, w(15));
    w(20) = w(4);
    w(21) = Z(w(1) - w(17));
    w(22) = Min(w(20), w(21));
    w(24) = w(22) + w(17);
    // 10-12.
    w(25) = -std::fabs(R(w(25)));
    w(26) = Z(w(25) + w(24));
    w(29) = Z(w(14) - w(17));
    w(30) = Z(w(1) - w(24));
    w(31) = Min(w(30), w(29));
    w(33) = Min(w(32), Z(w(30) - w(31)));
    w(34) = w(33) + w(31);
    // 13. The housing deduction the income could not take, into the next year.
    if (gCalcColumn + 1 <= gToColumn && gMultiYearPlan != 0)
      Cell(ws, 32, static_cast<Int16>(gCalcColumn + 1)) = Z(w(29) - w(31));
  });
}

void TAXPAYER_FOREIGN_INCOME() {
  basic::RoutineScope scope("kvcalcs5.TAXPAYER_FOREIGN_INCOME");
  Trap_Void([&] {
    Int16 ws = 169;
    FOREIGN_INCOME_CALC(ws);
    Cell(3, 9) = -Cell(169, 26);
    Cell(3, 23) = Cell(169, 34);
    Cell(168, 1) = Cell(169, 26);
  });
}

void SPOUSE_FOREIGN_INCOME() {
  basic::RoutineScope scope("kvcalcs5.SPOUSE_FOREIGN_INCOME");
  Trap_Void([&] {
    Int16 ws = 170;
    FOREIGN_INCOME_CALC(ws);
    Cell(3, 10) = -Cell(170, 26);
    Cell(3, 24) = Cell(170, 34);
    Cell(168, 3) = Cell(170, 26);
  });
}

void FOREIGN_EARNED_INCOME_TAX() {
  basic::RoutineScope scope("kvcalcs5.FOREIGN_EARNED_INCOME_TAX");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int y = Calc_Year();
    auto w = [](Int16 r) -> double& { return Cell(168, r); };
    double scratch = 0;
    // 1-2.
    w(8) = Cell(1, 10);
    w(9) = w(5);
    w(10) = w(9) + w(8);
    CALC_REG_TAX(w(10), w(11), Slot(125), scratch);
    const double rf = R(gMarginalRate);
    // 3-5. The capital-gain rates on the stacked income.
    const double t = Cell(1, 10);
    Cell(1, 10) = w(10);
    gStackedExclusionMode = 1;
    gStackedExcess = 0;
    if (y > 2006) {
      const double g = Slot(1) - Slot(68) + Slot(114) - Slot(113);
      if (g > t) gStackedExcess = Z(g - t);
    }
    ALT_CG_TAX();
    gStackedExclusionMode = 0;
    const double ru = R(gMarginalRate);
    Cell(1, 10) = t;
    // 6-7.
    double k = 0;
    const bool applied = gCgAppliedForeign(c) == 1;
    if (applied) {
      w(12) = gCgWork(54);
      Slot(127) = gCgWork(17);
      Slot(140) = gCgWork(38);
      k = gCgWork(55);
    } else {
      w(12) = 0;
      Slot(127) = 0;
      if (y > 2006 && (Slot(1) > 0 || Slot(114) > 0)) {
        Slot(127) = Z(w(10));
        Slot(140) = R(Z(w(10)));
      }
    }
    if (applied && w(12) < w(11)) {
      w(13) = w(12);
      Slot(129) = k;
      Slot(130) = ru;
    } else {
      w(13) = w(11);
      Slot(129) = Slot(125);
      Slot(130) = rf;
    }
    // 8-9.
    CALC_REG_TAX(w(5), w(14), scratch, scratch);
    w(15) = Z(w(13) - w(14));
  });
}

void AMT_FOREIGN_TENT_MIN_TAX() {
  basic::RoutineScope scope("kvcalcs5.AMT_FOREIGN_TENT_MIN_TAX");
  Trap_Void([&] {
    const int y = Calc_Year();
    const bool credit_pass = gAmtPass == 1;
    const Int16 o = credit_pass ? 10 : 0;
    auto w = [&](Int16 r) -> double& { return Cell(168, static_cast<Int16>(r + o)); };
    const double s = credit_pass ? Cell(14, 7) : Slot(41);
    double scratch = 0;
    // 1-2.
    w(18) = s;
    w(19) = Cell(168, 5);
    w(20) = w(19) + w(18);
    CALC_TMT(w(20), gTentativeMinTax, credit_pass ? scratch : Slot(19));
    w(21) = gTentativeMinTax;
    // 3-5.
    const double a = gAmtCgGain + gAmtCgDividends;
    gAmtStackedExcess = Z(a - s);
    if (w(20) > 0 && (a - gAmtStackedExcess > 0 || y < 2007) && gAmtCgApplies) {
      gAmtCgIncome = w(20);
      gAmtStackedMode = 1;
      AMT_ALT_CG();
      gAmtStackedMode = 0;
      w(22) = gAmtWork(42);
      if (gAmtWork(42) < gTentativeMinTax) {
        gTentativeMinTax = gAmtWork(42);
        w(23) = gAmtWork(42);
        if (!credit_pass) Slot(19) = gAmtWork(43);
      } else {
        w(23) = gTentativeMinTax;
      }
    } else {
      w(22) = 0;
      w(23) = gTentativeMinTax;
    }
    // 6-8.
    gAmtForeignCredit = 0;
    w(23) = Z(w(23) - gAmtForeignCredit);
    double alone = Cell(168, 5);
    CALC_TMT(alone, w(24), scratch);
    w(24) = Z(w(24) - gAmtForeignCredit);
    w(25) = Z(w(23) - w(24));
  });
}
