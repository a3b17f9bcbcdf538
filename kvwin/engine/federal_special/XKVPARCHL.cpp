// The minor-child analysis: column 1 is the parent and every further column a child of the same
// year. Each child's net unearned income (worksheet 12) is taxed at the parent's rate: the tax on
// the parent's taxable income plus all the children's net unearned income, less the parent's own
// tax, is shared among the children by their net unearned income, with the capital-gain rates
// applied to the family's gains; the child's tax is the larger of that and its own. The child
// columns are then finished.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

// The minimum tax steps' switches of a minor-child run: the totals only, the child's minimum tax
// given in worksheet 12 row 18. Both stay 0 outside the allocation passes.
Int16 gAmtTailOnly = 0;
KV_WORKING_STATE(gAmtTailOnly);
Int16 gChildAmtGiven = 0;
KV_WORKING_STATE(gChildAmtGiven);
// 0 in the first pass of the minimum tax allocation, 1 in the second.
Int16 gMinorAmtPass = 0;
KV_WORKING_STATE(gMinorAmtPass);

namespace {

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double Min(double a, double b) { return FNLESSER(a, b); }
// The capital-gain worksheet line n.
double& Line(int n) { return gCgWork(static_cast<Int16>(n)); }

bool Trust_Status(double fs) { return fs == 5 || fs == 6; }

// The regular tax of gSchedIncome by the table or the schedule of the column's year.
double Regular_Tax() {
  if (Calc_Year() < gNewestYear) SCHED_OR_TABLE();
  else SCHEDULE_CALC();
  return gSchedTax;
}

// The income above which the capital-gain rates matter (none for a trust or an estate).
bool Above_Threshold(Int16 col, double income) {
  const double fs = Cell(1, 1, col);
  if (Trust_Status(fs)) return true;
  const Int16 b = Column_Year(col) >= 1991 ? 3 : 4;
  return income > gFedSchedules(col, b, 1);
}

// Totals over the children.
struct Family {
  double nui = 0, taxable = 0, s50 = 0, s68 = 0, s86 = 0, s87 = 0, s96 = 0, s113 = 0, s115 = 0,
         s116 = 0;
};

void Child_Unearned_Income(Int16 c) {
  gCalcColumn = c;
  if (Is_Fed(1, 15))
    for (Int16 r = 1; r <= gWorksheetRowCount(102); ++r) Put_NA(102, r);
  if (Is_Fed(1, 16))
    for (Int16 ws : {168, 169, 170})
      for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r) Put_NA(ws, r);
  const double x = Cell(3, 3);
  const double earned = Z(Z(x) + Cell(3, 1) + Cell(3, 9) + Cell(3, 10) + Se_Earnings_Adjustments());
  const double loss = x < 0 ? -x : 0.0;
  Cell(12, 2) = Cell(1, 6) - earned + Cell(3, 27) + loss - Cell(5, 28);
  Slot(37) = Z(earned - Cell(3, 19));
  Cell(12, 4) = Cell(12, 3) + Cell(12, 2);
  Cell(12, 7) = Slot(25);
  const double b25 = Slot(25);
  const bool standard = std::fabs(Cell(1, 7)) < gStdDeduction(c) || gColumnFlags(c) != 0;
  if (standard) Cell(12, 8) = 2 * b25;
  else Cell(12, 8) = std::fabs(Cell(12, 5)) > b25 ? b25 + std::fabs(Cell(12, 5)) : 2 * b25;
  double nui = Cell(12, 4) - Cell(12, 8);
  if (nui > Cell(1, 10)) nui = Cell(1, 10);
  Cell(12, 9) = Z(nui);
}

void Child_Own_Tax(Int16 c) {
  gCalcColumn = c;
  CALC_REG_TAX(Cell(1, 10), Slot(5), Slot(13), Slot(15));
  Slot(107) = R(gMarginalRate);
  ALT_CG_TAX();
  Slot(108) = R(gMarginalRate);
  if (Slot(8) < Slot(5) && gCgApplied(c) == 1) {
    Cell(12, 11) = Slot(8);
    Cell(12, 14) = Slot(17);
    Slot(111) = Slot(108);
  } else {
    Cell(12, 11) = Slot(5);
    Cell(12, 14) = Slot(13);
    Slot(111) = Slot(107);
  }
}

