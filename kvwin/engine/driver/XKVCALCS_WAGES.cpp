// The wages worksheet 9: total wages into [3,1], the excess social security and Medicare
// withholding of taxpayer and spouse, and the withholding totals for the estimate worksheets
// (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/model/KVAVAIL.h"

using namespace kvinc;

double gTpFicaTax = 0, gSpFicaTax = 0;
KV_WORKING_STATE(gSpFicaTax, gTpFicaTax);

namespace {

void Fica_Of(Int16 column) {
  FICA(column);
  int y = Column_Year(column);
  if (y == 2011 || y == 2012) gSsTaxRate = 0.084;
}

// Estimate rows of one state kind: not applicable while the estimate worksheet is not in use (its
// row of worksheet 111 has row type 1) and cannot come into the plan either (it does not apply to
// the plan's specifications and selections). An estimate worksheet that applies but is not in use
// yet leaves the rows open: an amount typed there brings it in. A multi-nonresident analysis
// leaves them alone.
void State_Rows(int ws111_row, Int16 estimate_ws, std::initializer_list<int> rows, bool leave_marks) {
  if (leave_marks) return;
  if (Row_Type_At(111, ws111_row) == 1 && Is_Row_Unavailable(estimate_ws, 1)) {
    Put_NA_Rows(9, rows);
  } else {
    NA_To_Zero_Rows(9, rows);
  }
}

}  // namespace

