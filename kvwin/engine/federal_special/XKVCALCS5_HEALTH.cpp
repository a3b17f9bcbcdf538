// The health coverage worksheet (worksheet 182): household income and the poverty line, the
// household members with an affordable employer offer, the premium tax credit with the
// reconciliation of the advance payments and the limit of their repayment, and, for 2014 to 2018,
// the exemptions from and the amount of the individual shared responsibility payment.

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

double gPtcRepaymentLimit = 0;

namespace {

constexpr Int16 kMsgFamilyTooLarge = 665;
constexpr Int16 kMsgIncomeAtMost138 = -880;
constexpr Int16 kMsgCoverageCostBelowSelfOnly = 882;
constexpr Int16 kMsgCountNegative = 887;
constexpr Int16 kMsgCountAboveFamily = 883;
constexpr Int16 kMsgMonthsAbove12 = 181;
constexpr Int16 kMsgLeftOutPositive = 885;
constexpr Int16 kMsgLeftOutAboveOffered = 889;
constexpr Int16 kMsgLeftOutAboveDependents = 886;
constexpr Int16 kMsgExemptNegative = 888;
constexpr Int16 kMsgExemptAboveFamily = 884;
constexpr Int16 kMsgUnder18AboveLiable = 890;

const double NA = basic::NotApplicableMark;
double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double Min(double a, double b) { return FNLESSER(a, b); }
double Max(double a, double b) { return FNGREATER(a, b); }
bool Is_NA(double v) { return basic::Is_NA(v); }
Int16 Whole(double v) { return basic::CInt(v); }
double& W(Int16 row) { return Cell(182, row); }

// The law of one tax year (HHS poverty guidelines of the year before, Rev. Procs. on the
// applicable percentages, IRC 36B(f)(2)(B), IRC 5000A).
struct Health_Law {
  double base[3], per_person[3];        // poverty line: 48 states, Alaska, Hawaii
  double credit_affordability, exemption_affordability;
  double repay_single[3], repay_other[3];  // below 200, 300 and 400 percent
  double flat_amount, income_percent, bronze_member, bronze_family;
};

Health_Law Law_Of(int y, int family) {
  Health_Law l{};
  struct Pair { double b48, p48, bak, pak, bhi, phi; };
  Pair p = {12060, 4180, 15060, 5230, 13860, 4810};
  if (y == 2014) p = {11490, 4020, 14350, 5030, 13230, 4620};
  if (y == 2015) p = {11670, 4060, 14580, 5080, 13420, 4670};
  if (y == 2016) p = {11770, 4160, 14720, 5200, 13550, 4780};
  if (y == 2017) {
    static const double k48[] = {0, 11880, 16020, 20160, 24300, 28440, 32580, 36730, 40890};
    static const double kAk[] = {0, 14840, 20020, 25200, 30380, 35560, 40740, 45920, 51120};
    static const double kHi[] = {0, 13670, 18430, 23190, 27950, 32710, 37470, 42230, 47010};
    const int n = family < 0 ? 0 : family;
    auto line = [&](const double* t, double extra) { return n <= 8 ? t[n] : t[8] + extra * (n - 8); };
    p = {line(k48, 4160), 0, line(kAk, 5200), 0, line(kHi, 4780), 0};
  }
  l.base[0] = p.b48;
  l.per_person[0] = p.p48;
  l.base[1] = p.bak;
  l.per_person[1] = p.pak;
  l.base[2] = p.bhi;
  l.per_person[2] = p.phi;
  l.credit_affordability = y == 2014 ? 9.5 : y == 2015 ? 9.56 : y == 2016 ? 9.66 : y == 2017 ? 9.69 : 9.56;
  l.exemption_affordability = y == 2014 ? 8.0 : y == 2015 ? 8.05 : y == 2016 ? 8.13 : y == 2017 ? 8.16 : 8.05;
  // Repayment limits (Rev. Proc. 2014-37, 2015-41, 2016-24, 2017-37).
  if (y <= 2015) {
    l.repay_single[0] = 300, l.repay_single[1] = 750, l.repay_single[2] = 1250;
    l.repay_other[0] = 600, l.repay_other[1] = 1500, l.repay_other[2] = 2500;
  } else if (y == 2016) {
    l.repay_single[0] = 300, l.repay_single[1] = 750, l.repay_single[2] = 1275;
    l.repay_other[0] = 600, l.repay_other[1] = 1500, l.repay_other[2] = 2550;
  } else if (y == 2017) {
    l.repay_single[0] = 300, l.repay_single[1] = 775, l.repay_single[2] = 1300;
    l.repay_other[0] = 600, l.repay_other[1] = 1550, l.repay_other[2] = 2600;
  } else {
    l.repay_single[0] = 300, l.repay_single[1] = 800, l.repay_single[2] = 1325;
    l.repay_other[0] = 600, l.repay_other[1] = 1600, l.repay_other[2] = 2650;
  }
  l.flat_amount = y == 2014 ? 95 : y == 2015 ? 325 : 695;
  l.income_percent = y == 2014 ? 1.0 : y == 2015 ? 2.0 : 2.5;
  // The national average bronze premium per month (Rev. Proc. 2014-46, 2015-15, 2016-43,
  // 2017-48, 2018-... : 283 and 1,415 in 2018).
  l.bronze_member = y == 2014 ? 204 : y == 2015 ? 207 : y == 2016 ? 223 : y == 2017 ? 272 : 283;
  l.bronze_family = y == 2014 ? 1020 : y == 2015 ? 1035 : y == 2016 ? 1115 : y == 2017 ? 1360 : 1415;
  return l;
}

// The household income as a percentage of the poverty line, in whole percent.
double Poverty_Percent(double income, double poverty) {
  if (poverty == 0) return 0;
  const double r = income / poverty;
  if (r < 1) return basic::Int(100 * r);
  if (r == 1) return 100;
  if (r < 3.99) return basic::Int(100 * r + 0.500001);
  if (r == 3.99) return 399;
  if (r < 4) return basic::Int(100 * r);
  if (r == 4) return 400;
  if (r <= 9.99) return std::ceil(100 * r);
  return 999;
}

struct Flags {
  bool y19, y21, y22, y24, y26, y27;
  bool b20, b23, b25, b28, j;
};

void Exemption_Counts(int s, int n, const Flags& f, int y) {
  const int d = s == 2 ? std::max(n - 2, 0) : std::max(n - 1, 0);
  // 1. Members offered employer coverage.
  bool t = false, sp = false, dep = false;
  if (f.y19) {
    if (f.y22 && f.y21) t = sp = dep = true;
    else if (f.y21) t = dep = true;
    else t = true;
  }
  if ((s == 2 || s == 3) && f.y24) {
    if (f.y27 && f.y26) t = sp = dep = true;
    else if (f.y26) sp = dep = true;
    else sp = true;
  }
  int k = (t ? 1 : 0) + (sp && s == 2 ? 1 : 0);
  if (dep) k += d;
  W(51) = Z(k);
  // 2. Members left out.
  if (y <= 2018 && W(52) > 0) {
    W(52) = 0;
    STACK_MESG(kMsgLeftOutPositive);
  }
  if (-W(52) > W(51)) {
    W(52) = -W(51);
    STACK_MESG(kMsgLeftOutAboveOffered);
  }
  if (d < -W(52)) {
    W(52) = -d;
    STACK_MESG(kMsgLeftOutAboveDependents);
  }
  const int v = Whole(W(52));
  // 3. Adults whose employer coverage is not affordable.
  t = sp = dep = false;
  if (f.b20 && f.b23 && f.y19 && f.y22 && f.y21) {
    t = sp = dep = true;
  } else if (f.b20) {
    if (f.b23 && f.y19 && f.y21 && !f.y22) t = dep = true;
    else if (f.y19) t = true;
  }
  if (s == 2 || s == 3) {
    if (f.b25 && f.b28 && f.y24 && f.y27 && f.y26) {
      t = sp = dep = true;
    } else if (f.b25) {
      if (f.b28 && f.y24 && f.y26 && !f.y27) sp = dep = true;
      else if (f.y24) sp = true;
    }
  }
  k = (f.y19 && !t ? 1 : 0) + (f.y24 && !sp ? 1 : 0) - (s == 3 && f.y24 && !f.b25 ? 1 : 0);
  W(53) = Z(k);
  // 4. Dependents.
  int k4 = Whole((s == 2 ? Z(W(1) - 2) : Z(W(1) - 1)) + v);
  if ((s == 2 || s == 3) && ((f.y22 && !f.y24 && s == 2) || (f.y27 && !f.y19))) k4 += 1;
  if (dep || (!f.y21 && !f.y26)) k4 = 0;
  if (!f.j) {
    W(53) = 2;
    W(54) = W(1) - 2;
  } else {
    W(54) = k4;
  }
  W(55) = Z(W(53) + W(54));
}

void Shared_Responsibility(int s, int n, int y, const Health_Law& law) {
  // 6-7.
  for (Int16 r : {52, 58, 59, 64, 67, 69, 82})
    if (Is_NA(W(r))) W(r) = 0;
  W(57) = Z(W(1) - W(51) - W(52));
  W(58) = Z(W(58));
  W(59) = Z(W(59));
  // 8-9. Marketplace coverage affordable?
  double income = W(10), poverty = W(17);
  const double a = HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(income, poverty);
  W(60) = W(58) - a * W(10) / 100;
  W(60) = Z(Min(W(59), W(60)));
  W(61) = Z(W(59) - W(60));
  W(62) = law.exemption_affordability * W(10) / 100 >= W(61) ? 0.0 : W(57);
  // 10. Exempt members.
  W(65) = W(62) + W(55) + W(64);
  if (W(65) < 0) {
    const int k = Whole(W(65));
    W(65) = 0;
    W(64) -= k;
    STACK_MESG(kMsgExemptNegative);
  }
  W(65) = Z(W(62) + W(55) + W(64));
  if (W(65) > n) {
    const int k = Whole(W(65));
    W(65) = n;
    W(64) -= k - n;
    STACK_MESG(kMsgExemptAboveFamily);
  }
  // 11.
  W(66) = Z(W(1) - W(65));
  W(67) = Z(W(67));
  if (W(67) > W(66)) {
    W(67) = W(66);
    STACK_MESG(kMsgUnder18AboveLiable);
  }
  W(69) = Z(W(69));
  if (W(69) > 12) {
    W(69) = 12;
    STACK_MESG(kMsgMonthsAbove12);
  }
  // 12-13. The filing threshold; from 2018 the standard deduction alone (no exemption amount).
  W(70) = W(10);
  double add = 0, exemption = 0;
  INFLATE(1987, static_cast<Int16>(y), (s == 1 || s == 4) ? 750 : 600, 50, 0, add);
  if (y < 2018) INFLATE(1988, static_cast<Int16>(y), 2000, 50, 0, exemption);
  const double k2 = W(2) >= 2 ? 2 : W(2);
  const double sd = Slot(131);
  W(71) = s != 2 ? exemption + sd + Min(1, k2) * add : 2 * exemption + sd + k2 * add;
  // 14-17.
  W(72) = W(70) - W(71);
  W(73) = law.income_percent;
  W(74) = W(73) * W(72) / 100;
  const double fl = law.flat_amount;
  W(75) = (W(66) - W(67)) * fl + W(67) * fl * 0.5;
  W(76) = 3 * fl;
  W(77) = Min(W(75), W(76));
  W(78) = Max(W(74), W(77));
  W(79) = W(69) * W(78) / 12;
  W(80) = W(66) >= 5 ? W(69) * law.bronze_family : W(69) * W(66) * law.bronze_member;
  W(81) = W(80) != 0 ? Min(W(79), W(80)) : W(79);
  W(83) = W(82) + W(81);
  // 18-19.
  if (!(W(66) > 0) || W(69) == 0)
    for (Int16 r : {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 83}) W(r) = NA;
  if (!Is_NA(W(70)) && W(70) - W(71) < 0)
    for (Int16 r : {73, 74, 75, 76, 77, 78, 79, 81, 83}) W(r) = NA;
}

}  // namespace

double HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(double& income, double& poverty_line) {
  basic::RoutineScope scope("kvcalcs5.HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE");
  return Trap(0.0, [&] {
    const int y = Calc_Year();
    const double m = Poverty_Percent(income, poverty_line);
    struct Bands { double flat, a0, a1, b1, c1, d1, top; };
    Bands b = {2.01, 3.02, 4.03, 6.34, 8.1, 9.56, 9.56};
    if (y == 2014) b = {2.0, 3.0, 4.0, 6.3, 8.05, 9.5, 9.5};
    if (y == 2015) b = {2.01, 3.02, 4.02, 6.34, 8.1, 9.56, 9.56};
    if (y == 2016) b = {2.03, 3.05, 4.07, 6.41, 8.18, 9.66, 9.66};
    if (y == 2017) b = {2.04, 3.06, 4.08, 6.43, 8.21, 9.69, 9.69};
    double t;
    if (m <= 133) t = b.flat;
    else if (m <= 150) t = b.a0 + (b.a1 - b.a0) * (m - 133) / 17;
    else if (m <= 200) t = b.a1 + (b.b1 - b.a1) * (m - 150) / 50;
    else if (m <= 250) t = b.b1 + (b.c1 - b.b1) * (m - 200) / 50;
    else if (m <= 300) t = b.c1 + (b.d1 - b.c1) * (m - 250) / 50;
    else if (m <= 400) t = b.top;
    else t = 100;
    return basic::Int((t + 0.005001) * 100) / 100;
  });
}