// Step E for one child: the capital-gain base allocated to its net unearned income.
void Child_Gain_Shares(Int16 c, int plan_year, Family& f) {
  gCalcColumn = c;
  const int y = Calc_Year();
  f.nui += Cell(12, 9);
  f.taxable += Cell(1, 10);
  gTempAmount = Z(Cell(12, 4) - Cell(12, 8));
  gTempAmount2 = Slot(114) + Slot(1);
  Slot(115) = 0;
  Slot(50) = 0;
  const double b25 = Slot(25);
  const double row4 = Cell(12, 4), row6 = Cell(12, 6), row8 = Cell(12, 8), row9 = Cell(12, 9);
  if (gTempAmount2 != 0 && row9 > 0 && (y >= 1991 || y <= 1987)) {
    const double g_part = Slot(114), n_part = Slot(1), s = g_part + n_part;
    const double g = s > 0 ? g_part / s : 0.0;
    const double ti = Z(Cell(1, 10));
    if (ti >= gTempAmount && row8 == 2 * b25) {
      if (plan_year <= 2002) {
        const double r = row4 > 0 ? Min(gTempAmount2 / row4, 1) : 0.0;
        Slot(50) = Z(gTempAmount2 - R(2 * r * b25));
      } else {
        const double rg = row4 > 0 ? Min(g_part / row4, 1) : 0.0;
        const double rn = row4 > 0 ? Min(n_part / row4, 1) : 0.0;
        Slot(115) = Min(Z(g_part - R(2 * b25 * rg)), row9);
        Slot(50) = Min(Z(n_part - R(2 * b25 * rn)), row9 - Slot(115));
      }
    } else if (ti >= gTempAmount) {
      if (plan_year <= 2002) {
        const double r = row4 > 0 ? Min(gTempAmount2 / row4, 1) : 0.0;
        Slot(50) = Z(Z(gTempAmount2 - row6) - R(r * b25));
      } else {
        const double dg = R(row6 * g), dn = Z(row6 - dg);
        const double en = Z(n_part - dn), eg = Z(g_part - dg);
        const double rg = row4 > 0 ? Min(g_part / row4, 1) : 0.0;
        const double rn = row4 > 0 ? Min(n_part / row4, 1 - rg) : 0.0;
        Slot(115) = Min(Z(eg - R(rg * b25)), row9);
        Slot(50) = Min(Z(en - R(rn * b25)), row9 - Slot(115));
      }
    } else {
      const bool standard = std::fabs(Cell(1, 7)) < gStdDeduction(c) || gColumnFlags(c) != 0;
      const double k = gExemptionDeduction(c) +
                       (standard ? gStdDeduction(c) : Z(std::fabs(Cell(1, 7)) - row6));
      const double agi = Cell(1, 6);
      if (plan_year <= 2002) {
        const double a = standard ? gTempAmount2 : Z(gTempAmount2 - row6);
        const double r = agi > 0 ? Min(gTempAmount2 / agi, 1) : 0.0;
        Slot(50) = Z(a - R(r * k));
      } else {
        const double d = standard ? 0.0 : row6;
        const double dg = R(d * g), dn = Z(d - dg);
        const double en = Z(n_part - dn), eg = Z(g_part - dg);
        const double r = agi > 0 ? Min(s / agi, 1) : 0.0;
        const double yk = R(r * k), yg = R(yk * g), yn = Z(yk - yg);
        Slot(115) = Min(Z(eg - yg), row9);
        Slot(50) = Min(Z(en - yn), row9 - Slot(115));
      }
    }
  }
  Slot(50) = Min(Slot(50), row9);
  // 5-6. Shares of the special capital-gain lines.
  if (!(Slot(1) > 0) || y <= 1996) {
    Slot(86) = Slot(87) = Slot(96) = Slot(97) = Slot(116) = 0;
  } else {
    ALT_CG_TAX3();
    const double q = Slot(50) / Slot(1);
    Slot(86) = R(q * Line(5));
    Slot(87) = R(q * Line(6));
    Slot(96) = R(q * Line(23));
    if (y == 2003) Slot(116) = R(q * R(Cell(121, 21)));
  }
  Slot(116) = y == 2003 ? Slot(115) + Slot(116) : 0.0;
  // 7.
  f.s86 += Slot(86);
  f.s87 += Slot(87);
  f.s96 += Slot(96);
  f.s115 += Slot(115);
  f.s116 += Slot(116);
  Cell(12, 21) = Slot(50);
  Cell(12, 22) = Slot(115);
  Cell(12, 23) = Slot(86);
  Cell(12, 24) = Slot(87);
  Cell(12, 25) = Slot(96);
  if (y == 2003) Cell(12, 26) = Slot(116);
  else Put_NA(12, 26);
  f.s50 += Slot(50);
  f.s68 += Slot(68);
  f.s113 += Slot(113);
}

