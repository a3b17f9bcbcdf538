// Taxable income of one column: the personal exemptions with their phase-out, the standard
// deduction worksheet 175, the choice between itemized and standard deduction, the exemption for
// housing displaced individuals and the qualified business income deduction (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvinc;

// Each column's deductions, the open plan's as the engine's other per-column figures (XKVCALCS.cpp).
basic::Array1<double> gStdDeduction{{0, kEngineLastColumn}}, gBasicStdDeduction{{0, kEngineLastColumn}},
    gAddlStdDeduction{{0, kEngineLastColumn}}, gStdDedPropertyTax{{0, kEngineLastColumn}}, gStdDedDisasterLoss{{0, kEngineLastColumn}},
    gStdDedVehicleTax{{0, kEngineLastColumn}}, gStdDedComputed{{0, kEngineLastColumn}}, gStdDedAllowed{{0, kEngineLastColumn}},
    gExemptionDeduction{{0, kEngineLastColumn}}, gDisplacedExemption{{0, kEngineLastColumn}};
KV_PLAN_STATE(gAddlStdDeduction, gBasicStdDeduction, gDisplacedExemption, gExemptionDeduction, gStdDedAllowed, gStdDedComputed, gStdDedDisasterLoss, gStdDedPropertyTax, gStdDedVehicleTax, gStdDeduction);
double gInflateResult = 0, gExemptionUnreduced = 0, gAddlStdPerBox = 0, gDeductionTaken = 0,
       gQbiDeduction = 0;
KV_WORKING_STATE(gAddlStdPerBox, gDeductionTaken, gExemptionUnreduced, gInflateResult, gQbiDeduction);

