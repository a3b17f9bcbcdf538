// Farm income averaging: the tax on elected farm income spread over the three base years
// (worksheet 102).

#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

double gFarmTaxableIncome = 0;
KV_WORKING_STATE(gFarmTaxableIncome);
double gFarmMaxRate = 0;
KV_WORKING_STATE(gFarmMaxRate);
double gFarmChildAddition = 0;
KV_WORKING_STATE(gFarmChildAddition);
Int16 gFarmUseSchedule = 0;
KV_WORKING_STATE(gFarmUseSchedule);
basic::Array1<Int16> gFarmAveraged{{0, kEngineLastColumn}};
KV_PLAN_STATE(gFarmAveraged);
basic::Array1<double> gFarmChildAmounts{{0, 4}};
KV_WORKING_STATE(gFarmChildAmounts);

namespace {

using kveng::Rnd;
using kveng::ZIN;
using kveng::Min;
using kveng::Max;
const double kNA = basic::NotApplicableMark;
constexpr Int16 kWs = 102;

double& F(int row) { return Cell(kWs, static_cast<Int16>(row)); }

// The preceding columns of the case that the averaging reads must have the column's filing status
// and, in 2001, the same rate-reduction entries.
bool Prior_Columns_Fit() {
  const Int16 c = gCalcColumn;
  for (int k = 1; k <= 3 && c - k >= gFromColumn; ++k) {
    const Int16 p = static_cast<Int16>(c - k);
    bool fits = Cell(1, 1, p) == Cell(1, 1);
    if (fits && gColumnYears(p) == 2001) {
      fits = Cell(21, 3, p) == Cell(21, 3) && Cell(21, 4, p) == Cell(21, 4) &&
             (Cell(21, 3, p) != 2 || Cell(115, 2, p) + Cell(115, 3, p) <= 0 || Cell(21, 4) == 2);
    }
    if (!fits) return false;
  }
  return true;
}

void Mark_Calculated_Rows() {
  for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(kWs); ++gLoopIndex)
    if (gRowTypes(kWs, gLoopIndex) == 1) F(gLoopIndex) = kNA;
}

}  // namespace

