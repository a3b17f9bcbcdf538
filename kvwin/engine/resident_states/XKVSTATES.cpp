// The resident state calculation of a column: the driver, the schedule lookup and bracket tax,
// taxable income and regular tax, standard deduction and alternative base.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <cstring>
#include <utility>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"

double gFedTaxesDeducted = 0, gFedStateTaxPaid = 0, gFedSalesTax = 0, gStateItemBase = 0;
KV_WORKING_STATE(gFedSalesTax, gFedStateTaxPaid, gFedTaxesDeducted, gStateItemBase);
Int16 gStateSpecColumn = 1;
KV_WORKING_STATE(gStateSpecColumn);
Int16 gMinTaxCreditPass = 0;
KV_WORKING_STATE(gMinTaxCreditPass);
double gCaMinTaxCreditUsed = 0;
KV_WORKING_STATE(gCaMinTaxCreditUsed);
double gStateDeductionTaken = 0;
KV_WORKING_STATE(gStateDeductionTaken);
Int16 gStateItemizedUsed = 0;
KV_WORKING_STATE(gStateItemizedUsed);
double gStateRegTaxBase = 0, gStateRegTaxRate = 0, gStateAltScheduleTax = 0, gStateAltTaxRate = 0;
KV_WORKING_STATE(gStateAltScheduleTax, gStateAltTaxRate, gStateRegTaxBase, gStateRegTaxRate);
Int16 gStateSchedIndex = 0;
KV_WORKING_STATE(gStateSchedIndex);

namespace {

constexpr double kTwo = 2.0;

bool Holds_Two(double v) { return std::memcmp(&v, &kTwo, sizeof v) == 0; }
double RA(double x) { return Round_Amount(x); }
double Row(Int16 r) { return Cell(48, r); }
bool Ny() { return Spec_Switch(34, 1) || Spec_Switch(34, 2); }
bool Is_NA_Bits(double v) {
  const double na = basic::NotApplicableMark;
  return std::memcmp(&v, &na, sizeof v) == 0;
}
bool Is_Marker(double v) { return v == basic::NotApplicableMark || v == basic::BlankMark; }
// The joint return of a state that taxes half the income at the single or separate rates.
bool Joint_Split() { return (Spec_Switch(34, 5) || Spec_Switch(31, 2)) && Row(1) == 2; }

// A column whose year the resident specification does not reach gets no state calculation: its
// state worksheets keep no amount of an earlier calculation in their calculated rows (a state's
// column moved by an assumption change, or years moved before the specification's, carried
// them), as the plan read from its file has none there. The not-applicable and blank marks stay:
// the layout of the state columns sets them. Worksheets 112 and 113 take their amounts from
// worksheet 9 and the multi-nonresident totals, not from this calculation.
void Clear_Uncalculated_State_Amounts(Int16 col) {
  for (Int16 w = 1; w <= 190; ++w) {
    if (w == 48 || w == 112 || w == 113) continue;
    if (!Is_Res_State_Ws(w) && !Is_NY_Nonres_Ws(w) && !Is_Other_Nonres_Ws(w)) continue;
    for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= 127; ++r) {
      if (gRowTypes(w, r) != rtCalculated) continue;
      const double v = std::as_const(gCellValues)(w, r, col);
      if (v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) gCellValues(w, r, col) = 0;
    }
  }
}

}  // namespace

bool Spec_Switch(Int16 worksheet, Int16 row) { return Holds_Two(Cell(worksheet, row, gStateSpecColumn)); }

bool Maine_Alternative_Base(Int16 year) {
  return Spec_Switch(34, 23) && year > 2009 && Is_Fed(48, 12) && Spec_Switch(77, 2);
}

// ---- specification year column ---------------------------------------------------------------------

void FIND_ST_COL_(Int16& column) try {
  basic::RoutineScope scope("kvstates.FIND_ST_COL_");
  gNoStateColumn = 0;
  const Int16 n = gSpecYears(1), first = gSpecFirstYear(1), year = Column_Year(column);
  if (n == 0) {
    gNoStateColumn = 1;
    return;
  }
  for (Int16 i = 1; i <= n; ++i)
    if (first + i - 1 == year) {
      gStateSpecColumn = i;
      return;
    }
  if (first + n - 1 >= year)
    gNoStateColumn = 1;
  else
    gStateSpecColumn = n;
} catch (...) {
  Report_Caught_Error();
}

// ---- schedule lookup and bracket tax ---------------------------------------------------------------

