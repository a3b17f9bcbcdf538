// Alternative minimum taxable income and the AMT base of one column (worksheet 11), the AGI-based
// items recomputed for the AMT (worksheet 85), the AMT income rows of the minimum tax credit
// (worksheet 14) and the AMT net operating loss deduction. The passive, partnership, social
// security, IRA and savings bond steps run again here in their minimum tax passes (module
// XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

Int16 gAmtExclusionRound = 0, gAmtAgiLoop = 0;
double gAmtAgiDifference = 0, gAmtChildAddOn = 0, gAmtChildExLimit = 0, gParentUnusedAmtEx = 0;

namespace {

// Steps 1-5: the adjustments of taxable income.
void Adjustments(int c, int y) {
  W(11, 1) = W(1, 10);
  W(11, 3) = -W(5, 28);
  W(11, 6) = gExemptionDeduction(c);
  W(85, 3) = W(1, 6);
  W(11, 11) = y < 1988 ? 0 : -W(5, 5) - W(5, 4);
  if (!Itemizing()) {
    W(11, 5) = gStdDeduction(c) - gStdDedDisasterLoss(c) - gStdDedVehicleTax(c);
    for (int r : {9, 10, 12, 15, 17}) W(11, r) = 0;
    W(11, 13) = -W(3, 8);
  } else {
    W(11, 5) = 0;
    W(11, 9) = W(7, 36);
    W(11, 10) = In_2018_2025(y) ? W(7, 21) : W(7, 18) + W(7, 17) + W(7, 19) + W(7, 22);
    if ((y == 2009 || y == 2010) && !(Rnd(W(7, 16)) > W(7, 15))) W(11, 10) = W(11, 10) - W(7, 14);
    W(11, 12) = W(7, 24);
    W(11, 13) = -W(3, 8) + W(7, 25);
    W(11, 15) = W(171, 4);
    W(11, 17) = W(7, 43);
  }
  if (Fed(3, 2)) {
    W(11, 18) = W(6, 29) + W(6, 28);
  } else {
    W(11, 18) = 0;
  }
  W(27, 17) = W(11, 18);
  // 5. Excluded gain on small business stock.
  if (y < 1998 || !Fed(1, 4)) {
    W(11, 19) = 0;
  } else if (y == 2003) {
    W(11, 19) = Rnd(W(92, 4) * 0.07) + Rnd(W(92, 3) * 0.42);
  } else if (y < 2003) {
    W(11, 19) = Rnd(W(92, 3) * 0.42);
  } else {
    W(11, 19) = Rnd(W(92, 3) * 0.07);
  }
}

// Steps 10-14: the passive and capital gain passes.
void Passes() {
  gAmtPassiveMode = 1;
  PASSIVE1();
  if (W(85, 1) == 2) {
    AMT_PASSIVE1_POST();
    W(11, 25) = S(70);
    W(11, 27) = S(71);
    W(11, 29) = S(72);
    W(11, 31) = S(73);
    SEC_1231_ALT_MIN();
    ALTMIN_CAP_GAIN();
    ALTMIN_INV_INT();
  }
  AMT_RE_EXEMP();
  PASSIVE2();
  gAmtPassiveMode = 0;
  W(11, 25) = -((S(3) - S(2)) - S(4));
  W(11, 27) = -W(3, 4);
  W(11, 29) = -W(3, 5) - W(3, 6) - W(24, 6) - W(24, 15);
  W(11, 31) = -W(3, 7);
  SEC_1231_ALT_MIN();
  ALTMIN_CAP_GAIN();
}

// Steps 17-20: the AGI-based items.
void Agi_Items(int c, int y) {
  W(85, 6) = W(85, 5) = W(85, 7) = W(11, 8) = 0;
  gAmtAgiLoop = 1;
  ALTMIN_INV_INT();
  ALT_MIN_AGI_ADJS();
  if (W(5, 1) != 0) {
    gSsAmtPass = 1;
    SOCIAL_SECURITY();
    W(85, 5) = gTaxableBenefits - S(81);
    gAmtAgiDifference += W(85, 5);
  }
  if (Fed(3, 15)) {
    gIraAmtPass = 1;
    IRA();
    W(85, 6) = W(3, 16) + W(3, 15) - gIraDeductionTaxpayer - gIraDeductionSpouse;
    gAmtAgiDifference = gAmtAgiDifference - gIraDeductionTaxpayer - gIraDeductionSpouse;
    if (W(5, 1) != 0) {
      gAmtAgiDifference -= W(85, 5);
      gSsAmtIraPass = 1;
      SOCIAL_SECURITY();
      W(85, 5) = gTaxableBenefits - (W(5, 2) + W(5, 1));
      ALT_MIN_AGI_ADJS();
    }
  }
  gSsAmtPass = 0;
  gSsAmtIraPass = 0;
  gIraAmtPass = 0;
  const double status = Status();
  if (y > 1989 && W(98, 5) > 0 && (status < 5 || status == 7) && status != 3 &&
      (gParentChildRun == 0 || c == 1)) {
    gEBondsAmtPass = 1;
    E_BONDS();
    W(85, 7) = gEBondsExclusion - W(98, 6);
    gEBondsAmtPass = 0;
  }
  gAmtAgiLoop = 0;
  ALTMIN_INV_INT();
}

// Steps 21-23: the AMT AGI, casualty and medical adjustments, the charitable deduction.
void After_Agi_Items(int c, int y) {
  ALT_MIN_AGI_ADJS();
  W(11, 8) = 0;
  const double agi = ZIN(gAmtAgiDifference + W(1, 6));
  if (Itemizing()) {
    // The AMT medical floor is 10 percent of AGI, but 7.5 percent in 2017 and 2018, as for the
    // regular tax, so those years carry no medical adjustment on the regular AGI.
    const bool same_floor = y == 2017 || y == 2018;
    const double medical_rate = same_floor ? 0.075 : 0.1;
    if (gAmtAgiDifference != 0) {
      W(11, 8) = W(7, 8) - (ZIN(W(7, 6) - Rnd(agi * 0.1)) + Rnd(W(7, 5)));
      W(11, 7) = W(7, 4) - ZIN(W(7, 2) - Rnd(agi * medical_rate));
    } else if (same_floor || (W(7, 1) != 2 && y > 2012)) {
      W(11, 7) = 0;
    } else {
      W(11, 7) = Min(W(7, 4), Rnd(gFloorAgi(c) * 0.025));
    }
    W(11, 8) = W(11, 8) + W(19, 47);
  }
  if (Fed(11, 16)) ALTMIN_CHARITABLE();
}

double Exclusion_Items() {
  return W(85, 6) + W(85, 5) + W(85, 7) + W(11, 7) + W(11, 8) + W(11, 14) + W(11, 16);
}

}  // namespace

