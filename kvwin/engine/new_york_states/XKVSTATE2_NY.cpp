// New York State and City steps of a column: the supplemental taxes that take back the benefit of
// the lower brackets, the itemized deduction phase-out, the City earnings exclusion, the New York
// roundings and the New York nonresident and part-year return.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

double gNySuppTax = 0, gNySuppRate = 0, gNycSuppTax = 0, gNycSuppRate = 0;
KV_WORKING_STATE(gNySuppRate, gNySuppTax, gNycSuppRate, gNycSuppTax);
double gNyExcessAgi = 0, gNyPhaseFraction = 0;
KV_WORKING_STATE(gNyExcessAgi, gNyPhaseFraction);
double gNyItemizedDeduction = 0, gNyItemizedReduction = 0, gExemptionAmount = 0;
KV_WORKING_STATE(gExemptionAmount, gNyItemizedDeduction, gNyItemizedReduction);
double gTaxpayerWages = 0, gSpouseWages = 0, gTaxpayerSeIncome = 0, gSpouseSeIncome = 0;
KV_WORKING_STATE(gSpouseSeIncome, gSpouseWages, gTaxpayerSeIncome, gTaxpayerWages);
double gNycExclusionBase = 0, gNycExclusion = 0, gNycEarningsBase = 0;
KV_WORKING_STATE(gNycEarningsBase, gNycExclusion, gNycExclusionBase);

