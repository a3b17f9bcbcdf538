// The credits, minimum tax and net tax sequence of one column (FINAL) and the nonrefundable
// personal credits (NON_REF_CR), module XKVCALCS2.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

Int16 gAmtPass = 0;
KV_WORKING_STATE(gAmtPass);

namespace kvfed {

// Worksheet 10 totals: personal credits [10,14], all nonrefundable credits [10,24], with the
// minimum tax credit [10,26].
void Credit_Totals() {
  Cell(10, 14) = Sum("10,2,3,4,5,6,7,8,9,10,11,12,13");
  Cell(10, 24) = Sum("10,14,15,16,17,22,23");
  Cell(10, 24) = Rnd(Cell(10, 18)) + Cell(10, 24) + Rnd(Cell(10, 19)) + Rnd(Cell(10, 20)) + Rnd(Cell(10, 21));
  Cell(10, 26) = Cell(10, 25) + Cell(10, 24);
}

}  // namespace kvfed

namespace {


bool Side_Recomputation() {
  const int c = gCalcColumn;
  return gRetryTaxFlag(c) != 0 || gInstallmentElectFlag(c) != 0 || gInstallmentRetryFlag(c) != 0 ||
         gWs88SubtractFlag(c) != 0 || gWs88AddFlag(c) != 0;
}

}  // namespace

void FINAL() {
  KV_FED_STEP("FINAL");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1. No minimum tax credit carryforwards before 1988.
    if (y < 1988) {
      for (int r = 19; r <= 22; ++r) {
        if (Cell(14, r) != 0) {
          Cell(14, r) = 0;
          Queue(kMsgCarryforwardBefore1988);
        }
      }
    }
    // 2.
    if (y >= 1997 && y <= 2003) {
      if (NA(Cell(14, 50))) Cell(14, 50) = 2;
    } else {
      Put_NA(14, 50);
    }
    // 3-5. Carryforwards of the minimum tax credit.
    Cell(14, 23) = Sum("14,19,20,21,22");
    if (y == 2008 || y == 2009) {
      NA_To_Zero(14, 24);
      Cell(14, 25) = Cell(14, 23) + Cell(14, 24);
    } else {
      Put_NA(14, 24);
      Cell(14, 25) = Cell(14, 23);
    }
    Cell(10, 25) = Cell(14, 25) > 0 ? Cell(14, 25) : 0;
    // 6. First pass: the minimum tax and the net tax.
    NON_REF_CR();
    gAmtPass = 0;
    ALT_MIN();
    CALC_NET_TAX();
    // 7. A side recomputation stops after the first net tax.
    if (Side_Recomputation()) return;
    // 8. Second pass for the minimum tax credit, then the refundable credits.
    Cell(14, 15) = Slot(31);
    gAmtPass = 1;
    ALT_MIN();
    CALC_NET_TAX();
    MIN_TAX_CR();
    NET_EI_AND_CHILD_CR();
    TOT_REF_CR();
    // 9.
    if (gTaxBenefitPass == 1) return;
    // 10-11. The resident state.
    if (Is_Fed(1, 22)) {
      STATE_CALCS();
    } else {
      Slot(33) = 0;
    }
    if (Is_Fed(5, 4) && (Cell(47, 5) == 2 || Cell(47, 26) == 2 || Cell(112, 5) == 2 || Cell(112, 26) == 2 ||
                      Cell(113, 5) == 2 || Cell(113, 26) == 2)) {
      STATE_ESTIMATED();
    }
  });
}

void NON_REF_CR() {
  KV_FED_STEP("NON_REF_CR");
  Trap_Void([&] {
    if (gDeductionRerun != 0) return;
    if (gTaxBenefitPass != 0) {
      if (Is_Fed(10, 5)) CHILD_TAX_CREDIT();
    } else {
      const int y = Calc_Year();
      if (Is_Fed(10, 2)) BRACKET_CREDIT();
      if (Is_Fed(10, 3)) DEP_CARE_CREDIT_RTN();
      if (Is_Fed(10, 4)) {
        ADOPTION_CREDIT_CALC();
      } else if (y == 2010 || y == 2011) {
        Put_NA(10, 4);
      } else {
        NA_To_Zero(10, 4);
      }
      if (Is_Fed(10, 5)) CHILD_TAX_CREDIT();
      if (Is_Fed(10, 6)) HOPE_CREDIT_CALC();
      if (Is_Fed(10, 7)) IRA_CREDIT_CALC();
      if (Is_Fed(10, 8)) NONBUS_ENERGY_CREDIT_CALC();
      if (Is_Fed(10, 9)) RESIDENTIAL_ENERGY_CREDIT_CALC();
      if (Is_Fed(10, 10)) DC_HOME_CREDIT_CALC();
      NOT_APPLICABLE_M("10,13", 2008, 0);
    }
    Credit_Totals();
  });
}

void Reset_Federal_Tax_State() {
  gAmtPass = 0;
  gSchedIncome = gSchedTax = gMarginalRate = gBracketRate = 0;
  gUsingTaxTable = 0;
  gCgTaxableIncome = gCgNetGain = gCgThreshold = 0;
  gCgApplied.Erase();
  gCgAppliedForeign.Erase();
  gCgRegularPart = gCgRatePart = gCg28Threshold = gCgAltTax = 0;
  gTentativeMinTax = gAmtForeignCredit = gForeignCreditAllowed = 0;
  gRegularTaxForAmt = gAmtDue = gCreditRoom = gCreditRoomFirstPass = 0;
  gAmtCgApplies = 0;
  gAmtExclusionRound = gAmtAgiLoop = 0;
  gAmtAgiDifference = gAmtChildAddOn = gAmtChildExLimit = gParentUnusedAmtEx = 0;
  gAmt1231Recaptured = g1231Work = 0;
  gAmtExUnreduced = gAmtExReduction = gAmtExPhaseRate = 0;
  gAmtExCpiLastYear = 0;
  gAmtExUse1992Amounts = gAmtExUse1993Amounts = gAmtExUsePre2005Amounts = gAmtExIndexFrom2003 = 0;
  gAmtExStateCpiList = gAmtExStateList2005 = gAmtExNonresRatio = 0;
}
