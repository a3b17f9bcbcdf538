// Capital gain and loss netting with the yearly loss limit and the carryovers, the split of an
// allowed loss back into its short-term and long-term parts, and section 1231 gains and losses
// with the recapture of earlier net section 1231 losses.

#include <string>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

double gNetShortTermGain = 0, gNetLongTermGain = 0;
KV_WORKING_STATE(gNetLongTermGain, gNetShortTermGain);
double gNetCapitalGain = 0, gCapitalGainIncome = 0, gCapitalLossAllowed = 0,
       gShortTermLossCarryover = 0, gLongTermLossCarryover = 0, gCapitalGainDeduction = 0;
KV_WORKING_STATE(gCapitalGainDeduction, gCapitalGainIncome, gCapitalLossAllowed, gLongTermLossCarryover, gNetCapitalGain, gShortTermLossCarryover);
double g1231PriorLosses = 0, g1231NetGain = 0, g1231RecaptureEntered = 0,
       g1231RecapturePlan = 0;
KV_WORKING_STATE(g1231NetGain, g1231PriorLosses, g1231RecaptureEntered, g1231RecapturePlan);

namespace {

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }

// The yearly limit of a net capital loss (one half on a separate return).
constexpr double kCapitalLossLimit = 3000;
constexpr double kCapitalLossLimitSeparate = 1500;
// Section 1231 losses of the plan's own columns are recaptured for five years.
constexpr Int16 k1231LookbackYears = 5;
// Capital gain categories are split from 1997.
constexpr Int16 k1231CategoriesFrom = 1997;

double Sum(std::string_view list) { return Addem(list); }

// Reduces the three amounts of a category pro rata by the charge t against its total q; the
// third takes the remainder.
void Charge(double& a1, double& a2, double& a3, double q, double t) {
  if (q > 0 && t > 0) {
    a1 = R(a1 - a1 / q * t);
    a2 = R(a2 - a2 / q * t);
    a3 = q - t - a1 - a2;
  }
}

}  // namespace

void CAP_GAIN_LOSS() {
  basic::RoutineScope scope("kvcalcs5.CAP_GAIN_LOSS");
  Trap_Void([&] {
    const double s = gNetShortTermGain, l = gNetLongTermGain;
    gNetCapitalGain = gCapitalGainIncome = gCapitalGainDeduction = gCapitalLossAllowed = 0;
    gShortTermLossCarryover = gLongTermLossCarryover = 0;
    const double t = l + s;
    gCapitalGainIncome = t;
    if (t >= 0) {
      gNetCapitalGain = Z(FNLESSER(l, t));
      return;
    }
    const double limit = Cell(1, 1) == 3 ? kCapitalLossLimitSeparate : kCapitalLossLimit;
    gCapitalLossAllowed = -t > limit ? limit : -t;
    const double a = gCapitalLossAllowed;
    if (s >= 0) {
      gLongTermLossCarryover = Z(-t - a);
    } else if (l >= 0) {
      gShortTermLossCarryover = -t - a;
    } else {
      gShortTermLossCarryover = Z(-s - a);
      const double left = Z(s + a);
      gLongTermLossCarryover = Z(-l - left);
    }
    gCapitalGainIncome = 0;
  });
}

void RECALC_CG_L() {
  basic::RoutineScope scope("kvcalcs5.RECALC_CG_L");
  Trap_Void([&] {
    gNetShortTermGain = Cell(1, 4);
    gNetLongTermGain = Cell(1, 5);
    if (Slot(3) > 0) return;
    gCapitalLossAllowed = Slot(4);
    const double a = gCapitalLossAllowed;
    if (gNetShortTermGain > 0) {
      gNetLongTermGain = -(a + gNetShortTermGain);
    } else if (gNetLongTermGain > 0) {
      gNetShortTermGain = -(a + gNetLongTermGain);
    } else {
      gTempAmount = -gNetShortTermGain;
      if (a > gTempAmount) {
        gNetLongTermGain = -(a + gNetShortTermGain);
      } else {
        gNetShortTermGain = -a;
        gNetLongTermGain = 0;
      }
    }
  });
}

