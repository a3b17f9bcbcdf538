// The wages worksheet 9: total wages into [3,1], the excess social security and Medicare
// withholding of taxpayer and spouse, and the withholding totals for the estimate worksheets
// (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gFicaTaxTaxpayer = 0, gFicaTaxSpouse = 0;
double& gTpFicaTax = gFicaTaxTaxpayer;
double& gSpFicaTax = gFicaTaxSpouse;

namespace {

void Fica_Of(Int16 column) {
  FICA(column);
  int y = YearOf(column);
  if (y == 2011 || y == 2012) gOasdiRate = 0.084;
}

// Estimate rows of one state kind: not applicable while the estimate worksheet is not in use
// (its row of worksheet 111 has row type 1); a multi-nonresident analysis leaves them alone.
void State_Rows(int ws111_row, std::initializer_list<int> rows, bool leave_marks) {
  if (leave_marks) return;
  if (RowType(111, ws111_row) == 1) {
    NA_Rows(9, rows);
  } else {
    NA_To_Zero_Rows(9, rows);
  }
}

}  // namespace

void WAGES_WS() {
  KV_STEP("WAGES_WS");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Year();
    int last = gColumnCount;
    // 1-2. Adoption benefits stay out of AGI until their stage.
    W(9, 13) = 0;
    if (Fed(9, 6) && gAdoptionPass == 0) {
      W(9, 6) = 0;
      W(9, 12) = 0;
      if (y >= 1997) {
        W(90, 9) = 0;
        W(90, 10) = 0;
      }
    }
    // 3.
    if (Fed(9, 5)) DEP_CARE_EXCLUSION();
    // 4.
    double total = 0;
    for (int r = 1; r <= 12; ++r) total += W(9, r);
    W(9, 13) = total;
    W(3, 1) = W(9, 13);
    // 5.
    Fica_Of(static_cast<Int16>(c));
    // 6. Entry rules of the withheld rows.
    if (gAnnualizationAnalysis) {
      for (int col = 1; col <= last - 1; ++col) {
        for (int r : {17, 18, 28, 29}) Wc(9, r, col) = basic::NotApplicableMark;
      }
      if (y <= 2012) {
        Wc(9, 18, last) = basic::NotApplicableMark;
        Wc(9, 29, last) = basic::NotApplicableMark;
      }
    } else {
      NA_To_Zero_Rows(9, {17, 28});
    }
    if (y < 1991 || (y >= 1994 && y <= 2012)) {
      NA_Rows(9, {18, 29});
    } else {
      NA_To_Zero_Rows(9, {18, 29});
    }
    State_Rows(2, {23, 34, 39}, false);
    State_Rows(3, {24, 35, 40}, gMultiNonresident);
    State_Rows(4, {25, 36, 41}, gMultiNonresident);
    // 7. Annualization: the maxima are those of the last column.
    int wc = c;
    if (gAnnualizationAnalysis) {
      wc = last;
      Fica_Of(static_cast<Int16>(last));
    }
    // 8. Maximum combined tax on wages.
    gFicaTaxTaxpayer = gOasdiRate * Min(ZIN(gFicaWagesTaxpayer), gOasdiWageBase) +
                       gHiRate * Min(ZIN(gFicaExtraTaxpayer + gFicaWagesTaxpayer), gHiWageBase);
    gFicaTaxSpouse = gOasdiRate * Min(ZIN(gFicaWagesSpouse), gOasdiWageBase) +
                     gHiRate * Min(ZIN(gFicaExtraSpouse + gFicaWagesSpouse), gHiWageBase);
    // 9. Additional Medicare withholding.
    double h_t = ZIN(Wc(9, 18, wc) - (Wc(9, 1, wc) + Wc(9, 3, wc)) * 0.0145);
    double h_s = ZIN(Wc(9, 29, wc) - (Wc(9, 9, wc) + Wc(9, 7, wc)) * 0.0145);
    // 10. Excess withholding.
    double e_t, e_s;
    if (y > 2012) {
      e_t = ZIN(Wc(9, 17, wc) - Rnd(gFicaTaxTaxpayer / 2)) + Rnd(h_t);
      e_s = ZIN(Wc(9, 28, wc) - Rnd(gFicaTaxSpouse / 2)) + Rnd(h_s);
    } else {
      e_t = ZIN(Rnd(Wc(9, 18, wc)) + Wc(9, 17, wc) - Rnd(gFicaTaxTaxpayer / 2));
      e_s = ZIN(Rnd(Wc(9, 29, wc)) + Wc(9, 28, wc) - Rnd(gFicaTaxSpouse / 2));
    }
    if (!gAnnualizationAnalysis) {
      W(9, 19) = e_t;
      W(9, 30) = e_s;
    } else {
      // Installment columns 1-3 get a quarter, a half and three quarters of the year's excess.
      if (last >= 1) {
        Wc(9, 19, 1) = Rnd(e_t / 4);
        Wc(9, 30, 1) = Rnd(e_s / 4);
      }
      if (last >= 2) {
        Wc(9, 19, 2) = Rnd(e_t / 2);
        Wc(9, 30, 2) = Rnd(e_s / 2);
      }
      if (last >= 3) {
        Wc(9, 19, 3) = Rnd(e_t / 4 * 3);
        Wc(9, 30, 3) = Rnd(e_s / 4 * 3);
      }
      if (last >= 4) {
        Wc(9, 19, 4) = e_t;
        Wc(9, 30, 4) = e_s;
      }
      Wc(9, 19, last) = e_t;
      Wc(9, 30, last) = e_s;
    }
    // 11. More social security tax withheld than the employee share of the wages.
    if (ZIN(Rnd(gFicaWagesTaxpayer * gOasdiRate / 2)) < ZIN(W(9, 17) - 1) ||
        ZIN(Rnd(gFicaWagesSpouse * gOasdiRate / 2)) < ZIN(W(9, 28) - 1)) {
      Queue(-804);
    }
    // 12. Medicare withholding against the Medicare wages.
    if (y > 2012) {
      double x_t = ZIN(W(9, 1) + W(9, 3) - 200000);
      double x_s = ZIN(W(9, 9) + W(9, 7) - 200000);
      bool tp_ok = (W(9, 3) + W(9, 1)) * 0.0145 + x_t * 0.009 >= ZIN(W(9, 18) - 1);
      bool sp_ok = (W(9, 9) + W(9, 7)) * 0.0145 + x_s * 0.009 >= ZIN(W(9, 29) - 1);
      if (!(tp_ok && sp_ok)) Queue(-878);
    }
    // 13. Totals.
    W(9, 20) = W(9, 19) + W(9, 16);
    W(9, 22) = W(9, 21) + W(9, 20);
    W(9, 31) = W(9, 30) + W(9, 27);
    W(9, 33) = W(9, 32) + W(9, 31);
    W(9, 38) = W(9, 33) + W(9, 22);
    W(32, 17) = W(9, 38);
    // 14. State withholding.
    if (Fed(111, 2)) {
      W(9, 39) = W(9, 34) + W(9, 23);
      W(47, 8) = W(9, 39);
    }
    if (Fed(111, 3)) {
      W(9, 40) = Rnd(W(9, 24)) + Rnd(W(9, 35));
      if (!gMultiNonresident) W(112, 8) = W(9, 40);
    }
    if (Fed(111, 4)) {
      W(9, 41) = Rnd(W(9, 25)) + Rnd(W(9, 36));
      if (!gMultiNonresident) W(113, 8) = W(9, 41);
    }
  });
}
