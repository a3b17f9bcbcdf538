// The health coverage worksheet (worksheet 182): household income and the poverty line, the
// household members with an affordable employer offer, the premium tax credit with the
// reconciliation of the advance payments and the limit of their repayment, and, for 2014 to 2018,
// the exemptions from and the amount of the individual shared responsibility payment.

#include <algorithm>
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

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
KV_WORKING_STATE(gPtcRepaymentLimit);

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
// A count taken as a whole number: rounded to the nearest, halves to the even neighbour. The
// counts come from what the preparer typed (the number of exemptions, the members left out or
// exempt), so one far beyond any household is held at a billion rather than overflowing; the
// family-size test then turns it away with its message.
int Whole(double v) {
  constexpr double kFar = 1e9;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -kFar, kFar)));
}
double& Ws182(Int16 row) { return Cell(182, row); }

// The worksheet is not computed for the column (a family too large for it): none of its figures
// of an earlier calculation stays there, in its calculated rows (the family size of row 1 aside)
// or in the credit and the payments it posts, so the tax has neither a credit nor a payment of
// the household as it was, and the column is the one the plan opened from its file has. The
// preparer's entries stay as they are.
void Not_Computed() {
  for (Int16 r = 2; r <= gWorksheetRowCount(182); ++r) {
    const Int16 type = gRowTypes(182, r);
    if (type == rtCalculated || type == rtPlainCalculated || type == rtCalculated99) Ws182(r) = 0;
  }
  Cell(10, 36) = Cell(23, 5) = Cell(23, 6) = 0;
}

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
  Ws182(51) = Z(k);
  // 2. Members left out.
  if (y <= 2018 && Ws182(52) > 0) {
    Ws182(52) = 0;
    STACK_MESG(kMsgLeftOutPositive);
  }
  if (-Ws182(52) > Ws182(51)) {
    Ws182(52) = -Ws182(51);
    STACK_MESG(kMsgLeftOutAboveOffered);
  }
  if (d < -Ws182(52)) {
    Ws182(52) = -d;
    STACK_MESG(kMsgLeftOutAboveDependents);
  }
  const int v = Whole(Ws182(52));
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
  Ws182(53) = Z(k);
  // 4. Dependents.
  int k4 = Whole((s == 2 ? Z(Ws182(1) - 2) : Z(Ws182(1) - 1)) + v);
  if ((s == 2 || s == 3) && ((f.y22 && !f.y24 && s == 2) || (f.y27 && !f.y19))) k4 += 1;
  if (dep || (!f.y21 && !f.y26)) k4 = 0;
  if (!f.j) {
    Ws182(53) = 2;
    Ws182(54) = Ws182(1) - 2;
  } else {
    Ws182(54) = k4;
  }
  Ws182(55) = Z(Ws182(53) + Ws182(54));
}