namespace {

using kveng::Max;
using kveng::Min;
using kveng::Rnd;
using kveng::ZIN;

double Frac(double x) { return Min(FNROUND4(x / 50000), 1); }
double FracC(double x) { return Min(FNROUND4(Min(ZIN(x), 50000) / 50000), 1); }

// The supplemental tax of one worksheet: the amount and how its marginal rate is told.
struct Supplement {
  double supp = 0;
  bool phased = false;  // RATE from the fraction: the flat rate less R0 when full, else amount / 50000
  double f = 0, flat = 0, amount = 0;
  double rate = 0;  // when not phased
  void Phase(double fraction, double flat_rate, double recapture) {
    phased = true;
    f = fraction;
    flat = flat_rate;
    amount = recapture;
    gNyPhaseFraction = fraction;
  }
};

// Thresholds and amounts of the worksheets of 2012 and later, by year and status group.
struct Era_D_Row {
  double t0, t1, t2, t3, a1, a2, a3;
};
bool Era_D_Parameters(Int16 year, double status, Era_D_Row& p) {
  struct Year_Row {
    Int16 year;
    Era_D_Row joint, head, single;
  };
  static const Year_Row rows[] = {
      {2012, {100000, 150000, 300000, 2000000, 634, 934, 1534}, {0, 100000, 250000, 1500000, 0, 675, 1175},
       {0, 100000, 200000, 1000000, 0, 467, 867}},
      {2013, {102900, 154350, 308750, 2058550, 651, 961, 1578}, {0, 102900, 257300, 1543900, 0, 695, 1209},
       {0, 102900, 205850, 1029250, 0, 480, 892}},
      {2014, {104600, 156900, 313850, 2092800, 662, 976, 1604}, {0, 104600, 261550, 1569550, 0, 706, 1229},
       {0, 104600, 209250, 1046350, 0, 487, 905}},
      {2015, {106200, 159350, 318750, 2125450, 672, 991, 1628}, {0, 106200, 265600, 1594050, 0, 716, 1247},
       {0, 106200, 212500, 1062650, 0, 494, 919}},
      {2016, {106950, 160500, 321050, 2140900, 677, 998, 1640}, {0, 106950, 267500, 1605650, 0, 720, 1255},
       {0, 106950, 214000, 1070350, 0, 497, 925}},
      {2017, {107650, 161550, 323200, 2155350, 681, 1004, 1650}, {0, 107650, 269300, 1616450, 0, 725, 1263},
       {0, 107650, 215400, 1077550, 0, 500, 930}},
      {2018, {107650, 161550, 323200, 2155350, 629, 1017, 1924}, {0, 107650, 269300, 1616450, 0, 729, 1483},
       {0, 107650, 215400, 1077550, 0, 505, 1108}},
      {2019, {107650, 161550, 323200, 2155350, 578, 1030, 2195}, {0, 107650, 269300, 1616450, 0, 733, 1703},
       {0, 107650, 215400, 1077550, 0, 512, 1288}},
  };
  p = {};
  for (const auto& r : rows)
    if (r.year == year) {
      if (status == 2)
        p = r.joint;
      else if (status == 4)
        p = r.head;
      else if (status == 1 || status == 3)
        p = r.single;
      else
        return false;
      return true;
    }
  return false;
}

struct Era_E_Row {
  Int16 year;
  double joint_a1, joint_a2, head_a2, single_a2, ra, rb;
};
const Era_E_Row kEraE[] = {
    {2020, 526, 1043, 738, 519, 0.0609, 0.0641}, {2021, 475, 1057, 743, 526, 0.0597, 0.0633},
    {2022, 431, 1076, 753, 536, 0.0585, 0.0625}, {2023, 397, 1108, 771, 552, 0.0573, 0.0617},
    {2024, 364, 1139, 788, 567, 0.0561, 0.0609}, {2025, 333, 1140, 787, 568, 0.055, 0.06},
};

double Bracket(Int16 col, Int16 b, Int16 field) { return gNyStateBrackets(col, b, field); }

// The filing status the 2003-2011 worksheets read from the column's schedule.
void Status_From_Schedule(Int16 col) {
  const double l2 = Bracket(col, 2, 1);
  if (l2 == 8000)
    gNyFilingStatus = 1;
  else if (l2 == 16000)
    gNyFilingStatus = 2;
  else if (l2 == 11000)
    gNyFilingStatus = 4;
}

void Era_A(Int16 col, double ti, double tax, Supplement& s) {
  const Int16 n = gNyStateBracketCount(col);
  const double top = n > 0 ? Bracket(col, n, 2) : 0;
  const double d = top / 100 * ti - tax;
  const double f = Frac(gNyExcessAgi);
  s.supp = ZIN(Rnd(d * f));
  s.Phase(f, top, d);
}

void Era_B(Int16 col, Int16 year, double agi, double ti, double tax, double r0, Supplement& s) {
  Status_From_Schedule(col);
  const double fs = gNyFilingStatus;
  const double ry = year == 2003 ? 7.5 : year == 2004 ? 7.375 : 7.25;
  const double l6 = Bracket(col, 6, 1);
  const double k = Bracket(col, 6, 2) * Bracket(col, 5, 1) / 100 - Bracket(col, 6, 3);
  if (agi > 100000 && agi <= 150000 && (fs == 2 || ti <= l6)) {
    const double d = ZIN(Rnd(ti * 0.0685) - tax);
    const double f = Frac(gNyExcessAgi);
    s.supp = Rnd(f * d);
    s.Phase(f, 6.85, d);
  } else if (agi > 100000 && agi <= 150000 && (fs == 1 || fs == 4) && ti > l6) {
    gNyExcessAgi = agi - 100000;
    const double f = Frac(gNyExcessAgi);
    s.supp = Rnd(k * f);
    s.Phase(f, Bracket(col, 6, 2), k);
  } else if (agi > 150000 && agi <= 500000 && ti <= l6) {
    s.supp = ZIN(Rnd(ti * 0.0685) - tax);
    s.rate = ZIN(6.85 - r0);
  } else if (agi > 150000 && agi <= 500000 && ti > l6) {
    const double d = ZIN(Rnd(ry / 100 * ti) - tax);
    const double d2 = ZIN(d - k);
    gNyExcessAgi = agi - 150000;
    const double f = Frac(gNyExcessAgi);
    s.supp = Rnd(f * d2) + k;
    s.Phase(f, ry, d2);
  } else if (agi > 500000) {
    s.supp = ZIN(Rnd(ti * 0.077) - tax);
    s.rate = 7.7 - r0;
  }
}

void Era_C(Int16 col, double agi, double ti, double tax, double r0, Supplement& s) {
  Status_From_Schedule(col);
  const double fs = gNyFilingStatus;
  const bool known = fs == 1 || fs == 2 || fs == 4;
  const double lim = fs == 1 ? 200000 : fs == 2 ? 300000 : 250000;
  const bool within = known && ti <= lim, above = known && ti > lim;
  const double b = fs == 1 ? 397 : fs == 2 ? 794 : 563;
  const double b2 = fs == 1 ? 2397 : fs == 2 ? 3794 : 3063;
  if (agi > 100000 && agi <= 150000) {
    const double d = ZIN(Rnd(ti * 0.0685) - tax);
    const double f = Frac(ZIN(agi - 100000));
    s.supp = Rnd(f * d);
    s.Phase(f, 6.85, d);
  } else if (agi > 150000 && agi <= 500000) {
    if (within) {
      s.supp = Rnd(ti * 0.0685) - tax;
      s.rate = ZIN(6.85 - r0);
    } else if (above) {
      const double d = ZIN(Rnd(ti * 0.0785) - tax);
      const double e = ZIN(d - b);
      const double f = FracC(agi - 300000);
      s.supp = Rnd(e * f) + b;
      s.Phase(f, 7.85, e);
    }
  } else if (agi > 500000 && agi <= 550000) {
    const double d = ZIN(Rnd(ti * 0.0897) - tax);
    const double f = FracC(agi - 500000);
    if (within) {
      const double e = ZIN(d - b);
      s.supp = Min(tax + Rnd(e * f) + b, Rnd(ti * 0.0897)) - tax;
      s.Phase(f, 8.97, e);
    } else if (above) {
      const double e = ZIN(d - b2);
      s.supp = Rnd(e * f) + b2;
      s.Phase(f, 8.97, e);
    }
  } else if (agi > 550000) {
    s.supp = Rnd(ti * 0.0897) - tax;
    s.rate = ZIN(8.97 - r0);
  }
}

void Era_D(Int16 year, double agi, double ti, double tax, double r0, Supplement& s) {
  Era_D_Row p;
  Era_D_Parameters(year, gNyFilingStatus, p);
  const bool joint = gNyFilingStatus == 2;
  auto w1 = [&] {
    const double r1 = year == 2018 ? 6.33 : year == 2019 ? 6.21 : 6.45;
    const double d = ZIN(Rnd(ti * r1 / 100) - tax);
    const double f = Frac(ZIN(agi - p.t0));
    s.supp = Rnd(f * d);
    s.Phase(f, r1, d);
  };
  auto w2 = [&] {
    const double r2 = year == 2018 ? 6.57 : year == 2019 ? 6.49 : 6.65;
    const double e = ZIN(ZIN(Rnd(ti * r2 / 100) - tax) - p.a1);
    const double f = FracC(agi - p.t1);
    s.supp = Rnd(e * f) + p.a1;
    s.Phase(f, r2, e);
  };
  const bool middle_rate = r0 == 6.65 || r0 == 6.57 || r0 == 6.49;
  if (joint && agi > p.t0 && agi <= p.t1) {
    w1();
  } else if (agi > p.t3 + 50000) {
    s.supp = Rnd(ti * 0.0882) - tax;
    s.rate = ZIN(8.82 - r0);
  } else if (agi > p.t3) {
    const double a = r0 == 8.82 || r0 == 6.85 ? p.a3 : p.a2;
    const double e = ZIN(ZIN(Rnd(ti * 0.0882) - tax) - a);
    const double f = FracC(agi - p.t3);
    s.supp = Rnd(e * f) + a;
    s.Phase(f, 8.82, e);
  } else if (agi > p.t2 && r0 == 6.85) {
    const double e = ZIN(ZIN(Rnd(ti * 0.0685) - tax) - p.a2);
    const double f = FracC(agi - p.t2);
    s.supp = Rnd(e * f) + p.a2;
    s.Phase(f, 6.85, e);
  } else if (agi > p.t1) {
    if (joint && !middle_rate)
      w1();
    else
      w2();
  }
}

void Era_E(Int16 year, double agi, double ti, double tax, Supplement& s) {
  const Era_E_Row* row = &kEraE[5];
  for (const auto& r : kEraE)
    if (r.year == year) row = &r;
  const double fs = Cell(48, 1);
  const double t0 = 107650, t1 = fs == 2 || fs == 7 ? 161550 : 107650;
  const double t2 = fs == 2 || fs == 7 ? 323200 : fs == 4 ? 269300 : 215400;
  auto w685 = [&](double a2) {
    const double e = ZIN(ZIN(Rnd(ti * 0.0685) - tax) - a2);
    const double f = FracC(agi - t2);
    s.supp = Rnd(e * f) + a2;
    s.Phase(f, 6.85, e);
  };
  if (fs == 2 || fs == 7) {
    const double a1 = row->joint_a1, a2 = row->joint_a2;
    if (agi > t0 && agi < t2 && ti <= t1) {
      const double d = ZIN(Rnd(ti * row->ra) - tax);
      const double f = Frac(ZIN(agi - t0));
      s.supp = Rnd(f * d);
      s.Phase(f, 100 * row->ra, d);
    } else if (agi > t1 && agi < t2 && ti > t1) {
      const double e = ZIN(ZIN(Rnd(ti * row->rb) - tax) - a1);
      const double f = FracC(agi - t1);
      s.supp = Rnd(e * f) + a1;
      s.Phase(f, 100 * row->rb, e);
    } else if (agi > t2 && ti <= t2) {
      const double e = ZIN(ZIN(Rnd(ti * 0.0685) - tax) - a1);
      const double f = FracC(agi - t2);
      s.supp = Rnd(e * f) + a1;
      s.Phase(f, 6.85, e);
    } else if (agi > t2 && ti > t2) {
      w685(a2);
    }
  } else if (fs == 1 || fs == 3 || fs == 4) {
    const double a2 = fs == 4 ? row->head_a2 : row->single_a2;
    if (agi > t1 && ti <= t2) {
      const double d = ZIN(Rnd(ti * row->rb) - tax);
      const double f = Frac(ZIN(agi - t1));
      s.supp = Rnd(f * d);
      s.Phase(f, 100 * row->rb, d);
    } else if (agi > t2 && ti > t2) {
      w685(a2);
    }
  }
}

double Ny_Threshold(Int16 year) {
  if (year < 2013) return 100000;
  if (year == 2013) return 102900;
  if (year == 2014) return 104600;
  if (year == 2015) return 106200;
  if (year == 2016) return 106950;
  return 107650;
}

}  // namespace