void FIND_SCHED(Int16 tax_type, Int16& schedule) try {
  basic::RoutineScope scope("kvstates.FIND_SCHED");
  schedule = 0;
  Int16 best_year = 0;
  Int16 f = static_cast<Int16>(Row(1));
  const Int16 year = Calc_Year();
  if (Spec_Switch(34, 5) && f == 2 && tax_type == 1)
    f = 1;
  else if (Spec_Switch(31, 2) && f == 2 && tax_type == 1)
    f = 3;
  if (f == 0) return;
  for (gLoopIndex = 1; gLoopIndex <= kSpecSchedules; ++gLoopIndex) {
    const Int16 i = gLoopIndex, c = gSchedFilingStatus(1, i), y = gSchedYear(1, i);
    const bool fits = c == f || (c == 8 && (f == 2 || f == 4)) || (c == 9 && (f == 1 || f == 3)) ||
                      (c == 10 && (f == 1 || f == 3 || f == 4)) || (c == 7 && f < 5);
    if (fits && gSchedTaxType(1, i) == tax_type && y <= year && y > best_year) {
      schedule = i;
      best_year = y;
    }
  }
  if (schedule == 0 && tax_type >= 1 && tax_type <= 5) STACK_MESG(static_cast<Int16>(708 + tax_type));
} catch (...) {
  Report_Caught_Error();
}

void GET_STATE_TAX(Int16 schedule, double income, double& tax, double& rate) try {
  basic::RoutineScope scope("kvstates.GET_STATE_TAX");
  tax = 0;
  rate = 0;
  if (!(income > 0) || schedule < 1 || schedule > kSpecSchedules) return;
  const Int16 n = gSchedBracketCounts(1, schedule);
  for (Int16 b = 1; b <= n; ++b)
    if (!(income > gSchedBrackets(1)(schedule, b, 1)) || b == n) {
      CALC_TAX(b, schedule, income, tax, rate);
      return;
    }
} catch (...) {
  Report_Caught_Error();
}

void CALC_TAX(Int16 b, Int16 s, double income, double& tax, double& rate) try {
  basic::RoutineScope scope("kvstates.CALC_TAX");
  const auto& br = gSchedBrackets(1);
  const double lower = b == 1 ? 0 : br(s, b - 1, 1);
  tax = br(s, b, 2) / 100 * (income - lower) + br(s, b, 3);
  if (!(Joint_Split() && gSchedTaxType(1, s) == 1)) tax = RA(tax);
  rate = br(s, b, 2);
} catch (...) {
  Report_Caught_Error();
}

void GET_NY_STATE_TAX(Int16 schedule, double income, double& tax, double& rate, basic::Array1<Int16>& counts,
                      basic::Array3<double>& brackets) try {
  basic::RoutineScope scope("kvstates.GET_NY_STATE_TAX");
  tax = 0;
  rate = 0;
  if (!(income > 0) || schedule < 1 || schedule > counts.UBound() || counts(schedule) == 0) return;
  const Int16 n = counts(schedule);
  for (Int16 b = 1; b <= n; ++b)
    if (!(income > brackets(schedule, b, 1)) || b == n) {
      const double lower = b == 1 ? 0 : brackets(schedule, b - 1, 1);
      tax = RA(brackets(schedule, b, 2) / 100 * (income - lower) + brackets(schedule, b, 3));
      rate = brackets(schedule, b, 2);
      return;
    }
} catch (...) {
  Report_Caught_Error();
}

// ---- the driver ------------------------------------------------------------------------------------

void PUT_IN_STATE_NOT_APP() try {
  basic::RoutineScope scope("kvstates.PUT_IN_STATE_NOT_APP");
  const Int16 c = gCalcColumn;
  for (Int16 r = 24; r <= 27; ++r)
    if (Is_Marker(Cell(1, r))) Cell(1, r) = 0;
  for (Int16 r = 24; r <= 25; ++r)
    if (Is_NA_Bits(Cell(48, r))) Cell(48, r) = 0;
  if (gMultiNonresident) {
    const bool last = c == gColumnCount;
    if (c == 1) {
      for (Int16 r : {23, 24}) Put_NA(48, r);
      for (Int16 r : {24, 25, 26, 27}) Put_NA(1, r);
    } else if (!last && Cell(125, 30) != 2) {
      Put_NA(48, 23);
      Put_NA(1, 24);
      Put_NA(1, 25);
    } else if (!last) {
      Put_NA(48, 24);
      Put_NA(1, 26);
      Put_NA(1, 27);
    }
    if (c > 1 && !last) Put_NA(1, 23);
    return;
  }
  if (Calc_Year() > 1999 && !gNyNonresident) {
    Put_NA(48, 23);
    Put_NA(1, 24);
    Put_NA(1, 25);
  }
  if (gWorksheetInUse(123) != -1) {
    Put_NA(48, 24);
    Put_NA(1, 26);
    Put_NA(1, 27);
  }
} catch (...) {
  Report_Caught_Error();
}