void Shared_Responsibility(int s, int n, int y, const Health_Law& law) {
  // 6-7.
  for (Int16 r : {52, 58, 59, 64, 67, 69, 82})
    if (Is_NA(Ws182(r))) Ws182(r) = 0;
  Ws182(57) = Z(Ws182(1) - Ws182(51) - Ws182(52));
  Ws182(58) = Z(Ws182(58));
  Ws182(59) = Z(Ws182(59));
  // 8-9. Marketplace coverage affordable?
  double income = Ws182(10), poverty = Ws182(17);
  const double a = HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(income, poverty);
  Ws182(60) = Ws182(58) - a * Ws182(10) / 100;
  Ws182(60) = Z(Min(Ws182(59), Ws182(60)));
  Ws182(61) = Z(Ws182(59) - Ws182(60));
  Ws182(62) = law.exemption_affordability * Ws182(10) / 100 >= Ws182(61) ? 0.0 : Ws182(57);
  // 10. Exempt members.
  Ws182(65) = Ws182(62) + Ws182(55) + Ws182(64);
  if (Ws182(65) < 0) {
    const int k = Whole(Ws182(65));
    Ws182(65) = 0;
    Ws182(64) -= k;
    STACK_MESG(kMsgExemptNegative);
  }
  Ws182(65) = Z(Ws182(62) + Ws182(55) + Ws182(64));
  if (Ws182(65) > n) {
    const int k = Whole(Ws182(65));
    Ws182(65) = n;
    Ws182(64) -= k - n;
    STACK_MESG(kMsgExemptAboveFamily);
  }
  // 11.
  Ws182(66) = Z(Ws182(1) - Ws182(65));
  Ws182(67) = Z(Ws182(67));
  if (Ws182(67) > Ws182(66)) {
    Ws182(67) = Ws182(66);
    STACK_MESG(kMsgUnder18AboveLiable);
  }
  Ws182(69) = Z(Ws182(69));
  if (Ws182(69) > 12) {
    Ws182(69) = 12;
    STACK_MESG(kMsgMonthsAbove12);
  }
  // 12-13. The filing threshold; from 2018 the standard deduction alone (no exemption amount).
  Ws182(70) = Ws182(10);
  double add = 0, exemption = 0;
  INFLATE(1987, static_cast<Int16>(y), (s == 1 || s == 4) ? 750 : 600, 50, 0, add);
  if (y < 2018) INFLATE(1988, static_cast<Int16>(y), 2000, 50, 0, exemption);
  const double k2 = Ws182(2) >= 2 ? 2 : Ws182(2);
  const double sd = Slot(131);
  Ws182(71) = s != 2 ? exemption + sd + Min(1, k2) * add : 2 * exemption + sd + k2 * add;
  // 14-17.
  Ws182(72) = Ws182(70) - Ws182(71);
  Ws182(73) = law.income_percent;
  Ws182(74) = Ws182(73) * Ws182(72) / 100;
  const double fl = law.flat_amount;
  Ws182(75) = (Ws182(66) - Ws182(67)) * fl + Ws182(67) * fl * 0.5;
  Ws182(76) = 3 * fl;
  Ws182(77) = Min(Ws182(75), Ws182(76));
  Ws182(78) = Max(Ws182(74), Ws182(77));
  Ws182(79) = Ws182(69) * Ws182(78) / 12;
  Ws182(80) = Ws182(66) >= 5 ? Ws182(69) * law.bronze_family : Ws182(69) * Ws182(66) * law.bronze_member;
  Ws182(81) = Ws182(80) != 0 ? Min(Ws182(79), Ws182(80)) : Ws182(79);
  Ws182(83) = Ws182(82) + Ws182(81);
  // 18-19.
  if (!(Ws182(66) > 0) || Ws182(69) == 0)
    for (Int16 r : {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 83}) Ws182(r) = NA;
  if (!Is_NA(Ws182(70)) && Ws182(70) - Ws182(71) < 0)
    for (Int16 r : {73, 74, 75, 76, 77, 78, 79, 81, 83}) Ws182(r) = NA;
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
    Ws182(1) = (s == 1 || s == 2 || s == 3 || s == 4 || s == 7) ? Cell(1, 2) : 0.0;
    int n = Whole(Cell(1, 2));
    if (Cell(21, 3) == 2) {
      Ws182(1) = 0;
      n = 0;
    }
    if (n > 30) {
      STACK_MESG(kMsgFamilyTooLarge);
      Not_Computed();
      return;
    }
    // 2-3.
    const Health_Law law = Law_Of(y, n);
    if (y <= 2013) {
      Cell(10, 36) = Cell(23, 5) = Cell(23, 6) = NA;
      for (Int16 r = 1; r <= gWorksheetRowCount(182); ++r) Ws182(r) = NA;
      return;
    }
    // 4.
    if (y < 2019 && Is_NA(Ws182(52))) Ws182(52) = 0;
    // 5. Household income.
    Ws182(5) = Cell(1, 6);
    Ws182(6) = -R(Cell(3, 9)) - R(Cell(3, 10));
    Ws182(7) = Cell(6, 28) + Cell(6, 29) + Cell(6, 30) + Cell(6, 31);
    Ws182(8) = std::fabs(Ws182(8));
    Ws182(10) = Addem("182,5,6,7,8,9");
    const double i = Z(Ws182(10));
    Ws182(11) = -Cell(5, 2);
    Ws182(12) = -Ws182(8);
    Ws182(14) = Addem("182,10,11,12,13");
    double h = Z(Ws182(14));
    // 6. Poverty line.
    int region = Whole(Ws182(16));
    if (region == 0) region = 1;
    if (region >= 1 && region <= 3)
      Ws182(17) = law.base[region - 1] * Min(1, Ws182(1)) + law.per_person[region - 1] * Z(Ws182(1) - 1);
    double p = Ws182(17);
    if (Ws182(17) * 1.38 >= h) STACK_MESG(kMsgIncomeAtMost138);
    // 7. Offer rows.
    if (Ws182(19) == 1) Ws182(21) = Ws182(22) = 1;
    if (Ws182(21) == 1) Ws182(22) = 1;
    if (Ws182(24) == 1) Ws182(26) = Ws182(27) = 1;
    if (Ws182(26) == 1) Ws182(27) = 1;
    if (s == 1 && n == 1) Ws182(21) = NA;
    if (s == 1 || s == 4 || s == 7) {
      for (Int16 r : {22, 24, 25, 26, 27, 28}) Ws182(r) = NA;
    } else if (s == 2 || s == 3) {
      for (Int16 r : {22, 24, 25, 26, 27, 28})
        if (Is_NA(Ws182(r))) Ws182(r) = 0;
      if (s == 3) Ws182(22) = NA;
    }
    // 8.
    Flags f{};
    f.y19 = Ws182(19) == 2;
    f.y21 = Ws182(21) == 2;
    f.y22 = Ws182(22) == 2;
    f.y24 = Ws182(24) == 2;
    f.y26 = Ws182(26) == 2;
    f.y27 = Ws182(27) == 2;
    if (Ws182(20) > Ws182(23) && !Is_NA(Ws182(23)) && f.y21) STACK_MESG(kMsgCoverageCostBelowSelfOnly);
    else if (Ws182(25) > Ws182(28) && !Is_NA(Ws182(28)) && f.y26) STACK_MESG(kMsgCoverageCostBelowSelfOnly);
    // 9. Income tests.
    const double c = law.credit_affordability * h / 100;
    const double e = law.exemption_affordability * i / 100;
    const bool a20 = c >= Ws182(20) && f.y19;
    const bool a25 = c >= Ws182(25) && f.y24;
    f.b20 = e >= Ws182(20) && f.y19;
    f.b23 = e >= Ws182(23) && f.y19;
    f.b25 = e >= Ws182(25) && f.y24;
    f.b28 = e >= Ws182(28) && f.y24;
    f.j = !(e < Ws182(20) + Ws182(25) && f.b20 && f.b25 && !(f.y21 && f.b23) && !(f.y26 && f.b28) && f.y19 &&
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
    Ws182(29) = Z(k);
    // 11.
    Exemption_Counts(s, n, f, y);
    // 12. Members in the credit.
    Ws182(30) = s == 3 ? 0.0 : Z(Ws182(1) - Ws182(29));
    Ws182(32) = Ws182(31) + Ws182(30);
    if (Ws182(32) < 0) {
      const int kk = Whole(Ws182(32));
      Ws182(32) = 0;
      Ws182(31) -= kk;
      STACK_MESG(kMsgCountNegative);
    }
    Ws182(32) = Z(Ws182(31) + Ws182(30));
    if (std::fabs(Ws182(32)) > n) {
      const int kk = Whole(Ws182(32));
      Ws182(32) = n;
      Ws182(31) -= kk - n;
      STACK_MESG(kMsgCountAboveFamily);
    }
    // 13.
    if (Cell(1, 1) == 5 || Cell(1, 1) == 6) {
      HEALTH_TRUST_ESTATE_NA();
      return;
    }
    // 14. The premium tax credit.
    Ws182(35) = Z(Ws182(35));
    if (Ws182(35) > 12) {
      Ws182(35) = 12;
      STACK_MESG(kMsgMonthsAbove12);
    }
    Ws182(36) = Z(Ws182(36));
    Ws182(37) = Z(Ws182(37));
    Ws182(38) = h;
    Ws182(39) = HEALTH_CARE_CREDIT_APPLICABLE_PERCENTAGE(h, p);
    Ws182(39) = basic::Int(Ws182(39) * 100 + gRoundHalf) / 100;
    Ws182(40) = Ws182(39) * Ws182(38) / 100;
    Ws182(41) = R(Ws182(40) * Ws182(35) / 12);
    Ws182(42) = Z(Ws182(37) - Ws182(41));
    Ws182(43) = Z(Min(Ws182(36), Ws182(42)));
    if (s == 3 || Cell(21, 3) == 2 || !(Ws182(35) > 0))
      for (Int16 r = 38; r <= 43; ++r) Ws182(r) = NA;
    if (Cell(21, 3) != 2 && Is_NA(Ws182(44)) && Is_NA(Ws182(45)) && Is_NA(Ws182(46)) && Is_NA(Ws182(47)) && Is_NA(Ws182(48)))
      for (Int16 r = 44; r <= 48; ++r) Ws182(r) = 0;
    if (Ws182(32) == 0)
      for (Int16 r = 38; r <= 43; ++r) Ws182(r) = NA;
    // 15. Reconciliation.
    Ws182(45) = -std::fabs(Ws182(45));
    Ws182(46) = Addem("182,43,44,45");
    gPtcRepaymentLimit = 0;
    // 16. The repayment limit.
    const double* lim = Cell(1, 1) == 1 ? law.repay_single : law.repay_other;
    if (Z(Cell(3, 3) - Cell(3, 17) - Cell(3, 18) - Cell(3, 19)) > 0 && Ws182(45) != 0) {
      const double h2 = gHealthHouseholdIncome + Ws182(6) + Ws182(7) + Ws182(9) + Ws182(11) + Ws182(13);
      const double q = Z(Ws182(36) + Ws182(45));
      const double wse = Cell(3, 3);
      if (h2 - Min(lim[0] + q, wse) < 2 * p) Ws182(47) = lim[0];
      else if (h2 - Min(lim[1] + q, wse) < 3 * p) Ws182(47) = lim[1];
      else if (h2 - Min(lim[2] + q, wse) < 4 * p) Ws182(47) = lim[2];
      else Ws182(47) = NA;
      gPtcRepaymentLimit = Ws182(47);
    } else {
      // The income ratio in whole percent, whatever the rounding of amounts.
      const double pct = Poverty_Percent(h, p);
      if (Ws182(46) >= 0) Ws182(47) = NA;
      else if (pct < 200) Ws182(47) = lim[0];
      else if (pct < 300) Ws182(47) = lim[1];
      else if (pct < 400) Ws182(47) = lim[2];
      else Ws182(47) = NA;
    }
    // 17. The net credit.
    Ws182(48) = (Ws182(46) < 0 && !Is_NA(Ws182(47))) ? -Min(std::fabs(Ws182(46)), Ws182(47)) : Ws182(46);
    if (Cell(21, 3) == 2)
      for (Int16 r = 44; r <= 48; ++r) Ws182(r) = NA;
    // 18. The shared responsibility payment.
    if (y < 2019) {
      Shared_Responsibility(s, n, y, law);
    } else {
      NOT_APPLICABLE_M("182,2,51,52,53,54,55,57,58,59,60,61,62,64,65,66,67,69,70,71,72,73,74,75,76,77,78,79,80,81,82,83",
                       2018, 2099);
      Cell(23, 5) = NA;
    }
    // 19. Postings.
    if (Ws182(48) >= 0) {
      Cell(10, 36) = Is_NA(Ws182(48)) ? 0.0 : R(Ws182(48));
      Cell(23, 6) = 0;
    } else {
      Cell(10, 36) = 0;
      Cell(23, 6) = -Ws182(48);
    }
    // 20.
    if (Is_NA(Ws182(83))) Cell(23, 5) = y < 2019 ? 0.0 : NA;
    else Cell(23, 5) = R(Ws182(83));
  });
}
