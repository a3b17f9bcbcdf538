// The nonresident state's adjusted gross income: additions and subtractions, the adjustments to
// income, the federal tax deduction and the personal exemptions.

#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"
#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

double gPeAmount = 0;
KV_WORKING_STATE(gPeAmount);

namespace {

using namespace kveng;


// Step 3 of the additions: the capital gain exclusion before its rounding.
double Capital_Gain_Exclusion() {
  const Int16 y = Calc_Year();
  const double fs = Nr_Status();
  double x = Rnd(Slot(1) * Nr_Spec(128, 3) / 100);
  if (Nr_Switch(125, 11) && y > 2002) x = Max(x, Min(Slot(1), fs == 3 ? 500 : 1000));
  auto cap = [&](double c) { return ZIN(Min(x, c)) + ZIN(Cell(4, 53) - 10000000); };
  if (Nr_Switch(125, 2) && y == 1991) {
    const bool joint = fs == 2;
    return ZIN(Min(x, joint ? 15000 : 7500) - ZIN(Cell(1, 6) - Slot(1) - (joint ? 100000 : 50000)) / 2);
  }
  if (Nr_Switch(125, 3) && y == 2014) return cap(3000000);
  if (Nr_Switch(125, 3) && (y == 2015 || y == 2016)) {
    x = cap(4500000);
    if (x > 0) Queue(y == 2015 ? -894 : -334);
    return x;
  }
  if (Nr_Switch(125, 3) && y > 2016) return cap(5000000);
  if (Nr_Switch(125, 15) && y > 2001) {
    const double g = Rnd(Cell(93, 8)) - Rnd(Cell(93, 3));
    x = Rnd(g * Nr_Spec(128, 3) / 100);
    if (y == 2008) x = Min(x, Rnd(ZIN(Cell(1, 10)) * Nr_Spec(128, 3) / 100));
    if (y == 2009 || y == 2010) x = Min(g, 2500);
    if (y > 2010) x = Min(g, 5000);
  }
  return x;
}

}  // namespace

// ---- additions and subtractions ---------------------------------------------------------------------

