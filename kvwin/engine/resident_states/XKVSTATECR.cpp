// Resident state credits: the credit schedule, the exemption credit, the personal tax credit
// percentage, the credits on exemptions and deductions, special-income averaging and the New York
// City school tax credit, limited to 0 and posted to the resident worksheet.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"

Int16 gColumnRepass = 0;
KV_WORKING_STATE(gColumnRepass);

namespace {

double RA(double x) { return Round_Amount(x); }
double Row48(Int16 r) { return Cell(48, r); }

}  // namespace

double Taxpayer_Credit_Threshold(Int16 year, double fs) {
  if (year >= 2018) {
    // The price index the program holds ends with 2016, so the 2007 amounts indexed to 2018 would
    // lean on the plan's inflation rate; the base phase-out amounts the Tax Commission prints for
    // 2018 (TC-40 line 17, Utah Code 59-10-1018) are carried forward instead.
    const double t = (fs == 1 || fs == 3) ? 14256 : (fs == 2 || fs == 7) ? 28512 : fs == 4 ? 21384 : 0;
    return kveng::Inflated(2017, year, t, 1);
  }
  const double t = (fs == 1 || fs == 3) ? 12000 : fs == 2 ? 24000 : fs == 4 ? 18000 : 0;
  return year >= 2009 ? kveng::Inflated(2007, year, t, 1) : t;
}

Spouse_Earnings Earnings_By_Spouse() {
  Spouse_Earnings e;
  if (Is_Fed(3, 1)) {
    for (Int16 r = 1; r <= 6; ++r) e.taxpayer_wages += Cell(9, r);
    for (Int16 r = 7; r <= 12; ++r) e.spouse_wages += Cell(9, r);
  } else {
    e.taxpayer_wages = Cell(3, 1);
  }
  if (Is_Fed(3, 3)) {
    e.taxpayer_se = Cell(24, 9) + Se_Earnings_Adjustment(false);
    e.spouse_se = Cell(24, 18) + Se_Earnings_Adjustment(true);
  } else {
    e.taxpayer_se = Cell(3, 3);
  }
  return e;
}

