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
    const int y = Calc_Year();
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    const bool from_1997 = y >= 1997;
    // 1. The carryover from the previous year's column.
    if (later_column) {
      const int p = c - 1;
      double exemptions = 0;
      double loss = -Cell(25, 34, p);
      RECOMP_CO(Cell(25, 7, p), Cell(25, 24, p), Cell(11, 41, p), exemptions, loss, gShortTermLossCarryover,
                gLongTermLossCarryover);
      Cell(25, 4) = -gShortTermLossCarryover;
      if (!from_1997) {
        Cell(25, 21) = -gLongTermLossCarryover;
      } else {
        Cell(94, 6) = -gLongTermLossCarryover;
        Cell(25, 21) = 0;
      }
    }
    // 2. Carryovers are stored negative.
    Cell(25, 4) = -std::abs(Cell(25, 4));
    if (!from_1997) {
      Cell(25, 21) = -std::abs(Cell(25, 21));
    } else {
      Cell(94, 6) = -std::abs(Cell(94, 6));
    }
    // 3.
    if (!from_1997 || later_column) {
      NA_To_Zero(25, 21);
    } else {
      Put_NA(25, 21);
    }
    // 4. Worksheet 94.
    if (from_1997) {
      for (int r = 1; r <= gWorksheetRowCount(94); ++r) NA_To_Zero(94, r);
      Cell(94, 4) = Is_Fed(1, 4) ? Sum("92,2,3,5,6,7,8,9,12,17,18") + Rnd(Cell(92, 4)) : 0;
      Cell(94, 7) = Sum("94,1,2,3,4,5,6");
      Cell(25, 22) = Cell(94, 7);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(94); ++r) Put_NA(94, r);
      Cell(25, 22) = 0;
    }
    // 5. Worksheet 122 (2003).
    if (y == 2003) {
      Cell(122, 1) = Cell(121, 6);
      Cell(122, 4) = Cell(121, 15);
      Cell(122, 10) = Cell(121, 19);
      Cell(122, 12) = Cell(121, 20);
      Cell(122, 3) = Sum("122,1,2");
      Cell(122, 6) = Sum("122,4,5");
      Cell(122, 7) = Cell(122, 6) + Cell(122, 3);
      Cell(122, 9) = Net_Capital_Gain(Cell(122, 3), Cell(122, 6));
      Cell(122, 14) = Net_Capital_Gain(Cell(122, 10) + Cell(122, 3) + Cell(122, 11), Cell(122, 6) + Cell(122, 12) + Cell(122, 13));
      Cell(25, 6) = Cell(122, 3);
      Cell(25, 23) = Cell(122, 6);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(122); ++r) Put_NA(122, r);
      Put_NA(25, 6);
      Put_NA(25, 23);
    }
    // 6. The totals from worksheet 4.
    for (int r : {3, 13, 15, 17, 19}) Cell(25, r) = 0;
    const bool gains_fed = Is_Fed(1, 4);
    Cell(25, 3) = gains_fed ? Cell(4, 1) + Cell(4, 2) + Cell(4, 3) + Cell(4, 8) + Cell(4, 9) + Cell(4, 10) + Cell(4, 11) : Cell(1, 4);
    Cell(25, 13) = gains_fed ? Cell(4, 22) + Cell(4, 21) + Cell(4, 23) + Rnd(Cell(4, 58)) : 0;
    if (y >= 2001) {
      Cell(25, 15) = gains_fed ? Cell(4, 26) + Cell(4, 24) + Cell(4, 27) + Rnd(Cell(4, 64)) : 0;
      if (gains_fed) NA_To_Zero(25, 16);
    } else {
      Put_NA(25, 15);
      Put_NA(25, 16);
    }
    if (y >= 2006) {
      Cell(25, 17) = gains_fed ? Rnd(Cell(4, 67)) + Cell(4, 28) : 0;
      if (gains_fed) NA_To_Zero(25, 18);
    } else {
      Put_NA(25, 17);
      Put_NA(25, 18);
    }
    Cell(25, 19) = gains_fed ? Sum("4,25,29,30,31,32,33,42,43,44,45,46") - Rnd(Cell(4, 58)) - Rnd(Cell(4, 64)) -
                                Rnd(Cell(4, 67))
                          : Cell(1, 5);
    // 7. The children's distributions reported by the parents.
    if (gParentChildRun != 0 && c == 1 && gains_fed) {
      Cell(25, 13) += gChildCg28Part;
      Cell(25, 19) -= gChildCg28Part;
      Cell(25, 15) += gChildCg5YearPart;
      Cell(25, 19) -= gChildCg5YearPart;
    }
    // 8.
    if (gWs88AddFlag(c) != 0) Cell(25, 19) = Cell(25, 19) - Cell(4, 43) + Cell(88, 4);
    // 9. Net short-term and long-term.
    Cell(25, 7) = Sum("25,1,2,3,4,5") + Rnd(Amount(25, 6));
    double long_term = 0;
    for (int r = 9; r <= 23; ++r) long_term += Rnd(Amount(25, r));
    Cell(25, 24) = long_term;
    Cell(25, 25) = Cell(25, 7) + Cell(25, 24);
    // 10. The netting.
    gNetShortTermGain = Cell(25, 7);
    gNetLongTermGain = Cell(25, 24);
    CAP_GAIN_LOSS();
    gCapitalGainDeduction = 0;
    Cell(25, 26) = gNetCapitalGain;
    Cell(25, 34) = -gCapitalLossAllowed;
    // 11. The 28 percent group lines.
    if (!from_1997 || Cell(25, 26) <= 0) {
      Put_NA_Range(25, 27, 32);
    } else {
      Cell(25, 27) = Cell(25, 22);
      Cell(25, 28) = Cell(25, 7) > 0 ? 0 : Cell(25, 7);
      Cell(25, 29) = ZIN(Cell(25, 28) + Cell(25, 27));
      Cell(25, 30) = Sum("25,11,13,14");
      Cell(25, 31) = -ZIN(-(Cell(25, 28) + Cell(25, 27)));
      Cell(25, 32) = ZIN(Cell(25, 31) + Cell(25, 30));
    }
    // 12.
    Cell(11, 26) = gCapitalGainIncome - gCapitalGainDeduction - gCapitalLossAllowed;
  });
}
