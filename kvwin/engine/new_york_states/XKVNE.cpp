// Nebraska rules: the limitation of itemized deductions of 1993 to 2005 and the additional tax on
// high incomes.

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

double gNeItemFloorBase = 0;
KV_WORKING_STATE(gNeItemFloorBase);

namespace {

using kveng::Rnd;
using kveng::ZIN;

}  // namespace

void NE_ITDD_FLOOR() {
  basic::RoutineScope scope("XKVNE.NE_ITDD_FLOOR");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    // The federal threshold of the itemized deduction limitation, halved for a separate return.
    gNeItemFloorBase = gPhaseoutBase2(gCalcColumn);
    if (Cell(1, 1) == 3) gNeItemFloorBase = gNeItemFloorBase / 2;
    if (!(year >= 1993 && year <= 2005 && Cell(48, 1) <= 4)) return;
    double x = Cell(7, 42) - gFedStateTaxPaid;
    if (Rnd(gFedSalesTax) >= gStateItemBase && year > 2003 && year < gSalesTaxEndYear) x = Cell(7, 42);
    if (year >= 1995) x -= Cell(7, 9);
    if (!(x > 0)) {
      Cell(52, 22) = 0;
      return;
    }
    const double cap = Rnd(0.8 * x);
    const double excess = ZIN(Cell(1, 6) + Cell(52, 14) - gNeItemFloorBase);
    const double r = year <= 1994 ? FNROUND4(Cell(7, 9) / x) : 0;
    const double q = FNROUND4(0.1 * (1 - r)) + FNROUND4(0.03 * r);
    const double k = Rnd(q * excess);
    Cell(52, 22) = cap < k ? -cap : -k;
    Cell(52, 25) = Cell(52, 25) + Cell(52, 22);
  });
}

void NE_SUPP_TAX() {
  basic::RoutineScope scope("XKVNE.NE_SUPP_TAX");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    double n = Rnd(0.1 * ZIN(Cell(1, 6) - gNeItemFloorBase));
    if (ZIN(Cell(48, 11)) < n) n = ZIN(Cell(48, 11));
    FIND_SCHED(1, gStateSchedIndex);
    // Without a schedule there is no additional tax (rather than an amount left from before).
    if (gStateSchedIndex == 0) {
      Cell(61, 16) = 0;
      return;
    }
    const bool split = Spec_Switch(31, 2) && Cell(48, 1) == 2;
    if (split) n = n / 2;
    double t = 0, rate = 0;
    GET_STATE_TAX(gStateSchedIndex, n, t, rate);
    if (split) {
      n = 2 * n;
      t = Rnd(2 * t);
    }
    // The top rate of the Nebraska schedules, on which 77-2716.03 recaptures the lower rates: 6.84 %
    // after 1996 (the Additional Tax Rate Schedules of the forms follow it: 2013's 0.438 % of the
    // AGI above the threshold is (6.84 % - 2.46 %) / 10, and its most, 781.80, is 6.84 % of 27,000
    // less the schedule's tax on 27,000).
    const double r = year <= 1996 ? 0.0699 : 0.0684;
    Cell(61, 16) = Rnd(ZIN(n * r - t));
    if (Cell(61, 16) > 0) {
      Slot(34) = 0;
      Slot(33) = r * 100;
    }
  });
}