void STATE_CALCS() try {
  basic::RoutineScope scope("kvstates.STATE_CALCS");
  const Int16 year = Calc_Year();
  const Int16 col = gCalcColumn;
  // 1. The federal deduction for taxes.
  if (year >= 2018 && year <= 2025) {
    gFedTaxesDeducted = FNGREATER(Slot(148), Slot(147));
    gFedStateTaxPaid = Slot(147);
    gFedSalesTax = Slot(148);
    gStateItemBase = Slot(147);
  } else {
    gFedTaxesDeducted = Cell(7, 17);
    gFedStateTaxPaid = Cell(7, 12);
    gStateItemBase = Cell(7, 15);
    gFedSalesTax = Cell(7, 16);
  }
  // 2. The specification year.
  Int16 c = col;
  FIND_ST_COL_(c);
  if (gNoStateColumn == 1) {
    STACK_MESG(kMsgNoStateYear);
    for (Int16 r = 1; r <= gWorksheetRowCount(48); ++r)
      if (gRowTypes(48, r) == rtCalculated) Cell(48, r) = 0;
    Clear_Uncalculated_State_Amounts(col);
    Cell(1, 22) = Cell(1, 24) = Cell(1, 26) = 0;
    Slot(33) = 0;
    return;
  }
  // 3-4.
  Cell(48, 19) = Cell(48, 20) = Cell(48, 21) = 0;
  if (!(gMultiNonresident && Cell(162, 14) == basic::BlankMark)) Cell(162, 14) = 0;
  if (year < 2000) {
    Put_NA(48, 23);
    Put_NA(1, 24);
  }
  // 5. New York.
  const bool ny_plan = Ny() || (!gMultiNonresident && gNyNonresident) || (gMultiNonresident && Cell(125, 30) == 2);
  if (ny_plan) {
    if (gNyBuildPending) {
      NY_BUILD();
      gCalcColumn = col;
      c = col;
      FIND_ST_COL_(c);
    }
    if (!Spec_Switch(34, 1) &&
        ((!gMultiNonresident && Is_Fed(48, 23)) || (gMultiNonresident && Cell(125, 30) == 2)))
      NY_NONRES();
  }
  // 6. Nonresident states that come before the resident return.
  // A plan of one nonresident state reaches the nonresident state after the resident credits only
  // on a pass through the credits, which row 19 or 20 fed by its worksheet opens. Without that pass
  // worksheet 105 does not apply and its row 2 (a 2 there is what a multi-nonresident analysis
  // turned back resolved for its state's column) takes the credit nowhere: the nonresident state
  // is calculated first, as when the resident return takes the credit, and not left out.
  const bool credit_pass = Is_Fed(48, 19) || Is_Fed(48, 20);
  const bool resident_takes_credit = Cell(105, 2) != 2 || (!gMultiNonresident && !credit_pass);
  const bool last = col == gColumnCount;
  if (!gMultiNonresident) {
    if (Is_Fed(48, 24) && resident_takes_credit) NR_STATE_CALCS();
  } else if ((Is_Fed(48, 23) && last) ||
             (Is_Fed(48, 24) && resident_takes_credit && Cell(125, 30) != 2 && col > 1)) {
    NR_STATE_CALCS();
  }
  gCalcColumn = col;
  // 7. Exemptions.
  if (Is_Fed(48, 2)) {
    STATE_PERS_EX();
  } else {
    Cell(48, 2) = Cell(48, 10) = Cell(62, 7) = 0;
  }
  // 8. Adjusted gross income.
  Cell(48, 3) = Cell(1, 6);
  if (Is_Fed(48, 4)) {
    STATE_AGI_ADJ();
  } else {
    Cell(48, 4) = Cell(60, 24) = 0;
  }
  // 9. Federal tax deduction.
  if (Is_Fed(48, 5) || Is_Fed(48, 9) || Is_Fed(60, 3) || Spec_Switch(69, 5)) {
    FED_TAX_FOR_STATE();
  } else {
    Cell(48, 5) = Cell(48, 9) = Cell(60, 3) = Cell(52, 12) = 0;
  }
  // 10.
  Cell(48, 6) = Row(4) + Row(3) - std::fabs(Row(5));
  Cell(62, 8) = 0;
  // 11. Exemption rules that read the state adjusted gross income.
  if ((year > 2000 && Spec_Switch(34, 20)) || (year == 2001 && Spec_Switch(34, 19)) ||
      (year > 2006 && Spec_Switch(34, 24)) || (year > 2008 && Spec_Switch(34, 21)) ||
      (year > 2013 && Spec_Switch(34, 32)) || (year > 2017 && Spec_Switch(34, 23)))
    STATE_PERS_EX();
  // 12. Deductions.
  if (Is_Fed(48, 7)) {
    STATE_ITEM_DED();
  } else {
    Cell(48, 7) = 0;
  }
  if (Is_Fed(48, 8)) {
    STATE_STD_DED();
  } else {
    Cell(48, 8) = 0;
  }
  // 13-14. Taxable income and the regular tax.
  STATE_TAXABLE();
  if (Spec_Switch(77, 10)) STATE_SUPPL_TAX();
  MASS_OFFSETS();
  if (Is_Fed(48, 12)) {
    ALT_STATE_BASE();
  } else {
    Cell(48, 12) = 0;
  }
  STATE_REG_TAX();
  // 15-18.
  if (Is_Fed(48, 15)) {
    STATE_SUPPL_TAX();
  } else {
    Cell(48, 15) = 0;
    Slot(34) = 0;
  }
  if (Is_Fed(48, 16)) STATE_CREDITS();
  gMinTaxCreditPass = 0;
  if (Spec_Switch(34, 5)) {
    gMinTaxCreditPass = 1;
    STATE_MIN_TAX();
    gMinTaxCreditPass = 0;
  }
  if (Is_Fed(48, 17)) {
    STATE_MIN_TAX();
  } else {
    Cell(48, 17) = 0;
  }
  // 19. The credit limit, once, or twice when credits for taxes paid elsewhere apply.
  double t = 0, k = 0, e = 0;
  for (Int16 pass = 0;;) {
    if (Ny() && pass == 1) STATE_MIN_TAX();
    t = Slot(105);
    const double claimed = std::fabs(Row(19)) + std::fabs(Row(16)) + std::fabs(Row(20));
    const bool ca = Spec_Switch(34, 5);
    if (ca) {
      k = claimed - Cell(62, 7);
      e = FNLESSER(Cell(62, 7), t);
      if (year >= 1989 && year <= 1998) e = FNLESSER(e, Zero_If_Negative(t - Cell(63, 17)));
    } else {
      k = claimed;
      e = 0;
    }
    double x;
    if (Spec_Switch(80, 3))
      x = t - e + Row(15) + Row(17);
    else if (Spec_Switch(80, 2))
      x = Zero_If_Negative(t - e - Cell(63, 17)) + Row(15);
    else
      x = t - e + Row(15);
    if (Spec_Switch(34, 23) && year > 2003) x = t;
    if (ca) {
      if (year > 2004) x -= Row(15);
      const double o = -(Row(20) + Row(19));
      const double p = FNLESSER(k - o - Cell(62, 13), x);
      gCaMinTaxCreditUsed = FNLESSER(Cell(62, 13), x - p);
      double q = t - e + Row(15) - p - gCaMinTaxCreditUsed;
      if (year > 2004) q -= Row(15);
      q = FNLESSER(q, o);
      x = q + p + gCaMinTaxCreditUsed;
    }
    if (Spec_Switch(77, 10) && year > 1995) x += Row(12);
    if (Ny()) x = Zero_If_Negative(x - RA(Cell(61, 19)));
    Cell(48, 21) = 0;
    k = FNLESSER(k, x);
    Cell(48, 21) = Zero_If_Negative(claimed - k - e);
    if (Is_Fed(48, 24) && pass == 1 && Cell(105, 2) == 2 &&
        (!gMultiNonresident || (Cell(125, 30) != 2 && col > 1))) {
      NR_STATE_CALCS();
      gCalcColumn = col;
    }
    if ((Is_Fed(48, 19) || Is_Fed(48, 20)) && pass == 0) {
      if (Is_Fed(48, 19)) OTHER_NY_CREDIT();
      if (Cell(105, 2) != 2 && ((!gMultiNonresident && Is_Fed(48, 20)) || (gMultiNonresident && col > 1)))
        OTHER_STATE_CREDIT();
      gCalcColumn = col;
      pass = 1;
      continue;
    }
    break;
  }
  // 20-24. The net tax.
  double n = Row(15) + t + Row(17) - k - e;
  if (Spec_Switch(77, 10) && year > 1995) n += Row(12);
  n = Zero_If_Negative(n);
  if (!Spec_Switch(77, 10)) Slot(33) = Slot(34) + Slot(33);
  // The Rhode Island flat tax is an election: it is weighed only when its base worksheet is in use.
  if (Spec_Switch(34, 20) && year >= 2006 && year <= 2010 && Is_Fed(48, 12)) {
    const double a = Zero_If_Negative(Row(19) + Row(12) + Row(20));
    if (a < n) {
      n = a;
      Slot(33) = gStateAltTaxRate;
    }
  }
  if (Spec_Switch(34, 10) && year > 1992 && Cell(50, 11) < 5000)
    n = FNLESSER(n, Slot(31) + Slot(30) + Cell(23, 12) + RA(Cell(23, 6)));
  Cell(48, 22) = n + Row(18);
  // 25. All state taxes.
  if (gMultiNonresident && col > 1 && col < gColumnCount)
    Cell(48, 25) = RA(Row(23)) + RA(Row(24));
  else
    Cell(48, 25) = RA(Row(23)) + Row(22) + RA(Row(24));
  // 26-28.
  if (Spec_Switch(34, 8) && year < 1992) {
    Cell(48, 12) = gStateAltScheduleTax;
    Cell(48, 13) = Row(13) - gStateAltScheduleTax;
    Slot(105) = Slot(105) - gStateAltScheduleTax;
  }
  if (Spec_Switch(34, 5)) CAL_MIN_TAX_CREDIT();
  Cell(1, 22) = Row(22);
  PUT_IN_STATE_NOT_APP();
} catch (...) {
  Report_Caught_Error();
}

