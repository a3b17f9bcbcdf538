// The capital gain worksheets 4, 92 and 121: the loss carryover from the previous year, the
// netting of short-term and long-term amounts, the deductible loss and the split amounts of the
// capital-gain rates (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double& gCapGainAllocA = gShortTermLossCarryover;
double& gCapGainAllocB = gLongTermLossCarryover;
double gCgAllocA1 = 0, gCgAllocX1 = 0, gCgAllocA2 = 0, gCgAllocX2 = 0, gCgAllocCarry = 0;
Int16 gCgAllocYear = 0;
double gCgAllocRatio = 0, gCgAllocShare = 0, gCgAllocLesser = 0, gCgAllocRest = 0;

void RECOMP_CO(double& st, double& lt, double& taxable, double& exemptions, double& loss,
               double& stCarry, double& ltCarry) {
  KV_STEP("RECOMP_CO");
  Trap_Void([&] {
    stCarry = 0;
    ltCarry = 0;
    double base = ZIN(exemptions + loss + taxable);
    double lim = Min(loss, base);
    gTempAmount = st + lt;
    if (gTempAmount >= 0) return;
    if (st < 0) stCarry = ZIN(-(lim + st + ZIN(lt)));
    if (lt < 0) ltCarry = ZIN(-(ZIN(lim + st) + lt));
  });
}

void ALLOCATE_CG_L() {
  KV_STEP("ALLOCATE_CG_L");
  Trap_Void([&] {
    double u = ZIN(-gCgAllocA2);
    double v = ZIN(-gCgAllocX2);
    gCgAllocRatio = 0;
    if (u + v > 0) {
      gCgAllocRatio = u / (u + v);
      gCgAllocShare = gCgAllocCarry * gCgAllocRatio;
    } else {
      gCgAllocShare = 0;
    }
    double w = ZIN(-gCgAllocX1);
    gCgAllocLesser = Min(gCgAllocCarry, w);
    gCgAllocRest = gCgAllocCarry - gCgAllocLesser;
    if (gCgAllocYear == 2012) gCgAllocRest = gCgAllocCarry;
  });
}

void CAPITAL_CALCS() {
  KV_STEP("CAPITAL_CALCS");
  Trap_Void([&] {
    CAP_GAIN_LOSS();
    Slot(1) = gNetCapitalGain;
    Slot(2) = gCapitalGainDeduction;
    Slot(3) = gCapitalGainIncome;
    Slot(4) = gCapitalLossAllowed;
    W(4, 53) = gNetCapitalGain;
  });
}

namespace {

void Carryover_In() {
  int c = gCalcColumn;
  int p = c - 1;
  int y = Year();
  int py = YearOf(p);
  // 1. The carryovers of the previous year.
  RECOMP_CO(Wc(4, 17, p), Wc(4, 51, p), Wc(1, 10, p), gExemptionDeduction(p), SlotOf(p, 4),
            gShortTermLossCarryover, gLongTermLossCarryover);
  // 2. Short-term.
  gCgAllocA1 = SlotOf(p, 141);
  gCgAllocX1 = Wc(4, 17, p) - gCgAllocA1;
  gCgAllocA2 = SlotOf(p, 142);
  gCgAllocX2 = Wc(4, 17, p) - gCgAllocA2;
  gCgAllocCarry = gShortTermLossCarryover;
  gCgAllocYear = static_cast<Int16>(py);
  ALLOCATE_CG_L();
  if (y >= 2013) {
    W(4, 12) = -gCgAllocRest;
  } else {
    Mark_NA(4, 12);
  }
  W(4, 13) = -Rnd(gCgAllocShare) - Rnd(W(4, 12));
  W(4, 14) = -(gShortTermLossCarryover + Rnd(W(4, 12)) + W(4, 13));
  // 3. Long-term.
  gCgAllocA1 = SlotOf(p, 143);
  gCgAllocX1 = Wc(4, 51, p) - gCgAllocA1;
  gCgAllocA2 = SlotOf(p, 144);
  gCgAllocX2 = Wc(4, 51, p) - gCgAllocA2;
  gCgAllocCarry = gLongTermLossCarryover;
  gCgAllocYear = static_cast<Int16>(py);
  ALLOCATE_CG_L();
  if (y >= 1997) {
    if (y >= 2013) W(92, 19) = -gCgAllocRest;
    W(92, 20) = -Rnd(gCgAllocShare) - Rnd(W(92, 19));
    W(92, 21) = -(gLongTermLossCarryover + Rnd(W(92, 19)) + W(92, 20));
    Mark_NA(4, 47);
    Mark_NA(4, 48);
  } else {
    W(4, 47) = -Rnd(gCgAllocShare);
    W(4, 48) = -(gLongTermLossCarryover + Rnd(W(4, 47)));
  }
}

}  // namespace