void NR_STATE_AGI_ADJ() {
  basic::RoutineScope scope("kvnr.NR_STATE_AGI_ADJ");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const Int16 c = gCalcColumn;
    // 1-2. The activity difference.
    Nr_Clear(150, 2);
    Nr_Clear(150, 14);
    if (Nr_Switch(128, 1) && (Is_Fed(3, 7) || Is_Fed(3, 5))) {
      double a = 0;
      for (gLoopIndex = 1; gLoopIndex <= gActivityItemCount; ++gLoopIndex) a += gActivityValues(gLoopIndex, 1, c);
      double b = Cell(24, 6) + Cell(24, 15) + Cell(3, 5) + Cell(3, 6) + Cell(3, 7) + Cell(4, 4) + Cell(4, 5) +
                 Cell(4, 6) + Cell(4, 7) + Cell(4, 38) + Cell(4, 39) + Cell(4, 40) + Cell(4, 41);
      if (y > 1996) b += Sum("92,13,14,15,16");
      for (Int16 r = 14; r <= 21; ++r) b += Cell(100, r);
      for (Int16 r = 7; r <= 18; ++r) b += Cell(18, r);
      if (a < b)
        Cell(150, 14) = b - a;
      else
        Cell(150, 2) = a - b;
    }
    // 3. Capital gain exclusion.
    Nr_Clear(150, 15);
    double x = 0;
    if (Nr_Switch(128, 2) && !Nr_Switch(128, 8) && !Wisconsin_Source_Gain_Rule()) x = Capital_Gain_Exclusion();
    Cell(150, 15) = Rnd(x);
    // 4. Capital loss and gain.
    Nr_Clear(150, 3);
    Nr_Clear(150, 16);
    if (Nr_Switch(128, 8)) {
      Cell(150, 3) = Slot(4);
      if (Slot(3) > 0) Cell(150, 16) = Slot(3);
    }
    // 5. The federal adjustments.
    for (Int16 r : {4, 5, 6, 7, 8, 21, 20, 19, 17, 18}) Nr_Clear(150, r);
    const bool all = Nr_Switch(108, 5);
    if (!Nr_Switch(128, 4) || all) Cell(150, 4) = Cell(3, 16) + Cell(3, 15);
    if (!Nr_Switch(128, 5) || all) Cell(150, 5) = Cell(3, 18) + Cell(3, 17);
    if (Nr_Switch(125, 5)) {
      if (y < 1994) Cell(150, 6) = Cell(3, 19);
    } else if (Nr_Switch(125, 1)) {
      if ((y == 2011 || y == 2012) && !Nr_Switch(128, 6))
        Cell(150, 6) = ZIN(Cell(3, 19) - Rnd((Cell(23, 1) + Cell(23, 2)) / 2));
    } else if (!Nr_Switch(128, 6) || all) {
      Cell(150, 6) = Cell(3, 19);
    }
    if (!Nr_Switch(128, 7)) Cell(150, 7) = Rnd(Cell(3, 22));
    if (all) Cell(150, 8) = Cell(3, 27) - Cell(150, 4) - Cell(150, 5) - Cell(150, 6) - Cell(150, 7);
    if (Nr_Switch(128, 13)) Cell(150, 21) = Cell(5, 8);
    if (Nr_Switch(128, 9)) Cell(150, 20) = Cell(5, 3);
    if (Nr_Switch(128, 10)) Cell(150, 19) = Cell(5, 5) + Cell(5, 4);
    if (Nr_Switch(128, 11)) Cell(150, 17) = Cell(3, 2);
    if (Nr_Switch(128, 12) && !Nr_Switch(128, 11)) Cell(150, 18) = Cell(6, 1) + Cell(6, 2) + Cell(6, 3);
    // 6.
    Cell(150, 22) = Cell(5, 33) + Cell(5, 29);
    if (Nr_Switch(137, 10) && y == 1989)
      Cell(150, 22) = Cell(5, 6) + Cell(150, 22) + Cell(5, 7) + Cell(5, 34) + Cell(5, 35);
    // 7. The minimum tax row reads rows 7, 18 and 19.
    if ((!gMultiNonresident && Is_Fed(150, 9)) || (gMultiNonresident && Nr_Uses(163)))
      NR_STATE_MIN_TAX();
    else
      Nr_Clear(150, 9);
    // 8. Kansas and Ohio subtractions.
    Nr_Clear(150, 23);
    Nr_Clear(160, 13);
    const bool ws180 = gMultiNonresident ? Nr_Uses(180) : Is_Fed(150, 23);
    if (y > 2012 && y < 2017 && Nr_Switch(125, 23) && ws180) {
      KANSAS_NONRESIDENT_SUBTRACTIONS();
    } else if (y > 2014 && Nr_Switch(125, 24) && ws180) {
      OHIO_NONRESIDENT_SUBTRACTIONS();
    } else if (ws180) {
      NOT_APPLICABLE_M("180,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", 1986, 1);
      Nr_Clear(150, 23);
    }
    // 9. Totals of rounded amounts.
    Nr_Clear(150, 12);
    for (gLoopIndex = 2; gLoopIndex <= 11; ++gLoopIndex) Cell(150, 12) += Rnd(Cell(150, gLoopIndex));
    Nr_Clear(150, 25);
    for (gLoopIndex = 14; gLoopIndex <= 24; ++gLoopIndex) Cell(150, 25) += Rnd(Cell(150, gLoopIndex));
    Cell(150, 26) = Cell(150, 12) - Cell(150, 25);
    Cell(148, 4) = Cell(150, 26);
  });
}

void NR_STATE_AGI_DEDUCTIONS() {
  basic::RoutineScope scope("kvnr.NR_STATE_AGI_DEDUCTIONS");
  Trap_Void([&] {
    if (Nr_Switch(108, 5))
      Cell(118, 1) = Cell(3, 27);
    else
      Nr_Clear(118, 1);
    Cell(118, 3) = Rnd(Cell(118, 2)) + Rnd(Cell(118, 1));
    Cell(118, 5) = gNrRatio * 100;
    Cell(118, 6) = Rnd(gNrRatio * Cell(118, 3));
    Cell(118, 8) = Cell(118, 7) + Cell(118, 6);
    if (!(gMultiNonresident && Cell(118, 8) == basic::BlankMark)) Cell(148, 9) = Cell(118, 8);
  });
}

// ---- the federal tax deduction -----------------------------------------------------------------------