// ---- taxable income and regular tax ------------------------------------------------------------------

namespace {

bool Itemized_Federally() { return !(std::fabs(Cell(1, 7)) < gStdDeduction(gCalcColumn)); }

// The federal choice of deductions made no difference to the federal tax of the column, so the
// household could have taken either deduction federally: the itemized deductions equal the
// standard deduction (the federal return takes the standard one), or, where the preparer left the
// itemize question to the plan, the return itemizes by the larger amount while the standard
// deduction too would leave no taxable income and no minimum tax is figured. A column that the
// itemize comparison computes with one deduction forced is no tie (the comparison itself weighs
// the state tax of each choice), nor is a return that has no standard deduction to take.
bool Federal_Choice_Tied() {
  const Int16 c = gCalcColumn;
  if (gColumnFlags(c) != 0 || gForceItemize(c) != 0 || Cell(21, 5) == 2) return false;
  const double itemized = std::fabs(Cell(1, 7));
  const double standard = gStdDeduction(c);
  if (!(standard > 0)) return false;
  if (itemized == standard) return true;
  return itemized > standard && Cell(21, 7) != 2 && Cell(1, 10) + (itemized - standard) <= 0 &&
         !(Cell(1, 17) > 0);
}

}  // namespace

void STATE_TAXABLE() try {
  basic::RoutineScope scope("kvstates.STATE_TAXABLE");
  const Int16 year = Calc_Year();
  Cell(62, 10) = 0;
  const bool not_child = gColumnFlags(gCalcColumn) == 0;
  if (Spec_Switch(79, 2) || Spec_Switch(79, 6)) {
    double i = std::fabs(Row(7));
    if (year >= 2013 && Spec_Switch(34, 17) && Cell(11, 56) > 0) i = std::fabs(Cell(52, 22)) + std::fabs(Row(7));
    double d = i - std::fabs(Row(8));
    if (Spec_Switch(70, 22) && !(not_child && Itemized_Federally()) && !Federal_Choice_Tied()) d = 0;
    if (d < 0) d = 0;
    if (Spec_Switch(34, 13)) {
      if (year == 2000 || year == 2001)
        d = RA(d / 2);
      else if (year == 2002 || year == 2007)
        d = RA(d * 0.575);
      else if (year == 2003 || year == 2008)
        d = RA(d * 0.65);
    }
    if (Spec_Switch(70, 12)) {
      Cell(62, 10) = RA(d * 0.05);
      d = std::fabs(Row(8));
    }
    if (Spec_Switch(70, 23) && not_child && std::fabs(Cell(1, 7)) > gStdDeduction(gCalcColumn) &&
        std::fabs(Row(7)) < std::fabs(Row(8)) && !Federal_Choice_Tied())
      d = std::fabs(Row(7)) - std::fabs(Row(8));
    Cell(48, 11) = Row(6) - d - std::fabs(Row(9)) - std::fabs(Row(10));
    return;
  }
  gStateItemizedUsed = 0;
  double d;
  // A state that follows the federal choice loses nothing by a choice that made no federal
  // difference: it takes the larger of its own two deductions.
  const bool follows_federal = !Federal_Choice_Tied();
  if (follows_federal && Spec_Switch(70, 22) && !(not_child && Itemized_Federally())) {
    d = Spec_Switch(77, 10) ? Cell(52, 17) + Cell(52, 24) : std::fabs(Row(8));
  } else if (follows_federal && not_child && Spec_Switch(70, 23) && Itemized_Federally()) {
    d = std::fabs(Row(7));
    gStateItemizedUsed = 1;
  } else if (std::fabs(Row(8)) < std::fabs(Row(7))) {
    d = std::fabs(Row(7));
    gStateItemizedUsed = 1;
  } else {
    d = std::fabs(Row(8));
  }
  gStateDeductionTaken = d;
  Cell(48, 11) = Row(6) - std::fabs(Row(9)) - std::fabs(Row(10)) - d;
} catch (...) {
  Report_Caught_Error();
}

