// The energy credits (worksheets 166 and 167), the recovery rebate credit of 2007 and 2008
// (worksheet 173) and the qualified residence interest limit of 2007 to 2016 (worksheet 171).

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XCALCDATA.h"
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
bool Next_In_Range() { return gMultiYearPlan != 0 && gCalcColumn + 1 <= gToColumn; }
Int16 Next() { return static_cast<Int16>(gCalcColumn + 1); }

// Nonbusiness energy property credit (IRC 25C): 10 % of the improvements, 200 for windows
// (2006-2008), a lifetime limit of 500 (1,500 at 30 % for 2009-2010).
constexpr double kWindowLimit = 200, kLifetimeLimit = 500, kLifetimeLimit2009 = 1500;
// Residential energy efficient property (IRC 25D): 30 %, the per-kind limits of 2006-2008.
constexpr double kPropertyLimit = 2000, kFuelCellLimit = 4000;
// Recovery rebate (IRC 6428, 2008): 600 (1,200 joint) or the tax, at least 300 (600), 300 a child,
// reduced by 5 % of AGI above 75,000 (150,000 joint).
constexpr double kRebate = 600, kRebateMinimum = 300, kRebatePerChild = 300,
                 kRebateIncomeTest = 3000, kRebateThreshold = 75000;

}  // namespace

void NONBUS_ENERGY_CREDIT_CALC() {
  basic::RoutineScope scope("kvcalcs5.NONBUS_ENERGY_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    auto r = [](Int16 row) -> double& { return Cell(166, row); };
    NOT_APPLICABLE_M("166,2,3,4,5,6,8", -2006, -2008);
    NOT_APPLICABLE_M("166,1,7,9,12,13,15,16", 2005, 0);
    NOT_APPLICABLE_M("166,14", 2009, 2009);
    NOT_APPLICABLE_M("166,10,11", 2008, 0);
    if (y < 2006) {
      Cell(10, 8) = 0;
      return;
    }
    if (y <= 2008) {
      r(2) = R(r(1) * 0.1);
      r(3) = kWindowLimit;
      r(4) = -std::fabs(r(4));
      r(5) = Z(r(4) + r(3));
      r(6) = FNLESSER(r(2), r(5));
      r(8) = R(r(7) * 0.1);
      r(12) = r(8) + r(6) + r(9);
      r(13) = kLifetimeLimit;
      r(14) = -std::fabs(R(r(14)));
    } else {
      r(10) = Addem("166,1,7,9");
      if (y >= 2011) {
        r(2) = R(r(1) * 0.1);
        r(8) = R(r(7) * 0.1);
        Put_NA(166, 10);
        Put_NA(166, 11);
        r(12) = r(8) + r(2) + r(9);
        r(13) = kLifetimeLimit;
      } else {
        r(11) = R(r(10) * 0.3);
        r(12) = r(11);
        r(13) = kLifetimeLimit2009;
      }
      if (y != 2009) r(14) = -std::fabs(R(r(14)));
    }
    const double used = y == 2009 ? 0.0 : r(14);
    r(15) = Z(used + r(13));
    r(16) = FNLESSER(r(12), r(15));
    if (Next_In_Range()) {
      if (y <= 2008) {
        if (Column_Year(Next()) < 2009) {
          Cell(166, 4, Next()) = r(4) - FNLESSER(r(6), Z(r(16) - r(8) - r(9)));
          Cell(166, 14, Next()) = r(14) - r(16);
        }
      } else {
        Cell(166, 14, Next()) = used - r(16);
      }
    }
    Cell(10, 8) = r(16);
  });
}

void RESIDENTIAL_ENERGY_CREDIT_CALC() {
  basic::RoutineScope scope("kvcalcs5.RESIDENTIAL_ENERGY_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    auto r = [](Int16 row) -> double& { return Cell(167, row); };
    if (y <= 2005) {
      for (Int16 row = 1; row <= gWorksheetRowCount(167); ++row)
        if (Row_Type_At(167, row) != rtHeading) Put_NA(167, row);
      r(13) = 0;
      Cell(10, 9) = 0;
      return;
    }
    const bool limits = y < 2009;
    auto limited = [&](Int16 amount, Int16 limit, Int16 allowed) {
      if (limits) {
        r(limit) = kPropertyLimit;
        r(allowed) = FNLESSER(r(amount), r(limit));
      } else {
        Put_NA(167, limit);
        r(allowed) = r(amount);
      }
    };
    r(2) = R(r(1) * 0.3);
    limited(2, 3, 4);
    r(7) = R(r(6) * 0.3);
    limited(7, 8, 9);
    r(12) = R(r(11) * 0.3);
    r(14) = basic::Int(r(13) / 0.5) * 500;
    r(15) = FNLESSER(r(12), r(14));
    NOT_APPLICABLE_M("167,17,18,19,20,21,23,24,25,26", 2007, 0);
    if (y >= 2008) {
      r(18) = R(r(17) * 0.3);
      if (!limits) {
        Put_NA(167, 20);
        r(21) = r(18);
      } else {
        r(20) = FNLESSER(basic::Int(r(19) / 0.5) * 500, kFuelCellLimit);
        r(21) = FNLESSER(r(18), r(20));
      }
      r(24) = R(r(23) * 0.3);
      limited(24, 25, 26);
    }
    r(28) = r(9) + r(4) + r(15) + R(r(21)) + R(r(26));
    r(30) = r(29) + r(28);
    Cell(10, 9) = r(30);
  });
}

