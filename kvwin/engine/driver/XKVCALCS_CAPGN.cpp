// The capital gain worksheets 4, 92 and 121: the loss carryover from the previous year, the
// netting of short-term and long-term amounts, the deductible loss and the split amounts of the
// capital-gain rates (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvinc;

// Nets the short-term and long-term capital amounts of the current column, finds the gain or
// allowed loss, and splits both totals so that a loss can be carried into the next column.
// CAPITAL_GAIN_WS drives the work: Carryover_In turns the previous column's figures into carryover
// rows, the rows are summed, and CAPITAL_CALCS stores the result. ALLOCATE_CG_L takes its input
// and leaves its output in the gCgAlloc globals, so callers load them first and read the result
// before the next call. Columns must run in ascending order, because slots 4 and 141 to 144 of one
// column feed the next.
double gCgAllocA1 = 0, gCgAllocX1 = 0, gCgAllocA2 = 0, gCgAllocX2 = 0, gCgAllocCarry = 0;
KV_WORKING_STATE(gCgAllocA1, gCgAllocA2, gCgAllocCarry, gCgAllocX1, gCgAllocX2);
Int16 gCgAllocYear = 0;
KV_WORKING_STATE(gCgAllocYear);
double gCgAllocRatio = 0, gCgAllocShare = 0, gCgAllocLesser = 0, gCgAllocRest = 0;
KV_WORKING_STATE(gCgAllocLesser, gCgAllocRatio, gCgAllocRest, gCgAllocShare);

// The allowed loss uses up the short-term loss first, then the long-term loss. With st = -1000, lt
// = -9000 and a limit of 3000, stCarry is 0, the unused 2000 goes against the long-term loss and
// ltCarry is 7000. Both outputs are zeroed first, so a year without a net loss returns no
// carryover.
void RECOMP_CO(double& st, double& lt, double& taxable, double& exemptions, double& loss,
               double& stCarry, double& ltCarry) {
  KV_STEP("RECOMP_CO");
  Trap_Void([&] {
    stCarry = 0;
    ltCarry = 0;
    // The loss counts as used only as far as there was income to absorb it. With taxable -4000,
    // exemptions 2000 and loss 3000, base is 1000, so 2000 more is carried on.
    double base = ZIN(exemptions + loss + taxable);
    double lim = Min(loss, base);
    gTempAmount = st + lt;
    if (gTempAmount >= 0) return;
    if (st < 0) stCarry = ZIN(-(lim + st + ZIN(lt)));
    if (lt < 0) ltCarry = ZIN(-(ZIN(lim + st) + lt));
  });
}

// Divides gCgAllocCarry in two independent ways: the share follows the losses in A2 and X2, while
// the lesser and the rest follow the loss in X1. A carryover of 6000 with A2 = -6000, X2 = -3000
// and X1 = -1000 gives a share of 4000, a lesser part of 1000 and a rest of 5000.
void ALLOCATE_CG_L() {
  KV_STEP("ALLOCATE_CG_L");
  Trap_Void([&] {
    double u = ZIN(-gCgAllocA2);
    double v = ZIN(-gCgAllocX2);
    gCgAllocRatio = 0;
    // With no loss on either side the ratio stays 0, which also avoids a division by zero.
    if (u + v > 0) {
      gCgAllocRatio = u / (u + v);
      gCgAllocShare = gCgAllocCarry * gCgAllocRatio;
    } else {
      gCgAllocShare = 0;
    }
    double w = ZIN(-gCgAllocX1);
    gCgAllocLesser = Min(gCgAllocCarry, w);
    gCgAllocRest = gCgAllocCarry - gCgAllocLesser;
    // A carryover out of 2012 goes wholly into the rest, whatever X1 holds; it enters 2013, the
    // first year in which Carryover_In fills row 12.
    if (gCgAllocYear == 2012) gCgAllocRest = gCgAllocCarry;
  });
}

// The caller must have loaded gNetShortTermGain and gNetLongTermGain. The results are copied to
// slots at once because later runs of CAP_GAIN_LOSS reuse the same globals.
void CAPITAL_CALCS() {
  KV_STEP("CAPITAL_CALCS");
  Trap_Void([&] {
    CAP_GAIN_LOSS();
    Slot(1) = gNetCapitalGain;
    Slot(2) = gCapitalGainDeduction;
    Slot(3) = gCapitalGainIncome;
    Slot(4) = gCapitalLossAllowed;
    // The capital gain or allowed loss the income takes, which the net investment income counts.
    Slot(137) = gCapitalGainIncome - gCapitalLossAllowed;
    Cell(4, 53) = gNetCapitalGain;
  });
}

