// The lump-sum distribution tax of worksheet 8: for the taxpayer and the spouse the ten-year
// averaging on the 1986 single rates or the five-year averaging on the year's single rates, the
// minimum distribution allowance, the annuity's share taken out, the optional 20 percent tax on
// the capital-gain part and the capital-gain percentages of 1987 to 1991; and the check of the
// two 1993 elections.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<Int16> gLumpSchedBuilt{{0, kEngineLastColumn}};
KV_PLAN_STATE(gLumpSchedBuilt);
basic::Array1<Int16> gPriorLawColumn{{0, kEngineLastColumn}};
KV_PLAN_STATE(gPriorLawColumn);
double gLumpMinAllowance = 0, gLumpOrdinaryPart = 0;
KV_WORKING_STATE(gLumpMinAllowance, gLumpOrdinaryPart);
Int16 gLumpTenYear = 0;
KV_WORKING_STATE(gLumpTenYear);
double gScheduleIncome = 0, gScheduleTax = 0;
KV_WORKING_STATE(gScheduleIncome, gScheduleTax);

namespace {

constexpr Int16 kMsgCapitalGainChoiceAfter1999 = 406;
// The share of the capital-gain part that keeps capital-gain treatment, 1987 to 1991 (Tax Reform
// Act of 1986, section 1122(h)(3)).
const char* const kCapitalGainPercent = "100,95,75,50,25";
// Minimum distribution allowance: half the total up to 10,000, less 20 % of the total above
// 20,000 (Form 4972, lines 9 to 12); the ten-year share adds the 1986 zero bracket of 2,480.
constexpr double kAllowanceLimit = 10000, kAllowanceFloor = 20000, kZeroBracket1986 = 2480;
constexpr Int16 k1986Brackets = 16, k1987Brackets = 6;

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double& Line(int n) { return gWorkLines(static_cast<Int16>(n)); }

}  // namespace

double FNROUND4(const double& x) {
  const double v = std::fabs(x) * 10000;
  const double r = basic::Int(v + gRoundHalf) / 10000;
  return x < 0 ? -r : r;
}

void SEARCH_SINGLE_SCHEDULE(const basic::Array3<double>& t) {
  basic::RoutineScope scope("kvlump.SEARCH_SINGLE_SCHEDULE");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int y = Calc_Year();
    Int16 n, b;
    if (gLumpTenYear == 1) {
      n = k1986Brackets;
      b = 1;
    } else if (y == 1987) {
      n = k1987Brackets;
      b = 1;
    } else {
      n = gLumpSchedCount(c);
      b = c;
    }
    const double x = gScheduleIncome;
    Int16 k = 1;
    for (; k <= n; ++k) {
      if (k == 4 && gPriorLawColumn(c) != 0 && gLumpTenYear == 0) break;
      if (!(x > t(b, k, 1))) break;
    }
    if (k > n) k = n;
    if (k < 1) {
      gScheduleTax = 0;
      return;
    }
    gScheduleTax = k == 1 ? x * t(b, 1, 2) + t(b, 1, 3) : (x - t(b, k - 1, 1)) * t(b, k, 2) + t(b, k, 3);
    // The 5 percent surtax of 1988 to 1990.
    if (y != 1987 && gLumpTenYear == 0 && y <= 1990) {
      if (gScheduleIncome < 0) gScheduleIncome = 0;
      gPhaseoutExcess = gScheduleIncome - gLumpPhaseoutBase(c);
      if (gPhaseoutExcess >= 0)
        gScheduleTax += FNLESSER(gPhaseoutExcess * 0.05, gLumpPhaseoutBase2(c) * 0.13);
    }
  });
}

void SINGLE_TAX() {
  basic::RoutineScope scope("kvlump.SINGLE_TAX");
  Trap_Void([&] {
    if (gLumpTenYear == 1) SEARCH_SINGLE_SCHEDULE(gLumpSchedule1986);
    else if (Calc_Year() == 1987) SEARCH_SINGLE_SCHEDULE(gLumpSchedule1987);
    else SEARCH_SINGLE_SCHEDULE(gSingleSchedules);
    gScheduleTax = R(gScheduleTax);
  });
}