void NR_FED_TAX_FOR_STATE() {
  basic::RoutineScope scope("kvnr.NR_FED_TAX_FOR_STATE");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const double fs = Nr_Status();
    // 1-3. The federal amounts the state counts.
    for (Int16 r = 2; r <= 10; ++r) Nr_Clear(151, r);
    if (Nr_Switch(129, 6)) Cell(151, 2) = Slot(30);
    if (Nr_Switch(129, 7)) Cell(151, 3) = Slot(31);
    if (Nr_Switch(129, 8)) Cell(151, 4) = Cell(23, 12);
    if (Nr_Switch(129, 9)) Cell(151, 5) = Rnd(Cell(23, 6));
    if (Nr_Switch(129, 10)) {
      Cell(151, 6) = -Slot(28);
      if (Cell(151, 6) > Cell(151, 4) + Cell(151, 2)) Cell(151, 6) = Cell(151, 4) + Cell(151, 2);
    }
    if (Nr_Switch(129, 11)) Cell(151, 7) = Cell(23, 7);
    if (Nr_Switch(129, 12)) Cell(151, 8) = Cell(23, 10) + Cell(23, 9);
    if (Nr_Switch(129, 13)) Cell(151, 9) = -Cell(10, 35);
    if (Nr_Switch(129, 14) && y > 2012)
      Cell(151, 10) = Cell(178, 41);
    else
      Nr_Clear(151, 10);
    double total = 0;
    for (Int16 r = 2; r <= 11; ++r) total += Cell(151, r);
    Cell(151, 12) = ZIN(total);
    // 4-5. Proration by income.
    Nr_Clear(151, 13);
    Nr_Clear(151, 15);
    if (Nr_Switch(129, 15)) {
      Cell(151, 13) = Cell(148, 4) + Cell(148, 3);
      const double s = Cell(151, 14) + Cell(151, 13);
      Cell(151, 15) = Cell(148, 3);
      if (Cell(151, 15) > 0 && s > 0 && s < Cell(151, 15))
        Cell(151, 17) = Rnd(s * Cell(151, 12) / Cell(151, 15));
      else if (s <= 0)
        Cell(151, 17) = 0;
      else
        Cell(151, 17) = Cell(151, 12);
    } else {
      Cell(151, 17) = Cell(151, 12);
    }
    // 6. Percentage.
    double x = Nr_Spec(129, 17) == 0 ? Cell(151, 17) : Rnd(Cell(151, 17) * Nr_Spec(129, 17) / 100);
    // 7-8. Limit.
    double l = Nr_Spec(129, 19);
    if (Nr_Switch(125, 22)) {
      if (y < 2009) {
        if (fs == 3) l = Rnd(l / 2);
      } else {
        RESTORE("5500,125000,250000,4400,130000,260000,3300,135000,270000,2200,140000,280000,1100,145000,290000");
        bool found = false;
        for (gLoopIndex = 1; gLoopIndex <= 5; ++gLoopIndex) {
          double amount = 0, t1 = 0, t2 = 0;
          READ(amount);
          READ(t1);
          READ(t2);
          l = Inflated(2006, y, amount, 50);
          const double t = (fs == 2 || fs == 4) ? t2 : t1;
          if (fs == 3 && y > 2012) l = Rnd(l / 2);
          if (Cell(1, 6) < t) {
            found = true;
            break;
          }
        }
        if (!found) l = 0;
      }
    }
    // The limit of a deduction the itemized deductions take (Montana's) is halved as well.
    if (y > 2006 && fs != 2 && (Nr_Switch(125, 10) || Nr_Switch(125, 13) || Nr_Switch(125, 29) || Nr_Switch(129, 5)))
      l = Rnd(l / 2);
    // 9-11.
    if (Nr_Switch(125, 22) && y > 2008)
      x = Min(x, l);
    else if (l != 0 && x > l)
      x = l;
    if (Nr_Spec(129, 18) != 0 && x < Nr_Spec(129, 18)) x = Nr_Spec(129, 18);
    Cell(151, 18) = x;
    // 12-14. Where the state takes it.
    Cell(148, 5) = Nr_Switch(129, 2) ? -Cell(151, 18) : 0;
    Cell(148, 12) = Nr_Switch(129, 3) ? Cell(151, 18) : 0;
    if (Nr_Switch(129, 4))
      Cell(160, 2) = Cell(151, 18);
    else
      Nr_Clear(160, 2);
    if (Nr_Switch(129, 5))
      Cell(152, 9) = Cell(151, 18);
    else
      ZERO_CELL(Cell(152, 9));
    // 15. Proration by the ratio.
    if (Nr_Switch(108, 9) && Nr_Switch(129, 3)) {
      gRowTypes(151, 20) = rtPlainCalculated;
      Cell(151, 20) = gNrRatio * 100;
      Cell(151, 21) = Rnd(gNrRatio * Cell(151, 18));
      Cell(148, 12) = Cell(151, 21);
      Cell(148, 5) = 0;
      Nr_Clear(160, 2);
    } else {
      gRowTypes(151, 20) = rtCalculated;
      Put_NA(151, 20);
      Put_NA(151, 21);
    }
  });
}