namespace {

// Needs a finished column c - 1, including its taxable income and its split slots.
void Carryover_In() {
  int c = gCalcColumn;
  int p = c - 1;
  int y = Calc_Year();
  int py = Column_Year(p);
  // 1. The carryovers of the previous year.
  RECOMP_CO(Cell(4, 17, p), Cell(4, 51, p), Cell(1, 10, p), gExemptionDeduction(p), Slot(4, p),
            gShortTermLossCarryover, gLongTermLossCarryover);
  // 2. Short-term.
  gCgAllocA1 = Slot(141, p);
  gCgAllocX1 = Cell(4, 17, p) - gCgAllocA1;
  gCgAllocA2 = Slot(142, p);
  gCgAllocX2 = Cell(4, 17, p) - gCgAllocA2;
  gCgAllocCarry = gShortTermLossCarryover;
  gCgAllocYear = static_cast<Int16>(py);
  ALLOCATE_CG_L();
  if (y >= 2013) {
    Cell(4, 12) = -gCgAllocRest;
  } else {
    Put_NA(4, 12);
  }
  // Rows 12 to 14 together give back the whole carryover as a negative amount. With a carryover of
  // 6000, a rest of 5000 and a share of 4000 they become -5000, 1000 and -2000: rows 12 and 13 net
  // to the share, row 14 takes what is left.
  Cell(4, 13) = -Rnd(gCgAllocShare) - Rnd(Cell(4, 12));
  Cell(4, 14) = -(gShortTermLossCarryover + Rnd(Cell(4, 12)) + Cell(4, 13));
  // 3. Long-term.
  gCgAllocA1 = Slot(143, p);
  gCgAllocX1 = Cell(4, 51, p) - gCgAllocA1;
  gCgAllocA2 = Slot(144, p);
  gCgAllocX2 = Cell(4, 51, p) - gCgAllocA2;
  gCgAllocCarry = gLongTermLossCarryover;
  gCgAllocYear = static_cast<Int16>(py);
  ALLOCATE_CG_L();
  // From 1997 the long-term carryover sits in worksheet 92 and reaches worksheet 4 through row 49,
  // so rows 47 and 48 are marked to keep it from counting twice.
  if (y >= 1997) {
    if (y >= 2013) Cell(92, 19) = -gCgAllocRest;
    Cell(92, 20) = -Rnd(gCgAllocShare) - Rnd(Cell(92, 19));
    Cell(92, 21) = -(gLongTermLossCarryover + Rnd(Cell(92, 19)) + Cell(92, 20));
    Put_NA(4, 47);
    Put_NA(4, 48);
  } else {
    Cell(4, 47) = -Rnd(gCgAllocShare);
    Cell(4, 48) = -(gLongTermLossCarryover + Rnd(Cell(4, 47)));
  }
}

}  // namespace