// The closing of the child columns outside the minimum tax allocation years.
void Finish_Children() {
  for (Int16 c = 2; c <= gColumnCount; ++c) {
    gCalcColumn = c;
    FINAL();
    gCalcColumn = c;
    for (Int16 r = 15; r <= 19; ++r) Put_NA(12, r);
  }
}

bool Rerun_Asked() {
  for (Int16 c = 1; c <= gColumnCount; ++c)
    if (gRetryTaxFlag(c) != 0 || gInstallmentRetryFlag(c) != 0 || gInstallmentElectFlag(c) != 0) return true;
  return false;
}

// 1989 to 1997: the parent's minimum tax shared among the children in two passes, and the
// children's minimum tax credit rows kept consistent with it.
void Allocate_Minimum_Tax() {
  for (gMinorAmtPass = 0; gMinorAmtPass <= 1; ++gMinorAmtPass) {
    const bool first_pass = gMinorAmtPass == 0;
    // The minimum tax steps of the children run as the pass says: the minimum tax itself first,
    // then the minimum tax credit computation, as the closing steps of a column run them.
    gAmtPass = gMinorAmtPass;
    // 1-2.
    gAmtTailOnly = 0;
    double m = 0;
    for (Int16 c = 2; c <= gColumnCount; ++c) {
      gCalcColumn = c;
      Cell(14, 23) = Cell(14, 19) + Cell(14, 20) + Cell(14, 21) + Cell(14, 22);
      Put_NA(14, 24);
      Cell(14, 25) = Cell(14, 23);
      Cell(10, 25) = Cell(14, 25) > 0 ? Cell(14, 25) : 0.0;
      NON_REF_CR();
      gCalcColumn = c;
      Slot(39) = 0;
      ALT_MIN();
      gCalcColumn = c;
      m += Z(Cell(11, 41));
    }
    // 3. The parent's unused exemption to share: in the first pass from the parent's minimum tax
    // worksheet, in the second the amount the parent's minimum tax credit pass kept.
    const double a = first_pass ? Z(Z(Cell(11, 45, 1)) - Z(Cell(11, 41, 1))) : gParentUnusedAmtEx;
    // 4.
    double s14 = 0, s30 = 0, s51 = 0;
    for (Int16 c = 2; c <= gColumnCount; ++c) {
      gCalcColumn = c;
      Slot(39) = m != 0 ? R(Z(Cell(11, 41)) / m * a) : 0.0;
      gAmtTailOnly = 1;
      ALT_MIN();
      gAmtTailOnly = 0;
      gCalcColumn = c;
      CALC_NET_TAX();
      gCalcColumn = c;
      if (first_pass) Cell(12, 16) = Slot(31);
      // 5.
      s14 += Slot(14);
      s30 += Z(Slot(30) - Slot(20));
      Slot(51) = first_pass ? Slot(31) : Cell(14, 17);
      s51 += Slot(51);
    }
    // 6. The family amount to share.
    const double b = Z(Z(Cell(1, 17, 1)) + s14 - (Slot(30, 1) - Slot(20, 1) + s30));
    const double f = Z(b - Slot(31, 1));
    // 7.
    for (Int16 c = 2; c <= gColumnCount; ++c) {
      gCalcColumn = c;
      const double share = s51 != 0 ? R(Slot(51) / s51 * f) : (first_pass ? Slot(31) : Cell(14, 17));
      if (first_pass) {
        Cell(12, 17) = share;
        if (Cell(12, 17) < Cell(12, 16)) {
          Cell(12, 18) = Cell(12, 17);
          Slot(23) = Slot(23, 1);
          Cell(12, 19) = Slot(19, 1);
          gChildAmtGiven = 1;
          CALC_NET_TAX();
          gChildAmtGiven = 0;
          gCalcColumn = c;
        } else {
          Cell(12, 18) = Cell(12, 16);
          Cell(12, 19) = Slot(19);
        }
        if (Cell(12, 18) == 0) Cell(12, 19) = 0;
        Cell(14, 15) = Slot(31);
      } else if (share < Cell(14, 17)) {
        Cell(14, 17) = share;
      }
    }
    // 8.
    if (Rerun_Asked()) {
      gMinorAmtPass = 0;
      return;
    }
  }
  gMinorAmtPass = 0;
  for (Int16 c = 2; c <= gColumnCount; ++c) {
    gCalcColumn = c;
    MIN_TAX_CR();
    gCalcColumn = c;
    TOT_REF_CR();
    gCalcColumn = c;
    if (Is_Fed(1, 22)) STATE_CALCS();
    else Slot(33) = 0;
    gCalcColumn = c;
    if (Cell(113, 5) == 2 || Cell(113, 26) == 2 ||
        (Is_Fed(5, 4) && (Cell(47, 5) == 2 || Cell(47, 26) == 2 || Cell(112, 5) == 2 || Cell(112, 26) == 2)))
      STATE_ESTIMATED();
  }
}

}  // namespace

