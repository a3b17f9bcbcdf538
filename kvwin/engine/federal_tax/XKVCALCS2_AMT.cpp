// Alternative minimum taxable income and the AMT base of one column (worksheet 11), the AGI-based
// items recomputed for the AMT (worksheet 85), the AMT income rows of the minimum tax credit
// (worksheet 14) and the AMT net operating loss deduction. The passive, partnership, social
// security, IRA and savings bond steps run again here in their minimum tax passes (module
// XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

Int16 gAmtExclusionRound = 0, gAmtAgiLoop = 0;
KV_WORKING_STATE(gAmtAgiLoop, gAmtExclusionRound);
double gAmtAgiDifference = 0, gAmtChildAddOn = 0, gAmtChildExLimit = 0, gParentUnusedAmtEx = 0;
KV_WORKING_STATE(gAmtAgiDifference, gAmtChildAddOn, gAmtChildExLimit, gParentUnusedAmtEx);

namespace {

// Steps 1-5: the adjustments of taxable income.
void Adjustments(int c, int y) {
  Cell(11, 1) = Cell(1, 10);
  Cell(11, 3) = -Cell(5, 28);
  Cell(11, 6) = gExemptionDeduction(c);
  Cell(85, 3) = Cell(1, 6);
  Cell(11, 11) = y < 1988 ? 0 : -Cell(5, 5) - Cell(5, 4);
  if (!Itemizing()) {
    Cell(11, 5) = gStdDeduction(c) - gStdDedDisasterLoss(c) - gStdDedVehicleTax(c);
    for (int r : {9, 10, 12, 15, 17}) Cell(11, r) = 0;
    Cell(11, 13) = -Cell(3, 8);
  } else {
    Cell(11, 5) = 0;
    Cell(11, 9) = Cell(7, 36);
    Cell(11, 10) = In_2018_2025(y) ? Cell(7, 21) : Cell(7, 18) + Cell(7, 17) + Cell(7, 19) + Cell(7, 22);
    if ((y == 2009 || y == 2010) && !(Rnd(Cell(7, 16)) > Cell(7, 15))) Cell(11, 10) = Cell(11, 10) - Cell(7, 14);
    Cell(11, 12) = Cell(7, 24);
    Cell(11, 13) = -Cell(3, 8) + Cell(7, 25);
    Cell(11, 15) = Cell(171, 4);
    Cell(11, 17) = Cell(7, 43);
  }
  if (Is_Fed(3, 2)) {
    Cell(11, 18) = Cell(6, 29) + Cell(6, 28);
  } else {
    Cell(11, 18) = 0;
  }
  Cell(27, 17) = Cell(11, 18);
  // 5. Excluded gain on small business stock.
  if (y < 1998 || !Is_Fed(1, 4)) {
    Cell(11, 19) = 0;
  } else if (y == 2003) {
    Cell(11, 19) = Rnd(Cell(92, 4) * 0.07) + Rnd(Cell(92, 3) * 0.42);
  } else if (y < 2003) {
    Cell(11, 19) = Rnd(Cell(92, 3) * 0.42);
  } else {
    Cell(11, 19) = Rnd(Cell(92, 3) * 0.07);
  }
}

// Steps 10-14: the passive and capital gain passes.
void Passes() {
  gAmtPassiveMode = 1;
  PASSIVE1();
  if (Cell(85, 1) == 2) {
    AMT_PASSIVE1_POST();
    Cell(11, 25) = Slot(70);
    Cell(11, 27) = Slot(71);
    Cell(11, 29) = Slot(72);
    Cell(11, 31) = Slot(73);
    SEC_1231_ALT_MIN();
    ALTMIN_CAP_GAIN();
    ALTMIN_INV_INT();
  }
  AMT_RE_EXEMP();
  PASSIVE2();
  gAmtPassiveMode = 0;
  Cell(11, 25) = -((Slot(3) - Slot(2)) - Slot(4));
  Cell(11, 27) = -Cell(3, 4);
  Cell(11, 29) = -Cell(3, 5) - Cell(3, 6) - Cell(24, 6) - Cell(24, 15);
  Cell(11, 31) = -Cell(3, 7);
  SEC_1231_ALT_MIN();
  ALTMIN_CAP_GAIN();
}

// Steps 17-20: the AGI-based items.
void Agi_Items(int c, int y) {
  Cell(85, 6) = Cell(85, 5) = Cell(85, 7) = Cell(11, 8) = 0;
  gAmtAgiLoop = 1;
  ALTMIN_INV_INT();
  ALT_MIN_AGI_ADJS();
  if (Cell(5, 1) != 0) {
    gSsAmtPass = 1;
    SOCIAL_SECURITY();
    Cell(85, 5) = gTaxableBenefits - Slot(81);
    gAmtAgiDifference += Cell(85, 5);
  }
  if (Is_Fed(3, 15)) {
    gIraAmtPass = 1;
    IRA();
    Cell(85, 6) = Cell(3, 16) + Cell(3, 15) - gIraDeductionTaxpayer - gIraDeductionSpouse;
    gAmtAgiDifference = gAmtAgiDifference - gIraDeductionTaxpayer - gIraDeductionSpouse;
    if (Cell(5, 1) != 0) {
      gAmtAgiDifference -= Cell(85, 5);
      gSsAmtIraPass = 1;
      SOCIAL_SECURITY();
      Cell(85, 5) = gTaxableBenefits - (Cell(5, 2) + Cell(5, 1));
      ALT_MIN_AGI_ADJS();
    }
  }
  gSsAmtPass = 0;
  gSsAmtIraPass = 0;
  gIraAmtPass = 0;
  const double status = Status();
  if (y > 1989 && Cell(98, 5) > 0 && (status < 5 || status == 7) && status != 3 &&
      (gParentChildRun == 0 || c == 1)) {
    gEBondsAmtPass = 1;
    E_BONDS();
    Cell(85, 7) = gEBondsExclusion - Cell(98, 6);
    gEBondsAmtPass = 0;
  }
  gAmtAgiLoop = 0;
  ALTMIN_INV_INT();
}

// Steps 21-23: the AMT AGI, casualty and medical adjustments, the charitable deduction.
void After_Agi_Items(int c, int y) {
  ALT_MIN_AGI_ADJS();
  Cell(11, 8) = 0;
  const double agi = ZIN(gAmtAgiDifference + Cell(1, 6));
  if (Itemizing()) {
    // The AMT medical floor is 10 percent of AGI, but 7.5 percent in 2017 and 2018, as for the
    // regular tax, so those years carry no medical adjustment on the regular AGI.
    const bool same_floor = y == 2017 || y == 2018;
    const double medical_rate = same_floor ? 0.075 : 0.1;
    if (gAmtAgiDifference != 0) {
      Cell(11, 8) = Cell(7, 8) - (ZIN(Cell(7, 6) - Rnd(agi * 0.1)) + Rnd(Cell(7, 5)));
      Cell(11, 7) = Cell(7, 4) - ZIN(Cell(7, 2) - Rnd(agi * medical_rate));
    } else if (same_floor || (Cell(7, 1) != 2 && y > 2012)) {
      Cell(11, 7) = 0;
    } else {
      Cell(11, 7) = Min(Cell(7, 4), Rnd(gFloorAgi(c) * 0.025));
    }
    Cell(11, 8) = Cell(11, 8) + Cell(19, 47);
  }
  if (Is_Fed(11, 16)) ALTMIN_CHARITABLE();
}

double Exclusion_Items() {
  return Cell(85, 6) + Cell(85, 5) + Cell(85, 7) + Cell(11, 7) + Cell(11, 8) + Cell(11, 14) + Cell(11, 16);
}

}  // namespace