// ---- personal exemptions -------------------------------------------------------------------------------

void NR_CA_PE_PHASEOUT() {
  basic::RoutineScope scope("kvnr.NR_CA_PE_PHASEOUT");
  Trap_Void([&] {
    const double fs = Nr_Status();
    double b = fs == 2 ? 200000 : fs == 4 ? 150000 : 100000;
    const Int16 last = std::min<Int16>(Calc_Year(), gCpiLastYear);
    for (Int16 k = 1992; k <= last; ++k) b = std::floor((1 + gCpiChanges(k - 1991) / 1000) * b + gRoundHalf);
    const double s = fs == 3 ? 1250 : 2500;
    const double n = std::ceil(ZIN(Cell(1, 6) - b) / s);
    Cell(149, 9) = Rnd(ZIN(Nr_Spec(127, 2) - 6 * n) * Cell(149, 1));
    Cell(149, 9) = Cell(149, 9) + Rnd(ZIN(Nr_Spec(127, 5) - 6 * n) * Cell(149, 2));
    Cell(149, 9) = Cell(149, 9) + Rnd(ZIN(Nr_Spec(127, 8) - 6 * n) * Cell(149, 3));
    Cell(149, 7) = 0;
  });
}

void NR_PE_AMOUNT() {
  const Int16 y = Calc_Year();
  const double fs = Nr_Status();
  gPeAmount = 0;
  double t = fs == 1 ? 100000 : (fs == 2 || fs == 3) ? 150000 : fs == 4 ? 125000 : 0;
  t = Inflated(1990, y, t, 50);
  if (fs == 3) t = t / 2;
  gPeAmount = Nr_Switch(127, 17) ? Inflated(1988, y, 2000, 50) : Nr_Spec(127, 2);
  gPhaseoutExcess = ZIN(Cell(1, 6) - t);
  if (gPhaseoutExcess > 0) {
    gTempAmount = gPhaseoutExcess / (Cell(1, 1) == 3 ? 1250 : 2500);
    gPhaseoutSteps = std::ceil(gTempAmount);
    gPhaseoutSteps = Min(2 * gPhaseoutSteps, 100);
    gPeAmount = Rnd((1 - gPhaseoutSteps / 100) * gPeAmount);
  }
}

