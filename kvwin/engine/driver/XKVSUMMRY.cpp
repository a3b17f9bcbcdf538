// The summary worksheet and the values for the graph and form windows.

#include "kvwin/engine/driver/XKVSUMMRY.h"

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

namespace {

using basic::BlankMark;
using basic::NotApplicableMark;

double Rnd(double x) { return Round_Amount(x); }

void Fill_Column(Int16 c) {
  gCalcColumn = c;
  auto Summary = [c](Int16 row) -> double& { return gSummaryValues(row, c); };
  const Int16 rows = gWorksheetRowCount(kSummaryWs);
  for (Int16 r = 1; r <= rows; ++r) Summary(r) = 0;
  const Int16 y = Calc_Year();
  const bool itemizing = Is_Fed(1, 7);

  Summary(2) = Cell(3, 1);
  Summary(3) = Cell(3, 2);
  Summary(4) = Cell(3, 3);
  Summary(5) = Cell(3, 4);
  Summary(6) = Cell(3, 6) + Cell(3, 5);
  Summary(7) = Cell(3, 7);
  Summary(8) = Cell(5, 3);
  engine_step::RECALC_CG_L();
  gCalcColumn = c;
  Summary(9) = gNetLongTermGain + gNetShortTermGain - Slot(2);
  Summary(10) = Cell(3, 8);
  Summary(11) = Cell(3, 10) + Cell(3, 9) + Cell(3, 11) - Cell(5, 3);
  if (!Is_Fed(1, 3)) Summary(11) = Cell(1, 3);
  Summary(12) = 0;
  for (Int16 r = 2; r <= 11; ++r) Summary(12) += Summary(r);
  Summary(14) = Cell(3, 18) + Cell(3, 17);
  Summary(15) = Cell(3, 16) + Cell(3, 15);
  Summary(16) = Rnd(Cell(3, 20)) + Cell(3, 19) + Rnd(Cell(3, 21)) + Rnd(Cell(3, 22)) + Cell(3, 23) + Cell(3, 24) + Rnd(Cell(3, 25)) +
          Cell(3, 26);
  Summary(17) = Cell(3, 27);
  Summary(18) = Cell(1, 6);
  Summary(19) = gDisplacedExemption(c) + gExemptionDeduction(c);
  if (itemizing) {
    Summary(21) = Cell(7, 4);
    Summary(22) = Cell(7, 8);
    Summary(23) = Rnd(Cell(7, 38)) + Cell(7, 9);
    Summary(24) = Cell(7, 18) + Cell(7, 17) + Cell(7, 19) + Cell(7, 22);
    if (y >= 2018 && y <= 2025) Summary(24) = Cell(7, 21);
    Summary(25) = Cell(7, 24) + Cell(7, 23) + Cell(7, 25);
    Summary(26) = Cell(7, 36);
    Summary(27) = Cell(7, 39) + Cell(7, 37);
    if (Cell(7, 26) != 1) Summary(27) += Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
    Summary(28) = Cell(7, 43);
    Summary(29) = Cell(7, 45);
  } else {
    Summary(29) = std::abs(Cell(1, 7));
  }
  Summary(30) = gStdDeduction(c);
  double taken;
  if (gForceItemize(c) == 1) {
    Summary(30) = NotApplicableMark;
    taken = Summary(29);
  } else if (gColumnFlags(c) == 1) {
    Summary(29) = NotApplicableMark;
    taken = Summary(30);
  } else {
    taken = Summary(29) > Summary(30) ? Summary(29) : Summary(30);
  }
  Summary(31) = Cell(1, 9);
  Summary(32) = taken + Summary(19) + Summary(31);
  Summary(33) = Cell(1, 10);
  Summary(35) = Slot(5);
  Summary(36) = Slot(8);
  Summary(37) = gFarmAveraged(c) != 0 ? Cell(102, 62) : 0;
  Summary(38) = (gForeignIncomeExcluded(c) && (y < 2007 || Cell(1, 10) > 0)) ? Cell(168, 15) : 0;
  Summary(39) = Cell(1, 12);
  Summary(40) = Slot(30);
  Summary(41) = Cell(23, 12);
  Summary(42) = -Slot(28);
  Summary(43) = Cell(23, 2) + Cell(23, 1);
  Summary(44) = Slot(31);
  Addem("23,3,4,5,6,7,8,9,10,11", Summary(45));
  Summary(46) = Summary(41) + Summary(40) + Summary(42) + Summary(43) + Rnd(Summary(44)) + Summary(45);
  Summary(47) = -Federal_Withholding_Paid() - Cell(10, 29) - Cell(10, 30) - Cell(10, 42);
  Summary(48) = -Rnd(Cell(10, 36)) - Cell(10, 35) - Cell(10, 34) - Cell(10, 31) - Cell(10, 32) - Cell(10, 33) -
          Rnd(Cell(10, 38)) - Rnd(Cell(10, 40)) - Rnd(Cell(10, 37)) - Rnd(Cell(10, 39));
  Summary(49) = -(Cell(87, 12) + Cell(87, 11));
  Summary(50) = Summary(48) + Summary(47) + Summary(49);
  Summary(51) = Cell(23, 13);
  Summary(52) = Cell(1, 21);
  Summary(53) = Cell(1, 22);
  Summary(54) = Cell(1, 23);
  Summary(55) = Summary(54) + Summary(53);
  Summary(56) = Cell(1, 24);
  Summary(57) = Cell(1, 25);
  Summary(58) = Rnd(Summary(57)) + Rnd(Summary(56));
  Summary(59) = Cell(1, 26);
  Summary(60) = Cell(1, 27);
  Summary(61) = Rnd(Summary(60)) + Rnd(Summary(59));
  Summary(62) = Cell(1, 28);
  Summary(63) = Slot(112);
  Summary(64) = Slot(27);
  Summary(65) = Rnd(Slot(33));
  if (gMultiNonresident && c > 1 && c < gColumnCount) {
    if (Cell(125, 30) == 2)
      Summary(61) = NotApplicableMark;
    else
      Summary(58) = NotApplicableMark;
  }
}

}  // namespace

