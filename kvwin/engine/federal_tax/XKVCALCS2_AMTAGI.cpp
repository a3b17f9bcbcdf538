// The AMT adjustments that change adjusted gross income (worksheet 85), the investment interest
// deduction recomputed for the AMT (worksheet 27) and the charitable deduction recomputed with the
// AMT contribution base (worksheet 40), module XKVCALCS2.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/plan/KVPLAN.h"  // gFirstYear

using namespace kvfed;

void ALT_MIN_AGI_ADJS() {
  KV_FED_STEP("ALT_MIN_AGI_ADJS");
  Trap_Void([&] {
    const int c = gCalcColumn;
    // 1.
    gAmtAgiDifference = 0;
    Cell(85, 9) = Cell(85, 5) + Cell(85, 6) + Cell(85, 7) + Cell(85, 8);
    Cell(11, 4) = Cell(85, 9);
    // 2.
    if (gAmtExclusionRound == 1) {
      gAmtAgiDifference += Cell(11, 11);
      for (int r = 18; r <= 23; ++r) gAmtAgiDifference += Cell(11, r);
    } else {
      gAmtAgiDifference += Cell(11, 3) + Cell(11, 11);
      for (int r = 18; r <= 37; ++r) gAmtAgiDifference += Cell(11, r);
      gAmtAgiDifference += Cell(11, 40);
    }
    // 3-4.
    gAmtAgiDifference = gAmtAgiDifference - Slot(69) - Cell(3, 8) + Cell(11, 4);
    if (gAmtExclusionRound == 0) gAmtAgiDifference -= Slot(82);
    if (gWs88AddFlag(c) != 0 && gAmtAgiLoop == 0) gAmtAgiDifference += Cell(88, 8);
    // 5-7.
    Cell(85, 4) = gAmtAgiDifference - Cell(85, 9);
    if (Cell(85, 1) != 2) gAmtAgiDifference = 0;
    Cell(85, 10) = Cell(85, 4) + Cell(85, 3) + Cell(85, 9);
  });
}

void ALTMIN_INV_INT() {
  KV_FED_STEP("ALTMIN_INV_INT");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const bool fed = Is_Fed(3, 8);
    // The plan's first year has no year before it in the plan to carry disallowed interest from:
    // what a column that became the first year (the first year moved later) held of the year
    // dropped before it goes, as the plan opened from its file has none there.
    if (y == gFirstYear) {
      Cell(27, 5) = 0;
      Cell(27, 6) = 0;
    }
    // 1-2.
    if (!fed && (Cell(7, 25) != 0 || Cell(3, 8) != 0)) Queue(kMsgAmtInvIntNotFed);
    if (fed) {
      Cell(27, 1) = Cell(16, 3) + Cell(16, 2);
      Cell(27, 3) = Cell(16, 5) + Cell(16, 4);
      Cell(27, 8) = Sum("20,5,6,7,8") + (y < 2003 ? Cell(20, 2) : Cell(20, 3) + Cell(20, 4));
      Cell(27, 10) = Slot(67);
      Cell(27, 12) = Sum("20,10,11,12,13,16,17") - Slot(67);
      Cell(27, 14) = ZIN(Sum("27,10,11,12,13"));
      Cell(27, 15) = y >= 1993 ? -Min(Cell(27, 14), Cell(27, 11) + Cell(27, 10)) : 0;
      Cell(27, 16) = y >= 1993 ? Min(Cell(20, 21) + Cell(20, 20), -Cell(27, 15)) : 0;
      Cell(27, 19) = -Cell(20, 24);
    } else {
      Cell(27, 3) = Cell(7, 25);
      Cell(27, 8) = 0;
      Cell(27, 10) = 0;
      Cell(27, 12) = 0;
      Cell(27, 14) = Sum("27,10,11,12,13");
      Cell(27, 15) = 0;
      Cell(27, 16) = 0;
      Cell(27, 19) = 0;
      Cell(27, 1) = ZIN(-Cell(3, 8));
    }
    // 3.
    Cell(27, 18) = (gAmtAgiLoop != 0 || gAmtPassiveMode != 0) ? -Cell(98, 6) : Cell(85, 7);
    Cell(27, 7) = ZIN(Cell(27, 1) + Cell(27, 2) + Cell(27, 3) + Cell(27, 4) + Cell(27, 5) + Cell(27, 6));
    Cell(27, 21) = ZIN(Sum("27,8,9,14,15,16,17,18,19,20"));
    // 4-5. The interest allowed, split between its two uses.
    const double a = ZIN(Cell(27, 1) + Cell(27, 2) + Cell(27, 5));
    const double b = ZIN(Cell(27, 4) + Cell(27, 3) + Cell(27, 6));
    const double t = a + b;
    double allowed_a = a, allowed_b = b;
    if (!(t <= Cell(27, 21) || t == 0)) {
      allowed_a = Rnd(a / t * Cell(27, 21));
      allowed_b = Cell(27, 21) - allowed_a;
    }
    // 6.
    Slot(69) = allowed_a;
    Cell(27, 22) = Itemizing() ? allowed_a + allowed_b : allowed_a;
    Cell(11, 14) = -Cell(27, 22);
    // 7. The disallowed interest into the next year's column of the range.
    if (gMultiYearPlan != 0 && c + 1 <= gToColumn) {
      Cell(27, 5, c + 1) = fed ? a - allowed_a : 0;
      Cell(27, 6, c + 1) = fed ? b - allowed_b : 0;
    }
  });
}