void STATE_REG_TAX() try {
  basic::RoutineScope scope("kvstates.STATE_REG_TAX");
  const Int16 year = Calc_Year();
  gStateAltScheduleTax = 0;
  // 2. The income of the regular schedule.
  if ((Spec_Switch(69, 4) || Spec_Switch(77, 4) || Spec_Switch(77, 7)) && !Spec_Switch(34, 8) &&
      !(Spec_Switch(34, 20) && year >= 2001))
    Slot(35) = Row(12);
  else if (Maine_Alternative_Base(year))
    Slot(35) = Row(12);
  else
    Slot(35) = Row(11);
  bool skip_to_capital_gains = false;
  if (Ny()) {
    GET_NY_STATE_TAX(gCalcColumn, Slot(35), Cell(48, 13), Slot(33), gNyStateBracketCount, gNyStateBrackets);
    if (year > 1990 && Row(1) < 5) {
      CALC_NY_SUPP_TAX(Row(6), Slot(35), Row(13), gNySuppTax, gNySuppRate);
      Cell(48, 13) = Row(13) + gNySuppTax;
      Slot(33) = Slot(33) + gNySuppRate;
    }
    skip_to_capital_gains = true;
  }
  const bool ct = Spec_Switch(34, 8);
  if (!skip_to_capital_gains) {
    bool to_second_schedule = false;
    if (ct && year < 1991) {
      Cell(48, 13) = 0;
      Slot(33) = 0;
      to_second_schedule = true;
    }
    if (!to_second_schedule) {
      // 5. The regular schedule.
      FIND_SCHED(1, gStateSchedIndex);
      const double p = Slot(33);
      if (gStateSchedIndex == 0) {
        Cell(48, 13) = 0;
        Slot(33) = 0;
      } else {
        const bool split = Joint_Split();
        if (split) Slot(35) = Slot(35) / 2;
        if (Spec_Switch(34, 32) && year > 2014) Slot(35) = Zero_If_Negative(Slot(35) - Cell(60, 27));
        GET_STATE_TAX(gStateSchedIndex, Slot(35), Cell(48, 13), Slot(33));
        // Ohio taxes no resident whose taxable income is not above its low-income limit, as it
        // does for a nonresident.
        if (Spec_Switch(34, 32) && year >= 2017) {
          double ohio_limit = 0;
          OHIO_LOW_INCOME_LIMIT(ohio_limit);
          if (Slot(35) <= ohio_limit) {
            Cell(48, 13) = 0;
            Slot(33) = 0;
          }
        }
        if (split) {
          Slot(35) = Slot(35) * 2;
          Cell(48, 13) = RA(2 * Row(13));
        }
        if (Spec_Switch(77, 10)) Slot(33) = FNGREATER(Slot(33), p);
      }
      // 6. Alternative add-on taxes.
      if (year > 2014) {
        if (Spec_Switch(77, 9)) {
          Int16 alt = 0;
          FIND_SCHED(5, alt);
          gStateSchedIndex = alt;
          if (alt != 0) {
            Cell(48, 12) = FNGREATER(FNLESSER(Row(12), Row(11)), 0);
            double a = 0;
            GET_STATE_TAX(alt, Row(12), a, gStateAltTaxRate);
            Cell(48, 13) = Row(13) + a;
            Slot(105) = Row(13);
            Slot(33) = FNGREATER(gStateAltTaxRate, Slot(33));
            return;
          }
        }
        if (Spec_Switch(34, 19) && Spec_Switch(77, 2)) {
          const double m = RA(Row(12) * 0.03);
          Cell(48, 13) = FNGREATER(m, Row(13));
          Slot(105) = Row(13);
          if (m > 0) Slot(33) = FNGREATER(3, Slot(33));
          return;
        }
      }
    }
    // 7. Connecticut and the second schedule.
    if (ct && year > 2010) {
      double x = 0;
      CONN_PHASEOUT_POST10(Row(1), Row(6), Slot(35), x);
      Cell(48, 13) = Row(13) + x;
    }
    gStateRegTaxBase = Row(13);
    gStateRegTaxRate = Slot(33);
    if ((ct && year < 1992) || (year == 1989 && Spec_Switch(77, 10))) {
      FIND_SCHED(5, gStateSchedIndex);
      if (gStateSchedIndex != 0) {
        GET_STATE_TAX(gStateSchedIndex, Row(12), Cell(48, 13), Slot(33));
        if (Spec_Switch(78, 5) && year > 1988) {
          const double kk = year < 1991 ? 0.05 : 0.034;
          gTempAmount = RA(Zero_If_Negative(Cell(1, 6)) * kk);
          if (Row(13) > gTempAmount) {
            Cell(48, 13) = gTempAmount;
            Slot(33) = Row(13) > 0 ? kk * 100 : 0;
          }
        }
        gStateAltScheduleTax = Row(13);
        Cell(48, 13) = Row(13) + gStateRegTaxBase;
        if (Spec_Switch(77, 10) && Slot(33) < gStateRegTaxRate) Slot(33) = gStateRegTaxRate;
      }
    }
    // 8. Arkansas.
    if (Spec_Switch(34, 7)) {
      if (year >= 1991 && year <= 1998 && Slot(35) > 24999 && Slot(1) > 0) {
        const double l = FNGREATER(Zero_If_Negative(Slot(35) - Slot(1)), 14999);
        double a = 0;
        GET_STATE_TAX(gStateSchedIndex, l, a, Slot(33));
        Cell(48, 13) = RA(Zero_If_Negative(Slot(35) - l) * 0.06 + a);
      } else if (year == 2015 || year == 2016) {
        double a = 0, r = 0;
        if (Slot(35) < 21100) {
          ARKANSAS_LOWER_INCOME_SCHEDULE(Slot(35), a, r, 0);
          Cell(48, 13) = a;
        } else if (year == 2016 && Slot(35) <= 75000) {
          ARKANSAS_LOWER_INCOME_SCHEDULE(Slot(35), a, r, 0);
          Cell(48, 13) = a;
        } else if (year == 2016 && Slot(35) > 75000 && Slot(35) <= 80000) {
          ARKANSAS_LOWER_INCOME_SCHEDULE(Slot(35), a, r, 0);
          Cell(48, 13) = Row(13) - r;
        }
      } else if (year >= 2017) {
        double a = 0;
        ARKANSAS_TAX_TABLE_POST16(Slot(35), a, 0);
        Cell(48, 13) = RA(a);
      }
    }
  }
  // 9. Capital gains.
  if (Spec_Switch(34, 19) || Spec_Switch(34, 20) || Spec_Switch(34, 21)) {
    STATE_ALT_CG_TAX();
  } else {
    if (Is_Fed(48, 14))
      for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(116); ++gLoopIndex) Put_NA(116, gLoopIndex);
    Slot(105) = Row(13);
    Cell(48, 14) = 0;
  }
  // 10. Flat alternative tax.
  if ((Spec_Switch(34, 20) && year >= 2006 && year <= 2010) || (Spec_Switch(34, 25) && year > 2006)) {
    FIND_SCHED(5, gStateSchedIndex);
    if (gStateSchedIndex != 0) {
      double a = 0;
      GET_STATE_TAX(gStateSchedIndex, Row(12), a, gStateAltTaxRate);
      Cell(48, 12) = a;
      if (Spec_Switch(34, 25) && (year >= 2008 || (year == 2007 && a < Slot(105)))) {
        Slot(105) = Row(12);
        Slot(33) = gStateAltTaxRate;
      }
    }
  }
} catch (...) {
  Report_Caught_Error();
}