void FILL_SUMMARY_WS() {
  basic::RoutineScope scope("kvsummry.FILL_SUMMARY_WS");
  for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
    gFromColumn = basic::I16((gCaseLoop - 1) * gNumYears + 1);
    gToColumn = basic::I16(gCaseLoop * gNumYears);
    for (Int16 c = gFromColumn; c <= gToColumn; ++c) Fill_Column(c);
    if (gMultiNonresident) {
      for (Int16 c = 2; c <= gColumnCount - 1; ++c) {
        for (Int16 r = 52; r <= 55; ++r) gSummaryValues(r, c) = BlankMark;
        for (Int16 r = 63; r <= 65; ++r) gSummaryValues(r, c) = BlankMark;
      }
      for (Int16 r = 55; r <= 65; ++r) gSummaryValues(r, 1) = BlankMark;
    }
  }
}

namespace {

// The employee's or employer's tax on the wages of both persons, halved.
double Wage_Tax(Int16 y) {
  auto tax = [y](double w, double x) {
    double t = gHiTaxRate * FNLESSER(Zero_If_Negative(w + x), gHiWageBase) +
               gSsTaxRate * FNLESSER(Zero_If_Negative(w), gSsWageBase);
    if (y > 1993) t += (x + w) * gHiTaxRate;
    return t;
  };
  gTpFicaTax = tax(gTpSsWages, gTpHiOnlyWages);
  gSpFicaTax = tax(gSpSsWages, gSpHiOnlyWages);
  return (gTpFicaTax + gSpFicaTax) / 2;
}

std::string Amount_Text(double v) { return Format_Number_Text(0, v, gNumberFormat); }

bool Trust_Or_Estate(Int16 c) { return Cell(1, 1, c) == 5 || Cell(1, 1, c) == 6; }

}  // namespace

