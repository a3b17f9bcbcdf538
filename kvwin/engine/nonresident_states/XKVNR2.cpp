// The nonresident versions of the per-state rules: Nebraska's itemized limitation and additional
// tax, North Carolina's exemptions, California's minimum tax credit, and the credits of Maine, Ohio
// and Virginia, on the nonresident worksheets and with the nonresident income ratio.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/plan/KVPLAN.h"

double gNrNeLimitBase = 0;
KV_WORKING_STATE(gNrNeLimitBase);

namespace {

using namespace kveng;

double Row(Int16 r) { return Cell(148, r); }

}  // namespace

void NR_NE_ITDD_FLOOR() {
  basic::RoutineScope scope("kvnr2.NR_NE_ITDD_FLOOR");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    gNrNeLimitBase = gPhaseoutBase2(gCalcColumn);
    if (Cell(1, 1) == 3) gNrNeLimitBase = gNrNeLimitBase / 2;
    if (!(y >= 1993 && y <= 2005 && Row(1) <= 4)) return;
    double x = Cell(7, 42) - gFedStateTaxPaid;
    if (Rnd(gFedSalesTax) >= gStateItemBase && y > 2003 && y < gSalesTaxEndYear) x = Cell(7, 42);
    if (y >= 1995) x -= Cell(7, 9);
    if (!(x > 0)) {
      Cell(152, 19) = 0;
      return;
    }
    const double c = Rnd(0.8 * x);
    const double g = ZIN(Cell(152, 11) + Cell(1, 6) - gNrNeLimitBase);
    const double r = y <= 1994 ? FNROUND4(Cell(7, 9) / x) : 0;
    const double q = FNROUND4(0.1 * (1 - r)) + FNROUND4(0.03 * r);
    const double k = Rnd(q * g);
    Cell(152, 19) = c < k ? -c : -k;
    Cell(152, 22) = Cell(152, 22) + Cell(152, 19);
  });
}

void NR_NE_SUPP_TAX() {
  basic::RoutineScope scope("kvnr2.NR_NE_SUPP_TAX");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    double n = Rnd(0.1 * ZIN(Cell(1, 6) - gNrNeLimitBase));
    if (ZIN(Row(14)) < n) n = ZIN(Row(14));
    // The top rate of the Nebraska schedules, as in NE_SUPP_TAX.
    const double r = y <= 1996 ? 0.0699 : 0.0684;
    NR_FIND_SCHED(1, gNrSchedIndex);
    if (gNrSchedIndex != 0) {
      const bool split = Nr_Switch(124, 2) && Row(1) == 2;
      if (split) n = n / 2;
      double t = 0, rate = 0;
      NR_GET_STATE_TAX(gNrSchedIndex, n, t, rate);
      if (split) {
        n = 2 * n;
        t = Rnd(2 * t);
      }
      Cell(161, 16) = Rnd(ZIN(n * r - t));
    } else {
      Cell(161, 16) = 0;  // no regular schedule: no additional tax
    }
    if (Cell(161, 16) > 0) {
      Slot(93) = 0;
      Slot(92) = gNrSchedIndex != 0 ? r * 100 : 0;
    }
  });
}

void NR_NC_PE_PHASEOUT() {
  basic::RoutineScope scope("kvnr2.NR_NC_PE_PHASEOUT");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const double fs = Row(1), agi = Cell(1, 6);
    double e = Nr_Spec(127, 2), d = Nr_Spec(127, 5);
    // Until 2017 the exemption phase-out and the child credit; from 2018 the child deduction by
    // income (N.C.G.S. 105-153.5(a1)), as on the resident return.
    if (y <= 2017) {
      double l = 80000, a = 32000, b = 80000;
      if (fs == 1) l = 60000, a = 20000, b = 50000;
      if (fs == 2) l = 100000, a = 40000, b = 100000;
      if (fs == 3) l = 50000, a = 20000, b = 50000;
      if ((y <= 2011 && agi >= l) || ((y == 2012 || y == 2013) && agi > l)) {
        d = 0;
        e = e - (y == 1995 ? 250 : 500);
        if (y != 2013) e = Rnd((1 - Slot(58) / 100) * e);
      }
      if (y >= 2014) {
        if (agi > a && agi <= b) d -= 25;
        if (agi > b) d -= 125;
      }
      Cell(149, 7) = Rnd(e * Cell(149, 1));
      Cell(149, 9) = Rnd(d * Cell(149, 2));
      const double share = Min(gNrRatio, 1);
      Cell(149, 11) = share * 100;
      Put_NA(149, 12);
      Cell(149, 13) = Rnd(share * Cell(149, 9));
      Cell(148, 20) = -Cell(149, 13);
      return;
    }
    double t[5] = {0, 0, 0, 0, 0};
    auto set = [&](double a, double b, double c, double dd, double ee) {
      t[0] = a, t[1] = b, t[2] = c, t[3] = dd, t[4] = ee;
    };
    if (fs == 1 || fs == 3) set(20000, 30000, 40000, 50000, 60000);
    if (fs == 2) set(40000, 60000, 80000, 100000, 120000);
    if (fs == 4) set(30000, 45000, 60000, 75000, 90000);
    if (agi > t[4]) d = 0;
    else if (agi > t[3]) d = 500;
    else if (agi > t[2]) d = 1000;
    else if (agi > t[1]) d = 1500;
    else if (agi > t[0]) d = 2000;
    Cell(149, 7) = Rnd(d * Cell(149, 2) + e * Cell(149, 1));
    Cell(149, 9) = 0;
  });
}