// ---- standard deduction and alternative base -------------------------------------------------------

void STATE_STD_DED() try {
  basic::RoutineScope scope("kvstates.STATE_STD_DED");
  const Int16 year = Calc_Year();
  const Int16 col = gCalcColumn;
  const double fs = Row(1);
  if (fs > 4) {
    Cell(59, 3) = Cell(59, 6) = Cell(59, 8) = Cell(48, 8) = 0;
    return;
  }
  Cell(59, 1) = Spec_Switch(79, 5) ? Row(6) : Cell(1, 6);
  Cell(59, 3) = Cell(59, 2) + Cell(59, 1);
  Cell(59, 6) = RA(Cell(79, 3, gStateSpecColumn) * Cell(59, 3) / 100);
  const Int16 r = static_cast<Int16>(3 * (static_cast<Int16>(fs) + 2) + 3);
  Cell(59, 4) = Cell(79, r, gStateSpecColumn);
  Cell(59, 5) = Cell(79, r + 1, gStateSpecColumn);
  if (Spec_Switch(79, 8) && Spec_Switch(79, 9) && Spec_Switch(79, 10)) {
    // All three together: the federal basic amount alone, without the additions.
    Cell(59, 4) = Cell(59, 5) = gBasicStdDeduction(col);
  } else {
    if (Spec_Switch(79, 8)) Cell(59, 4) = Cell(59, 5) = gBasicStdDeduction(col);
    if (Spec_Switch(79, 9)) {
      Cell(59, 4) += gAddlStdDeduction(col);
      Cell(59, 5) += gAddlStdDeduction(col);
    }
    if (Spec_Switch(79, 10)) {
      const double more = gStdDedPropertyTax(col) + gStdDedDisasterLoss(col) + gStdDedVehicleTax(col);
      Cell(59, 4) += more;
      Cell(59, 5) += more;
    }
  }
  if (Cell(59, 5) != 0 && Cell(59, 6) > Cell(59, 5))
    Cell(59, 6) = Cell(59, 5);
  else if (Cell(59, 6) < Cell(59, 4))
    Cell(59, 6) = Cell(59, 4);
  if (Ny()) {
    Cell(59, 6) = gNyStdDeduction(col);
    Cell(59, 4) = Cell(59, 5) = Cell(59, 6);
  }
  if (Spec_Switch(34, 8) && year >= 1991) CONN_PHASEOUT(Row(1), Cell(59, 3), Cell(59, 6));
  if (Spec_Switch(79, 6)) WISC_PHASEOUT();
  if (Spec_Switch(34, 10) && year >= 1993 && year <= 2005)
    Cell(59, 6) = Zero_If_Negative(Cell(59, 6) - RA(0.1 * Zero_If_Negative(Cell(1, 6) - gNeItemFloorBase)));
  if (Spec_Switch(34, 24) && year >= 2007)
    ALABAMA_PHASEOUT(Row(1), Cell(59, 3), Cell(59, 4), Cell(59, 5), Cell(59, 6));
  if (Spec_Switch(34, 20) && year >= 2011) RI_PHASEOUT(1, Cell(59, 6), Cell(59, 3), Cell(59, 6));
  if (Spec_Switch(34, 23) && year >= 2016) Cell(59, 6) = RA(MAINE_PHASEOUT(Row(6), Row(1)) * Cell(59, 6));
  Cell(59, 8) = Zero_If_Negative(Cell(59, 7) + Cell(59, 6));
  Cell(48, 8) = Cell(59, 8);
} catch (...) {
  Report_Caught_Error();
}