void CALC_NY_SUPP_TAX(double agi, double& taxable, double tax, double& supplemental, double& rate) {
  basic::RoutineScope scope("kvstate2.CALC_NY_SUPP_TAX");
  Trap_Void([&] {
    supplemental = 0;
    rate = 0;
    const Int16 year = Calc_Year();
    const Int16 col = gCalcColumn;
    if (year > 2004) taxable = ZIN(taxable);
    const double ti = taxable;
    gNyExcessAgi = agi - Ny_Threshold(year);
    if (gNyExcessAgi <= 0) return;
    double r0 = 0, unused = 0;
    GET_NY_STATE_TAX(col, ti, unused, r0, gNyStateBracketCount, gNyStateBrackets);
    Supplement s;
    if (year < 2003 || (year >= 2006 && year <= 2008)) {
      Era_A(col, ti, tax, s);
    } else if (year <= 2005) {
      Era_B(col, year, agi, ti, tax, r0, s);
    } else if (year <= 2011) {
      Era_C(col, agi, ti, tax, r0, s);
    } else {
      gNyFilingStatus = Spec_Switch(34, 1) || Spec_Switch(34, 2) ? Cell(48, 1) : Cell(35, 1);
      if (year <= 2019)
        Era_D(year, agi, ti, tax, r0, s);
      else
        Era_E(year, agi, ti, tax, s);
    }
    supplemental = s.supp;
    if (supplemental <= 0) return;
    if (s.phased)
      rate = s.f == 1 ? ZIN(s.flat - r0) : s.amount / 50000 * 100;
    else
      rate = s.rate;
  });
}