void HEALTH_TRUST_ESTATE_NA() {
  basic::RoutineScope scope("kvcalcs5.HEALTH_TRUST_ESTATE_NA");
  Trap_Void([&] {
    NOT_APPLICABLE_M("182,38,39,40,41,42,43,46,47,48,57,60,61,62,65,66,70,71,72,73,74,75,76,77,78,79,81,83",
                     2012, 1);
    Cell(10, 36) = 0;
    Cell(23, 5) = 0;
    Cell(23, 6) = 0;
  });
}

void HEALTH_CREDIT_AND_PENALTY() {
  basic::RoutineScope scope("kvcalcs5.HEALTH_CREDIT_AND_PENALTY");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1. Family size.
    const int s = Whole(Cell(1, 1));
    W(1) = (s == 1 || s == 2 || s == 3 || s == 4 || s == 7) ? Cell(1, 2) : 0.0;
    int n = Whole(Cell(1, 2));
    if (Cell(21, 3) == 2) {
      W(1) = 0;
      n = 0;
    }
    if (n > 30) {
      STACK_MESG(kMsgFamilyTooLarge);
      return;
    }
    // 2-3.
    const Health_Law law = Law_Of(y, n);
    if (y <= 2013) {
      Cell(10, 36) = Cell(23, 5) = Cell(23, 6) = NA;
      for (Int16 r = 1; r <= gWorksheetRowCount(182); ++r) W(r) = NA;
      return;
    }
    // 4.
    if (y < 2019 && Is_NA(W(52))) W(52) = 0;
    // 5. Household income.
    W(5) = Cell(1, 6);
    W(6) = -R(Cell(3, 9)) - R(Cell(3, 10));
    W(7) = Cell(6, 28) + Cell(6, 29) + Cell(6, 30) + Cell(6, 31);
    W(8) = std::fabs(W(8));
    W(10) = Addem("182,5,6,7,8,9");
    const double i = Z(W(10));
    W(11) = -Cell(5, 2);
    W(12) = -W(8);
    W(14) = Addem("182,10,11,12,13");
    double h = Z(W(14));
    // 6. Poverty line.
    int region = Whole(W(16));
    if (region == 0) region = 1;
    if (region >= 1 && region <= 3)
      W(17) = law.base[region - 1] * Min(1, W(1)) + law.per_person[region - 1] * Z(W(1) - 1);
    double p = W(17);
    if (W(17) * 1.38 >= h) STACK_MESG(kMsgIncomeAtMost138);
    // 7. Offer rows.
    if (W(19) == 1) W(21) = W(22) = 1;
    if (W(21) == 1) W(22) = 1;
    if (W(24) == 1) W(26) = W(27) = 1;
    if (W(26) == 1) W(27) = 1;
    if (s == 1 && n == 1) W(21) = NA;
    if (s == 1 || s == 4 || s == 7) {
      for (Int16 r : {22, 24, 25, 26, 27, 28}) W(r) = NA;
    } else if (s == 2 || s == 3) {
      for (Int16 r : {22, 24, 25, 26, 27, 28})
        if (Is_NA(W(r))) W(r) = 0;
      if (s == 3) W(22) = NA;
    }
    // 8.
    Flags f{};
    f.y19 = W(19) == 2;
    f.y21 = W(21) == 2;
    f.y22 = W(22) == 2;
    f.y24 = W(24) == 2;
    f.y26 = W(26) == 2;
    f.y27 = W(27) == 2;
    if (W(20) > W(23) && !Is_NA(W(23)) && f.y21) STACK_MESG(kMsgCoverageCostBelowSelfOnly);
    else if (W(25) > W(28) && !Is_NA(W(28)) && f.y26) STACK_MESG(kMsgCoverageCostBelowSelfOnly);
    // 9. Income tests.
    const double c = law.credit_affordability * h / 100;
    const double e = law.exemption_affordability * i / 100;
    const bool a20 = c >= W(20) && f.y19;
    const bool a25 = c >= W(25) && f.y24;
    f.b20 = e >= W(20) && f.y19;
    f.b23 = e >= W(23) && f.y19;
    f.b25 = e >= W(25) && f.y24;
    f.b28 = e >= W(28) && f.y24;
    f.j = !(e < W(20) + W(25) && f.b20 && f.b25 && !(f.y21 && f.b23) && !(f.y26 && f.b28) && f.y19 &&
            f.y24 && s == 2);
    // 10. Members with an affordable employer offer.
    bool t = false, sp = false, dep = false;
    if (a20) {
      if (f.y21 && f.y22) t = sp = dep = true;
      else if (f.y21) t = dep = true;
      else if (!f.y22) t = true;
    }
    if ((s == 2 || s == 3) && a25) {
      if (f.y26 && f.y27) t = sp = dep = true;
      else if (f.y26) sp = dep = true;
      else if (!f.y27) sp = true;
    }
    int k = (t ? 1 : 0) + (sp && s != 3 ? 1 : 0);
    if (dep) k += s == 2 ? std::max(n - 2, 0) : std::max(n - 1, 0);
    W(29) = Z(k);
    // 11.
    Exemption_Counts(s, n, f, y);
    // 12. Members in the credit.
    W(30) = s == 3 ? 0.0 : Z(W(1) - W(29));
    W(32) = W(31) + W(30);
    if (W(32) < 0) {
      const int kk = Whole(W(32));
      W(32) = 0;
      W(31) -= kk;
      STACK_MESG(kMsgCountNegative);
    }
    W(32) = Z(W(31) + W(30));
    if (std::fabs(W(32)) > n) {
      const int kk = Whole(W(32));
      W(32) = n;
      W(31) -= kk - n;
      STACK_MESG(kMsgCountAboveFamily);
    }
    // 13.
    if (Cell(1, 1) == 5 || Cell(1, 1) == 6) {
      HEALTH_TRUST_ESTATE_NA();
      return;
    }
    // 14. The premium tax credit.
    W(35) = Z(W(35));
    if (W(35) > 12) {
      W(35) = 12;
      STACK_MESG(kMsgMonthsAbove12);
    }
    W(36) = Z(W(36));
    W(37) = Z(W(37));
    W(38) = h;
    W(39) = HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(h, p);
    W(39) = basic::Int(W(39) * 100 + gRoundHalf) / 100;
    W(40) = W(39) * W(38) / 100;
    W(41) = R(W(40) * W(35) / 12);
    W(42) = Z(W(37) - W(41));
    W(43) = Z(Min(W(36), W(42)));
    if (s == 3 || Cell(21, 3) == 2 || !(W(35) > 0))
      for (Int16 r = 38; r <= 43; ++r) W(r) = NA;
    if (Cell(21, 3) != 2 && Is_NA(W(44)) && Is_NA(W(45)) && Is_NA(W(46)) && Is_NA(W(47)) && Is_NA(W(48)))
      for (Int16 r = 44; r <= 48; ++r) W(r) = 0;
    if (W(32) == 0)
      for (Int16 r = 38; r <= 43; ++r) W(r) = NA;
    // 15. Reconciliation.
    W(45) = -std::fabs(W(45));
    W(46) = Addem("182,43,44,45");
    gPtcRepaymentLimit = 0;
    // 16. The repayment limit.
    const double* lim = Cell(1, 1) == 1 ? law.repay_single : law.repay_other;
    if (Z(Cell(3, 3) - Cell(3, 17) - Cell(3, 18) - Cell(3, 19)) > 0 && W(45) != 0) {
      const double h2 = gHealthHouseholdIncome + W(6) + W(7) + W(9) + W(11) + W(13);
      const double q = Z(W(36) + W(45));
      const double wse = Cell(3, 3);
      if (h2 - Min(lim[0] + q, wse) < 2 * p) W(47) = lim[0];
      else if (h2 - Min(lim[1] + q, wse) < 3 * p) W(47) = lim[1];
      else if (h2 - Min(lim[2] + q, wse) < 4 * p) W(47) = lim[2];
      else W(47) = NA;
      gPtcRepaymentLimit = W(47);
    } else {
      // The income ratio in whole percent, whatever the rounding of amounts.
      const double pct = Poverty_Percent(h, p);
      if (W(46) >= 0) W(47) = NA;
      else if (pct < 200) W(47) = lim[0];
      else if (pct < 300) W(47) = lim[1];
      else if (pct < 400) W(47) = lim[2];
      else W(47) = NA;
    }
    // 17. The net credit.
    W(48) = (W(46) < 0 && !Is_NA(W(47))) ? -Min(std::fabs(W(46)), W(47)) : W(46);
    if (Cell(21, 3) == 2)
      for (Int16 r = 44; r <= 48; ++r) W(r) = NA;
    // 18. The shared responsibility payment.
    if (y < 2019) {
      Shared_Responsibility(s, n, y, law);
    } else {
      NOT_APPLICABLE_M("182,2,51,52,53,54,55,57,58,59,60,61,62,64,65,66,67,69,70,71,72,73,74,75,76,77,78,79,80,81,82,83",
                       2018, 2099);
      Cell(23, 5) = NA;
    }
    // 19. Postings.
    if (W(48) >= 0) {
      Cell(10, 36) = Is_NA(W(48)) ? 0.0 : R(W(48));
      Cell(23, 6) = 0;
    } else {
      Cell(10, 36) = 0;
      Cell(23, 6) = -W(48);
    }
    // 20.
    if (Is_NA(W(83))) Cell(23, 5) = y < 2019 ? 0.0 : NA;
    else Cell(23, 5) = R(W(83));
  });
}
