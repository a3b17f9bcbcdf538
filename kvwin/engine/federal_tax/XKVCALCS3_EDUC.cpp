// Education benefits of a column: the savings bond interest exclusion and the student loan
// interest deduction (worksheet 98), the tuition and fees deduction and the Hope, American
// opportunity and lifetime learning credits (worksheet 97) (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvcr;

double gEdPhaseoutStart = 0, gEdPhaseoutRatio = 0, gEdCreditBase = 0;
KV_WORKING_STATE(gEdCreditBase, gEdPhaseoutRatio, gEdPhaseoutStart);
Int16 gEBondsAmtPass = 0;
KV_WORKING_STATE(gEBondsAmtPass);
double gEBondsExclusion = 0;
KV_WORKING_STATE(gEBondsExclusion);

namespace {

constexpr int kMsgBondInterestAboveProceeds = 7;
constexpr int kMsgLoanTestNotMet = 317;
constexpr int kMsgLoanNoQualifyingExpenses = 384;
constexpr int kMsgTuitionRuledOut = 875;
constexpr int kMsgEducationCreditCheck = -874;

bool Separate_Trust_Or_Estate() {
  const double s = Status();
  return s == 3 || s == 5 || s == 6;
}

// Phased-out fraction 0 to 1 of an income over a start and width.
double Ratio(double income, double start, double width) {
  return income > start ? Min((income - start) / width, 1) : 0;
}

}  // namespace

void E_BONDS() {
  KV_CR_STEP("E_BONDS");
  Trap_Void([&] {
    const int y = Calc_Year();
    const double fs = Status();
    // 1.
    if (y < 1990 || (gParentChildRun == 1 && gCalcColumn > 1) || Separate_Trust_Or_Estate()) {
      Cell(98, 6) = 0;
      Cell(98, 7) = Cell(98, 6);
      gEBondsExclusion = 0;
      return;
    }
    // 2-3.
    if (Cell(98, 5) > Cell(98, 4)) Queue(kMsgBondInterestAboveProceeds);
    double e;
    if (Cell(98, 4) == 0)
      e = 0;
    else if (Cell(98, 1) + Cell(98, 2) < Cell(98, 4))
      e = (Cell(98, 1) + Cell(98, 2)) / Cell(98, 4);
    else
      e = 1;
    if (y == 1997) e = FNROUND2(e);
    // 4.
    const bool joint = fs == 2 || (fs == 7 && y >= 1995);
    double start = joint ? 60000 : 40000;
    const double width = joint ? 30000 : 15000;
    if (y > 1990) start = Indexed(1989, start, 50, 1);
    if (y == 2017 && (fs == 2 || fs == 7)) start = 117250;
    // 5.
    double m;
    if (gEBondsAmtPass == 1) {
      m = gAmtAgiDifference + Slot(83) + Cell(3, 8);
    } else {
      m = gEBondsAgi;
      Slot(83) = gEBondsAgi - Cell(3, 8);
    }
    // 6-7.
    gEdPhaseoutStart = start;
    gEdPhaseoutRatio = Ratio(m, start, width);
    double x;
    if (y <= 1996) {
      x = -Rnd(e * Cell(98, 5) * (1 - gEdPhaseoutRatio));
    } else {
      if (y == 1997) gEdPhaseoutRatio = FNROUND2(gEdPhaseoutRatio);
      const double b = Rnd(e * Cell(98, 5));
      x = -(b - Rnd(b * gEdPhaseoutRatio));
    }
    gEBondsExclusion = x;
    // 8.
    if (gEBondsAmtPass != 1) {
      Cell(98, 6) = x;
      Cell(98, 7) = Cell(98, 6) + Cell(98, 5);
    }
  });
}

void ED_LOAN_INTEREST() {
  KV_CR_STEP("ED_LOAN_INTEREST");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1-2.
    if (y < 1998) {
      Put_NA(98, 1);
      Put_NA(98, 3);
      for (gLoopIndex = 8; gLoopIndex <= 13; ++gLoopIndex) Put_NA(98, gLoopIndex);
      return;
    }
    if (Separate_Trust_Or_Estate()) {
      Cell(98, 13) = 0;
      return;
    }
    // 3.
    double start = Joint() ? 60000 : 40000;
    if (y >= 2002) start = Joint() ? 100000 : 50000;
    if (y >= 2003) start = Indexed(2001, start, 5000, 0);
    const double width = (Joint() && y >= 2002) ? 30000 : 15000;
    // 4.
    Cell(98, 8) = Cell(98, 3) + Cell(98, 1);
    Cell(98, 9) = Cell(98, 2) + Cell(98, 1) > 0 ? Rnd(Cell(98, 6) * Cell(98, 1) / (Cell(98, 2) + Cell(98, 1))) : 0;
    Cell(98, 10) = Cell(98, 9) + Cell(98, 8);
    // 5.
    double interest;
    if (Cell(98, 11) > Cell(98, 10) && Cell(98, 12) > 0) {
      Queue(kMsgLoanTestNotMet);
      interest = 0;
    } else {
      interest = Cell(98, 12);
    }
    if (interest > 0 && !(Cell(98, 11) > 0 && Cell(98, 8) > 0)) {
      Queue(kMsgLoanNoQualifyingExpenses);
      interest = 0;
    }
    // 6-8.
    gEdPhaseoutStart = start;
    gEdPhaseoutRatio = Ratio(gEdLoanAgi, start, width);
    const double maximum = y <= 2001 ? (y - 1998) * 500 + 1000 : 2500;
    Cell(98, 13) = Rnd((1 - gEdPhaseoutRatio) * Min(maximum, interest));
  });
}