void CALC_NYC_SUPP_TAX(double agi, double& taxable, double tax, double& supplemental, double& rate) {
  basic::RoutineScope scope("kvstate2.CALC_NYC_SUPP_TAX");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    const Int16 col = gCalcColumn;
    gNyExcessAgi = agi - 150000;
    supplemental = 0;
    rate = 0;
    if (gNyExcessAgi <= 0) return;
    double r0 = 0, unused = 0;
    GET_NY_STATE_TAX(col, taxable, unused, r0, gNyCityBracketCount, gNyCityBrackets);
    const double ry = year == 2003 ? 4.25 : year == 2004 ? 4.175 : year == 2005 ? 4.05 : 0;
    const double l5 = gNyCityBrackets(col, 5, 1);
    if (agi <= 500000) {
      if (taxable <= l5) return;
      const double d = ZIN(Rnd(ry / 100 * taxable) - tax);
      const double f = Min(FNROUND4(gNyExcessAgi / 50000), 1);
      supplemental = Rnd(f * d);
      if (supplemental <= 0) return;
      rate = f == 1 ? ZIN(ry - r0) : d / 50000 * 100;
    } else {
      supplemental = ZIN(Rnd(taxable * 0.0445) - tax);
      if (supplemental <= 0) return;
      rate = 4.45 - r0;
    }
  });
}