void NR_CAL_MIN_TAX_CREDIT() {
  basic::RoutineScope scope("kvnr2.NR_CAL_MIN_TAX_CREDIT");
  Trap_Void([&] {
    Cell(110, 24) = Cell(163, 31);
    Cell(110, 26) = Cell(110, 22);
    Cell(110, 27) = Cell(110, 24) - Cell(110, 26);
    if (Cell(110, 27) < 0 && Calc_Year() <= 1989) Cell(110, 27) = 0;
    Cell(110, 29) = gNrCaMinTaxCredit;
    Cell(110, 30) = ZIN(Cell(110, 28) + Cell(110, 27) - Cell(110, 29));
    if (gMultiYearPlan && gCalcColumn + 1 <= gToColumn) Cell(110, 28, gCalcColumn + 1) = Cell(110, 30);
  });
}

void NR_MAINE_CREDIT() {
  basic::RoutineScope scope("kvnr2.NR_MAINE_CREDIT");
  Trap_Void([&] {
    const double fs = Row(1), income = Row(6);
    const double f = (fs == 1 || fs == 3) ? 1 : fs == 4 ? 1.5 : fs == 2 ? 2 : 0;
    double p = 0;
    if (fs < 5) p = income < 20000 * f ? 55 : income < 25000 * f ? 65 : 30;
    Cell(162, 7) = (Cell(149, 1) + Cell(149, 2)) * p;
    Cell(149, 9) = Cell(162, 7);
    if (fs == 1) Cell(162, 9) = 60;
    if (fs == 2) Cell(162, 9) = 100;
    if (fs == 3) Cell(162, 9) = 50;
    if (fs == 4) Cell(162, 9) = 88;
    if (Cell(21, 3) == 2) {
      double v = Rnd(Slot(48) * 0.02);
      if (v > Cell(162, 9)) v = Cell(162, 9);
      if (v < 10) v = 10;
      if (Cell(162, 9) > v) Cell(162, 9) = v;
    }
  });
}

void NR_OHIO_JT_FIL_CR() {
  basic::RoutineScope scope("kvnr2.NR_OHIO_JT_FIL_CR");
  Trap_Void([&] {
    const double base = ZIN(Row(17) - Cell(162, 6) - Cell(162, 7) - Cell(162, 15));
    const double t = Row(14);
    const double p = t <= 25000 ? 20 : t <= 50000 ? 15 : t <= 75000 ? 10 : 5;
    Cell(162, 11) = Rnd(p * base / 100);
    if (Calc_Year() >= 1989) Cell(162, 11) = Min(Cell(162, 11), 650);
    Cell(162, 11) = Rnd(gNrRatio * Cell(162, 11));
  });
}

void NR_VIRGINIA_CREDIT() {
  basic::RoutineScope scope("kvnr2.NR_VIRGINIA_CREDIT");
  Trap_Void([&] {
    double v = 0;
    if (Calc_Year() == 1989) {
      const bool joint = Row(1) == 2;
      const double f = joint ? 1 : 2, low = joint ? 34000 : 17000, high = joint ? 68000 : 34000;
      if (Row(6) <= high) v = ZIN(35 - std::floor(ZIN(Row(6) - low) / 1000 + 0.9999999) * f);
    }
    Cell(149, 9) = Rnd(v * Cell(149, 1));
    Cell(162, 7) = Cell(149, 9);
  });
}
