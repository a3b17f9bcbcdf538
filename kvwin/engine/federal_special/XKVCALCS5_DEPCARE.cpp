// Dependent care benefits (worksheet 91): the part of the employer-provided benefits excluded
// from wages, and the credit for the care expenses of the year, with a credit for the prior
// year's expenses paid in this year.

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double Min(double a, double b) { return FNLESSER(a, b); }

// IRC 129: the exclusion limit (half on a separate return). IRC 21: the expense limits for one
// and for two or more persons (3,000 and 6,000 from 2003; 2,400 and 4,800 before), the rate 35 %
// (30 % before 2003) down one point for each 2,000 of AGI above 15,000 (10,000), to 20 %.
constexpr double kExclusionLimit = 5000, kExclusionLimitSeparate = 2500;

bool Is_Spouse_Case() { return gSpouseLayout != 0 && gCaseLoop == 2; }
bool Is_Taxpayer_Case() { return gSpouseLayout != 0 && gCaseLoop == 1; }

}  // namespace

void DEP_CARE_EXCLUSION() {
  basic::RoutineScope scope("kvcalcs5.DEP_CARE_EXCLUSION");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const double fs = Cell(1, 1);
    auto r = [](Int16 row) -> double& { return Cell(91, row); };
    // 1.
    double b = fs == 2 ? r(6) + r(11) : r(6);
    if (Is_Spouse_Case()) b = r(11);
    const double b1 = Min(b, r(3));
    // 2-4. The earned incomes.
    r(7) = r(12) = 0;
    Cell(9, 5) = Cell(9, 11) = 0;
    r(7) = Cell(9, 1) + Cell(9, 3) + Cell(9, 4) + Cell(9, 6);
    r(12) = Cell(9, 7) + Cell(9, 9) + Cell(9, 10) + Cell(9, 12);
    if (Calc_Year() > 1996) {
      r(7) -= Cell(9, 6);
      r(12) -= Cell(9, 12);
    }
    if (Is_Fed(3, 3)) {
      r(7) += Cell(24, 9) - Cell(24, 8) + Se_Earnings_Adjustment(false);
      r(12) += Cell(24, 18) - Cell(24, 17) + Se_Earnings_Adjustment(true);
    } else {
      r(7) += Cell(3, 3);
    }
    r(7) -= Slot(55);
    r(12) -= Slot(56);
    // 5-6.
    double t = Z(r(8) + r(7)), s = Z(r(13) + r(12));
    const bool separate_as_other = fs == 3 && r(2) == 2;
    if (Is_Taxpayer_Case()) {
      s = Z(Cell(91, 13, static_cast<Int16>(c + gNumYears)) + Cell(91, 12, static_cast<Int16>(c + gNumYears)));
    } else if (Is_Spouse_Case()) {
      t = Z(Cell(91, 8, static_cast<Int16>(c - gNumYears)) + Cell(91, 7, static_cast<Int16>(c - gNumYears)));
      if (separate_as_other || (fs != 2 && fs != 3)) t = s;
    }
    if ((fs != 2 && fs != 3) || separate_as_other) s = t;
    // 7-9.
    const double e = Min(Min(t, s), b1);
    double limit = fs == 3 && r(2) != 2 ? kExclusionLimitSeparate : kExclusionLimit;
    if (r(1) == 0) limit = 0;
    const double x = Min(limit, e);
    const double taxable = b - x;
    // 10-11.
    r(9) = b > 0 ? R(r(6) / b * taxable) : 0.0;
    r(14) = taxable - r(9);
    Cell(9, 5) = r(9);
    Cell(9, 11) = r(14);
  });
}

void CALC_DEP_CARE_CREDIT(Int16& column, Int16& mode, double& credit) {
  basic::RoutineScope scope("kvcalcs5.CALC_DEP_CARE_CREDIT");
  Trap_Void([&] {
    const Int16 c = column;
    const int y = Column_Year(c);
    const double fs = Cell(1, 1, c);
    auto r = [&](Int16 row) { return Cell(91, row, c); };
    // 1. The expense limit.
    double l = 0;
    if (!(r(1) == 0 || (fs == 3 && r(2) != 2))) {
      if (r(1) == 1) l = y <= 2002 ? 2400 : 3000;
      else l = y <= 2002 ? 4800 : 6000;
    }
    // 2-3.
    const double excluded = r(11) + r(6) - r(9) - r(14);
    l = Z(l - excluded);
    double x = mode == 1 ? r(3) : Z(r(3) - r(4));
    x = Z(x - excluded);
    double base = Min(x, l);
    // 4-5. The earned incomes.
    double t = Z(r(7) + r(6) + r(8)), s = Z(r(11) + r(12) + r(13));
    const double current_fs = Cell(1, 1, gCalcColumn);
    if (Is_Taxpayer_Case()) {
      const Int16 o = static_cast<Int16>(c + gNumYears);
      s = Z(Cell(91, 11, o) + Cell(91, 12, o) + Cell(91, 13, o));
    } else if (Is_Spouse_Case()) {
      const Int16 o = static_cast<Int16>(c - gNumYears);
      t = Z(Cell(91, 7, o) + Cell(91, 6, o) + Cell(91, 8, o));
      if (current_fs != 2) t = s;
    }
    if (current_fs != 2) s = t;
    base = Min(base, Min(t, s));
    // 6. The percentage.
    double p, n, f0;
    if (y > 2002) {
      p = 35;
      n = 15;
      f0 = 15000;
    } else {
      p = 30;
      n = 10;
      f0 = 10000;
    }
    const double f = Z(Cell(1, 6, c) - f0) / 2000;
    if (f >= n) p = 20;
    else p = p - std::ceil(f);
    // 7.
    credit = R(p / 100 * base);
  });
}

void DEP_CARE_CREDIT_RTN() {
  basic::RoutineScope scope("kvcalcs5.DEP_CARE_CREDIT_RTN");
  Trap_Void([&] {
    const bool later = gMultiYearPlan != 0 && gFromColumn < gCalcColumn && gCalcColumn <= gToColumn;
    if (later) Cell(91, 16) = 0;
    Int16 c = gCalcColumn, mode = 0;
    double credit = 0;
    CALC_DEP_CARE_CREDIT(c, mode, credit);
    gCalcColumn = c;
    Cell(91, 15) = credit;
    if (later) {
      Int16 p = static_cast<Int16>(c - 1), prior_mode = 1;
      if (Cell(91, 4, p) != 0) {
        double prior = 0;
        CALC_DEP_CARE_CREDIT(p, prior_mode, prior);
        gCalcColumn = c;
        Cell(91, 16) = Z(prior - Cell(91, 15, p));
      }
    }
    Cell(91, 18) = Cell(91, 16) + Cell(91, 15) + Cell(91, 17);
    Cell(10, 3) = Cell(91, 18);
  });
}