// ---- deduction phase-out, City exclusion and rounding ---------------------------------------------

void NY_PHASEOUT(double fs, double income, double amount, double& reduction) {
  basic::RoutineScope scope("kvstate2.NY_PHASEOUT");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    const double c = Rnd(Cell(7, 38)) + Cell(7, 9);
    if (income > 10000000 && year >= 2010 && year <= 2019) {
      reduction = Rnd(amount - 0.25 * c);
      return;
    }
    if (income > 1000000 && year >= 2010) {
      reduction = Rnd(amount - 0.5 * c);
      return;
    }
    const double t = fs == 4 ? 150000 : fs == 2 ? 200000 : 100000;
    const double m = year >= 1989 ? 0.25 : 0.1;
    double f, r;
    if (income > 475000) {
      f = Min((income - 475000) / 50000, 1);
      r = m * amount * f + m * amount;
    } else {
      f = Min(ZIN((income - t) / 50000), 1);
      r = f * m * amount;
    }
    gNyPhaseFraction = f;
    reduction = Rnd(r);
    if (income > 1000000 && year >= 2009)
      reduction = reduction + Rnd((amount - Cell(7, 9) - Rnd(Cell(7, 38))) * 0.5);
  });
}

void NYC_EXCLUSION() {
  basic::RoutineScope scope("kvstate2.NYC_EXCLUSION");
  Trap_Void([&] {
    const double x = gNycExclusionBase;
    gNycExclusion = x <= 10000 ? 3000 : x <= 20000 ? 2000 : x <= 30000 ? 1000 : 0;
    if (Calc_Year() == 1999) gNycExclusion = gNycExclusion / 2;
  });
}

namespace {

double Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

double FNROUNDNY(double x) {
  basic::RoutineScope scope("kvstate2.FNROUNDNY");
  return Trap(0.0, [&] {
    const double p = Calc_Year() > 1992 ? 10000 : 100;
    return std::trunc(x * p + Sign(x) * gRoundHalf) / p;
  });
}

double FNROUNDPLACE(double x, double places) {
  basic::RoutineScope scope("kvstate2.FNROUNDPLACE");
  return Trap(0.0, [&] {
    const double p = std::pow(10.0, places);
    return std::trunc(p * x + Sign(x) * gRoundHalf) / p;
  });
}

// ---- the New York nonresident and part-year return ----------------------------------------------

namespace {

bool Row_Type_Is(Int16 ws, Int16 row, Int16 type) {
  Int16 t = 0;
  Get_Row_Type(ws, row, t);
  return t == type;
}

void Zero_Calculated_Rows(Int16 ws) {
  for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r)
    if (Row_Type_Is(ws, r, rtCalculated)) Put_Cell_Value(ws, r, gCalcColumn, 0);
}

void Na_Rows(Int16 ws) {
  for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r) Put_NA(ws, r);
}