void CAPITAL_GAIN_WS() {
  KV_STEP("CAPITAL_GAIN_WS");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Calc_Year();
    bool carry = gMultiYearPlan != 0 && c > gFromColumn && !Flag(gWs88AddFlag);
    // 1. Carryover in.
    if (carry) Carryover_In();
    // 2. The second part of a split above the first.
    if (std::abs(Cell(4, 12)) < Cell(4, 13) || (y >= 2013 && std::abs(Cell(92, 19)) < Cell(92, 20))) Queue(892);
    // 3.
    if (y >= 2001) {
      NA_To_Zero(4, 24);
    } else {
      Put_NA(4, 24);
    }
    // 4. Entered carryover rows of a single-year plan or the first column of the range.
    if (!(gMultiYearPlan != 0 && c > gFromColumn)) {
      // These year limits match the ones Carryover_In applies to the later columns.
      NOT_APPLICABLE_M("4,12", 2012, 0);
      NOT_APPLICABLE_M("4,47,48", 1996, 1);
    }
    // 5. Worksheet 92, from 1997.
    if (y >= 1997) {
      for (int r = 1; r <= gWorksheetRowCount(92); ++r) NA_To_Zero(92, r);
      NOT_APPLICABLE_M("92,19", 2012, 0);
      Cell(92, 23) = Sum("92,1,2,3,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21");
      // Row 4 is missing from the sum above because it counts in 2003 only.
      if (y == 2003) {
        NA_To_Zero(92, 4);
        Cell(92, 23) += Cell(92, 4);
      } else {
        Put_NA(92, 4);
      }
      Cell(4, 49) = Cell(92, 23);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(92); ++r) Put_NA(92, r);
      Cell(4, 49) = 0;
    }
    // 6. Worksheet 121, 2003 only.
    if (y == 2003) {
      Cell(121, 6) = Sum("121,1,2,3,4,5");
      Cell(121, 15) = Sum("121,8,9,10,11,12,13,14");
      Cell(121, 16) = Cell(121, 6) + Cell(121, 15);
      // Two trial runs, first without and then with rows 19 and 20. They overwrite the shared net
      // gain globals, which step 8 loads again before CAPITAL_CALCS.
      gNetShortTermGain = Cell(121, 6);
      gNetLongTermGain = Cell(121, 15);
      CAP_GAIN_LOSS();
      Cell(121, 18) = gNetCapitalGain;
      gNetShortTermGain = Cell(121, 19) + Cell(121, 6);
      gNetLongTermGain = Cell(121, 20) + Cell(121, 15);
      CAP_GAIN_LOSS();
      Cell(121, 21) = gNetCapitalGain;
      Cell(4, 15) = Cell(121, 6);
      Cell(4, 50) = Cell(121, 15);
    } else {
      for (int r = 1; r <= gWorksheetRowCount(121); ++r) Put_NA(121, r);
      Put_NA(4, 15);
      Put_NA(4, 50);
    }
    // 7. Net short-term, net long-term and the total.
    Cell(4, 17) = Sum("4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    Cell(4, 51) = Sum("4,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,"
                   "44,45,46,47,48,49,50");
    if (Flag(gWs88AddFlag)) Cell(4, 51) -= Cell(4, 43);
    Cell(4, 52) = Cell(4, 51) + Cell(4, 17);
    // 8.
    gNetShortTermGain = Cell(4, 17);
    gNetLongTermGain = Cell(4, 51);
    CAPITAL_CALCS();
    double net_st = gNetShortTermGain, net_lt = gNetLongTermGain;
    // 9. The rate groups: rows 54-56 the 28 percent group (worksheet 92's rate groups net of a
    // short-term loss, taxed at 28 percent), rows 57-60 the unrecaptured section 1250 gain (taxed at
    // 25 percent), net of a loss of the 28 percent group.
    if (y < 1997 || !(Cell(4, 53) > 0)) {
      for (int r = 54; r <= 60; ++r) {
        // Row 58 is not computed here, so from 1997 its content is kept even when there is no net
        // gain.
        if (r == 58 && y >= 1997) continue;
        Put_NA(4, r);
      }
    } else {
      NA_To_Zero(4, 58);
      Cell(4, 54) = Cell(4, 49);
      // Only a short-term loss enters this group. With row 54 at 5000 and row 55 at -7000, row 56
      // is 0 and the unabsorbed -2000 passes to row 59, where it reduces rows 57 and 58.
      Cell(4, 55) = Cell(4, 17) > 0 ? 0 : Cell(4, 17);
      Cell(4, 56) = ZIN(Cell(4, 55) + Cell(4, 54));
      Cell(4, 57) = Sum("4,19,21,22,23,34,35");
      // The child's part is built up by DIVIDENDS_AND_INTEREST, which must have run for column 1
      // before this.
      if (c == 1 && gParentChildRun == 1) Cell(4, 57) += gChildCg28Part;
      Cell(4, 59) = -ZIN(-(Cell(4, 55) + Cell(4, 54)));
      Cell(4, 60) = ZIN(Cell(4, 58) + Cell(4, 57) + Cell(4, 59));
    }
    // 10. The five-year gain lines.
    if (y >= 2001 && y <= 2003 && Cell(4, 53) > 0) {
      NA_To_Zero(4, 64);
      Cell(4, 63) = Cell(4, 26) + Cell(4, 24) + Cell(4, 27);
      if (c == 1 && gParentChildRun == 1) Cell(4, 63) += gChildCg5YearPart;
      Cell(4, 65) = ZIN(Cell(4, 64) + Cell(4, 63));
      Cell(4, 69) = Cell(4, 65);
    } else {
      for (int r = 63; r <= 65; ++r) {
        if (y >= 2001 && y <= 2003) continue;
        if (r == 64 && y > 2000) continue;
        Put_NA(4, r);
      }
      Put_NA(4, 69);
    }
    // 11.
    for (int r = 66; r <= 68; ++r) {
      if (r == 67 && y >= 2006) continue;
      Put_NA(4, r);
    }
    // Has to come before step 15, which runs CAP_GAIN_LOSS again on other amounts.
    Cell(4, 71) = -gCapitalLossAllowed;
    // 12. Short-term split for the next year.
    double s28 = Cell(4, 1) + Cell(4, 2) + Cell(4, 3) + Cell(4, 6) + Rnd(Cell(4, 12)) + Cell(4, 13);
    if (y == 2003) s28 += Cell(121, 1) + Cell(121, 2) + Cell(121, 3);
    double s0 = Cell(4, 9) + Cell(4, 5) + Cell(4, 14);
    double s8 = Cell(4, 8);
    double r = Cell(4, 17) - s28 - s0 - s8;
    // A1 is row 17 without s0, s8 and row 13; A2 is s8 plus s28. Slots 141 and 142 keep both for
    // Carryover_In of the next column, which derives X1 and X2 again from row 17.
    gCgAllocA1 = r + s28 - Cell(4, 13);
    Slot(141) = gCgAllocA1;
    gCgAllocX1 = Cell(4, 17) - gCgAllocA1;
    gCgAllocA2 = s8 + s28;
    Slot(142) = gCgAllocA2;
    gCgAllocX2 = Cell(4, 17) - gCgAllocA2;
    gCgAllocCarry = gShortTermLossCarryover;
    gCgAllocYear = static_cast<Int16>(y);
    ALLOCATE_CG_L();
    // A2 contains rows 12 and 13, which hold carryover as a negative amount, so the share is added
    // back with a plus sign. Slot 47 starts here with the short-term part and step 13 adds the
    // long-term part.
    Slot(47) = gCgAllocShare + gCgAllocA2;
    Slot(146) = gShortTermLossCarryover;
    double short_part = gCgAllocShare + gCgAllocA2;
    // 13. Long-term split.
    double l28 = Rnd(Sum("4,19,20,21,22,23,24,25,26,27,28,29,30,31,32,40,47"));
    double l0 = s0;
    if (y >= 1997) {
      l28 = l28 + Sum("92,1,2,3,5,6,7,8,9,15,19,20") + Rnd(Cell(92, 4));
      l0 = Sum("92,10,14,21");
    }
    if (y == 2003) l28 += Cell(121, 8) + Cell(121, 9) + Cell(121, 10) + Cell(121, 11) + Cell(121, 12);
    l0 = l0 + Cell(4, 34) + Cell(4, 37) + Cell(4, 39) + Cell(4, 42) + Cell(4, 44) + Rnd(Cell(4, 48));
    double l8 = Cell(4, 33);
    r = Cell(4, 51) - l28 - l0 - l8;
    gCgAllocA1 = r + l28 - (y < 1997 ? Cell(4, 47) : Cell(92, 20));
    Slot(143) = gCgAllocA1;
    gCgAllocX1 = Cell(4, 51) - gCgAllocA1;
    gCgAllocA2 = l8 + l28;
    Slot(144) = gCgAllocA2;
    gCgAllocX2 = Cell(4, 51) - gCgAllocA2;
    gCgAllocCarry = gLongTermLossCarryover;
    // gCgAllocYear still holds y from step 12.
    ALLOCATE_CG_L();
    Slot(47) = gCgAllocA2 + Slot(47) + gCgAllocShare;
    Slot(146) = gLongTermLossCarryover + Slot(146);
    double long_part = gCgAllocShare + gCgAllocA2;
    // 14.
    Cell(1, 4) = net_st;
    Cell(1, 5) = net_lt;
    // 15. Net capital gain of the split amounts.
    gNetShortTermGain = short_part;
    gNetLongTermGain = long_part;
    CAP_GAIN_LOSS();
    // Differs from slot 1, which holds the net gain of the full totals. CALC_INV_INCOME uses this
    // one to cap the gain it takes out of investment income.
    Slot(67) = gNetCapitalGain;
  });
}