void NR_STATE_PERS_EX() {
  basic::RoutineScope scope("kvnr.NR_STATE_PERS_EX");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const double fs = Nr_Status();
    const bool person = fs != 5 && fs != 6;
    // 1. The state rules, else the generic computation.
    if (Nr_Switch(125, 1) && y > 1990 && person) {
      NR_CA_PE_PHASEOUT();
    } else if (Nr_Switch(125, 8) && y > 1994 && person) {
      NR_NC_PE_PHASEOUT();
    } else if (Nr_Switch(125, 16) && y > 2009) {
      double count = Cell(149, 1), amount = Nr_Spec(127, 2);
      RI_PHASEOUT(count, amount, Cell(148, 6), Cell(149, 7));
      Nr_Clear(149, 9);
    } else if ((Nr_Switch(125, 15) && y == 2001) || (Nr_Switch(125, 16) && y > 2000 && y < 2010)) {
      VERMONT_PE_PHASEOUT(Cell(149, 1), gInflateResult, Cell(148, 6), Cell(148, 1));
      Cell(149, 7) = gInflateResult;
      Nr_Clear(149, 9);
    } else if (Nr_Switch(125, 17) && y > 2006) {
      ALABAMA_PERS_EX(Cell(149, 2), Cell(149, 3), Cell(148, 6), Cell(149, 7));
    } else if (Nr_Switch(125, 2) && y > 2007) {
      MARYLAND_PERS_EX(Cell(148, 1), Cell(149, 1), Cell(149, 2), Cell(149, 3), Cell(149, 7));
    } else if (Nr_Switch(125, 26) && y > 2008) {
      HAWAII_PERS_EX(Cell(148, 1), Cell(148, 7), Nr_Spec(127, 2), Nr_Spec(127, 5), Cell(149, 1), Cell(149, 2),
                     Cell(149, 7), Cell(149, 9));
    } else {
      // 2. Generic: five kinds, each a deduction or a credit.
      Nr_Clear(149, 9);
      Nr_Clear(149, 7);
      for (gLoopIndex = 1; gLoopIndex <= 5; ++gLoopIndex) {
        const Int16 i = gLoopIndex;
        double& r = Nr_Switch(127, static_cast<Int16>(3 * i)) ? Cell(149, 9) : Cell(149, 7);
        double e = Nr_Spec(127, static_cast<Int16>(3 * i - 1));
        if (Nr_Switch(125, 14) && fs == 3 && (i == 1 || i == 3)) e = Rnd(e / 2);
        r = Rnd(e * Cell(149, i)) + r;
        if (i != 1) continue;
        if (Nr_Switch(127, 17)) {
          r = Rnd(Slot(36) * Cell(149, 1));
        } else if (Nr_Switch(127, 18) && Nr_Switch(125, 22) && y > 2006) {
          if (y >= 2009 && y <= 2012) {
            double w = 0;
            OREGON_PERSONAL_EXEMPTION(r, w);
            r = Max(std::floor(e * 0.33 + 0.5) * Cell(149, 1), w);
          } else if (y >= 2013) {
            const double agi = Cell(1, 6);
            if (((fs == 1 || fs == 3) && agi > 100000) || ((fs == 2 || fs == 4) && agi > 200000)) ZERO_CELL(r);
          } else {
            r = Max(Rnd(r / 3), Rnd((1 - Slot(126) / 100) * r));
          }
        } else if (Nr_Switch(127, 18)) {
          r = Rnd((1 - Slot(58) / 100) * r);
        }
        if (Nr_Switch(125, 28) && y >= 2011 && y <= 2012) {
          MINN_PERSONAL_EXEMPTION();
          r = gMinnExemptionAmount * Cell(149, 1);
        }
        if (Nr_Switch(127, 19) && y > 2012) {
          NR_PE_AMOUNT();
          r = gPeAmount * Cell(149, 1);
        }
        if (Nr_Switch(125, 25) && y >= 2018) r = MAINE_PE_PHASEOUT(Cell(148, 6), fs, r);
        gLoopIndex = i;
      }
      if (Nr_Switch(125, 24) && y > 2013) OHIO_PERSONAL_EXEMPTION(Cell(148, 6), Cell(149, 1), Cell(149, 7));
      if (Nr_Switch(125, 33) && y > 2016) ILLINOIS_PE_LIMIT(Cell(1, 6), Cell(148, 1), Cell(149, 7));
    }
    // 3. Totals.
    Cell(148, 2) = Cell(149, 2) + Cell(149, 1) + Cell(149, 3) + Cell(149, 4) + Cell(149, 5);
    Cell(148, 20) = -Cell(149, 9);
    Nr_Clear(162, 7);
    Cell(148, 13) = Cell(149, 8) + Cell(149, 7);
    // 4. The ratio.
    if (Nr_Switch(108, 6) || (y > 2007 && (Nr_Switch(125, 2) || Nr_Switch(125, 12)))) {
      gRowTypes(149, 11) = rtPlainCalculated;
      Cell(149, 11) = gNrRatio * 100;
      Cell(149, 12) = Rnd((Cell(149, 8) + Cell(149, 7)) * gNrRatio);
      if (Nr_Switch(125, 18) || Nr_Switch(125, 19)) {
        const double d = Nr_Switch(125, 18) ? Nr_Spec(127, 8) * Cell(149, 3) : Nr_Spec(127, 5) * Cell(149, 2);
        Cell(149, 12) = (Cell(149, 8) + Cell(149, 7) - d) * gNrRatio + d;
      }
      Cell(149, 13) = Rnd(gNrRatio * Cell(149, 9));
      if (Nr_Switch(125, 9)) {
        const double t = fs == 2 ? 400 : 200;
        if (Cell(149, 13) > t) Cell(149, 13) = 2 * (Cell(149, 13) - t) + t;
      }
      Cell(148, 13) = Cell(149, 12);
      Cell(148, 20) = -Cell(149, 13);
    } else if (Nr_Switch(125, 8)) {
      NR_NC_PE_PHASEOUT();
    } else {
      gRowTypes(149, 11) = rtCalculated;
      Put_NA_Rows(149, {11, 12, 13});
    }
  });
}
