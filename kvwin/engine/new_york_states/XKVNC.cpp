// North Carolina rule: the personal exemption phase-out and child credit (to 2017) and the child
// deduction by income (from 2018, N.C.G.S. 105-153.5(a1)).

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

void NC_PE_PHASEOUT() {
  basic::RoutineScope scope("XKVNC.NC_PE_PHASEOUT");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    const double fs = Cell(48, 1), agi = Cell(1, 6);
    double e = Cell(67, 2, gStateSpecColumn), d = Cell(67, 5, gStateSpecColumn);
    if (year >= 2018) {
      double t[5] = {0, 0, 0, 0, 0};
      if (fs == 1 || fs == 3) {
        const double l[5] = {20000, 30000, 40000, 50000, 60000};
        for (int i = 0; i < 5; ++i) t[i] = l[i];
      } else if (fs == 2) {
        const double l[5] = {40000, 60000, 80000, 100000, 120000};
        for (int i = 0; i < 5; ++i) t[i] = l[i];
      } else if (fs == 4) {
        const double l[5] = {30000, 45000, 60000, 75000, 90000};
        for (int i = 0; i < 5; ++i) t[i] = l[i];
      }
      const double amounts[5] = {2000, 1500, 1000, 500, 0};
      if (agi > t[0]) {
        d = 0;
        for (int i = 1; i <= 5; ++i)
          if (i == 5 || agi <= t[i]) {
            d = amounts[i - 1];
            break;
          }
      }
      Cell(49, 7) = Round_Amount(d * Cell(49, 2) + e * Cell(49, 1));
      Cell(49, 9) = 0;
      return;
    }
    const double l = fs == 1 ? 60000 : fs == 2 ? 100000 : fs == 3 ? 50000 : 80000;
    const double a = fs == 1 || fs == 3 ? 20000 : fs == 2 ? 40000 : 32000;
    const double b = fs == 1 || fs == 3 ? 50000 : fs == 2 ? 100000 : 80000;
    if ((year <= 2011 && agi >= l) || ((year == 2012 || year == 2013) && agi > l)) {
      d = 0;
      e = e - (year == 1995 ? 250 : 500);
      if (year != 2013) e = Round_Amount((1 - Slot(58) / 100) * e);
    }
    if (year >= 2014) {
      if (agi > a && agi <= b)
        d = d - 25;
      else if (agi > b)
        d = d - 125;
    }
    Cell(49, 7) = Round_Amount(e * Cell(49, 1));
    Cell(49, 9) = Round_Amount(d * Cell(49, 2));
  });
}