void FARM_INC_AV_TAX() {
  basic::RoutineScope scope("kvcalcs4.FARM_INC_AV_TAX");
  const Int16 c = gCalcColumn;
  const Int16 own_year = gColumnYears(c);
  bool year_moved = false;
  Trap_Void([&] {
    const int y = own_year;
    const double status = Cell(1, 1);
    const int last_row = gWorksheetRowCount(kWs);
    const bool carry_in = c > gFromColumn && gMultiYearPlan;

    // 1-2.
    if (status == 5 || status == 6) {
      for (int r = 1; r <= last_row; ++r) F(r) = kNA;
      gFarmAveraged(c) = 0;
      return;
    }
    for (int r = 1; r <= last_row; ++r)
      if (basic::Is_NA(F(r))) F(r) = 0;
    // 3.
    if (F(3) > 0 && carry_in && !Prior_Columns_Fit()) {
      STACK_MESG(kMsgFarmPriorColumns);
      Mark_Calculated_Rows();
      gFarmAveraged(c) = 0;
      return;
    }
    // 4.
    F(1) = ZIN(Cell(1, 10));
    if (y == 2003) {
      if (basic::Is_NA(F(5))) F(5) = 0;
    } else {
      F(5) = kNA;
    }
    gFarmMaxRate = 0;
    // 5. The base-year figures from the preceding column of the case, one block further down.
    if (carry_in) {
      const Int16 q = static_cast<Int16>(c - 1);
      auto Q = [&](int ws, int r) -> double& { return Cell(static_cast<Int16>(ws), static_cast<Int16>(r), q); };
      F(46) = ZIN(Q(1, 10));
      F(47) = Q(kWs, 2);
      double st = Q(1, 4), lt = Q(1, 5), taxable = Q(1, 10), exemptions = gExemptionDeduction(q),
             loss = Slot(4, q);
      RECOMP_CO(st, lt, taxable, exemptions, loss, gShortTermLossCarryover, gLongTermLossCarryover);
      F(48) = Slot(1, q) - Slot(68, q) - ZIN(-(Q(1, 5) + Q(1, 4))) + gShortTermLossCarryover +
              gLongTermLossCarryover;
      F(49) = ZIN(Q(121, 21) - Rnd(Q(kWs, 5)));
      F(50) = y < 2004 ? kNA : Slot(114, q) - Slot(113, q);
      F(51) = Q(93, 6);
      F(52) = Q(93, 5);
      const int from_rows[4] = {3, 4, 6, 7};
      for (int i = 0; i < 4; ++i) F(53 + i) = y <= 1998 ? kNA : (Slot(75, q) == 1 ? Q(kWs, from_rows[i]) : 0);
      for (int r = 12; r <= 22; ++r) F(r) = Q(kWs, r + 17);
      for (int r = 29; r <= 39; ++r) F(r) = Q(kWs, r + 17);
    }
    // 6. One message however many pairs qualify.
    for (int r : {2, 13, 30, 47})
      if (F(r) != 0 && !basic::Is_NA(F(r)) && F(r - 1) != 0) STACK_MESG(kMsgFarmBaseAmount);
    // 7. The base-year entries that do not exist for the column's year.
    if (!gMultiYearPlan || c == gFromColumn) {
      auto mark = [&](int before, std::initializer_list<int> rows) {
        if (y < before)
          for (int r : rows) F(r) = kNA;
      };
      mark(1998, {51, 52});
      mark(1999, {34, 35, 53, 54, 55, 56});
      mark(2000, {17, 18, 36, 37, 38, 39});
      mark(2001, {19, 20, 21, 22});
      mark(2004, {49, 50});
      mark(2005, {32, 33});
      mark(2006, {15, 16});
    }
    // 8.
    if (y < 1995) F(1) = F(2) = kNA;
    if (y > 2006) F(15) = F(32) = F(49) = kNA;
    if (y == 2006) F(32) = F(49) = kNA;
    if (y == 2005) F(49) = kNA;
    // 9. No averaging before 1998.
    if (y < 1998) {
      const int limit = y < 1996 ? 63 : y == 1996 ? 46 : 29;
      for (int r = 3; r <= last_row; ++r) {
        const Int16 t = gRowTypes(kWs, r);
        if (t == 1 || r <= 6 || (t == 6 && r < limit)) F(r) = kNA;
      }
      gFarmAveraged(c) = 0;
      return;
    }
    // 10. The current year without the elected farm income.
    gFarmTaxableIncome = ZIN(Cell(1, 10) - F(3));
    CALC_REG_TAX(gFarmTaxableIncome, F(8), gFarmMaxRate, gFarmChildAddition);
    gFarmMaxRate = gBracketRate;
    // 11.
    auto& w = gCgWork;
    for (int i = 1; i <= 55; ++i) w(i) = 0;
    w(1) = gFarmTaxableIncome;
    w(2) = ZIN(Slot(1) - Slot(68) - F(4));
    w(3) = Slot(114) - Slot(113);
    w(4) = w(3) + w(2);
    if (w(2) > 0) {
      w(5) = ZIN(Cell(4, 60) - F(7));
      w(6) = ZIN(Cell(4, 56) - F(6));
      w(23) = Rnd(Cell(4, 69));
    }
    w(7) = w(6) + w(5);
    w(8) = ZIN(w(2) - w(7)) + w(3);
    w(20) = y == 2003 ? ZIN(Cell(121, 21) - F(5)) + w(3) : y > 2003 ? w(8) : 0;
    const bool child = c == 1 && gParentChildRun;
    gFarmChildAmounts(0) = child ? gFarmTaxableIncome : 0;
    gFarmChildAmounts(1) = child ? w(2) : 0;
    gFarmChildAmounts(2) = child ? w(5) : 0;
    gFarmChildAmounts(3) = child ? w(6) : 0;
    gFarmChildAmounts(4) = child ? w(20) : 0;
    // 12.
    if (w(4) > 0) {
      ALT_CG_TAX4();
      F(9) = w(54);
      if (F(9) < F(8)) {
        F(10) = F(9);
        gFarmMaxRate = gBracketRate;
      } else {
        F(10) = F(8);
      }
    } else {
      F(9) = 0;
      F(10) = F(8);
    }
    // 13.
    const double own_rate = gFarmMaxRate;
    gSchedColumn = c;
    // 14. Each base year taxed without and with a third of the elected income.
    for (int k = 1; k <= 3; ++k) {
      const int d = 17 * (k - 1);
      const Int16 base_year = static_cast<Int16>(y - k);
      double b = 0, g = 0, g6 = 0, g5 = 0, g3 = 0;
      for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 1) {
          b = F(47 - d) + F(46 - d) - Rnd(Min(F(53 - d), F(46 - d)));
          double a = 0;
          if (k > 1) a = Rnd(Min(F(53), F(46)) / 3);
          if (k > 2) a = a + Rnd(Min(F(36), F(29)) / 3);
          if (a > 0) {
            b = b + a;
            gFarmUseSchedule = 1;
          } else {
            gFarmUseSchedule = 0;
          }
        } else {
          b = b + ZIN(Rnd(Min(F(3), Cell(1, 10)) / 3));
          gFarmUseSchedule = 1;
        }
        gColumnYears(c) = base_year;
        year_moved = true;
        Int16 by = base_year;
        double fs = Cell(1, 1);
        BUILD_SCHEDULES(gFedSchedules, by, fs);
        double fourth = 0, rate = 0;
        CALC_REG_TAX(b, F(57 - d), rate, fourth);
        rate = gBracketRate;
        gCgThreshold = gFedSchedules(c, 3, 1);
        if (pass == 1) {
          if (y > 1999) g = F(48 - d) - Rnd(Min(ZIN(F(48 - d)), F(54 - d)));
          else g = ZIN(F(48 - d) - Rnd(F(54 - d)));
          if (g > 0) {
            g6 = ZIN(F(51 - d) - Rnd(F(55 - d)));
            g5 = ZIN(F(52 - d) - Rnd(F(56 - d)));
            g3 = Rnd(F(49 - d));
          } else {
            g6 = g5 = g3 = 0;
          }
          // The thirds of the farm income elected in the later base years.
          auto add_third = [&](int gain, int elected_gain, int r6, int e6, int r5, int e5) {
            const double t = Rnd(Min(ZIN(F(elected_gain)), F(gain)) / 3);
            if (t > 0) {
              g = g + t;
              g6 = g6 + Rnd(Min(F(r6), F(e6)) / 3);
              g5 = g5 + Rnd(Min(F(e5), F(r5)) / 3);
              g3 = g3 + t;
            }
          };
          if (k > 1) add_third(48, 54, 51, 55, 52, 56);
          if (k > 2) add_third(31, 37, 38, 34, 35, 39);
        } else {
          const double t = ZIN(Rnd(Min(F(4), Slot(1) - Slot(68)) / 3));
          if (t > 0) {
            g = g + t;
            g6 = g6 + Rnd(Min(F(6), Cell(93, 6)) / 3);
            g5 = g5 + Rnd(Min(F(7), Cell(93, 5)) / 3);
            g3 = g3 + t;
          }
        }
        const Int16 gc = static_cast<Int16>(c - k);
        const double g8 = (gc >= gFromColumn && gMultiYearPlan) ? Rnd(Cell(4, 69, gc)) : 0;
        const bool no_cg = (base_year <= 1996 && b <= gCgThreshold) || (g <= 0 && Rnd(F(50 - d)) <= 0) ||
                           (b <= 0 && base_year > 1996);
        double taken = rate;
        if (no_cg) {
          F(58 - d) = 0;
          F(59 - d) = F(57 - d);
        } else {
          if (base_year > 1996) {
            for (int i = 1; i <= 55; ++i) w(i) = 0;
            w(1) = b;
            w(2) = g;
            w(3) = Rnd(F(50 - d));
            w(4) = w(3) + w(2);
            w(6) = g6;
            w(5) = g5;
            w(23) = g8;
            w(7) = w(6) + w(5);
            w(8) = ZIN(w(2) - w(7)) + w(3);
            w(20) = base_year == 2003 ? g3 + w(3) : base_year < 2004 ? 0 : w(8);
            ALT_CG_TAX4();
            F(58 - d) = w(54);
          } else {
            gCgTaxableIncome = b;
            gCgNetGain = g;
            ALT_CG_TAX2();
            F(58 - d) = Rnd(gCgAltTax);
          }
          if (F(58 - d) >= F(57 - d)) {
            F(59 - d) = F(57 - d);
          } else {
            F(59 - d) = F(58 - d);
            taken = gBracketRate;
          }
        }
        gFarmMaxRate = Max(gFarmMaxRate, taken);
        if (pass == 1) F(60 - d) = F(59 - d);
        else F(61 - d) = F(59 - d) - F(60 - d);
      }
    }
    // 15. The column's own year and schedule back in place.
    gFarmUseSchedule = 0;
    gColumnYears(c) = own_year;
    Int16 oy = own_year;
    double fs = Cell(1, 1);
    BUILD_SCHEDULES(gFedSchedules, oy, fs);
    year_moved = false;
    // 16-17.
    F(62) = ZIN(F(10) + F(27) + F(44) + F(61));
    F(63) = Rnd(own_rate * Slot(12) / 100 + gFarmMaxRate + own_rate * Slot(22) / 100);
    gFarmAveraged(c) = 1;
    if (F(3) == 0) {
      F(62) = F(63) = 0;
      gFarmAveraged(c) = 0;
    }
  });
  // A failure between the base-year builds must not leave the column on another year's schedule.
  if (year_moved) {
    gFarmUseSchedule = 0;
    gColumnYears(c) = own_year;
    Int16 oy = own_year;
    double fs = gCellValues(1, 1, c);
    gSchedColumn = c;
    BUILD_SCHEDULES(gFedSchedules, oy, fs);
  }
}