void SEC_1231() {
  basic::RoutineScope scope("kvcalcs5.SEC_1231");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const bool categories = y >= k1231CategoriesFrom;
    const Int16 c = gCalcColumn;
    // 1. Results cleared.
    for (Int16 r = 48; r <= 64; ++r) Cell(18, r) = 0;
    if (!categories) {
      for (Int16 r : {52, 53, 56, 57, 60, 61}) Put_NA(18, r);
      for (Int16 r : {32, 33, 34, 36, 37, 38, 40, 41, 42}) Put_NA(18, r);
    } else {
      for (Int16 r : {32, 33, 36, 37, 40, 41}) Cell(18, r) = 0;
      for (Int16 r : {34, 38, 42})
        if (basic::Is_NA(Cell(18, r))) Cell(18, r) = 0;
    }
    for (Int16 r : {35, 39, 43}) Cell(18, r) = 0;
    double saved100[8] = {}, saved18[6] = {};
    // 2. The modified-income recalculation of the penalty leaves the first rows out.
    const bool modified = gWs88AddFlag(c) == 1;
    if (modified) {
      for (Int16 r = 2; r <= 7; ++r) { saved100[r] = Cell(100, r); Cell(100, r) = 0; }
      for (Int16 r = 2; r <= 5; ++r) { saved18[r] = Cell(18, r); Cell(18, r) = 0; }
    }
    // 3.
    Cell(100, 22) = Sum("100,2,3,4,5,6,7,9,10,11,12,13,14,15,16,17,18,19,20,21");
    Cell(18, 1) = Cell(100, 22);
    const double n = Cell(18, 1);
    // 4.
    if (n < 0) {
      Cell(18, 63) = Cell(100, 13) + Cell(100, 12);
      Cell(18, 64) = R(Cell(100, 11));
      Cell(18, 48) = Sum("100,5,6,7,18,19");
      Cell(18, 49) = Sum("100,14,16,20,21");
      Cell(18, 50) = Sum("100,2,3,4,9,10,15,17");
    }
    // 5.
    Cell(18, 31) = n >= 0 ? n : 0;
    for (Int16 r = 2; r <= 30; ++r)
      if (r != 6) Cell(18, 31) += Cell(18, r);
    // 6. Earlier losses: those entered, and the plan's own of the preceding columns.
    const bool later = gMultiYearPlan != 0 && c > gFromColumn;
    double p = -Cell(18, 45);
    if (later) p = FNLESSER(p, Slot(43, static_cast<Int16>(c - 1)));
    g1231PriorLosses = p;
    double w = 0;
    if (gMultiYearPlan != 0)
      for (Int16 i = static_cast<Int16>(c - 1); i >= gFromColumn && i >= c - k1231LookbackYears; --i)
        w += Slot(44, i);
    g1231Work = w;
    Cell(18, 46) = -w;
    const double net = Cell(18, 31);
    if (net > 0) {
      // 7. A gain year.
      const double e = Z(FNLESSER(p, net));
      g1231RecaptureEntered = e;
      Slot(43) = p - e;
      const double g = net - e;
      g1231NetGain = g;
      const double f = FNLESSER(g, w);
      g1231RecapturePlan = f;
      double t = f + e;
      const double rest = g - f;
      const bool with100 = n >= 0;
      const double a1 = Sum("18,4,5,13,14,15,25,26,27,28,29,30") + (with100 ? Sum("100,5,6,7,12,13,18,19") : 0);
      const double a2 = Sum("18,7,9,11,16,17,18") + (with100 ? Sum("100,14,16,20,21") : 0);
      const double a3 = net - a1 - a2;
      double k1 = 0, k2 = 0, k3 = 0;
      if (categories) {
        k1 = Sum("18,13,25,26") + (with100 ? Sum("100,6,18") : 0);
        k2 = Sum("18,7,16") + (with100 ? Sum("100,14,20") : 0);
        k3 = Sum("18,8,19,20") + (with100 ? Sum("100,3,15") : 0);
      }
      const double s = k1 + k3 + k2;
      const double l = FNLESSER(s, net);
      double c1 = 0, c2 = 0, c3 = 0;
      if (s > 0) {
        c1 = l * k1 / s;
        c2 = k2 * l / s;
        c3 = l * k3 / s;
      }
      double d1 = a1 - c1, d2 = a2 - c2, d3 = a3 - c3;
      if (categories) {
        Cell(18, 32) = R(c1);
        Cell(18, 36) = R(c2);
        Cell(18, 40) = R(c3);
      }
      double e1 = 0, e2 = 0, e3 = 0;
      if (categories) {
        Cell(18, 33) = Sum("18,14,27,28");
        e1 = Cell(18, 33) + Cell(18, 34);
        d1 -= e1;
        Cell(18, 37) = Sum("18,9,17");
        e2 = Cell(18, 37) + Cell(18, 38);
        d2 -= e2;
        Cell(18, 41) = Sum("18,10,21,22");
        e3 = Cell(18, 41) + Cell(18, 42);
        d3 -= e3;
      }
      Cell(18, 35) = R(d1);
      Cell(18, 43) = R(d3);
      Cell(18, 39) = R(d2);
      // 8. The recapture is charged to category 2, then 1, then 3.
      const double q2 = e1 + e3 + e2, q1 = c3 + c1 + c2, q3 = d3 + d1 + d2;
      const double t2 = FNLESSER(t, Z(q2));
      t -= t2;
      const double t1 = FNLESSER(t, Z(q1));
      t -= t1;
      const double t3 = t;
      // 9.
      if (rest > 0) {
        Charge(e1, e2, e3, q2, t2);
        Charge(c1, c2, c3, q1, t1);
        Charge(d1, d2, d3, q3, t3);
      } else {
        e1 = e2 = e3 = c1 = c2 = c3 = d1 = d2 = d3 = 0;
      }
      // 10.
      Cell(18, 54) = R(d1);
      Cell(18, 58) = R(d2);
      Cell(18, 62) = R(d3);
      if (categories) {
        Cell(18, 52) = R(c1);
        Cell(18, 53) = R(e1);
        Cell(18, 60) = R(c3);
        Cell(18, 61) = R(e3);
        Cell(18, 56) = R(c2);
        Cell(18, 57) = R(e2);
        Cell(18, 48) = a1 + Cell(18, 48) - Cell(18, 52) - Cell(18, 53) - Cell(18, 54);
        Cell(18, 49) = a2 + Cell(18, 49) - Cell(18, 56) - Cell(18, 57) - Cell(18, 58);
        Cell(18, 50) = a3 + Cell(18, 50) - Cell(18, 60) - Cell(18, 61) - Cell(18, 62);
      } else {
        Cell(18, 48) = a1 + Cell(18, 48) - Cell(18, 54);
        Cell(18, 49) = a2 + Cell(18, 49) - Cell(18, 58);
        Cell(18, 50) = a3 + Cell(18, 50) - Cell(18, 62);
      }
      // 11.
      Slot(44) = 0;
    } else {
      // 8. A loss year.
      g1231RecapturePlan = 0;
      g1231RecaptureEntered = 0;
      Slot(43) = p;
      Slot(44) = -net;
      if (n >= 0) {
        Cell(18, 63) = Cell(100, 13) + Cell(100, 12);
        Cell(18, 64) = R(Cell(100, 11));
        Cell(18, 48) = Sum("18,4,5,13,14,15,25,26,27,28,29,30") + Sum("100,5,6,7,18,19");
        Cell(18, 49) = Sum("18,7,9,11,16,17,18") + Sum("100,14,16,20,21");
        Cell(18, 50) = net - Cell(18, 63) - Cell(18, 48) - Cell(18, 49) - Cell(18, 64);
      } else {
        Cell(18, 48) += Sum("18,4,5,13,14,15,25,26,27,28,29,30");
        Cell(18, 49) += Sum("18,7,9,11,16,17,18");
        Cell(18, 50) += Sum("18,2,3,8,10,12,19,20,21,22,23,24");
      }
    }
    // 9-11. Postings.
    Cell(3, 4) = Cell(18, 49) + Cell(18, 48) + Cell(18, 50);
    Cell(4, 20) = Cell(18, 54);
    Cell(4, 36) = Cell(18, 58);
    Cell(4, 37) = Cell(18, 62);
    if (!categories) {
      Cell(4, 19) = Cell(4, 34) = Cell(4, 35) = 0;
    } else {
      Cell(92, 1) = Cell(18, 53);
      Cell(92, 11) = Cell(18, 57);
      Cell(92, 10) = Cell(18, 61);
      Cell(4, 19) = Cell(18, 52);
      Cell(4, 35) = Cell(18, 56);
      Cell(4, 34) = Cell(18, 60);
    }
    Cell(7, 27) = -Cell(18, 63);
    Cell(7, 32) = -Cell(18, 64);
    // 12.
    if (modified) {
      for (Int16 r = 2; r <= 7; ++r) Cell(100, r) = saved100[r];
      for (Int16 r = 2; r <= 5; ++r) Cell(18, r) = saved18[r];
    }
  });
}

void SEC_1231_CO() {
  basic::RoutineScope scope("kvcalcs5.SEC_1231_CO");
  Trap_Void([&] {
    if (gMultiYearPlan == 0) return;
    for (Int16 i = static_cast<Int16>(gCalcColumn - k1231LookbackYears); i <= gCalcColumn - 1; ++i) {
      if (i < gFromColumn || i < 0) continue;
      const double u = FNLESSER(Slot(44, i), g1231RecapturePlan);
      Slot(44, i) = Slot(44, i) - u;
      g1231RecapturePlan = g1231RecapturePlan - u;
    }
  });
}