void ALTMIN_CHARITABLE() {
  KV_FED_STEP("ALTMIN_CHARITABLE");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    if (gTaxBenefitPass == 0) {
      // 1-2.
      Int16 worksheet = 40;
      CHARITABLE_CHECK(worksheet);
      Cell(40, 1) = Cell(13, 2) + Cell(13, 1) + (Cell(85, 1) == 2 ? gAmtAgiDifference : 0);
      Cell(40, 4) = Cell(13, 4);
      Cell(40, 10) = Cell(13, 9);
      Cell(40, 15) = Cell(13, 13);
      Cell(40, 21) = Cell(13, 18);
      Cell(40, 26) = Cell(13, 22);
      Cell(40, 33) = Cell(13, 28);
      Cell(40, 39) = Cell(13, 33);
      Cell(40, 45) = Cell(13, 38);
      // 3. Each class's current amount is the copied regular amount with the minimum tax row
      // beneath it.
      auto r = [](Int16 row) -> double& { return Cell(40, row); };
      auto both = [](Int16 row) { return ZIN(Cell(40, row) + Cell(40, static_cast<Int16>(row + 1))); };
      double base = ZIN(Cell(40, 2) + Cell(40, 1));
      double sixty = both(4), fifty = both(10), thirty = both(15), other_thirty = both(21), twenty = both(26);
      CHARITABLE(base, worksheet, gAmtCharityTotals, gAmtCharityCarryover, sixty, r(6), r(7), r(8), fifty, r(12),
                 r(13), r(14), thirty, r(17), r(18), r(19), other_thirty, r(23), r(24), r(25), twenty, r(28),
                 r(29), r(30), r(31));
      // 4-5.
      NOT_APPLICABLE_M("40,4,5,6,7,8", 2017, 0);
      if (y < 2006) {
        NOT_APPLICABLE_M("40,33,34,35,36,37,38,39,40,41,42,43", 2005, 0);
        for (int e : {9, 10, 11, 12}) gAmtCharityCarryover(e, c) = 0;
        gAmtCharityTotals(5) = 0;
        gAmtCharityTotals(6) = 0;
        Cell(40, 44) = Cell(40, 31);
      } else {
        NOT_APPLICABLE_M("40,35,41", 2006, 2006);
        base = ZIN(Cell(40, 2) + Cell(40, 1));
        double first = both(33), second = both(39);
        CHARITABLE_CONSERVATION(base, worksheet, gAmtCharityTotals, gAmtCharityCarryover, r(31), first, r(35),
                                r(36), r(37), second, r(41), r(42), r(43), r(44));
      }
      // 6. The qualified contributions of some years.
      if (y == 2005 || y == 2006 || y == 2008 || y == 2009 || y == 2017 || y == 2018) {
        Cell(40, 46) = Min(ZIN(Cell(40, 2) + Cell(40, 1) - Cell(40, 44)), Cell(40, 45));
        Cell(40, 47) = Cell(40, 46) + Cell(40, 44);
        if (gMultiYearPlan != 0) gAmtCharityCarryover(2, c) += Cell(40, 45) - Cell(40, 46);
      } else {
        Put_NA(40, 46);
        Cell(40, 47) = Cell(40, 44);
      }
    }
    // 7-8.
    if (!Itemizing()) {
      Cell(40, 48) = 0;
      Cell(40, 49) = 0;
    } else {
      Cell(40, 48) = Rnd(Cell(7, 38)) + Cell(7, 9);
      Cell(40, 49) = -(Cell(40, 47) - Cell(40, 48));
    }
    Cell(11, 16) = Cell(40, 49);
  });
}