void ALT_MIN() {
  KV_FED_STEP("ALT_MIN");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    gAmtExclusionRound = 0;
    int loss_switch = 0;
    const bool rerun = (gRetryTaxFlag(c) != 0 || gInstallmentElectFlag(c) != 0 ||
                        gInstallmentRetryFlag(c) != 0) &&
                       gWs88SubtractFlag(c) == 0 && gWs88AddFlag(c) == 0;
    enum class Next { Passes, Agi_Items, After_Agi_Items, Totals, Done };
    Next next = Next::Totals;
    if (!(gAmtPass == 1 || gAmtTailOnly != 0 || rerun)) {
      Adjustments(c, y);
      if (gTaxBenefitPass == 0) {
        gSsAmtPass = gSsAmtIraPass = gIraAmtPass = gAmtAgiLoop = gEBondsAmtPass = 0;
        S(82) = 0;
        W(85, 5) = W(85, 6) = W(85, 7) = W(11, 7) = W(11, 8) = 0;
        if (W(11, 39) != 0 || Rnd(W(11, 38)) != 0) loss_switch = 1;
        gAmtPassiveMode = 1;
        if (Fed(3, 7)) PTP_CALCS();
      }
      next = Next::Passes;
    }
    double s = 0;
    int rounds = 0;
    while (next != Next::Done) {
      if (++rounds > kAmtRoundLimit) {
        // Never expected: the rounds are bounded by their switches. Keep the last amounts.
        gAmtExclusionRound = 0;
        gAmtPassiveMode = 0;
        gAmtAgiLoop = 0;
        Queue(kMsgAmtNotSettled);
        break;
      }
      switch (next) {
        case Next::Passes:
          if (gTaxBenefitPass == 0) Passes();
          ALTMIN_INV_INT();
          if (W(85, 1) != 2 || gTaxBenefitPass != 0) {
            next = Next::After_Agi_Items;
          } else {
            gAmtExclusionRound = (W(85, 2) == 2 && loss_switch == 0) ? 1 : 0;
            next = Next::Agi_Items;
          }
          break;
        case Next::Agi_Items:
          Agi_Items(c, y);
          next = Next::After_Agi_Items;
          break;
        case Next::After_Agi_Items:
          After_Agi_Items(c, y);
          next = Next::Totals;
          break;
        case Next::Totals:
        case Next::Done:
          // 24. The AMT income before the loss deduction; the loss deduction with its 90 percent
          // limit, after which the passes run once more.
          s = Sum("11,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
                  "31,32,33,34,35,36,37");
          next = Next::Done;
          if (loss_switch == 1) {
            S(38) = s + W(11, 40);
            const double b = Rnd(W(3, 22)) + s;
            const double d1 = Min(Rnd(ZIN(b) * 0.9), -W(11, 39));
            const double d2 = Min(ZIN(b - d1), -Rnd(W(11, 38)));
            S(82) = d1 + d2;
            loss_switch = 0;
            if (W(85, 1) == 2) {
              next = Next::Passes;
              break;
            }
            ALT_MIN_AGI_ADJS();
          }
          // 25. The exclusion-items round is followed by the full round.
          if (gAmtExclusionRound == 1) {
            S(76) = Exclusion_Items();
            gAmtExclusionRound = 0;
            next = Next::Agi_Items;
          }
          break;
      }
    }
    // 26. AMT income.
    double amti = s + W(11, 40) - S(82);
    if (gWs88AddFlag(c) != 0) amti += W(88, 12);
    // 27. The minimum tax credit rows.
    double x = Sum("11,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24");
    if (Itemizing()) x = x - W(19, 47);
    if (W(85, 2) == 2) x = x - Exclusion_Items() + S(76);
    W(14, 2) = x;
    W(14, 4) = W(14, 3) + W(14, 2);
    if (gAmtPass == 1) amti = W(14, 4) + W(11, 1);
    // 28-29. The exemption, with the minor-child limit.
    double exemption = 0;
    ALT_MIN_EX(amti, exemption, W(1, 1));
    if (gParentChildRun != 0 && c > 1 && y > 1988) {
      if (y < 1998) {
        gAmtChildAddOn = y < 1996 ? 1000 : 2 * S(25);
        gAmtChildExLimit = Max(gAmtChildAddOn, S(39)) + S(37);
      } else {
        gAmtChildAddOn = y > 1998 ? Inflated(1997, y, 5000, 50, 1) : 5000;
        gAmtChildExLimit = gAmtChildAddOn + S(37);
      }
      if (gAmtChildExLimit < exemption) {
        exemption = gAmtChildExLimit;
        gAmtExPhaseRate = 0;
      }
    }
    // 30-32.
    S(41) = ZIN(amti - exemption);
    if (gAmtPass == 0) {
      W(11, 41) = amti;
      Mark_NA(11, 43);
      W(11, 42) = gAmtExUnreduced;
      W(11, 44) = gAmtExUnreduced;
      W(11, 45) = exemption;
      S(23) = gAmtExPhaseRate;
      W(11, 46) = S(41);
      W(1, 11) = Rnd(S(41));
    } else {
      W(14, 1) = W(11, 1);
      W(14, 5) = amti;
      W(14, 6) = -exemption;
      W(14, 7) = S(41);
      if (gParentChildRun != 0 && c == 1 && y > 1988) gParentUnusedAmtEx = ZIN(exemption - ZIN(amti));
    }
  });
}