void EXPORT_GRAPH_CALCS(Int16& column, double& agi, double& adjusted_agi, double& taxable_income,
                        double& state_taxes, double& federal_taxes, double& all_taxes, double& itemized,
                        double& amt_income, double& disposable_agi, double& state_item_base,
                        double& employee_fica, double& employer_fica) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvsummry.EXPORT_GRAPH_CALCS");
    gCalcColumn = column;
    const Int16 y = Calc_Year();
    agi = Cell(1, 6);
    double a = agi + Cell(8, 2) + Cell(8, 4) + Cell(8, 16) + Cell(8, 18) - Cell(4, 42) - Cell(5, 2) - Cell(98, 6) +
               Cell(6, 28) + Cell(6, 29) + Cell(6, 30) + Cell(6, 31);
    if (Is_Fed(5, 30)) a -= Cell(5, 30);
    if (Is_Fed(9, 5)) a = a - Cell(9, 5) - Cell(9, 11) + Cell(91, 6) + Cell(91, 11);
    if (y > 1996) a = a - Cell(9, 6) - Cell(9, 12);
    if (y > 2004) a += Rnd(Cell(3, 22));
    adjusted_agi = a;
    taxable_income = Cell(1, 10);
    state_taxes = Rnd(Cell(1, 24)) + Cell(1, 22) + Rnd(Cell(1, 26));
    double f = Slot(31) + Slot(30) + Cell(23, 14) - Slot(28) - Cell(10, 36) - Cell(10, 35) - Cell(10, 34) -
               Cell(10, 31) - Cell(10, 32) - Cell(10, 33) - Cell(10, 38) - Rnd(Cell(10, 39)) - Rnd(Cell(10, 40)) -
               Rnd(Cell(10, 37));
    federal_taxes = f < 0 ? 0 : f;
    all_taxes = state_taxes + federal_taxes;
    const bool ws7 = gWorksheetInUse(7) < 0;
    itemized = ws7 ? Addem("7,2,5,6,9,17,18,19,22,23,24,25,27,28,29,30,31,32,33,34,37,38,39") : Cell(1, 7);
    amt_income = Cell(11, 41);
    disposable_agi = adjusted_agi - all_taxes + Cell(3, 19);
    state_item_base = 0;
    if (ws7) {
      state_item_base = gStateItemBase;
      if (y > 2003 && y < gSalesTaxEndYear && !(Rnd(Cell(7, 16)) < gStateItemBase)) state_item_base = 0;
    }
    Int16 col = column;
    FICA(col);
    gCalcColumn = column;
    employer_fica = Wage_Tax(y);
    if (y == 2011 || y == 2012) {
      gSsTaxRate = 0.084;
      employee_fica = Wage_Tax(y);
    } else {
      employee_fica = employer_fica;
    }
    if (gMultiNonresident && column > 1 && column < gColumnCount) {
      const double states = Rnd(Cell(1, 26)) + Rnd(Cell(1, 24));
      agi = adjusted_agi = taxable_income = federal_taxes = itemized = amt_income = disposable_agi = 0;
      state_item_base = employee_fica = employer_fica = 0;
      state_taxes = all_taxes = states;
    }
  });
}