void ALT_MIN() {
  KV_FED_STEP("ALT_MIN");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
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
        Slot(82) = 0;
        Cell(85, 5) = Cell(85, 6) = Cell(85, 7) = Cell(11, 7) = Cell(11, 8) = 0;
        if (Cell(11, 39) != 0 || Rnd(Cell(11, 38)) != 0) loss_switch = 1;
        gAmtPassiveMode = 1;
        if (Is_Fed(3, 7)) PTP_CALCS();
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
          if (Cell(85, 1) != 2 || gTaxBenefitPass != 0) {
            next = Next::After_Agi_Items;
          } else {
            gAmtExclusionRound = (Cell(85, 2) == 2 && loss_switch == 0) ? 1 : 0;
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
            Slot(38) = s + Cell(11, 40);
            const double b = Rnd(Cell(3, 22)) + s;
            const double d1 = Min(Rnd(ZIN(b) * 0.9), -Cell(11, 39));
            const double d2 = Min(ZIN(b - d1), -Rnd(Cell(11, 38)));
            Slot(82) = d1 + d2;
            loss_switch = 0;
            if (Cell(85, 1) == 2) {
              next = Next::Passes;
              break;
            }
            ALT_MIN_AGI_ADJS();
          }
          // 25. The exclusion-items round is followed by the full round.
          if (gAmtExclusionRound == 1) {
            Slot(76) = Exclusion_Items();
            gAmtExclusionRound = 0;
            next = Next::Agi_Items;
          }
          break;
      }
    }
    // 26. AMT income.
    double amti = s + Cell(11, 40) - Slot(82);
    if (gWs88AddFlag(c) != 0) amti += Cell(88, 12);
    // 27. The minimum tax credit rows.
    double x = Sum("11,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24");
    if (Itemizing()) x = x - Cell(19, 47);
    if (Cell(85, 2) == 2) x = x - Exclusion_Items() + Slot(76);
    Cell(14, 2) = x;
    Cell(14, 4) = Cell(14, 3) + Cell(14, 2);
    if (gAmtPass == 1) amti = Cell(14, 4) + Cell(11, 1);
    // 28-29. The exemption, with the minor-child limit.
    double exemption = 0;
    ALT_MIN_EX(amti, exemption, Cell(1, 1));
    if (gParentChildRun != 0 && c > 1 && y > 1988) {
      if (y < 1998) {
        gAmtChildAddOn = y < 1996 ? 1000 : 2 * Slot(25);
        gAmtChildExLimit = Max(gAmtChildAddOn, Slot(39)) + Slot(37);
      } else {
        gAmtChildAddOn = y > 1998 ? Inflated(1997, y, 5000, 50, 1) : 5000;
        gAmtChildExLimit = gAmtChildAddOn + Slot(37);
      }
      if (gAmtChildExLimit < exemption) {
        exemption = gAmtChildExLimit;
        gAmtExPhaseRate = 0;
      }
    }
    // 30-32.
    Slot(41) = ZIN(amti - exemption);
    if (gAmtPass == 0) {
      Cell(11, 41) = amti;
      Put_NA(11, 43);
      Cell(11, 42) = gAmtExUnreduced;
      Cell(11, 44) = gAmtExUnreduced;
      Cell(11, 45) = exemption;
      Slot(23) = gAmtExPhaseRate;
      Cell(11, 46) = Slot(41);
      Cell(1, 11) = Rnd(Slot(41));
    } else {
      Cell(14, 1) = Cell(11, 1);
      Cell(14, 5) = amti;
      Cell(14, 6) = -exemption;
      Cell(14, 7) = Slot(41);
      if (gParentChildRun != 0 && c == 1 && y > 1988) gParentUnusedAmtEx = ZIN(exemption - ZIN(amti));
    }
  });
}