namespace {

// Basic standard deduction by filing status (1-7); Separate is halved from the Joint amount.
const char* const kStdDed1987NoBoxes = "2540,3760,3760,2540,0,0,3760";
const char* const kStdDed1988 = "3000,5000,5000,4400,0,0,5000";
const char* const kStdDed2003 = "3000,3000,3000,4400,0,0,3000";
const char* const kStdDed2018 = "12000,12000,12000,18000,0,0,12000";

bool In_2018_To_2025(int y) { return y >= 2018 && y <= 2025; }

void Trust_Or_Estate_Deductions() {
  int c = gCalcColumn;
  gStdDeduction(c) = gStdDedAllowed(c) = gStdDedComputed(c) = gAddlStdDeduction(c) = 0;
  gStdDedPropertyTax(c) = gStdDedDisasterLoss(c) = gStdDedVehicleTax(c) = 0;
  Slot(131) = 0;
  for (int r = 1; r <= gWorksheetRowCount(175); ++r) Put_NA(175, r);
  Cell(1, 8) = 0;
  gExemptionDeduction(c) = std::abs(Cell(1, 2));
  Slot(22) = 0;
}

void Personal_Exemptions() {
  int c = gCalcColumn;
  int y = Calc_Year();
  double status = Status();
  // 1.
  if (y == 1987) {
    gInflateResult = 1900;
  } else if (y == 1988) {
    gInflateResult = 1950;
  } else {
    gInflateResult = Inflated(1988, y, 2000, 50);
  }
  Slot(22) = 0;
  Slot(58) = 0;
  Slot(126) = 0;
  gExemptionUnreduced = gInflateResult;
  double percentage = 0;
  // 2-3. Phase-out.
  if ((y >= 1991 && y <= 2009) || y >= 2013) {
    gPhaseoutExcess = ZIN(gFloorAgi(c) - gPhaseoutBase(c));
    if (gPhaseoutExcess > 0) {
      double step = status == 3 ? 1250 : 2500;
      Slot(22) = Cell(1, 2) * 2 * gInflateResult / step;
      gPhaseoutSteps = basic::Fix(gPhaseoutExcess / step);
      if (gPhaseoutExcess / step - gPhaseoutSteps > 0) gPhaseoutSteps += 1;
      if (gPhaseoutSteps > 50) Slot(22) = 0;
      percentage = Min(2 * gPhaseoutSteps, 100);
      Slot(126) = percentage;
      if (y == 2006 || y == 2007) {
        percentage = percentage * 2 / 3;
        Slot(22) = Slot(22) * 2 / 3;
      } else if (y == 2008 || y == 2009) {
        percentage = percentage / 3;
        Slot(22) = Slot(22) / 3;
      }
      Slot(58) = percentage;
      gInflateResult = Rnd((1 - percentage / 100) * gInflateResult);
    }
  } else {
    gPhaseoutExcess = 0;
  }
  // 4.
  if (gInflateResult < 0) gInflateResult = 0;
  Slot(36) = gInflateResult;
  if (In_2018_To_2025(y)) {
    gInflateResult = 0;
    Slot(22) = 0;
  }
  // 5.
  double count = std::abs(Cell(1, 2));
  gExemptionDeduction(c) = Rnd(count * gInflateResult);
  // 6. The 2006-2009 relief.
  if (y >= 2006 && y <= 2009) {
    double full = status == 3 ? 61250 : 122500;
    if (gPhaseoutExcess > full) {
      double per = y <= 2007 ? gExemptionUnreduced / 3 : gExemptionUnreduced * 2 / 3;
      gExemptionDeduction(c) = basic::Fix(per + gRoundHalf) * count;
    } else if (gPhaseoutExcess > 0) {
      double total = count * gExemptionUnreduced;
      gExemptionDeduction(c) = total - Rnd(total * percentage / 100);
    }
  }
  // 7. A dependent has no exemption.
  if (Cell(21, 3) == 2) {
    gExemptionDeduction(c) = 0;
    Slot(22) = 0;
  }
}

void Standard_Deduction() {
  int c = gCalcColumn;
  int y = Calc_Year();
  double status = Status();
  // 8. Basic amount of the year and filing status.
  if (y == 1987 && Cell(21, 6) <= 0) {
    RESTORE(kStdDed1987NoBoxes);
  } else if (y <= 2002) {
    RESTORE(kStdDed1988);
  } else if (In_2018_To_2025(y)) {
    RESTORE(kStdDed2018);
  } else {
    RESTORE(kStdDed2003);
  }
  int n = static_cast<int>(basic::Int(status));
  for (int i = 1; i <= n; ++i) READ(gStdDeduction(c));
  // 9.
  double divisor = status == 3 ? 2 : 1;
  gAddlStdPerBox = (status == 1 || status == 4) ? 750 : 600;
  // 10. Indexing.
  if ((y >= 1989 && y <= 2017) || y >= 2026) {
    gStdDeduction(c) = Inflated(1987, y, gStdDeduction(c), 50);
    gAddlStdPerBox = Inflated(1987, y, gAddlStdPerBox, 50);
  } else if (In_2018_To_2025(y)) {
    if (y >= 2019) gStdDeduction(c) = Inflated(2017, y, gStdDeduction(c), 100);
    gAddlStdPerBox = Inflated(1987, y, gAddlStdPerBox, 50);
  }
  // 11.
  if (y >= 2003 && (status == 2 || status == 3 || status == 7)) gStdDeduction(c) *= 2;
  gStdDeduction(c) = gStdDeduction(c) / divisor;
  // 12. A dependent's limit.
  Slot(48) = Cell(3, 1) + Cell(3, 3) + Cell(3, 9) + Cell(3, 10) + Se_Earnings_Adjustments() - Cell(3, 19);
  double add_on = 0;
  if (y == 1998) {
    add_on = 250;
  } else if (y > 1998) {
    add_on = Inflated(1997, y, 250, 50);
  }
  double limit = Max(add_on + Slot(48), Slot(25));
  if (Cell(21, 3) == 2 && limit < gStdDeduction(c)) gStdDeduction(c) = limit;
  // 13. Age and blindness.
  if (Cell(21, 6) > 4) {
    Cell(21, 6) = 4;
    Queue(14);
  }
  gBasicStdDeduction(c) = gStdDeduction(c);
  Slot(131) = gStdDeduction(c);
  gAddlStdDeduction(c) = gAddlStdPerBox * Cell(21, 6);
  gStdDeduction(c) += gAddlStdDeduction(c);
  Cell(175, 1) = gBasicStdDeduction(c);
  Cell(175, 2) = gAddlStdDeduction(c);
  // 14. Real property taxes, 2008-2009.
  if (y == 2008 || y == 2009) {
    NA_To_Zero(175, 4);
    Cell(175, 3) = Is_Fed(1, 7) ? Cell(7, 22) + Cell(7, 18) : 0;
    Cell(175, 5) = ZIN(Cell(175, 4) + Cell(175, 3));
    Cell(175, 6) = Min(status == 2 ? 1000 : 500, Cell(175, 5));
    gStdDedPropertyTax(c) = Cell(175, 6);
    gStdDeduction(c) += gStdDedPropertyTax(c);
  } else {
    gStdDedPropertyTax(c) = 0;
    Put_NA_Rows(175, {3, 4, 5, 6});
  }
  // 15. New motor vehicle taxes, 2009-2010.
  if (y == 2009 || y == 2010) {
    Cell(175, 10) = Cell(7, 13);
    double income = Cell(1, 6) - Cell(3, 9) - Cell(3, 10);
    double fraction = Min(ZIN(income - (status == 2 ? 250000 : 125000)) / 10000, 1);
    Cell(175, 11) = Rnd((1 - fraction) * Cell(175, 10));
    gStdDedVehicleTax(c) = Cell(175, 11);
    gStdDeduction(c) += gStdDedVehicleTax(c);
  } else {
    gStdDedVehicleTax(c) = 0;
    Put_NA_Rows(175, {10, 11});
  }
  // 16. Disaster loss, from 2008.
  if (y >= 2008) {
    NA_To_Zero(175, 8);
    Cell(175, 7) = Is_Fed(1, 7) ? Cell(7, 5) : 0;
    gStdDedDisasterLoss(c) = ZIN(Cell(175, 8) + Cell(175, 7));
    Cell(175, 9) = gStdDedDisasterLoss(c);
    gStdDeduction(c) += gStdDedDisasterLoss(c);
  } else {
    gStdDedDisasterLoss(c) = 0;
    Put_NA_Rows(175, {7, 8, 9});
  }
  // 17.
  gStdDedComputed(c) = gStdDeduction(c);
  gStdDedAllowed(c) = gStdDeduction(c);
  Cell(175, 12) = gStdDeduction(c);
  if (Cell(21, 5) == 2) {
    gStdDeduction(c) = gBasicStdDeduction(c) = gAddlStdDeduction(c) = gStdDedAllowed(c) = 0;
    gStdDedPropertyTax(c) = gStdDedDisasterLoss(c) = gStdDedVehicleTax(c) = 0;
  }
  Cell(1, 8) = gStdDeduction(c);
  if (gForceItemize(c) == 1) gStdDeduction(c) = 0;
}

}  // namespace