void HOPE_DEDUCTION() {
  KV_CR_STEP("HOPE_DEDUCTION");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1.
    For_Rows(97, [&](int r) {
      if (y < 1998 && Row_Type_At(97, r) != rtChoice)
        Put_NA(97, r);
      else
        NA_To_Zero(97, r);
    });
    // 2.
    if (Status() == 3 || y < 2002 || y > 2016 || Cell(21, 3) == 2) {
      for (int r = 17; r <= 19; ++r)
        if (Row_Type_At(97, r) == rtCalculated) Put_NA(97, r);
      if (y <= 2016 && Cell(21, 3) == 2 &&
          (Cell(97, 4) == 1 || Cell(97, 8) == 1 || Cell(97, 12) == 1 || Cell(97, 16) == 1))
        Queue(kMsgTuitionRuledOut);
      return;
    }
    // 3. The expenses chosen for the deduction.
    Cell(97, 17) = 0;
    for (int r : {4, 8, 12, 16})
      if (Cell(97, r) == 1) Cell(97, 17) += ZIN(Cell(97, r - 3) + Cell(97, r - 2));
    if (Cell(97, 16) == 1) Cell(97, 17) += Cell(97, 15);
    // 4-6.
    Cell(97, 18) = 0;
    Cell(97, 19) = 0;
    double maximum = y <= 2003 ? 3000 : 4000;
    gEdCreditBase = maximum;
    Cell(97, 18) = Min(Cell(97, 17), maximum);
    if (Joint()) gTuitionAgi = gTuitionAgi / 2;
    if (gTuitionAgi > 80000)
      maximum = 0;
    else if (gTuitionAgi > 65000)
      maximum = y >= 2004 ? 2000 : 0;
    Cell(97, 19) = Min(Cell(97, 18), maximum);
  });
}

void HOPE_CREDIT_CALC() {
  KV_CR_STEP("HOPE_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1.
    for (int r = 20; r <= 26; ++r) Cell(97, r) = 0;
    if (y < 1998 || (Cell(97, 4) == 1 && Cell(97, 8) == 1 && Cell(97, 12) == 1 && Cell(97, 16) == 1) || Status() == 3) {
      Cell(10, 6) = 0;
      Cell(10, 32) = 0;
      return;
    }
    // 2.
    if (Cell(21, 3) == 2) Queue(kMsgEducationCreditCheck);
    // 3.
    double start = Joint() ? 80000 : 40000;
    const double width = Joint() ? 20000 : 10000;
    const double start2 = 2 * start;
    // 4. The doubling choices and the 40 percent expenses apply in 2005, 2006, 2008 and 2009.
    const bool doubling_years = y == 2005 || y == 2006 || y == 2008 || y == 2009;
    for (gLoopIndex = 3; gLoopIndex <= 11; gLoopIndex += 4) {
      if (!doubling_years)
        Put_NA(97, gLoopIndex);
      else if (NA(Cell(97, gLoopIndex)))
        Cell(97, gLoopIndex) = 1;
    }
    if (doubling_years)
      NA_To_Zero(97, 13);
    else
      Put_NA(97, 13);
    // 5.
    const bool g = y == 2009 && (Cell(97, 3) == 2 || Cell(97, 7) == 2 || Cell(97, 11) == 2 || Cell(97, 13) != 0);
    const bool opportunity = y > 2009 || (y == 2009 && !g);
    // 6.
    double per_student = 1000;
    const double lifetime_cap = y < 2003 ? 5000 : 10000;
    if (y >= 2002) {
      start = Indexed(2000, start, 1000, 0);
      per_student = Indexed(2000, 1000, 100, 0);
    }
    const double doubled = 2 * per_student;
    // 7.
    const double m = Cell(1, 6) - Cell(3, 9) - Cell(3, 10);
    const double q = Min(ZIN(m - start) / width, 1);
    double q2 = 0;
    if (opportunity) {
      per_student = 2000;
      q2 = Min(ZIN(m - start2) / width, 1);
    }
    gEdCreditBase = per_student;
    // 8. The students.
    double total = 0;
    for (int i : {1, 5, 9}) {
      if (Cell(97, i + 3) == 1) continue;
      const double b = Cell(97, i + 2) == 2 ? doubled : per_student;
      const double expenses = Cell(97, i);
      double credit;
      if (2 * b < expenses)
        credit = opportunity ? 1.25 * b : 1.5 * b;
      else
        credit = Min(b, expenses) + ZIN(expenses - b) * (opportunity ? 0.25 : 0.5);
      total += Rnd(credit);
    }
    // 9. Lifetime learning.
    double lifetime = 0;
    if (Cell(97, 16) != 1) {
      if (Rnd(Cell(97, 13)) != 0) lifetime = Rnd(Min(Cell(97, 13), lifetime_cap) * 0.4);
      lifetime += Rnd(Min(Cell(97, 14), ZIN(lifetime_cap - Rnd(Cell(97, 13)))) * 0.2);
    }
    // 10-13.
    Cell(97, 20) = total;
    if (opportunity) {
      Cell(97, 21) = Rnd((1 - q2) * Cell(97, 20));
      if (!(gParentChildRun == 1 && gCalcColumn != 1)) Cell(97, 22) = Rnd(Cell(97, 21) * 0.4);
    } else {
      Cell(97, 21) = Rnd((1 - q) * Cell(97, 20));
    }
    Cell(97, 23) = Cell(97, 21) - Cell(97, 22);
    Cell(97, 24) = lifetime;
    Cell(97, 25) = Rnd((1 - q) * Cell(97, 24));
    Cell(97, 26) = opportunity ? Cell(97, 25) + Cell(97, 23) : Rnd((lifetime + total) * (1 - q));
    Cell(10, 6) = Cell(97, 26);
    Cell(10, 32) = Cell(97, 22);
  });
}