void REBATE_CREDIT() {
  basic::RoutineScope scope("kvcalcs5.REBATE_CREDIT");
  Trap_Void([&] {
    const int y = Calc_Year();
    const double fs = Cell(1, 1);
    const bool joint = fs == 2;
    auto r = [](Int16 row) -> double& { return Cell(173, row); };
    // 1-2.
    for (Int16 row = 1; row <= gWorksheetRowCount(173); ++row)
      if (basic::Is_NA(r(row))) r(row) = 0;
    if (r(1) == 1 || Cell(21, 3) == 2 || fs == 5 || fs == 6) {
      for (Int16 row = 1; row <= gWorksheetRowCount(173); ++row)
        if (Row_Type_At(173, row) == rtCalculated) Put_NA(173, row);
      Cell(10, 37) = 0;
      if (y == 2007 && Next_In_Range()) Cell(173, 25, Next()) = 0;
      return;
    }
    // 3. The tax amount.
    const double a = Is_Fed(10, 5) ? Cell(96, 19) : Cell(10, 5);
    const double b = Z(Slot(21) - Cell(10, 3) - Cell(10, 6) - Cell(10, 7) - Cell(10, 8) - Cell(10, 11));
    const double cmin = FNLESSER(a, b);
    const double d = Z(Slot(28) - cmin);
    r(3) = Slot(31) + Slot(30) + Cell(23, 12) - d;
    // 4.
    r(4) = joint ? 2 * kRebate : kRebate;
    r(5) = FNLESSER(r(3), r(4));
    // 5. The qualifying income.
    r(8) = Cell(3, 3) + Cell(3, 1) + Cell(3, 9) + Cell(3, 10) - Slot(55) - Slot(56);
    if (Is_Fed(3, 3)) r(8) = r(8) - Cell(24, 8) - Cell(24, 17) + Se_Earnings_Adjustments();
    if (Is_Fed(10, 35)) r(8) += R(Cell(41, 12));
    if (Is_Fed(3, 11)) r(8) += Cell(5, 1);
    // 6-7.
    r(10) = r(9) + r(8);
    r(11) = Cell(1, 6) + Cell(3, 27);
    r(13) = r(12) + r(11);
    r(14) = Slot(131);
    double exemption = 0;
    INFLATE(1988, static_cast<Int16>(y), 2000, 50, 0, exemption);
    r(15) = joint ? 2 * exemption : exemption;
    r(16) = r(15) + r(14);
    r(17) = Z(r(13) - r(16));
    r(19) = Cell(96, 1);
    // 8.
    if (r(10) >= kRebateIncomeTest || (r(3) > 0 && r(17) > 0)) {
      r(18) = FNGREATER(joint ? 2 * kRebateMinimum : kRebateMinimum, r(5));
      r(20) = r(19) * kRebatePerChild;
    } else {
      r(18) = r(20) = 0;
    }
    // 9-10.
    r(21) = r(20) + r(18);
    r(23) = FNGREATER(r(5), r(21));
    const double e = Z(Cell(1, 6) - (joint ? 2 * kRebateThreshold : kRebateThreshold));
    r(24) = R(Z(r(23) - 0.05 * e));
    if (y == 2008) {
      r(25) = std::fabs(r(25));
      r(27) = Z(r(24) - Z(r(26) + r(25)));
      Cell(10, 37) = r(27);
    } else {
      for (Int16 row : {25, 26, 27}) Put_NA(173, row);
      Cell(10, 37) = 0;
      if (Next_In_Range()) Cell(173, 25, Next()) = r(24);
    }
  });
}

void RESIDENCE_INTEREST() {
  basic::RoutineScope scope("kvcalcs5.RESIDENCE_INTEREST");
  Trap_Void([&] {
    const int y = Calc_Year();
    const bool separate = Cell(1, 1) == 3;
    Cell(171, 2) = 0;
    const bool applies = y >= 2007 && y <= 2016;
    if (applies) {
      if (basic::Is_NA(Cell(171, 1))) Cell(171, 1) = 0;
    } else {
      Put_NA(171, 1);
      Put_NA(171, 2);
    }
    gPhaseoutExcess = Z(gFloorAgi(gCalcColumn) - (separate ? 50000 : 100000));
    if (applies) {
      if (gPhaseoutExcess > 0) {
        gPhaseoutSteps = std::ceil(gPhaseoutExcess / (separate ? 500 : 1000));
        gPhaseoutSteps = FNLESSER(10 * gPhaseoutSteps, 100);
        Cell(171, 2) = R((1 - gPhaseoutSteps / 100) * Cell(171, 1));
      } else {
        Cell(171, 2) = Cell(171, 1);
      }
    }
    Cell(171, 5) = R(Addem("171,2,3,4"));
    Cell(7, 23) = Cell(171, 5);
  });
}