void EXPORT_1040ES_VOUCHER_CALCS(Int16& payment_option, Int16& column, Int16& apply_option, std::string& t1,
                                 std::string& t2, std::string& t3, std::string& t4) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvsummry.EXPORT_1040ES_VOUCHER_CALCS");
    if (column == 0) return;
    double a1, a2, a3, a4;
    if (payment_option != 0) {
      if (gAnnualizationAnalysis) column = gColumnCount;
      gCalcColumn = column;
      a1 = Cell(32, 26);
      a2 = Cell(32, 32);
      a3 = Cell(32, 38);
      a4 = Cell(32, 44);
    } else {
      bool first_period = false;
      if (gAnnualizationAnalysis) {
        if (column == 1) {
          column = basic::I16(gColumnCount - 1);
          first_period = true;
        } else {
          column = gColumnCount;
        }
      }
      gCalcColumn = column;
      if (apply_option == 0) {
        a1 = Zero_If_Negative(Cell(32, 25));
        double carry = Zero_If_Negative(-Cell(32, 25));
        a2 = Zero_If_Negative(Cell(32, 28) + Cell(32, 29) - carry);
        carry = Zero_If_Negative(carry - Cell(32, 28) - Cell(32, 29));
        a3 = Zero_If_Negative(Cell(32, 34) + Cell(32, 35) - carry);
        carry = Zero_If_Negative(carry - Cell(32, 34) - Cell(32, 35));
        a4 = Zero_If_Negative(Cell(32, 40) + Cell(32, 41) - carry);
      } else {
        a1 = Zero_If_Negative(Cell(32, 25));
        a2 = Zero_If_Negative(Cell(32, 31));
        a3 = Zero_If_Negative(Cell(32, 37));
        a4 = Zero_If_Negative(Cell(32, 43));
      }
      if (first_period && !Trust_Or_Estate(1)) {
        if (apply_option == 0)
          a4 = Zero_If_Negative(Cell(32, 16) - Cell(32, 18) - Cell(32, 17) + Cell(32, 24, 4) - a1 - a2 - a3);
        else
          a4 = Zero_If_Negative(Cell(32, 43, 4));
      }
    }
    t1 = Amount_Text(a1);
    t2 = Amount_Text(a2);
    t3 = Amount_Text(a3);
    t4 = Amount_Text(a4);
  });
}

void EXPORT_W4_CALCS(Int16& column, std::string& t1, std::string& t2, std::string& t3, std::string& t4) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvsummry.EXPORT_W4_CALCS");
    const Int16 y = gColumnYears(column);
    if (y != gW4Year && y != gW4Year + 1) return;
    gCalcColumn = column;
    const bool trust = Trust_Or_Estate(column);
    if (Cell(185, 8) == 0 || Cell(185, 9) == 0 || trust) {
      t1 = t2 = "N/A";
    } else {
      t1 = Amount_Text(Cell(185, 32));
      t2 = Amount_Text(Cell(185, 33) + Cell(185, 34));
    }
    if (Cell(185, 16) == 0 || Cell(185, 17) == 0 || trust) {
      t3 = t4 = "N/A";
    } else {
      t3 = Amount_Text(Cell(185, 45));
      t4 = Amount_Text(Cell(185, 46) + Cell(185, 47));
    }
  });
}

void EXPORT_X4868_CALCS(Int16& first_quarter, Int16& payment_option, Int16& override_option,
                        double& override_amount, Int16& column, std::string& t1, std::string& t2,
                        std::string& t3) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvsummry.EXPORT_X4868_CALCS");
    if (gColumnYears(column) != gX4868Year) return;
    if (Trust_Or_Estate(column)) {
      t1 = t2 = t3 = "N/A";
      return;
    }
    if (gAnnualizationAnalysis) column = gColumnCount;
    gCalcColumn = column;
    // Line 4 is the total tax of the return: the balance due less the (negative) payments, without
    // the estimated-tax penalty that the balance due carries as one of the other taxes.
    double tax = Cell(1, 21) - Cell(1, 20) - Cell(23, 13);
    const double payments = Cell(10, 43) - Cell(10, 29);
    if (override_option) {
      tax = payments + override_amount;
    } else if (first_quarter) {
      const Int16 next = basic::I16(column + 1);
      tax = FNGREATER(tax, payments) + (payment_option ? Cell(32, 26, next) : Cell(32, 25, next));
    }
    t1 = Amount_Text(tax);
    t2 = Amount_Text(payments);
    t3 = Amount_Text(Zero_If_Negative(tax - payments));
  });
}