// The wages (choice 1 or 2) or, when marked 2, the City wages of a person.
double Counted(double choice, double amount) { return choice == 1 || choice == 2 ? amount : 0; }

}  // namespace

void NY_NONRES() {
  basic::RoutineScope scope("kvstate2.NY_NONRES");
  Trap_Void([&] {
    const Int16 col = gCalcColumn;
    const Int16 year = Calc_Year();
    // 1. Multi-nonresident plans default the filing status once.
    if (gMultiNonresident && col > 1 && col < gColumnCount) gNrSpecColumn = col;
    if (gMultiNonresident && !gNrFilingStatusSet(col) && Cell(35, 1) == 0 && gCaseWsInUse(col, 35) != 0) {
      double fs = Cell(21, 1) != 0 ? Cell(21, 1) : Cell(1, 1);
      if (fs == 7) fs = 2;
      Cell(35, 1) = fs;
      gNrFilingStatusSet(col) = basic::True;
    }
    const bool sw2 = Spec_Switch(34, 2);
    if (sw2) {
      for (Int16 ws : {35, 36, 39}) Zero_Calculated_Rows(ws);
    } else {
      // 3. Income.
      Cell(35, 2) = Cell(1, 6);
      Cell(36, 1) = -(Cell(6, 1) + Cell(6, 2) + Cell(6, 3));
      Cell(36, 2) = Rnd(-(Cell(5, 5) + Cell(5, 4)));
      Cell(36, 3) = -Cell(5, 3);
      if (year < 2008)
        Cell(36, 4) = 0;
      else if (year <= 2017)
        Cell(36, 4) = Cell(3, 22);
      else
        Put_NA(36, 4);
      const double r4 = kveng::NA(Cell(36, 4)) ? 0 : Rnd(Cell(36, 4));
      Cell(36, 6) = Cell(36, 2) + Cell(36, 1) + Cell(36, 3) + r4 + Cell(36, 5);
      Cell(35, 3) = Cell(36, 6);
      Cell(35, 4) = Cell(35, 3) + Cell(35, 2);
      // 4. The itemized deduction.
      double itd;
      if (!Row_Type_Is(1, 7, rtFed)) {
        itd = ZIN(std::fabs(Cell(1, 7)));
      } else if (year < 1991 || Cell(1, 1) == 5 || Cell(1, 1) == 6) {
        itd = ZIN(Cell(7, 40) - gFedStateTaxPaid);
      } else {
        double a = Cell(7, 42) > 0 ? -Rnd(gFedStateTaxPaid * Cell(7, 43) / Cell(7, 42) + gFedStateTaxPaid)
                                   : -gFedStateTaxPaid;
        if (year > 2003 && year < gSalesTaxEndYear && Rnd(gFedSalesTax) >= gStateItemBase) a = 0;
        itd = a + Cell(7, 45);
      }
      double f1987 = 1;
      if (year > 1987) {
        NY_PHASEOUT(Cell(35, 1), Cell(35, 4), itd, gNyItemizedReduction);
        itd = itd - gNyItemizedReduction;
      } else {
        const double p = ZIN(Cell(1, 6) - Cell(5, 3) - Cell(5, 5) - Cell(5, 4) - Cell(6, 1) - Cell(6, 2) - Cell(6, 3));
        if (p - Cell(35, 4) >= 100 && p > 0) f1987 = ZIN(FNROUND4(Cell(35, 4) / p));
      }
      gNyItemizedDeduction = itd;
      // 5. The deduction.
      const bool itemize = std::fabs(Cell(1, 7)) >= gStdDeduction(col) && gColumnFlags(col) != 1 &&
                           itd > gNyStdDeduction(col);
      Cell(35, 5) = itemize ? itd : gNyStdDeduction(col);
      if (year == 1987) {
        Cell(35, 5) = Rnd(f1987 * Cell(35, 5));
        gExemptionAmount = f1987 * 900;
      } else {
        gExemptionAmount = 1000;
      }
      // 6. Exemptions and the tax on all income.
      const double k = year == 1987 ? 0 : Cell(35, 1) == 2 ? 2 : 1;
      Cell(35, 7) = Rnd(ZIN((Cell(1, 2) - k) * gExemptionAmount));
      Cell(35, 8) = Cell(35, 4) - Cell(35, 5) - Cell(35, 6) - Cell(35, 7);
      double rate = 0;
      GET_NY_STATE_TAX(col, Cell(35, 8), Cell(35, 9), rate, gNyStateBracketCount, gNyStateBrackets);
      if (Cell(35, 1) < 5 && year > 1990) {
        CALC_NY_SUPP_TAX(Cell(35, 4), Cell(35, 8), Cell(35, 9), gNySuppTax, gNySuppRate);
        Cell(35, 9) = Cell(35, 9) + gNySuppTax;
      }
    }
    // 7. Earnings of the two persons.
    if (Row_Type_Is(3, 1, rtFed)) {
      gTaxpayerWages = gSpouseWages = 0;
      for (Int16 r = 1; r <= 6; ++r) gTaxpayerWages += Cell(9, r);
      for (Int16 r = 7; r <= 12; ++r) gSpouseWages += Cell(9, r);
    } else {
      gTaxpayerWages = Cell(3, 1);
      gSpouseWages = 0;
    }
    if (Row_Type_Is(3, 3, rtFed)) {
      gTaxpayerSeIncome = Rnd(Cell(24, 2)) + Rnd(Cell(24, 3)) + Cell(24, 4) + Cell(24, 5) + Cell(24, 6) +
                          Se_Earnings_Adjustment(false);
      gSpouseSeIncome = Rnd(Cell(24, 11)) + Rnd(Cell(24, 12)) + Cell(24, 13) + Cell(24, 14) + Cell(24, 15) +
                        Se_Earnings_Adjustment(true);
    } else {
      gTaxpayerSeIncome = Cell(3, 3);
      gSpouseSeIncome = 0;
    }
    for (Int16 r = 1; r <= gWorksheetRowCount(37); ++r) kveng::NA_To_Zero(37, r);
    kveng::NA_To_Zero(35, 11);
    for (Int16 r : {7, 8, 12, 14, 16, 18}) Cell(37, r) = 0;
    if (!sw2 && year > 1987) {
      Cell(37, 7) = Counted(Cell(37, 2), gTaxpayerWages) + Counted(Cell(37, 3), gSpouseWages);
      Cell(37, 8) = Counted(Cell(37, 4), gTaxpayerSeIncome + Cell(24, 7) + Cell(24, 8)) +
                    Counted(Cell(37, 5), gSpouseSeIncome + Cell(24, 16) + Cell(24, 17));
    }
    // City wages and self-employment earnings of each person.
    struct Person {
      Int16 wage_choice, se_choice, wage_row, se_row;
      double wages, se;
    };
    const Person people[2] = {{2, 4, 12, 14, gTaxpayerWages, gTaxpayerSeIncome},
                              {3, 5, 16, 18, gSpouseWages, gSpouseSeIncome}};
    for (const auto& p : people) {
      if (year < 2000 && Cell(37, p.wage_choice) == 2) {
        Cell(37, p.wage_row) = p.wages;
      } else if (year >= 2000) {
        Put_NA(37, p.wage_row);
        Put_NA(37, static_cast<Int16>(p.wage_row + 1));
      } else {
        Cell(37, p.wage_row) = 0;
      }
      if (year < 2000 && Cell(37, p.se_choice) == 2) {
        Cell(37, p.se_row) = p.se;
      } else if (year >= 2000 && year <= 2014) {
        Put_NA(37, p.se_row);
        Put_NA(37, static_cast<Int16>(p.se_row + 1));
      } else {
        const double e = p.se * 0.9235;
        Cell(37, p.se_row) = year > 2014 && Cell(37, p.se_choice) == 2 && e > 50000 ? e : 0;
      }
    }
    if (sw2 && year >= 2000) Na_Rows(37);
    auto value = [](Int16 ws, Int16 r) { return kveng::NA(Cell(ws, r)) ? 0.0 : Cell(ws, r); };
    if (year > 2014)
      Cell(37, 20) = ZIN(value(37, 19) + value(37, 18)) + ZIN(value(37, 15) + value(37, 14));
    else
      Put_NA(37, 20);
    if (sw2 || year <= 1987) {
      Cell(37, 10) = 0;
      Cell(35, 11) = 0;
    } else {
      Cell(37, 10) = Cell(37, 8) + Cell(37, 7) + Cell(37, 9);
      Cell(35, 11) = Cell(37, 10);
    }
    if (!(sw2 && year >= 2000)) {
      // 8. Proration by the New York share of income.
      Slot(95) = 0;
      const double b = year < 1994 ? Cell(35, 2) : Cell(35, 4);
      if (sw2) {
        Cell(35, 12) = 0;
      } else if (year == 1987) {
        Cell(35, 12) = ZIN(Cell(35, 10) + Cell(35, 9));
      } else if (Cell(35, 11) > 0 && b > 0) {
        const double r = FNROUND4(Cell(35, 11) / b);
        Cell(35, 12) = Rnd(ZIN(Cell(35, 10) + Cell(35, 9)) * r);
        Slot(95) = r;
      } else {
        Cell(35, 12) = 0;
      }
      if (year > 1987) Cell(35, 12) = ZIN(Min(Cell(35, 12), Cell(35, 11)));
      // 9. Minimum income tax (to 2013).
      if (sw2) {
        Cell(35, 14) = 0;
      } else if (year > 2013) {
        for (Int16 r : {1, 4, 5, 7, 8}) Cell(39, r) = 0;
        Cell(35, 14) = 0;
      } else {
        // The federal tax preferences, against which the New York source preferences share the
        // specific deduction.
        FED_PREFS(Cell(39, 1));
        const double t = Cell(39, 2) + Cell(39, 1);
        double sd = t > 0 ? Min(ZIN(Cell(39, 3) * 5000 / t), 5000) : 5000;
        Cell(39, 4) = Cell(35, 1) == 3 ? -Rnd(sd / 2) : -Rnd(sd);
        Cell(39, 5) = -ZIN(Cell(35, 13) + Cell(35, 12));
        Cell(39, 7) = ZIN(Cell(39, 4) + Cell(39, 3) + Cell(39, 5) + Cell(39, 6));
        Cell(39, 8) = Rnd(Cell(39, 7) * 0.06);
        Cell(35, 14) = Cell(39, 8);
      }
      // 10. City earnings tax of nonresidents (before 2000); from 2015 the mobility tax.
      double taxc = 0;
      gNycEarningsBase = 0;
      for (Int16 first : {12, 16}) {
        const double w = value(37, first) + value(37, static_cast<Int16>(first + 1));
        double s = value(37, static_cast<Int16>(first + 2)) + value(37, static_cast<Int16>(first + 3));
        if (year > 1989 && year < 2015) s = Rnd(s * 0.9235);
        gNycExclusionBase = w + s;
        NYC_EXCLUSION();
        const double x = gNycExclusion;
        double xw = 0, xs = 0;
        if (w + s > 0) {
          xw = Min(ZIN(w / (w + s) * x), x);
          xs = Min(ZIN(s / (w + s) * x), x);
        } else if (w > 0) {
          xw = x;
        } else if (s > 0) {
          xs = x;
        }
        if (year < 2000) taxc += Rnd(ZIN(w - xw) * 0.0045 + ZIN(s - xs) * 0.0065);
        gNycEarningsBase += w + s;
      }
      Cell(35, 16) = taxc;
      if (!sw2 && year > 2014 && Is_Fed(48, 23)) NY_MCTMT();
    } else {
      Na_Rows(37);
    }
    // 11. The total.
    Cell(35, 17) = ZIN(ZIN(Cell(35, 13) + Cell(35, 12)) + Cell(35, 14) + Cell(35, 15) + Cell(35, 16));
    if (!sw2 && year > 2014) Cell(35, 17) = Max(Cell(35, 17), Cell(35, 16));
    Cell(48, 23) = Cell(35, 17);
    Cell(1, 24) = Cell(35, 17);
  });
}
