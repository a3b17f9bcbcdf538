// Connecticut rules: the personal tax credit percentage, the personal exemption phase-out, the
// rate schedule of the years to 1991 and, from 2011, the phase-out of the lower rate with the
// benefit recapture.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"

double gBandBottom = 0, gBandTop = 0;
KV_WORKING_STATE(gBandBottom, gBandTop);

namespace {

using kveng::Min;
using kveng::ZIN;

// The band limits of the personal tax credit, in hundreds of dollars.
const std::vector<double>& Credit_Bands(double status, Int16 year) {
  static const std::vector<double> s_1999 = {120, 150, 185, 200, 215, 250, 270, 480, 525};
  static const std::vector<double> s_2000 = {122.5, 153, 188, 204, 219, 255, 275, 490, 535};
  static const std::vector<double> s_2001 = {125, 156, 191, 208, 223, 260, 280, 500, 545};
  static const std::vector<double> s_2004 = {126.25, 157.5, 192.5, 210.5, 225.5, 263, 283, 505, 550};
  static const std::vector<double> s_2007 = {127.5, 159, 194, 213, 228, 266, 286, 510, 555};
  static const std::vector<double> s_2008 = {130, 163, 198, 217, 232, 271, 291, 520, 565};
  static const std::vector<double> s_2012 = {135, 169, 204, 225, 240, 281, 301, 540, 585};
  static const std::vector<double> s_2013 = {140, 175, 210, 233, 248, 292, 312, 560, 605};
  static const std::vector<double> s_2014 = {145, 181, 216, 242, 257, 302, 322, 580, 625};
  static const std::vector<double> s_2016 = {150, 188, 223, 250, 265, 313, 333, 600, 645};
  static const std::vector<double> head = {190, 240, 275, 340, 355, 440, 460, 740, 785};
  static const std::vector<double> joint = {240, 300, 335, 400, 415, 500, 520, 960, 1005};
  if (status == 1) {
    if (year < 2000) return s_1999;
    if (year == 2000) return s_2000;
    if (year <= 2003) return s_2001;
    if (year <= 2006) return s_2004;
    if (year == 2007) return s_2007;
    if (year <= 2011) return s_2008;
    if (year == 2012) return s_2012;
    if (year == 2013) return s_2013;
    if (year <= 2015) return s_2014;
    return s_2016;
  }
  if (status == 3) return s_1999;
  if (status == 4) return head;
  return joint;
}

const std::vector<double>* gBandList = nullptr;
KV_WORKING_STATE(gBandList);
size_t gBandNext = 0;
KV_WORKING_STATE(gBandNext);

}  // namespace

double FNROUNDUP(double x) { return basic::Int(x) == x ? x : basic::Int(x) + 1; }

void BOTTOM_TOP() {
  gBandBottom = gBandTop;
  gBandTop = gBandList && gBandNext < gBandList->size() ? (*gBandList)[gBandNext++] * 100 : gBandTop;
}

void CONN_CREDIT(double income, double status, double& credit) {
  basic::RoutineScope scope("XKVCT.CONN_CREDIT");
  Trap_Void([&] {
    credit = 0;
    gBandList = &Credit_Bands(status, Calc_Year());
    gBandNext = 0;
    gBandTop = 0;
    BOTTOM_TOP();
    BOTTOM_TOP();
    const double l0 = gBandBottom;
    if (income <= l0) return;
    // Full bands alternate with bands in which the percentage falls per 500 of income.
    const double full[] = {75, 35, 15, 10};
    const double step[] = {5, 5, 1, 1};
    for (int i = 0; i < 4; ++i) {
      if (i > 0) BOTTOM_TOP();
      if (income <= gBandTop) {
        credit = full[i];
        return;
      }
      BOTTOM_TOP();
      if (income <= gBandTop) {
        credit = full[i] - step[i] * FNROUNDUP((income - gBandBottom) / 500);
        return;
      }
    }
  });
}

void CONN_PHASEOUT(double status, double income, double& amount) {
  basic::RoutineScope scope("XKVCT.CONN_PHASEOUT");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    double t;
    if (status == 2) {
      t = 48000;
    } else if (status == 3) {
      t = 24000;
    } else if (status == 4) {
      t = 38000;
    } else if (year < 2000) {
      t = 24000;
    } else if (year >= 2016) {
      t = 30000;
    } else {
      static const double by_year[] = {24.5, 25, 25, 25, 25.25, 25.25, 25.25, 25.5,
                                       26,   26, 26, 26, 27,    28,    29,    29};
      t = by_year[year - 2000] * 1000;
    }
    double e = ZIN(income - t);
    if (basic::Int(e / 1000) != e / 1000) e = basic::Int(e / 1000) * 1000 + 1000;
    amount = ZIN(amount - e);
  });
}

void CONN_RATE_SCHED() {
  basic::RoutineScope scope("XKVCT.CONN_RATE_SCHED");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    const double a = Cell(1, 6) - Cell(5, 3);
    double r = 0;
    if (year <= 1988) {
      r = a >= 100000 ? 12 : a >= 90000 ? 11 : a < 54000 ? 0 : basic::Int((a - 54000) / 4000 + 1);
    } else if (year <= 1991) {
      r = a < 54000   ? 0
          : a < 62000 ? basic::Int((a - 54000) / 2000 + 1)
          : a < 90000 ? basic::Int((a - 62000) / 4000 + 5)
          : a < 100000 ? 13
                       : 14;
    }
    if (year == 1991) {
      r = 2.0 / 3.0 * r;
      const double whole = basic::Int(r);
      if (r != whole) r = whole + (r - whole > 0.5 ? 0.75 : 0.5);
    }
    Cell(61, 16) = Round_Amount(r * Cell(61, 14) / 100);
    Slot(34) = FNGREATER(r, Slot(33));
    Slot(33) = 0;
  });
}

void CONN_PHASEOUT_POST10(double status, double income, double& amount, double& result) {
  basic::RoutineScope scope("XKVCT.CONN_PHASEOUT_POST10");
  Trap_Void([&] {
    if (income < 0) income = 0;
    if (amount < 0) amount = 0;
    result = 0;
    struct Constants {
      double t1, s1, c1, u, t2, s2, p2, m2, p3, m3, t4, p4, m4;
    };
    static const Constants single = {56500, 5000, 10000, 1000, 200000, 5000, 75, 2250, 90, 2700, 500000, 50, 450};
    static const Constants separate = {50250, 2500, 10000, 1000, 200000, 5000, 75, 2250, 90, 2700, 500000, 50, 450};
    static const Constants head = {78500, 4000, 16000, 1600, 320000, 8000, 120, 3600, 140, 4200, 800000, 80, 720};
    static const Constants joint = {100500, 5000, 20000, 2000, 400000, 10000, 150, 4500, 180, 5400, 1000000, 100, 900};
    const Constants* k = status == 1 ? &single : status == 3 ? &separate : status == 4 ? &head : status == 2 ? &joint : nullptr;
    if (!k) return;
    double k1 = FNROUNDUP(ZIN(income - k->t1) / k->s1);
    k1 = Min(k1, Min(amount, k->c1) / k->u);
    result = k->u * k1 * 0.02;
    const double k2 = FNROUNDUP(ZIN(income - k->t2) / k->s2);
    if (Calc_Year() <= 2014) {
      result += Min(k->p2 * k2, k->m2);
    } else {
      result += Min(k->p3 * k2, k->m3);
      const double k3 = FNROUNDUP(ZIN(income - k->t4) / k->s2);
      result += Min(k->p4 * k3, k->m4);
    }
  });
}