void CALC_TAXABLE_INCOME() {
  KV_STEP("CALC_TAXABLE_INCOME");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Calc_Year();
    double status = Status();
    if (status == 5 || status == 6) {
      // A. Trusts and estates.
      Trust_Or_Estate_Deductions();
    } else if (gDeductionRerun != 1) {
      // B. Individuals.
      Personal_Exemptions();
      Standard_Deduction();
    }
    // C.1-2. Itemized deductions.
    if (Is_Fed(1, 7)) {
      ITEMIZED_DEDUCTIONS();
    } else {
      // Without the worksheet of itemized deductions the return deducts none of the state and
      // local taxes that the worksheet keeps for the state steps and the next year's refund: the
      // column's slots say so in every pass, rather than keep what an earlier calculation of the
      // column (or of another plan's column) left in them.
      Slot(147) = Slot(148) = 0;
      if (gWs88AddFlag(c) != 0) {
        Cell(1, 7) = Cell(1, 7) + Cell(88, 10);
      } else if (gWs88SubtractFlag(c) != 0) {
        Cell(1, 7) = Cell(1, 7) - Cell(88, 10);
      }
    }
    // 3-4. The choice; a tie takes the standard deduction.
    double itemized = std::abs(Cell(1, 7));
    double standard = gStdDeduction(c);
    bool itemizing = gColumnFlags(c) == 0 && itemized > standard;
    gDeductionTaken = itemizing ? itemized : standard;
    // 5. Separate returns of the two spouses in a spouse layout.
    if (status == 3 && gCaseLoop == 2 && gSpouseLayout == basic::True) {
      int s = c - gNumYears;
      if (itemizing) {
        if (!(Cell(21, 7) == 2 && gSpouseDeductionAdjusted != 1)) {
          if (Cell(1, 7, s) < gStdDeduction(s) || gColumnFlags(s) == 1) Queue(820);
        }
      } else if (standard > itemized && (Cell(21, 7) != 2 || gSpouseDeductionAdjusted == 1)) {
        if (Cell(1, 7, s) > gStdDeduction(s)) Queue(820);
      }
    }
    // 6.
    if (gColumnFlags(c) == 1 || itemized < standard) Slot(12) = 0;
    // 7. Housing displaced individuals.
    if (y == 2005 || y == 2006 || y == 2008 || y == 2009) {
      NA_To_Zero(21, 8);
      double cap = status == 3 ? 1000 : 2000;
      double amount = Cell(21, 8) * 500;
      if ((y == 2006 || y == 2009) && gFromColumn < c && gMultiYearPlan != 0) {
        cap = ZIN(cap - Cell(21, 8, c - 1) * 500);
      }
      gDisplacedExemption(c) = Min(amount, cap);
    } else {
      Put_NA(21, 8);
      gDisplacedExemption(c) = 0;
    }
    // 8. Qualified business income deduction.
    if (In_2018_To_2025(y)) {
      if (gQualifiedDeductionPending != 0) {
        gQbiDeduction = 0;
      } else {
        QUALIFIED_INCOME_SUMMARY();
      }
    } else {
      for (int r = 1; r <= gWorksheetRowCount(189); ++r) {
        if (Row_Type_At(189, r) == 1) Put_NA(189, r);
      }
      gQbiDeduction = 0;
      // The row that shows the deduction shows none either: a column whose figures came from a
      // later year (a plan made a multi-nonresident or minor-child analysis of an earlier year)
      // kept that year's deduction there, which the taxable income below does not take.
      Cell(1, 9) = 0;
    }
    // 9. Taxable income (not floored here).
    Cell(1, 10) = Cell(1, 6) - gExemptionDeduction(c) - gDeductionTaken - gDisplacedExemption(c) -
               gQbiDeduction;
  });
}
