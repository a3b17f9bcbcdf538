// Capital gain netting recomputed for the alternative minimum tax on worksheets 25, 94 (from 1997)
// and 122 (2003): the AMT capital loss carryover from the previous year's column, the short- and
// long-term totals from worksheet 4 and the AMT section 1231 results, the netting with the same
// loss limit, and the AMT gain or deductible loss in [11,26] (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

namespace {

// The net capital gain of a short-term and a long-term amount.
double Net_Capital_Gain(double short_term, double long_term) {
  gNetShortTermGain = short_term;
  gNetLongTermGain = long_term;
  CAP_GAIN_LOSS();
  return gNetCapitalGain;
}

}  // namespace

void ALTMIN_CAP_GAIN() {
  KV_FED_STEP("ALTMIN_CAP_GAIN");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    const bool from_1997 = y >= 1997;
    // 1. The carryover from the previous year's column.
    if (later_column) {
      const int p = c - 1;
      double exemptions = 0;
      double loss = -Wc(25, 34, p);
      RECOMP_CO(Wc(25, 7, p), Wc(25, 24, p), Wc(11, 41, p), exemptions, loss, gShortTermLossCarryover,
                gLongTermLossCarryover);
      W(25, 4) = -gShortTermLossCarryover;
      if (!from_1997) {
        W(25, 21) = -gLongTermLossCarryover;
      } else {
        W(94, 6) = -gLongTermLossCarryover;
        W(25, 21) = 0;
      }
    }
    // 2. Carryovers are stored negative.
    W(25, 4) = -std::abs(W(25, 4));
    if (!from_1997) {
      W(25, 21) = -std::abs(W(25, 21));
    } else {
      W(94, 6) = -std::abs(W(94, 6));
    }
    // 3.
    if (!from_1997 || later_column) {
      NA_To_Zero(25, 21);
    } else {
      Mark_NA(25, 21);
    }
    // 4. Worksheet 94.
    if (from_1997) {
      for (int r = 1; r <= gWorksheetRowCount(94); ++r) NA_To_Zero(94, r);
      W(94, 4) = Fed(1, 4) ? Sum("92,2,3,5,6,7,8,9,12,17,18") + Rnd(W(92, 4)) : 0;
      W(94, 7) = Sum("94,1,2,3,4,5,6");
      W(25, 22) = W(94, 7);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(94); ++r) Mark_NA(94, r);
      W(25, 22) = 0;
    }
    // 5. Worksheet 122 (2003).
    if (y == 2003) {
      W(122, 1) = W(121, 6);
      W(122, 4) = W(121, 15);
      W(122, 10) = W(121, 19);
      W(122, 12) = W(121, 20);
      W(122, 3) = Sum("122,1,2");
      W(122, 6) = Sum("122,4,5");
      W(122, 7) = W(122, 6) + W(122, 3);
      W(122, 9) = Net_Capital_Gain(W(122, 3), W(122, 6));
      W(122, 14) = Net_Capital_Gain(W(122, 10) + W(122, 3) + W(122, 11), W(122, 6) + W(122, 12) + W(122, 13));
      W(25, 6) = W(122, 3);
      W(25, 23) = W(122, 6);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(122); ++r) Mark_NA(122, r);
      Mark_NA(25, 6);
      Mark_NA(25, 23);
    }
    // 6. The totals from worksheet 4.
    for (int r : {3, 13, 15, 17, 19}) W(25, r) = 0;
    const bool gains_fed = Fed(1, 4);
    W(25, 3) = gains_fed ? W(4, 1) + W(4, 2) + W(4, 3) + W(4, 8) + W(4, 9) + W(4, 10) + W(4, 11) : W(1, 4);
    W(25, 13) = gains_fed ? W(4, 22) + W(4, 21) + W(4, 23) + Rnd(W(4, 58)) : 0;
    if (y >= 2001) {
      W(25, 15) = gains_fed ? W(4, 26) + W(4, 24) + W(4, 27) + Rnd(W(4, 64)) : 0;
      if (gains_fed) NA_To_Zero(25, 16);
    } else {
      Mark_NA(25, 15);
      Mark_NA(25, 16);
    }
    if (y >= 2006) {
      W(25, 17) = gains_fed ? Rnd(W(4, 67)) + W(4, 28) : 0;
      if (gains_fed) NA_To_Zero(25, 18);
    } else {
      Mark_NA(25, 17);
      Mark_NA(25, 18);
    }
    W(25, 19) = gains_fed ? Sum("4,25,29,30,31,32,33,42,43,44,45,46") - Rnd(W(4, 58)) - Rnd(W(4, 64)) -
                                Rnd(W(4, 67))
                          : W(1, 5);
    // 7. The children's distributions reported by the parents.
    if (gParentChildRun != 0 && c == 1 && gains_fed) {
      W(25, 13) += gChildCg28Part;
      W(25, 19) -= gChildCg28Part;
      W(25, 15) += gChildCg5YearPart;
      W(25, 19) -= gChildCg5YearPart;
    }
    // 8.
    if (gWs88AddFlag(c) != 0) W(25, 19) = W(25, 19) - W(4, 43) + W(88, 4);
    // 9. Net short-term and long-term.
    W(25, 7) = Sum("25,1,2,3,4,5") + Rnd(Amount(25, 6));
    double long_term = 0;
    for (int r = 9; r <= 23; ++r) long_term += Rnd(Amount(25, r));
    W(25, 24) = long_term;
    W(25, 25) = W(25, 7) + W(25, 24);
    // 10. The netting.
    gNetShortTermGain = W(25, 7);
    gNetLongTermGain = W(25, 24);
    CAP_GAIN_LOSS();
    gCapitalGainDeduction = 0;
    W(25, 26) = gNetCapitalGain;
    W(25, 34) = -gCapitalLossAllowed;
    // 11. The 28 percent group lines.
    if (!from_1997 || W(25, 26) <= 0) {
      Mark_NA_Rows(25, 27, 32);
    } else {
      W(25, 27) = W(25, 22);
      W(25, 28) = W(25, 7) > 0 ? 0 : W(25, 7);
      W(25, 29) = ZIN(W(25, 28) + W(25, 27));
      W(25, 30) = Sum("25,11,13,14");
      W(25, 31) = -ZIN(-(W(25, 28) + W(25, 27)));
      W(25, 32) = ZIN(W(25, 31) + W(25, 30));
    }
    // 12.
    W(11, 26) = gCapitalGainIncome - gCapitalGainDeduction - gCapitalLossAllowed;
  });
}