void STATE_CREDITS() try {
  basic::RoutineScope scope("kvstates.STATE_CREDITS");
  const Int16 year = Calc_Year();
  const double fs = Row48(1);
  // 1-3.
  Cell(62, 6) = Cell(62, 11) = Cell(62, 12) = Cell(62, 9) = 0;
  if (Cell(109, 17) != 0 && year < 1988) {
    Cell(109, 17) = 0;
    STACK_MESG(10);
  }
  Cell(62, 13) = Cell(109, 17) > 0 && Spec_Switch(34, 5) ? Cell(109, 17) : 0;
  // 4. The credit schedule on row 1.
  if (Cell(62, 1) > 0) {
    FIND_SCHED(3, gStateSchedIndex);
    if (gStateSchedIndex != 0) {
      double rate = 0;
      GET_STATE_TAX(gStateSchedIndex, Cell(62, 1), Cell(62, 6), rate);
    }
  }
  // 5. Personal tax credit percentage.
  if (Spec_Switch(34, 8)) {
    double p = 0;
    if (year >= 1991 && year <= 1994) {
      FIND_SCHED(3, gStateSchedIndex);
      if (gStateSchedIndex != 0) {
        double tax = 0;
        GET_STATE_TAX(gStateSchedIndex, Row48(6), tax, p);
        if (p < 1) p = 0;
      }
    } else if (year >= 1995 && fs < 5) {
      CONN_CREDIT(Row48(6), fs, p);
    }
    Cell(62, 9) = RA(p / 100 * gStateRegTaxBase);
    gStateRegTaxRate = (1 - p / 100) * gStateRegTaxRate;
    Slot(33) = gStateRegTaxRate;
  }
  // 6. Credit on exemptions and deductions.
  if (Spec_Switch(34, 25) && year >= 2008) {
    const double b = (Zero_If_Negative(Row48(10)) + gStateDeductionTaken) * 0.06;
    const double t = Taxpayer_Credit_Threshold(year, fs);
    Cell(62, 10) = RA(Zero_If_Negative(b - 0.013 * Zero_If_Negative(Row48(6) - t)));
  }
  // 7. Credit on the alternative base.
  if (Maine_Alternative_Base(year)) {
    double a = 0, m = 0, c = 0;
    if (fs == 1 || fs == 3) {
      a = 400, m = 1150, c = 27500;
    } else if (fs == 4) {
      a = 600, m = 1750, c = 41250;
    } else if (fs == 2) {
      a = 800, m = 2300, c = 55000;
    } else {
      c = 55000;  // no amounts for the other statuses; the joint threshold
    }
    const double r = RA(1.5 * Zero_If_Negative(Row48(12) - c) / 100);
    const double d = Zero_If_Negative(Row48(8) + Row48(10) - r);
    double e = 0;
    if (!(std::fabs(Cell(1, 7)) < gStdDeduction(gCalcColumn)) && gColumnFlags(gCalcColumn) == 0)
      e = Zero_If_Negative(FNLESSER(RA(0.055 * Row48(7)) + a, m) + Row48(10) - r);
    Cell(62, 9) = FNGREATER(e, d);
  }
  // 8.
  if (Cell(62, 2) == 2) OHIO_JT_FIL_CR();
  // 8a. The married couple credit of a joint return (Wisconsin Schedule 2; Wis. Stat.
  // 71.07(6)(am)2.d): 3 % of the earned income of the spouse who earned less, at most 480. Each
  // spouse's earned income is the wages and self-employment income less the spouse's IRA and
  // retirement plan deductions.
  Cell(62, 3) = 0;
  if (Spec_Switch(34, 29) && fs == 2) {
    const Spouse_Earnings e = Earnings_By_Spouse();
    const double t = Zero_If_Negative(e.taxpayer_wages + e.taxpayer_se - Cell(3, 15) - Cell(3, 17));
    const double s = Zero_If_Negative(e.spouse_wages + e.spouse_se - Cell(3, 16) - Cell(3, 18));
    Cell(62, 3) = FNLESSER(RA(FNLESSER(t, s) * 0.03), 480);
  }
  // 9. Special income averaging.
  bool refused = false;
  if (Cell(62, 4) > 0 && !Spec_Switch(34, 8)) {
    if (Spec_Switch(34, 5)) {
      Cell(62, 4) = 0;
      STACK_MESG(247);
      refused = true;
    } else if (Spec_Switch(34, 7) && year >= 1991 && Slot(1) > 0) {
      Cell(62, 4) = 0;
      STACK_MESG(288);
      refused = true;
    } else {
      FIND_SCHED(1, gStateSchedIndex);
      if (gStateSchedIndex != 0) {
        double s = std::fabs(Cell(62, 4));
        bool compute = true;
        if (s > Slot(35)) {
          STACK_MESG(18);
          compute = Cell(21, 7) == 2 && gColumnRepass == 1;
          refused = !compute;
        }
        if (compute) {
          s = FNLESSER(s, Slot(35));
          const bool split = fs == 2 && (Spec_Switch(34, 5) || Spec_Switch(31, 2));
          if (split) s /= 2;
          double t1 = 0, r1 = 0, t2 = 0, r2 = 0;
          GET_STATE_TAX(gStateSchedIndex, s, t1, r1);
          if (split) {
            s *= 2;
            t1 = RA(2 * t1);
          }
          double o = Slot(35) - s;
          if (split) o /= 2;
          GET_STATE_TAX(gStateSchedIndex, o, t2, r2);
          if (split) t2 = RA(2 * t2);
          Cell(62, 12) = Row48(13) - (t1 + t2);
          if (Cell(62, 12) > 0) Slot(33) = r1 > r2 ? r1 : r2;
        }
      }
    }
  }
  // 10. New York City school tax credit; after a refused special income it is 0 for the column
  // rather than a value left from another column. The fixed amount is tested against the federal
  // adjusted gross income (the federal worksheets do not tell IRA distributions apart from the
  // other retirement plan distributions, so none is taken out of it), the rate reduction amount
  // against the City taxable income.
  if (refused) {
    Cell(62, 14) = 0;
  } else {
    if (Spec_Switch(34, 1) && year >= 2017) {
      NYC_SCHOOL_CREDIT(Cell(61, 14), Cell(1, 6), Cell(62, 14));
      if (Cell(61, 16) + Cell(62, 14) < 0) {
        Cell(62, 14) = Cell(61, 16);
        if (Row48(6) != 0) STACK_MESG(-897);
      } else {
        Cell(62, 14) = -Cell(62, 14);
      }
    } else {
      Cell(62, 14) = 0;
    }
  }
  // 11-13.
  if (Spec_Switch(79, 7) && year == 1988) MAINE_CREDIT();
  if (Spec_Switch(34, 9) && year == 1989 && Slot(105) > 0) VIRGINIA_CREDIT();
  double total = Cell(62, 3);
  for (Int16 r = 6; r <= 16; ++r) total += Cell(62, r);
  Cell(62, 17) = Zero_If_Negative(total);
  Cell(48, 16) = -Cell(62, 17);
} catch (...) {
  Report_Caught_Error();
}
