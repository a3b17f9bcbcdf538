// Maine rules: the credit of 1988, the deduction phase-out factor from 2016 (its thresholds
// raised from 2018) and the personal exemption phase-out from 2018.

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"

void MAINE_CREDIT() {
  basic::RoutineScope scope("XKVME.MAINE_CREDIT");
  Trap_Void([&] {
    const double fs = Cell(48, 1);
    const double f = fs == 1 || fs == 3 ? 1 : fs == 4 ? 1.5 : fs == 2 ? 2 : 0;
    double p = 0;
    if (fs < 5) p = Cell(48, 6) < 20000 * f ? 55 : Cell(48, 6) < 25000 * f ? 65 : 30;
    Cell(62, 7) = (Cell(49, 1) + Cell(49, 2)) * p;
    Cell(49, 9) = Cell(62, 7);
    if (fs == 1)
      Cell(62, 9) = 60;
    else if (fs == 2)
      Cell(62, 9) = 100;
    else if (fs == 3)
      Cell(62, 9) = 50;
    else if (fs == 4)
      Cell(62, 9) = 88;
    if (Cell(21, 3) == 2) {
      double v = Round_Amount(Slot(48) * 0.02);
      if (v > Cell(62, 9)) v = Cell(62, 9);
      if (v < 10) v = 10;
      if (Cell(62, 9) > v) Cell(62, 9) = v;
    }
  });
}

double MAINE_PHASEOUT(double income, double status) {
  basic::RoutineScope scope("XKVME.MAINE_PHASEOUT");
  return Trap(1.0, [&] {
    const Int16 year = Calc_Year();
    if (year <= 2015) return 1.0;
    double t = status == 2 ? 140000 : status == 4 ? 105000 : 70000;
    const double w = status == 2 ? 150000 : status == 4 ? 112500 : 75000;
    if (year >= 2018) {
      // From 2018 the phase-out starts at 80,000, 120,000 for a head of household and 160,000 on
      // a joint return (36 M.R.S. 5124-C(2) and 5125(6)), indexed from 2019 and rounded down to 50.
      t = kveng::Inflated(2017, year, status == 2 ? 160000 : status == 4 ? 120000 : 80000, 50);
    }
    return 1 - FNLESSER(Zero_If_Negative(income - t) / w, 1);
  });
}

double MAINE_PE_PHASEOUT(double income, double status, double exemption) {
  basic::RoutineScope scope("XKVME.MAINE_PE_PHASEOUT");
  return Trap(exemption, [&] {
    const Int16 year = Calc_Year();
    if (year < 2018 || status == 5 || status == 6) return exemption;
    // 36 M.R.S. 5126-A(2), tax years from 2018: the exemption is reduced by the share of the Maine
    // adjusted gross income above the threshold over 125,000 (62,500 married filing separately),
    // the whole of it at most. The 2018 thresholds are 266,700 single, 293,350 head of household,
    // 320,000 joint and surviving spouse and 160,000 separate, indexed from 2019 (36 M.R.S. 5403)
    // and rounded down to 50; the separate threshold is half the joint one.
    const double base = status == 2 || status == 3 || status == 7 ? 320000 : status == 4 ? 293350 : 266700;
    double threshold = kveng::Inflated(2018, year, base, 50);
    double width = 125000;
    if (status == 3) {
      threshold /= 2;
      width /= 2;
    }
    const double share = FNLESSER(Zero_If_Negative(income - threshold) / width, 1);
    return Round_Amount(exemption - exemption * share);
  });
}