void AVERAGE(double& choice, double& ordinary_part) {
  basic::RoutineScope scope("kvlump.AVERAGE");
  Trap_Void([&] {
    ordinary_part = 0;
    const double t = Line(4) + Line(3) + Line(5) - Line(6);
    double& m = gLumpMinAllowance;
    m = FNLESSER(R(t / 2), kAllowanceLimit);
    Line(8) = Z(R((t - kAllowanceFloor) / 5));
    m = Z(m - Line(8));
    const bool ten_year = choice == 2;
    const double d = ten_year ? 10 : 5;
    const double z = ten_year ? kZeroBracket1986 : 0;
    gLumpTenYear = ten_year ? 1 : 0;
    gScheduleIncome = R((t - m - Line(7)) / d) + z;
    if (!ten_year && Calc_Year() >= 2000) {
      // Five-year averaging ended with 1999: the amount is ordinary income.
      ordinary_part = t - Line(5) - Line(7);
      Line(13) = 0;
      m = 0;
      return;
    }
    SINGLE_TAX();
    Line(9) = R(gScheduleTax * d);
    if (t == 0) Line(10) = 0;
    else Line(10) = Calc_Year() < 1998 ? FNROUND4(Line(5) / t) : Line(5) / t;
    Line(11) = R(m * Line(10));
    gScheduleIncome = R((Line(5) - Line(11)) / d) + z;
    SINGLE_TAX();
    Line(12) = R(gScheduleTax * d);
    Line(13) = Line(9) - Line(12);
  });
}

void COMPUTE_LUMP_TAXES(Int16 first_row, double& kept_gain, double& ordinary) {
  basic::RoutineScope scope("kvlump.COMPUTE_LUMP_TAXES");
  Trap_Void([&] {
    // p(1)..p(13): the person's rows first_row .. first_row + 12.
    auto p = [&](int k) -> double& { return Cell(8, static_cast<Int16>(first_row + k - 1)); };
    kept_gain = 0;
    p(12) = 0;
    // 2.
    double pct = 0;
    const int y = Calc_Year();
    if (y >= 1987 && y <= 1991) {
      RESTORE(kCapitalGainPercent);
      for (gLoopIndex = 1987; gLoopIndex <= y; ++gLoopIndex) READ(pct);
    }
    // 3.
    p(2) = R(pct * p(1) / 100);
    p(4) = p(1) + p(3) - p(2);
    Line(14) = p(4) + p(2) - p(6) - p(7);
    // 4. The capital-gain part kept.
    const bool reduced = p(6) != 0 || p(7) != 0;
    if (reduced) {
      const double q = std::fabs(p(2) + p(4)) == 0 ? 0 : p(2) / (p(2) + p(4));
      Line(10) = q;
      kept_gain = R(Line(14) * q);
    } else {
      kept_gain = p(2);
    }
    kept_gain = Z(kept_gain);
    // 5. The capital-gain part of the 20 percent tax.
    double l;
    if (reduced) {
      const double q = std::fabs(p(1) + p(3)) == 0 ? 0 : p(1) / (p(1) + p(3));
      Line(10) = q;
      l = R(Line(14) * q);
    } else {
      l = p(1);
    }
    l = Z(l);
    // 6.
    Line(3) = p(4);
    Line(4) = p(2);
    Line(5) = p(5);
    Line(6) = p(6);
    Line(7) = p(7);
    // 7.
    if (p(9) == 2) {
      AVERAGE(p(8), gLumpOrdinaryPart);
      p(11) = gLumpMinAllowance;
      p(13) = Z(Line(13));
      kept_gain = 0;
    } else if (p(10) != 2) {
      Line(4) = 0;
      if (p(2) + p(4) > 0) {
        Line(6) = R(p(4) * p(6) / (p(2) + p(4)));
        Line(7) = R(p(4) * p(7) / (p(2) + p(4)));
      } else {
        Line(6) = Line(7) = 0;
      }
      AVERAGE(p(8), gLumpOrdinaryPart);
      p(11) = gLumpMinAllowance;
      p(13) = Line(13);
    } else {
      Line(4) = 0;
      Line(3) = p(3);
      if (p(1) + p(3) > 0) {
        Line(6) = R(p(3) * p(6) / (p(1) + p(3)));
        Line(7) = R(p(3) * p(7) / (p(1) + p(3)));
      } else {
        Line(6) = Line(7) = 0;
      }
      AVERAGE(p(8), gLumpOrdinaryPart);
      p(11) = gLumpMinAllowance;
      p(13) = Line(13);
      p(12) = R(l * 0.2);
      kept_gain = 0;
    }
    ordinary = gLumpOrdinaryPart;
  });
}

