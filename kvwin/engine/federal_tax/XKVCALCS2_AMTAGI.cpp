// The AMT adjustments that change adjusted gross income (worksheet 85), the investment interest
// deduction recomputed for the AMT (worksheet 27) and the charitable deduction recomputed with the
// AMT contribution base (worksheet 40), module XKVCALCS2.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

void ALT_MIN_AGI_ADJS() {
  KV_FED_STEP("ALT_MIN_AGI_ADJS");
  Trap_Void([&] {
    const int c = gCalcColumn;
    // 1.
    gAmtAgiDifference = 0;
    W(85, 9) = W(85, 5) + W(85, 6) + W(85, 7) + W(85, 8);
    W(11, 4) = W(85, 9);
    // 2.
    if (gAmtExclusionRound == 1) {
      gAmtAgiDifference += W(11, 11);
      for (int r = 18; r <= 23; ++r) gAmtAgiDifference += W(11, r);
    } else {
      gAmtAgiDifference += W(11, 3) + W(11, 11);
      for (int r = 18; r <= 37; ++r) gAmtAgiDifference += W(11, r);
      gAmtAgiDifference += W(11, 40);
    }
    // 3-4.
    gAmtAgiDifference = gAmtAgiDifference - S(69) - W(3, 8) + W(11, 4);
    if (gAmtExclusionRound == 0) gAmtAgiDifference -= S(82);
    if (gWs88AddFlag(c) != 0 && gAmtAgiLoop == 0) gAmtAgiDifference += W(88, 8);
    // 5-7.
    W(85, 4) = gAmtAgiDifference - W(85, 9);
    if (W(85, 1) != 2) gAmtAgiDifference = 0;
    W(85, 10) = W(85, 4) + W(85, 3) + W(85, 9);
  });
}

void ALTMIN_INV_INT() {
  KV_FED_STEP("ALTMIN_INV_INT");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    const bool fed = Fed(3, 8);
    // 1-2.
    if (!fed && (W(7, 25) != 0 || W(3, 8) != 0)) Queue(kMsgAmtInvIntNotFed);
    if (fed) {
      W(27, 1) = W(16, 3) + W(16, 2);
      W(27, 3) = W(16, 5) + W(16, 4);
      W(27, 8) = Sum("20,5,6,7,8") + (y < 2003 ? W(20, 2) : W(20, 3) + W(20, 4));
      W(27, 10) = S(67);
      W(27, 12) = Sum("20,10,11,12,13,16,17") - S(67);
      W(27, 14) = ZIN(Sum("27,10,11,12,13"));
      W(27, 15) = y >= 1993 ? -Min(W(27, 14), W(27, 11) + W(27, 10)) : 0;
      W(27, 16) = y >= 1993 ? Min(W(20, 21) + W(20, 20), -W(27, 15)) : 0;
      W(27, 19) = -W(20, 24);
    } else {
      W(27, 3) = W(7, 25);
      W(27, 8) = 0;
      W(27, 10) = 0;
      W(27, 12) = 0;
      W(27, 14) = Sum("27,10,11,12,13");
      W(27, 15) = 0;
      W(27, 16) = 0;
      W(27, 19) = 0;
      W(27, 1) = ZIN(-W(3, 8));
    }
    // 3.
    W(27, 18) = (gAmtAgiLoop != 0 || gAmtPassiveMode != 0) ? -W(98, 6) : W(85, 7);
    W(27, 7) = ZIN(W(27, 1) + W(27, 2) + W(27, 3) + W(27, 4) + W(27, 5) + W(27, 6));
    W(27, 21) = ZIN(Sum("27,8,9,14,15,16,17,18,19,20"));
    // 4-5. The interest allowed, split between its two uses.
    const double a = ZIN(W(27, 1) + W(27, 2) + W(27, 5));
    const double b = ZIN(W(27, 4) + W(27, 3) + W(27, 6));
    const double t = a + b;
    double allowed_a = a, allowed_b = b;
    if (!(t <= W(27, 21) || t == 0)) {
      allowed_a = Rnd(a / t * W(27, 21));
      allowed_b = W(27, 21) - allowed_a;
    }
    // 6.
    S(69) = allowed_a;
    W(27, 22) = Itemizing() ? allowed_a + allowed_b : allowed_a;
    W(11, 14) = -W(27, 22);
    // 7. The disallowed interest into the next year's column of the range.
    if (gMultiYearPlan != 0 && c + 1 <= gToColumn) {
      Wc(27, 5, c + 1) = fed ? a - allowed_a : 0;
      Wc(27, 6, c + 1) = fed ? b - allowed_b : 0;
    }
  });
}

void ALTMIN_CHARITABLE() {
  KV_FED_STEP("ALTMIN_CHARITABLE");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    if (gTaxBenefitPass == 0) {
      // 1-2.
      Int16 worksheet = 40;
      CHARITABLE_CHECK(worksheet);
      W(40, 1) = W(13, 2) + W(13, 1) + (W(85, 1) == 2 ? gAmtAgiDifference : 0);
      W(40, 4) = W(13, 4);
      W(40, 10) = W(13, 9);
      W(40, 15) = W(13, 13);
      W(40, 21) = W(13, 18);
      W(40, 26) = W(13, 22);
      W(40, 33) = W(13, 28);
      W(40, 39) = W(13, 33);
      W(40, 45) = W(13, 38);
      // 3. The contribution layers (rows 4-5, 10-11, 15-16, 21-22, 26-27) with their results.
      double base = ZIN(W(40, 2) + W(40, 1));
      CHARITABLE(base, 40, gAmtCharityTotals, gAmtCharityCarryover);
      // 4-5.
      NOT_APPLICABLE_M("40,4,5,6,7,8", 2017, 0);
      if (y < 2006) {
        NOT_APPLICABLE_M("40,33,34,35,36,37,38,39,40,41,42,43", 2005, 0);
        for (int e : {9, 10, 11, 12}) gAmtCharityCarryover(e, c) = 0;
        gAmtCharityTotals(5) = 0;
        gAmtCharityTotals(6) = 0;
        W(40, 44) = W(40, 31);
      } else {
        NOT_APPLICABLE_M("40,35,41", 2006, 2006);
        base = ZIN(W(40, 2) + W(40, 1));
        CHARITABLE_CONSERVATION(base, 40, gAmtCharityTotals, gAmtCharityCarryover);
      }
      // 6. The qualified contributions of some years.
      if (y == 2005 || y == 2006 || y == 2008 || y == 2009 || y == 2017 || y == 2018) {
        W(40, 46) = Min(ZIN(W(40, 2) + W(40, 1) - W(40, 44)), W(40, 45));
        W(40, 47) = W(40, 46) + W(40, 44);
        if (gMultiYearPlan != 0) gAmtCharityCarryover(2, c) += W(40, 45) - W(40, 46);
      } else {
        Mark_NA(40, 46);
        W(40, 47) = W(40, 44);
      }
    }
    // 7-8.
    if (!Itemizing()) {
      W(40, 48) = 0;
      W(40, 49) = 0;
    } else {
      W(40, 48) = Rnd(W(7, 38)) + W(7, 9);
      W(40, 49) = -(W(40, 47) - W(40, 48));
    }
    W(11, 16) = W(40, 49);
  });
}