double FNROUNDPC(const double& x) {
  basic::RoutineScope scope("kvparchl.FNROUNDPC");
  return Trap(0.0, [&] {
    const double f = Calc_Year() < 1997 ? 100 : 1000;
    const double sign = x > 0 ? 1 : x < 0 ? -1 : 0;
    return std::trunc(x * f + sign * gRoundHalf) / f;
  });
}

void PARENT_CHILD() {
  basic::RoutineScope scope("kvparchl.PARENT_CHILD");
  Trap_Void([&] {
    const int plan_year = Column_Year(1);
    // A. From 2018 the child's unearned income is taxed at the trust rates in the child's own
    // column; the worksheet does not apply, and each child column gets its own federal tax (the
    // column loop leaves the children's taxes to this step).
    if (plan_year >= 2018 && plan_year <= 2025) {
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        for (Int16 r = 2; r <= gWorksheetRowCount(12); ++r) Put_NA(12, r, c);
        Put_NA(1, 12, c);
      }
      for (Int16 c = 2; c <= gColumnCount; ++c) {
        gCalcColumn = c;
        TAXES_CALCS();
      }
      return;
    }
    // B-D.
    for (Int16 c = 2; c <= gColumnCount; ++c) Child_Unearned_Income(c);
    Cell(12, 10, 1) = Z(Cell(1, 10, 1));
    for (Int16 c = 2; c <= gColumnCount; ++c) Child_Own_Tax(c);
    // E.
    Family f;
    for (Int16 c = 2; c <= gColumnCount; ++c) Child_Gain_Shares(c, plan_year, f);
    // F. The tax at the parent's rate, on the parent's column.
    gCalcColumn = 1;
    const double parent_ti = Cell(1, 10, 1);
    const bool foreign = gForeignIncomeExcluded(1) == 1;
    if (foreign && (parent_ti > 0 || plan_year < 2007)) f.nui += Cell(168, 5, 1);
    if (plan_year == 2000 && f.taxable + parent_ti <= gFedSchedules(1, 2, 1)) {
      for (Int16 c = 2; c <= gColumnCount; ++c) {
        gCalcColumn = c;
        Put_NA(12, 12);
        Put_NA(12, 13);
        Cell(1, 12) = Cell(12, 11);
        EI_CR();
      }
      Finish_Children();
      return;
    }
    const double combined = Z(parent_ti) + f.nui;
    gSchedIncome = combined;
    const double tp = Regular_Tax();
    const double rp = R(gMarginalRate);
    double tax = tp, rate = rp;
    double ncg = Z(Slot(1, 1) - Slot(68, 1) + f.s50 - f.s68);
    const double div = Z(Slot(114, 1) - Slot(113, 1) + f.s115 - f.s113);
    if (gPriorLawColumn(1) != 0) ncg = f.s50 + Slot(1, 1);
    const double fs = Cell(1, 1, 1);
    if ((ncg != 0 || div != 0) && (plan_year >= 1991 || plan_year <= 1987) &&
        (plan_year >= 1997 || Trust_Status(fs) || Above_Threshold(1, combined))) {
      if (plan_year < 1997) {
        ALT_CG_TAX2();
        if (R(gCgAltTax) < tp) {
          tax = R(gCgAltTax);
          rate = R(gMarginalRate);
        }
      } else {
        ALT_CG_TAX3();
        Line(1) = combined;
        Line(2) = ncg;
        Line(3) = div;
        const bool reduce = plan_year > 2006 && foreign && parent_ti > 0;
        if (reduce) {
          const double e = Z(Line(3) + Line(2) - (Line(1) - Cell(168, 5, 1)));
          const double from2 = Min(e, Line(2));
          Line(2) -= from2;
          Line(3) -= e - from2;
        }
        Line(4) = Line(3) + Line(2);
        if (Slot(1, 1) > 0 || Slot(114, 1) > 0) {
          Line(5) += f.s86;
          Line(6) += f.s87;
          Line(23) += f.s96;
        } else {
          Line(5) = f.s86;
          Line(6) = f.s87;
          Line(23) = f.s96;
        }
        if (reduce) {
          const double e = Z(Line(3) + Line(2) - (Line(1) - Cell(168, 5, 1)));
          const double from6 = Min(e, Line(6));
          Line(6) -= from6;
          Line(5) = Z(Line(5) - (e - from6));
        }
        Line(7) = Line(6) + Line(5);
        Line(8) = Z(Line(2) - Line(7)) + Line(3);
        if (plan_year == 2003) {
          const bool base = Slot(1, 1) > 0 || Slot(114, 1) > 0;
          Line(20) = Z(f.s116 + (base ? Line(20) : 0.0) - f.s113);
        } else {
          Line(20) = plan_year > 2003 ? Line(8) : 0.0;
        }
        if (!(Line(4) == 0 && plan_year > 2006 && foreign)) {
          ALT_CG_TAX4();
          if (Line(54) < tp) {
            tax = Line(54);
            rate = R(gMarginalRate);
          }
        }
      }
    }
    double t1 = tax;
    // 7. Farm income averaging of the parent.
    if (Slot(75, 1) == 1 && plan_year > 1997) {
      double income = gFarmChildAmounts(0) + f.nui;
      double tf = 0, rf = 0, added = 0;
      CALC_REG_TAX(income, tf, rf, added);
      rf = R(gMarginalRate);
      for (int n = 1; n <= 55; ++n) Line(n) = 0;
      Line(1) = income;
      Line(2) = Z(gFarmChildAmounts(1) + f.s50 - f.s68);
      Line(3) = div;
      Line(4) = Line(3) + Line(2);
      if (Line(2) > 0) {
        Line(5) = Z(gFarmChildAmounts(2) + f.s86);
        Line(6) = Z(gFarmChildAmounts(3) + f.s87);
        Line(23) = Z(R(Cell(4, 69, 1)) + f.s96);
      }
      if (Line(4) > 0) {
        Line(7) = Line(6) + Line(5);
        Line(8) = Z(Line(2) - Line(7)) + Line(3);
        if (plan_year == 2003) Line(20) = Z(gFarmChildAmounts(4) + f.s116 - f.s113);
        else Line(20) = plan_year > 2003 ? Line(8) : 0.0;
        ALT_CG_TAX4();
        if (Line(54) < tf) {
          tf = Line(54);
          rf = R(gMarginalRate);
        }
      }
      tf += Cell(102, 27, 1) + Cell(102, 44, 1) + Cell(102, 61, 1);
      if (plan_year > 1998 || tf < tax) {
        tax = tf;
        rate = rf;
      }
    }
    // 8. The foreign exclusion.
    if (foreign) {
      if (plan_year < 2007) {
        t1 = Z(t1 - Cell(168, 14, 1));
        tax = Z(tax - Cell(168, 14, 1));
        f.nui -= Cell(168, 5, 1);
      } else if (parent_ti > 0) {
        t1 = Z(t1 - Cell(168, 13, 1));
        tax = Z(tax - Cell(168, 13, 1));
        f.nui -= Cell(168, 5, 1);
      }
    }
    // 9. The tentative tax to share.
    t1 += Slot(15, 1);
    tax += Slot(15, 1);
    double tt = tax - Slot(30, 1);
    double tt1 = t1 - Slot(119, 1);
    if (plan_year > 2006 && foreign && parent_ti > 0) {
      tt = tax;
      tt1 = t1;
    }
    // G. Each child's tax.
    for (Int16 c = 2; c <= gColumnCount; ++c) {
      gCalcColumn = c;
      const int y = Calc_Year();
      const double rest = Z(Cell(1, 10) - Cell(12, 9));
      const double ncg_c = Z(Slot(1) - Slot(50));
      gSchedIncome = rest;
      const double tc = Regular_Tax();
      double child_tax = tc;
      double base = Slot(1) - Slot(68);
      if (gPriorLawColumn(c) != 0) base = Slot(1);
      if (y > 1996) base = ncg_c;
      if (y > 2002) base = ncg_c + div;
      if (base != 0 && (y >= 1991 || y <= 1987) &&
          (y >= 1997 || Trust_Status(Cell(1, 1)) || Above_Threshold(c, rest))) {
        if (y < 1997) {
          ALT_CG_TAX2();
          if (gCgAltTax < tc) child_tax = R(gCgAltTax);
        } else {
          ALT_CG_TAX3();
          Line(1) = rest;
          Line(2) = ncg_c;
          Line(3) -= Slot(115);
          Line(4) = Line(3) + Line(2);
          Line(5) -= Slot(86);
          Line(6) -= Slot(87);
          Line(23) -= Slot(96);
          Line(7) = Line(6) + Line(5);
          Line(8) = Z(Line(2) - Line(7)) + Line(3);
          Line(20) = y == 2003 ? Line(20) - Slot(116) : y > 2003 ? Line(8) : 0.0;
          ALT_CG_TAX4();
          if (Line(54) < tc) child_tax = R(Line(54));
        }
      }
      double t12 = child_tax, t12b = child_tax;
      if (f.nui != 0) {
        double share = Cell(12, 9) / f.nui;
        if (y < 1998) share = FNROUNDPC(share);
        t12 = child_tax + R(share * tt);
        t12b = child_tax + R(tt1 * share);
      }
      Cell(12, 12) = t12;
      if (t12 > Cell(12, 11)) {
        Cell(12, 13) = t12;
        Cell(12, 14) = rate;
        Slot(111) = rate;
      } else {
        Cell(12, 13) = Cell(12, 11);
      }
      Slot(120) = FNGREATER(t12b, Cell(12, 11));
      Cell(1, 12) = Cell(12, 13);
      EI_CR();
    }
    if (plan_year >= 1989 && plan_year <= 1997) Allocate_Minimum_Tax();
    else Finish_Children();
  });
}