void WAGES_WS() {
  KV_STEP("WAGES_WS");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Calc_Year();
    int last = gColumnCount;
    // 1-2. Adoption benefits stay out of AGI until their stage.
    Cell(9, 13) = 0;
    if (Is_Fed(9, 6) && gAdoptionPass == 0) {
      Cell(9, 6) = 0;
      Cell(9, 12) = 0;
      if (y >= 1997) {
        Cell(90, 9) = 0;
        Cell(90, 10) = 0;
      }
    }
    // 3.
    if (Is_Fed(9, 5)) DEP_CARE_EXCLUSION();
    // 4.
    double total = 0;
    for (int r = 1; r <= 12; ++r) total += Cell(9, r);
    Cell(9, 13) = total;
    Cell(3, 1) = Cell(9, 13);
    // 5.
    Fica_Of(static_cast<Int16>(c));
    // 6. Entry rules of the withheld rows.
    if (gAnnualizationAnalysis) {
      for (int col = 1; col <= last - 1; ++col) {
        for (int r : {17, 18, 28, 29}) Cell(9, r, col) = basic::NotApplicableMark;
      }
      if (y <= 2012) {
        Cell(9, 18, last) = basic::NotApplicableMark;
        Cell(9, 29, last) = basic::NotApplicableMark;
      }
    } else {
      NA_To_Zero_Rows(9, {17, 28});
    }
    if (y < 1991 || (y >= 1994 && y <= 2012)) {
      Put_NA_Rows(9, {18, 29});
    } else {
      NA_To_Zero_Rows(9, {18, 29});
    }
    State_Rows(2, 47, {23, 34, 39}, false);
    State_Rows(3, 112, {24, 35, 40}, gMultiNonresident);
    State_Rows(4, 113, {25, 36, 41}, gMultiNonresident);
    // 7. Annualization: the maxima are those of the last column.
    int wc = c;
    if (gAnnualizationAnalysis) {
      wc = last;
      Fica_Of(static_cast<Int16>(last));
    }
    // 8. Maximum combined tax on wages.
    gTpFicaTax = gSsTaxRate * Min(ZIN(gTpSsWages), gSsWageBase) +
                       gHiTaxRate * Min(ZIN(gTpHiOnlyWages + gTpSsWages), gHiWageBase);
    gSpFicaTax = gSsTaxRate * Min(ZIN(gSpSsWages), gSsWageBase) +
                     gHiTaxRate * Min(ZIN(gSpHiOnlyWages + gSpSsWages), gHiWageBase);
    // 9. Additional Medicare withholding.
    double h_t = ZIN(Cell(9, 18, wc) - (Cell(9, 1, wc) + Cell(9, 3, wc)) * 0.0145);
    double h_s = ZIN(Cell(9, 29, wc) - (Cell(9, 9, wc) + Cell(9, 7, wc)) * 0.0145);
    // 10. Excess withholding.
    double e_t, e_s;
    if (y > 2012) {
      e_t = ZIN(Cell(9, 17, wc) - Rnd(gTpFicaTax / 2)) + Rnd(h_t);
      e_s = ZIN(Cell(9, 28, wc) - Rnd(gSpFicaTax / 2)) + Rnd(h_s);
    } else {
      e_t = ZIN(Rnd(Cell(9, 18, wc)) + Cell(9, 17, wc) - Rnd(gTpFicaTax / 2));
      e_s = ZIN(Rnd(Cell(9, 29, wc)) + Cell(9, 28, wc) - Rnd(gSpFicaTax / 2));
    }
    if (!gAnnualizationAnalysis) {
      Cell(9, 19) = e_t;
      Cell(9, 30) = e_s;
    } else {
      // Installment columns 1-3 get a quarter, a half and three quarters of the year's excess.
      if (last >= 1) {
        Cell(9, 19, 1) = Rnd(e_t / 4);
        Cell(9, 30, 1) = Rnd(e_s / 4);
      }
      if (last >= 2) {
        Cell(9, 19, 2) = Rnd(e_t / 2);
        Cell(9, 30, 2) = Rnd(e_s / 2);
      }
      if (last >= 3) {
        Cell(9, 19, 3) = Rnd(e_t / 4 * 3);
        Cell(9, 30, 3) = Rnd(e_s / 4 * 3);
      }
      if (last >= 4) {
        Cell(9, 19, 4) = e_t;
        Cell(9, 30, 4) = e_s;
      }
      Cell(9, 19, last) = e_t;
      Cell(9, 30, last) = e_s;
    }
    // 11. More social security tax withheld than the employee share of the wages.
    if (ZIN(Rnd(gTpSsWages * gSsTaxRate / 2)) < ZIN(Cell(9, 17) - 1) ||
        ZIN(Rnd(gSpSsWages * gSsTaxRate / 2)) < ZIN(Cell(9, 28) - 1)) {
      Queue(-804);
    }
    // 12. Medicare withholding against the Medicare wages.
    if (y > 2012) {
      double x_t = ZIN(Cell(9, 1) + Cell(9, 3) - 200000);
      double x_s = ZIN(Cell(9, 9) + Cell(9, 7) - 200000);
      bool tp_ok = (Cell(9, 3) + Cell(9, 1)) * 0.0145 + x_t * 0.009 >= ZIN(Cell(9, 18) - 1);
      bool sp_ok = (Cell(9, 9) + Cell(9, 7)) * 0.0145 + x_s * 0.009 >= ZIN(Cell(9, 29) - 1);
      if (!(tp_ok && sp_ok)) Queue(-878);
    }
    // 13. Totals.
    Cell(9, 20) = Cell(9, 19) + Cell(9, 16);
    Cell(9, 22) = Cell(9, 21) + Cell(9, 20);
    Cell(9, 31) = Cell(9, 30) + Cell(9, 27);
    Cell(9, 33) = Cell(9, 32) + Cell(9, 31);
    Cell(9, 38) = Cell(9, 33) + Cell(9, 22);
    Cell(32, 17) = Cell(9, 38);
    // 14. State withholding.
    if (Is_Fed(111, 2)) {
      Cell(9, 39) = Cell(9, 34) + Cell(9, 23);
      Cell(47, 8) = Cell(9, 39);
    }
    if (Is_Fed(111, 3)) {
      Cell(9, 40) = Rnd(Cell(9, 24)) + Rnd(Cell(9, 35));
      if (!gMultiNonresident) Cell(112, 8) = Cell(9, 40);
    }
    if (Is_Fed(111, 4)) {
      Cell(9, 41) = Rnd(Cell(9, 25)) + Rnd(Cell(9, 36));
      if (!gMultiNonresident) Cell(113, 8) = Cell(9, 41);
    }
  });
}

bool Withholding_From_Wages_Ws() {
  // Fed from the underpayment worksheet, or no wages worksheet in the calculation: the row as it is.
  if (Is_Fed(10, 28) || !Is_Fed(1, 3) || !Is_Fed(3, 1) || gWorksheetInUse(9) >= 0) return false;
  const double wages_ws = Cell(9, 38);
  return wages_ws != 0 && !basic::Is_NA(wages_ws);
}

double Federal_Withholding_Paid() {
  if (!Withholding_From_Wages_Ws()) return Cell(10, 28);
  const double wages_ws = Cell(9, 38);
  const double credits_ws = Cell(10, 28);
  if (credits_ws != 0 && !basic::Is_NA(credits_ws)) Queue(155);
  return wages_ws;
}