void LUMP_CALC2() {
  basic::RoutineScope scope("kvlump.LUMP_CALC2");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    if (gLumpSchedBuilt(c) != 1) {
      gLumpScheduleMode = kScheduleModeLump;
      gSchedColumn = 1;
      double single = 1;
      if (c == 1) {
        Int16 y1986 = 1986, y1987 = 1987;
        BUILD_SCHEDULES(gLumpSchedule1986, y1986, single);
        BUILD_SCHEDULES(gLumpSchedule1987, y1987, single);
      }
      Int16 y = Calc_Year();
      if (y > 1987) {
        gSchedColumn = c;
        BUILD_SCHEDULES(gSingleSchedules, y, single);
      }
      gLumpSchedBuilt(c) = 1;
    }
    gLumpScheduleMode = 0;
    double a14 = 0, a15 = 0, b14 = 0, b15 = 0;
    COMPUTE_LUMP_TAXES(2, a14, a15);
    COMPUTE_LUMP_TAXES(16, b14, b15);
    Cell(8, 29) = Cell(8, 14) + Cell(8, 13) + Cell(8, 27) + Cell(8, 28);
    Cell(23, 12) = Cell(8, 29);
    Cell(4, 42) = a14 + b14;
    Cell(5, 30) = a15 + b15;
  });
}

void LUMP_CALC() {
  basic::RoutineScope scope("kvlump.LUMP_CALC");
  Trap_Void([&] {
    for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
      gFromColumn = static_cast<Int16>((gCaseLoop - 1) * gNumYears + 1);
      gToColumn = static_cast<Int16>(gFromColumn + gNumYears - 1);
      VERIFY_COLUMNS(gFromColumn, gToColumn);
      for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
        gCalcColumn = c;
        const int y = Calc_Year();
        if (y > 1999 && ((Cell(8, 10) == 2 && Cell(8, 9) != 2) || (Cell(8, 24) == 2 && Cell(8, 23) != 2)))
          STACK_MESG(kMsgCapitalGainChoiceAfter1999);
        if (y == 1993 && (Cell(32, 2) == 2 || Cell(87, 1) == 2)) {
          gPriorLawColumn(c) = 1;
          LUMP_CALC2();
          Slot(77) = Cell(23, 12);
          gPriorLawColumn(c) = 0;
        }
        LUMP_CALC2();
      }
    }
  });
}

void CHECK_93_INPUTS(Int16& worksheet, Int16& row, Int16& message_a, Int16& message_b) {
  basic::RoutineScope scope("kvlump.CHECK_93_INPUTS");
  Trap_Void([&] {
    if (gColumnCount >= 1 && Column_Year(1) == 1993 && gParentChildRun != 0) {
      const double first = Cell(worksheet, row, 1);
      for (gLoopIndex = 2; gLoopIndex <= gColumnCount; ++gLoopIndex) {
        if (Cell(worksheet, row, gLoopIndex) != first) {
          STACK_MESG(message_b);
          Put_Cell_Value(worksheet, row, gLoopIndex, first);
        }
      }
    }
    for (gCalcColumn = 1; gCalcColumn <= gColumnCount; ++gCalcColumn) {
      const double v = Cell(worksheet, row);
      const double fs = Cell(1, 1);
      if (Calc_Year() != 1993 || (worksheet == 87 && (fs == 5 || fs == 6))) {
        if (v == 2) STACK_MESG(message_a);
        Put_Cell_Value(worksheet, row, gCalcColumn, 3);
      } else if (v == 3) {
        Put_Cell_Value(worksheet, row, gCalcColumn, 1);
      }
    }
  });
}