void ALT_STATE_BASE() try {
  basic::RoutineScope scope("kvstates.ALT_STATE_BASE");
  const Int16 year = Calc_Year();
  if (Spec_Switch(34, 20) && year >= 2011) {
    for (Int16 r = 1; r <= gWorksheetRowCount(60); ++r)
      if (gRowTypes(60, r) == rtCalculated) Cell(60, r) = 0;
    Cell(48, 12) = 0;
    return;
  }
  if (!(Spec_Switch(77, 10) && year >= 2003)) {
    if (Spec_Switch(77, 4)) {
      Cell(60, 4) = Zero_If_Negative(Slot(3));
      Cell(60, 7) = Spec_Switch(77, 5) ? -RA(Cell(77, 6, gStateSpecColumn) * Slot(1) / 100) : 0;
    } else {
      Cell(60, 4) = Cell(60, 7) = 0;
    }
  }
  if (Spec_Switch(77, 7)) {
    Cell(60, 22) = Cell(3, 2);
    if (Spec_Switch(77, 8)) Cell(60, 22) = Cell(60, 22) - Cell(6, 2) - Cell(6, 1) - Cell(6, 3);
  } else {
    Cell(60, 22) = 0;
  }
  Cell(60, 23) = Spec_Switch(77, 10) && year == 1989 ? Cell(5, 7) + Cell(5, 6) + Cell(5, 8) + Cell(5, 34) + Cell(5, 35) : 0;
  if (!Is_Fed(50, 22)) Cell(60, 24) = 0;
  if (Spec_Switch(77, 2) && Spec_Switch(34, 19) && year >= 2015)
    Cell(60, 25) = Cell(48, 3) > 150000 ? Zero_If_Negative(Cell(48, 3) - Cell(50, 17)) : 0;
  else if (Spec_Switch(77, 2) && !Spec_Switch(34, 19))
    Cell(60, 25) = Zero_If_Negative(Row(6));
  else
    Cell(60, 25) = 0;
  double total = 0;
  for (Int16 r = 3; r <= 26; ++r) total += RA(Cell(60, r));
  Cell(60, 27) = total;
  Cell(48, 12) = total;
  if (Spec_Switch(77, 10) && year >= 1996)
    MASS_PARTC();
  else
    Cell(60, 28) = 0;
} catch (...) {
  Report_Caught_Error();
}