void CAPITAL_GAIN_WS() {
  KV_STEP("CAPITAL_GAIN_WS");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Year();
    bool carry = gMultiYearPlan != 0 && c > gFromColumn && !Flag(gWs88AddFlag);
    // 1. Carryover in.
    if (carry) Carryover_In();
    // 2. The second part of a split above the first.
    if (std::abs(W(4, 12)) < W(4, 13) || (y >= 2013 && std::abs(W(92, 19)) < W(92, 20))) Queue(892);
    // 3.
    if (y >= 2001) {
      NA_To_Zero(4, 24);
    } else {
      Mark_NA(4, 24);
    }
    // 4. Entered carryover rows of a single-year plan or the first column of the range.
    if (!(gMultiYearPlan != 0 && c > gFromColumn)) {
      NOT_APPLICABLE_M("4,12", 2012, 0);
      NOT_APPLICABLE_M("4,47,48", 1996, 1);
    }
    // 5. Worksheet 92, from 1997.
    if (y >= 1997) {
      for (int r = 1; r <= gWorksheetRowCount(92); ++r) NA_To_Zero(92, r);
      NOT_APPLICABLE_M("92,19", 2012, 0);
      W(92, 23) = Sum("92,1,2,3,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21");
      if (y == 2003) {
        NA_To_Zero(92, 4);
        W(92, 23) += W(92, 4);
      } else {
        Mark_NA(92, 4);
      }
      W(4, 49) = W(92, 23);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(92); ++r) Mark_NA(92, r);
      W(4, 49) = 0;
    }
    // 6. Worksheet 121, 2003 only.
    if (y == 2003) {
      W(121, 6) = Sum("121,1,2,3,4,5");
      W(121, 15) = Sum("121,8,9,10,11,12,13,14");
      W(121, 16) = W(121, 6) + W(121, 15);
      gNetShortTermGain = W(121, 6);
      gNetLongTermGain = W(121, 15);
      CAP_GAIN_LOSS();
      W(121, 18) = gNetCapitalGain;
      gNetShortTermGain = W(121, 19) + W(121, 6);
      gNetLongTermGain = W(121, 20) + W(121, 15);
      CAP_GAIN_LOSS();
      W(121, 21) = gNetCapitalGain;
      W(4, 15) = W(121, 6);
      W(4, 50) = W(121, 15);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(121); ++r) Mark_NA(121, r);
      Mark_NA(4, 15);
      Mark_NA(4, 50);
    }
    // 7. Net short-term, net long-term and the total.
    W(4, 17) = Sum("4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    W(4, 51) = Sum("4,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,"
                   "44,45,46,47,48,49,50");
    if (Flag(gWs88AddFlag)) W(4, 51) -= W(4, 43);
    W(4, 52) = W(4, 51) + W(4, 17);
    // 8.
    gNetShortTermGain = W(4, 17);
    gNetLongTermGain = W(4, 51);
    CAPITAL_CALCS();
    double net_st = gNetShortTermGain, net_lt = gNetLongTermGain;
    // 9. The 28-percent group.
    if (y < 1997 || !(W(4, 53) > 0)) {
      for (int r = 54; r <= 60; ++r) {
        if (r == 58 && y >= 1997) continue;
        Mark_NA(4, r);
      }
    } else {
      NA_To_Zero(4, 58);
      W(4, 54) = W(4, 49);
      W(4, 55) = W(4, 17) > 0 ? 0 : W(4, 17);
      W(4, 56) = ZIN(W(4, 55) + W(4, 54));
      W(4, 57) = Sum("4,19,21,22,23,34,35");
      if (c == 1 && gParentChildRun == 1) W(4, 57) += gChildCg28Part;
      W(4, 59) = -ZIN(-(W(4, 55) + W(4, 54)));
      W(4, 60) = ZIN(W(4, 58) + W(4, 57) + W(4, 59));
    }
    // 10. The five-year gain lines.
    if (y >= 2001 && y <= 2003 && W(4, 53) > 0) {
      NA_To_Zero(4, 64);
      W(4, 63) = W(4, 26) + W(4, 24) + W(4, 27);
      if (c == 1 && gParentChildRun == 1) W(4, 63) += gChildCg5YearPart;
      W(4, 65) = ZIN(W(4, 64) + W(4, 63));
      W(4, 69) = W(4, 65);
    } else {
      for (int r = 63; r <= 65; ++r) {
        if (y >= 2001 && y <= 2003) continue;
        if (r == 64 && y > 2000) continue;
        Mark_NA(4, r);
      }
      Mark_NA(4, 69);
    }
    // 11.
    for (int r = 66; r <= 68; ++r) {
      if (r == 67 && y >= 2006) continue;
      Mark_NA(4, r);
    }
    W(4, 71) = -gCapitalLossAllowed;
    // 12. Short-term split for the next year.
    double s28 = W(4, 1) + W(4, 2) + W(4, 3) + W(4, 6) + Rnd(W(4, 12)) + W(4, 13);
    if (y == 2003) s28 += W(121, 1) + W(121, 2) + W(121, 3);
    double s0 = W(4, 9) + W(4, 5) + W(4, 14);
    double s8 = W(4, 8);
    double r = W(4, 17) - s28 - s0 - s8;
    gCgAllocA1 = r + s28 - W(4, 13);
    Slot(141) = gCgAllocA1;
    gCgAllocX1 = W(4, 17) - gCgAllocA1;
    gCgAllocA2 = s8 + s28;
    Slot(142) = gCgAllocA2;
    gCgAllocX2 = W(4, 17) - gCgAllocA2;
    gCgAllocCarry = gShortTermLossCarryover;
    gCgAllocYear = static_cast<Int16>(y);
    ALLOCATE_CG_L();
    Slot(47) = gCgAllocShare + gCgAllocA2;
    Slot(146) = gShortTermLossCarryover;
    double short_part = gCgAllocShare + gCgAllocA2;
    // 13. Long-term split.
    double l28 = Rnd(Sum("4,19,20,21,22,23,24,25,26,27,28,29,30,31,32,40,47"));
    double l0 = s0;
    if (y >= 1997) {
      l28 = l28 + Sum("92,1,2,3,5,6,7,8,9,15,19,20") + Rnd(W(92, 4));
      l0 = Sum("92,10,14,21");
    }
    if (y == 2003) l28 += W(121, 8) + W(121, 9) + W(121, 10) + W(121, 11) + W(121, 12);
    l0 = l0 + W(4, 34) + W(4, 37) + W(4, 39) + W(4, 42) + W(4, 44) + Rnd(W(4, 48));
    double l8 = W(4, 33);
    r = W(4, 51) - l28 - l0 - l8;
    gCgAllocA1 = r + l28 - (y < 1997 ? W(4, 47) : W(92, 20));
    Slot(143) = gCgAllocA1;
    gCgAllocX1 = W(4, 51) - gCgAllocA1;
    gCgAllocA2 = l8 + l28;
    Slot(144) = gCgAllocA2;
    gCgAllocX2 = W(4, 51) - gCgAllocA2;
    gCgAllocCarry = gLongTermLossCarryover;
    ALLOCATE_CG_L();
    Slot(47) = gCgAllocA2 + Slot(47) + gCgAllocShare;
    Slot(146) = gLongTermLossCarryover + Slot(146);
    double long_part = gCgAllocShare + gCgAllocA2;
    // 14.
    W(1, 4) = net_st;
    W(1, 5) = net_lt;
    // 15. Net capital gain of the split amounts.
    gNetShortTermGain = short_part;
    gNetLongTermGain = long_part;
    CAP_GAIN_LOSS();
    Slot(67) = gNetCapitalGain;
  });
}
