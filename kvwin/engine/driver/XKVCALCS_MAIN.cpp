// The engine entry and its main loop: the pass set-up, the case and column sequence with its
// reruns, the column closing steps, the multi-nonresident columns and the minor-child passes.

#include <algorithm>
#include <cmath>
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS4.h"
#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/worksheet/KVENTRY.h"

using basic::BlankMark;
using basic::NotApplicableMark;

Int16 gMissingStatusColumn = 0;
KV_WORKING_STATE(gMissingStatusColumn);

namespace {

const char* const kWs23Payments = "23,1,2,7,8,9,10";
const char* const kWs1Balance = "1,21,22,23,24,25,26,27";

// The column's tax total: Round_Amount([1,22] + [1,21] + Round_Amount([1,24]) + Round_Amount([1,26])).
double Tax_Total() {
  return Round_Amount(Cell(1, 22) + Cell(1, 21) + Round_Amount(Cell(1, 24)) + Round_Amount(Cell(1, 26)));
}

// The credits carried of the column: the personal credits total and the credit work slots.
double Carry_Total() {
  return gPersonalCreditsAllowed + Slot(57) + Slot(117) + Slot(118) + Slot(121) + Slot(134) + Slot(20) + Slot(52);
}

bool Itemize_Compared(Int16 c) { return Cell(21, 7, c) == 2 && Cell(21, 5, c) != 2; }

// The itemize decision after the forced-itemizing computation of column c. `last_column_rule`:
// the annualization exception of the column sequence (messages only for the last column).
void Decide_Itemizing(Int16 c, bool annualization_exception) {
  const bool quiet = annualization_exception && gAnnualizationAnalysis && c != gColumnCount;
  const double itemized = std::abs(Cell(1, 7, c));
  if (gTaxTotalItm(c) == gTaxTotalStd(c)) {
    gForceItemize(c) = 0;
  } else if (gTaxTotalItm(c) >= gTaxTotalStd(c)) {
    gForceItemize(c) = 0;
    if (itemized > gStdDedComputed(c)) gColumnFlags(c) = 1;
    if (gColumnFlags(c) == 1 && !quiet &&
        !(gWs14Row48Std(c) >= gWs14Row48Itm(c) && !(gCarryTotalStd(c) > gCarryTotalItm(c))))
      STACK_MESG(-816);
  } else {
    if (itemized > gStdDedComputed(c)) gForceItemize(c) = 0;
    if (gForceItemize(c) == 1 && !quiet &&
        !(gWs14Row48Itm(c) >= gWs14Row48Std(c) && !(gCarryTotalItm(c) > gCarryTotalStd(c))))
      STACK_MESG(-817);
  }
}

// ---- the multi-nonresident columns --------------------------------------------------------------
void Multi_Nr_Move_Ws9(Int16 ws, Int16 row_a, Int16 row_b, double& kept) {
  const Int16 c = gCalcColumn;
  if (!gCaseWsInUse(c, ws)) return;
  Put_NA(ws, 5);
  Put_NA(ws, 6);
  Put_NA(ws, 8);
  const double a = Cell(9, row_a), b = Cell(9, row_b);
  if (!basic::Is_NA(a) && !basic::Is_NA(b) && (a != 0 || b != 0)) {
    if (Is_Fed(ws, 9)) {
      STACK_MESG(174);
      kept = b + a;
    } else {
      STACK_MESG(901);
      Cell(ws, 9) += a + b;
    }
  }
  Put_NA(ws, 26);
  Put_NA(ws, 27);
}

void MULTI_NR_PREPARE() {
  basic::RoutineScope scope("kvcalcs.MULTI_NR_PREPARE");
  const Int16 n = gColumnCount;
  for (Int16 c = 1; c <= n; ++c) {
    gCalcColumn = c;
    Multi_Nr_Move_Ws9(112, 24, 35, gMultiNrAmount112);
    Multi_Nr_Move_Ws9(113, 25, 36, gMultiNrAmount113);
    for (Int16 r : {5, 6, 26, 27, 28}) Put_NA(47, r);
    for (Int16 r : {24, 25, 35, 36}) Put_NA(9, r);
    for (Int16 r = 1; r <= 15; ++r) Cell(111, r) = 0;
  }
  for (Int16 c = 2; c <= n - 1; ++c) {
    gCalcColumn = c;
    engine_step::STATE_REFUND();
    gCalcColumn = c;
    engine_step::STATE_ESTIMATED();
  }
  gCalcColumn = 1;
  for (Int16 ws : {112, 113}) {
    for (Int16 r = 1; r <= 16; ++r) Put_NA(ws, r, 1);
    Put_NA(ws, 26, 1);
    Put_NA(ws, 27, 1);
  }
  for (Int16 r = 17; r <= 35; ++r) {
    if (!basic::Is_NA(Cell(113, r, 1))) Cell(113, r, 1) = 0;
    if (!basic::Is_NA(Cell(112, r, 1))) Cell(112, r, 1) = 0;
    for (Int16 w = 2; w <= n - 1; ++w) {
      if (Row_Type_At(113, r) != rtChoice && r != 26 && r != 27 && r != 28)
        Cell(113, r, 1) += Round_Amount(Cell(113, r, w));
      if (Row_Type_At(112, r) != rtChoice && r != 26 && r != 27) Cell(112, r, 1) += Round_Amount(Cell(112, r, w));
    }
    Cell(113, r, n) = Cell(113, r, 1);
    Cell(112, r, n) = Cell(112, r, 1);
  }
  gCalcColumn = 1;
  Cell(111, 9) = Cell(113, 31);
  Cell(111, 8) = Cell(112, 31);
  Cell(111, 14) = Cell(113, 35);
  Cell(111, 13) = Cell(112, 35);
}

// The rows of an activity's copy of worksheet 187 or 188 (both have the same rows).
Int16 Deduction_Copy_Rows() {
  return static_cast<Int16>(std::min<long>(gWorksheetRowCount(188), gItemStore188.UBound(2)));
}

void MULTI_NR_TOTALS() {
  basic::RoutineScope scope("kvcalcs.MULTI_NR_TOTALS");
  const Int16 n = gColumnCount;
  for (Int16 h = 2; h <= n; ++h) {
    gCalcColumn = h;
    // Not the K-1 worksheet: its cells are the K-1 lines of the activity its window shows, which
    // the next entry on a line takes back into the activity's block in every column, and which
    // the window loads again from that block. Copied, column 1's amounts would become the
    // activity's in the state columns at that entry.
    for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
      const Int16 rows = gWorksheetRowCount(w);
      if (w != kK1ItemsWs && rows < 128 && (Is_Federal_Ws(w) || Is_Res_State_Ws(w)))
        for (Int16 r = 1; r <= rows; ++r) Cell(w, r, h) = Cell(w, r, 1);
    }
    for (Int16 k = 1; k <= kLastWorkSlot; ++k) Slot(k, h) = Slot(k, 1);
    for (Int16 s = 1; s <= gActivityItemCount; ++s) gActivityValues(s, 1, h) = gActivityValues(s, 1, 1);
    // So are the passive activity step's figures of each item and activity, which the item
    // window shows again from them (in place of the copies the column took of worksheet 84 above)
    // and letters and links read by column.
    for (Int16 s = 1; s <= gActivityItemCount; ++s)
      for (Int16 part = 0; part <= 1; ++part) gActivityItemAmounts(s, part, h) = gActivityItemAmounts(s, part, 1);
    for (Int16 a = 1; a <= gActivityCount; ++a)
      for (Int16 part = 0; part <= 1; ++part) gActivityResults(a, part, h) = gActivityResults(a, part, 1);
    // Worksheet 84 took column 1's cells with the federal worksheets, but its rows are the store of
    // the activity its item window shows, which keeps the column's own codes and the items' other
    // amounts (blocks 2 to 4): the column's cells are loaded again from that store, or the item
    // window would show column 1's amounts there, and the next entry in it would make them the
    // items' own.
    if (gCurrentItemWindow >= 214 && gCurrentItemWindow <= gLastItemWindow) Load_Item_Column(gCurrentItemWindow, h);
    // And the activities' copies of worksheets 187 and 188, the qualified business income
    // deduction of each activity, which letters and links read by column: the worksheets took
    // column 1's rows above.
    for (Int16 a = 1; a <= gActivityCount && h <= gItemStore188.UBound(3); ++a)
      for (Int16 r = 1; r <= Deduction_Copy_Rows(); ++r) {
        gItemStore187(a, r, h) = gItemStore187(a, r, 1);
        gItemStore188(a, r, h) = gItemStore188(a, r, 1);
      }
    for (auto* a : {&gStdDeduction, &gBasicStdDeduction, &gAddlStdDeduction, &gStdDedAllowed, &gStdDedPropertyTax,
                    &gStdDedDisasterLoss, &gStdDedVehicleTax})
      (*a)(h) = (*a)(1);
    // The column's federal return is column 1's in its other per-column figures too: its
    // exemptions (the state worksheets and the summary read them by column), the exemption for
    // displaced individuals, the farm income averaging and the foreign earned income exclusion.
    gExemptionDeduction(h) = gExemptionDeduction(1);
    gDisplacedExemption(h) = gDisplacedExemption(1);
    gFarmAveraged(h) = gFarmAveraged(1);
    gForeignIncomeExcluded(h) = gForeignIncomeExcluded(1);
    for (Int16 r = 3; r <= 15; ++r) Cell(111, r) = 0;
    engine_step::STATE_REFUND();
    gCalcColumn = h;
    engine_step::STATE_ESTIMATED();
    gCalcColumn = h;
    if (h < n) {
      Put_NA(111, 7);
      Put_NA(111, 12);
      Cell(111, 10) = Addem("111,7,8,9");
      Cell(111, 15) = Addem("111,12,13,14");
      Cell(111, 19) = Cell(111, 15);
      Put_NA(111, 18);
    } else {
      for (Int16 w = 2; w <= n - 1; ++w)
        for (Int16 r : {4, 3, 8, 9, 14, 13}) Cell(111, r, n) += Round_Amount(Cell(111, r, w));
      for (Int16 r : {10, 15, 19, 18}) Cell(111, r) = Cell(111, r, 1);
      Put_NA(111, 3, 1);
      Put_NA(111, 4, 1);
      Cell(111, 5) = Addem("111,2,3,4");
      Cell(1, 23) = -Round_Amount(Cell(111, 2));
      if (Is_Fed(1, 25)) Cell(1, 25) = -Round_Amount(Cell(111, 3));
      Cell(1, 27) = -Round_Amount(Cell(111, 4));
    }
    Cell(5, 4) = Cell(5, 4, 1);
    engine_step::STATE_CALCS();
    gCalcColumn = h;
    Cell(1, 28) = h == n ? Addem(kWs1Balance) : Addem("1,24,25,26,27");
  }
  for (Int16 c = 2; c <= n - 1; ++c) {
    for (Int16 r : {21, 22, 23}) Put_Blank(1, r, c);
    Put_Blank(48, 22, c);
    if (Is_Fed(1, 25) && Cell(125, 30, c) != 2)
      for (Int16 r = 1; r <= gWorksheetRowCount(112); ++r) Put_Blank(112, r, c);
  }
  for (Int16 r = 24; r <= 28; ++r) Put_Blank(1, r, 1);
  for (Int16 r = 23; r <= 25; ++r) Put_Blank(48, r, 1);
  // Worksheet 9's state columns are column 1's now: an amount typed into one of them is gone, and
  // a row that it alone fed (the underpayment worksheet's withholding) takes entries again, as the
  // plan read from its file has it.
  Release_Unfed_Ws9_Rows();
}

// ---- one column --------------------------------------------------------------------------------------
// An amount of the cell store that may hold a marker; a marker counts as 0.
double Amount_Of(double v) { return basic::Is_NA(v) || basic::Is_Blank_Mark(v) ? 0.0 : v; }

// What a K-1 gives its activity's qualified business income: the income and deductions of the
// business itself (ordinary business income, net rental real estate and other net rental income,
// the section 179 deduction, a trust's directly apportioned depreciation), never its interest,
// dividends, royalties, capital gains or guaranteed payments (IRC 199A(c)(3)(B) and (c)(4)).
double K1_Business_Income(Int16 block, Int16 c) {
  double sum = 0;
  for (Int16 line : kK1BusinessLines) sum += gK1Blocks(block, c, line);
  return sum;
}

// The deductions of the column that the self-employed persons' businesses bring: each person's
// deductible part of the self-employment tax and retirement plan deduction, and the self-employed
// health insurance. A business's qualified income is reduced by the part of them that its own
// self-employment earnings bring (Treas. Reg. 1.199A-3(b)(1)(vi): in proportion to the income of the
// business taken into account; Form 8995 instructions, line 1).
struct Business_Deductions {
  double earnings[2] = {0, 0};  // net earnings from self-employment, taxpayer and spouse
  double own[2] = {0, 0};       // self-employment tax deduction and retirement plan deduction
  double health = 0;            // self-employed health insurance
  static double Part(double part, double whole) { return whole > 0 ? std::clamp(part / whole, 0.0, 1.0) : 0.0; }
  // The share of a business whose self-employment earnings are `tp` (taxpayer) and `sp` (spouse).
  double Share(double tp, double sp) const {
    return Round_Amount(Part(tp, earnings[0]) * own[0] + Part(sp, earnings[1]) * own[1] +
                        Part(std::max(tp, 0.0) + std::max(sp, 0.0), earnings[0] + earnings[1]) * health);
  }
};

Business_Deductions Column_Business_Deductions() {
  Business_Deductions d;
  d.earnings[0] = Net_Se_Earnings(false);
  d.earnings[1] = Net_Se_Earnings(true);
  d.own[0] = Slot(55) + Amount_Of(Cell(3, 17));
  d.own[1] = Slot(56) + Amount_Of(Cell(3, 18));
  d.health = Amount_Of(Cell(3, 25));
  return d;
}

// An activity's items of the qualified kinds, their allowed amounts of the column: the qualified
// income (types 1, 12 and 14) and the self-employment earnings among it (12 taxpayer, 14 spouse).
struct Qualified_Items {
  double income = 0, se_taxpayer = 0, se_spouse = 0;
};

Qualified_Items Activity_Qualified_Items(Int16 a, Int16 c) {
  Qualified_Items q;
  for (Int16 slot = 1; slot <= gActivityItemCount && slot <= gItemActivity.UBound(); ++slot) {
    if (gItemActivity(slot) != a) continue;
    const Int16 type = gItemFlags(slot, 1);
    const double allowed = gActivityItemAmounts(slot, 0, c);
    if (type == 1 || type == 12 || type == 14) q.income += allowed;
    if (type == 12) q.se_taxpayer += allowed;
    if (type == 14) q.se_spouse += allowed;
  }
  return q;
}

// The qualified business income deductions of the activities (2018-2025), or the marks outside.
void Qualified_Deductions(Int16 c) {
  const Int16 y = Column_Year(c);
  if (gQualifiedDeductionPending == -1) {
    gQualifiedDeductionPending = 0;
    gCalcColumn = c;
    const Business_Deductions deductions = Column_Business_Deductions();
    double total188 = 0, total187 = 0;
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      Int16 b = 0;
      Get_K1_Block(a, b);
      if (b > 0) {
        double income = K1_Business_Income(b, c) -
                        deductions.Share(gK1Blocks(b, c, kK1SeEarningsTaxpayer), gK1Blocks(b, c, kK1SeEarningsSpouse));
        engine_step::QUALIFIED_DEDUCTION(income, a, 0, gItemStore188);
        // The deduction stays on the activity's copy of worksheet 188: line 7 of its K-1 block is
        // the qualified dividends the preparer typed, which the block posts and the file keeps.
        total188 += gItemStore188(a, 19, c);
      }
      // The qualified income of the activity's items, after the passive loss rules, less the
      // deductions its self-employment earnings bring.
      if (gActivityPtpId(a) == 0) {
        const Qualified_Items q = Activity_Qualified_Items(a, c);
        gItemStore187(a, 3, c) = q.income - deductions.Share(q.se_taxpayer, q.se_spouse);
      }
      engine_step::QUALIFIED_DEDUCTION(0, a, -1, gItemStore187);
      total187 += gItemStore187(a, 19, c);
    }
    gCalcColumn = c;
    Cell(189, 2) = total188;
    Cell(189, 1) = total187;
    Cell(15, 36) = total187;
    engine_step::CALC_TAXABLE_INCOME();
  } else if (y < 2018 || y > 2025) {
    Cell(189, 2) = 0;
    Cell(189, 1) = 0;
    const Int16 rows = gWorksheetRowCount(188);
    for (Int16 r = 1; r <= rows; ++r) {
      Put_NA(187, r);
      Put_NA(188, r);
    }
    // Nor do the activities' copies of the two worksheets hold figures of the deduction: only the
    // entries (rows 1, 5 and 7) stay, as the client file keeps them. A copy could hold the figures
    // of another year where the column took its values from a column of that year, as column 1
    // of a multi-nonresident analysis does from the plan's old column 1.
    for (Int16 a = 1; a <= gActivityCount && c <= gItemStore188.UBound(3); ++a)
      for (Int16 r = 2; r <= Deduction_Copy_Rows(); ++r)
        if (r != 5 && r != 7) {
          gItemStore187(a, r, c) = 0;
          gItemStore188(a, r, c) = 0;
        }
  }
}

enum class Column_End { next_column, end_case_loop };

// The column sequence of column c.
Column_End Column_Sequence(Int16 c) {
  gCalcColumn = c;
  const Int16 y = Column_Year(c);
  engine_step::PUT_IN_STATE_NOT_APP();
  if (gMultiNonresident && c >= 2) return Column_End::end_case_loop;
  gCalcColumn = c;
  if (gParentChildRun == 0 || (gParentChildRun == 1 && c == 1)) {
    gSpouseDeductionAdjusted = 0;
    gForceItemize(c) = 0;
    gColumnFlags(c) = Itemize_Compared(c) ? 1 : 0;
  }
  Int16 reruns = 0;
  // A rerun the penalty step or the 1993 election asks for; false once the bound is reached.
  auto rerun_allowed = [&]() {
    if (++reruns <= kColumnRerunLimit) return true;
    STACK_MESG(kMsgNotSettled);
    gWs88AddFlag(c) = gWs88SubtractFlag(c) = gRetryTaxFlag(c) = gInstallmentRetryFlag(c) = 0;
    return false;
  };
  int step = 4;
  for (;;) {
    gCalcColumn = c;
    switch (step) {
      case 4:
        Cell(111, 10) = 0;
        gDeductionRerun = 0;
        gStateLoopRounds = 0;
        gWs88AddFlag(c) = 0;
        gWs88SubtractFlag(c) = 0;
        Slot(67) = Slot(68) = Slot(114) = Slot(113) = 0;
        step = 5;
        break;
      case 5:
        gQualifiedDeductionPending = (y >= 2018 && y <= 2025) ? -1 : 0;
        engine_step::AGI_AND_TAXABLE_INCOME();
        step = 6;
        break;
      case 6:
        Qualified_Deductions(c);
        step = 7;
        break;
      case 7:
        if (gParentChildRun == 1 && c >= 2) return Column_End::next_column;
        step = 8;
        break;
      case 8:
        engine_step::TAXES_CALCS();
        step = 9;
        break;
      case 9:
        if (gWs88AddFlag(c) || gInstallmentRetryFlag(c)) {
          step = 11;
        } else if (gWs88SubtractFlag(c) || gInstallmentPostFlag(c) || gInstallmentElectFlag(c) || gRetryTaxFlag(c)) {
          step = 13;
        } else {
          SET_UP_STATE_LOOP();
          step = 10;
        }
        break;
      case 10: {
        const double d = std::abs(gStateLoopEstimate - gStateLoopDeducted);
        step = 11;
        if (gDeductionRerun == 0) {
          if (gStateLoopEstimate != gStateLoopDeducted && gStateLoopNeeded) {
            gStateLoopPrevDiff(c) = d;
            gDeductionRerun = 1;
            engine_step::CALC_TAXABLE_INCOME();
            step = 8;
          }
        } else if (gStateLoopEstimate < 0) {
          STACK_MESG(23);
        } else {
          gStateLoopDiff(c) = d;
          if (d < gStateLoopPrevDiff(c) && d != 0) {
            gStateLoopPrevDiff(c) = d;
            gStateLoopRounds = basic::I16(gStateLoopRounds + 1);
            if (gStateLoopRounds < 20) {
              engine_step::CALC_TAXABLE_INCOME();
              step = 8;
            } else {
              STACK_MESG(19);
            }
          } else if (!(Round_Amount(d) <= gMoneyUnit)) {
            STACK_MESG(19);
          }
        }
        break;
      }
      case 11:
        if (y >= 2018 && y <= 2025 &&
            (FNLESSER(Cell(7, 12), Cell(7, 21)) < Round_Amount(Cell(181, 14)) ||
             Round_Amount(Cell(7, 12)) < Round_Amount(Cell(181, 14))))
          STACK_MESG(891);
        step = 12;
        break;
      case 12:
        gDeductionRerun = 0;
        step = 13;
        if (Is_Fed(23, 13)) {
          engine_step::UNDERPAYMENT();
          gCalcColumn = c;
          if (gWs88SubtractFlag(c) || gWs88AddFlag(c)) {
            if (rerun_allowed()) {
              if (c > gFromColumn && gMultiYearPlan) SWAP_WORKSHEET_ROWS();
              step = 5;
            }
          } else if (gRetryTaxFlag(c) || gInstallmentRetryFlag(c)) {
            if (rerun_allowed()) step = 8;
          }
        }
        break;
      case 13:
        FINISH_OUT();
        step = 14;
        if (gInstallmentPostFlag(c) || gInstallmentElectFlag(c)) {
          if (rerun_allowed()) {
            step = 8;
          } else {
            gInstallmentPostFlag(c) = gInstallmentElectFlag(c) = 0;
          }
        }
        break;
      case 14:
        if (gColumnFlags(c) == 1 && gSpouseDeductionAdjusted == 0) {
          gForceItemize(c) = 1;
          gColumnFlags(c) = 0;
          gTaxTotalStd(c) = Tax_Total();
          gWs14Row48Std(c) = Round_Amount(Cell(14, 48));
          engine_step::PERSONAL_CREDITS_ALLOWED();
          gCalcColumn = c;
          gCarryTotalStd(c) = Carry_Total();
          step = 4;
        } else if (gForceItemize(c) == 1 && gSpouseDeductionAdjusted == 0) {
          gTaxTotalItm(c) = Tax_Total();
          gWs14Row48Itm(c) = Round_Amount(Cell(14, 48));
          engine_step::PERSONAL_CREDITS_ALLOWED();
          gCalcColumn = c;
          gCarryTotalItm(c) = Carry_Total();
          gSpouseDeductionAdjusted = 1;
          Decide_Itemizing(c, true);
          step = 4;
        } else {
          if (gForceItemize(c) == 1)
            Put_NA(1, 8);
          else if (gColumnFlags(c) == 1)
            Put_NA(1, 7);
          step = 15;
        }
        break;
      case 15:
        engine_step::SEC_1231_CO();
        gCalcColumn = c;
        engine_step::CHARITABLE_CO_BOTH();
        gCalcColumn = c;
        engine_step::SEC_1231_CO_AM();
        gCalcColumn = c;
        if (y < 1997)
          Slot(85) = 0;
        else
          engine_step::ADOPTION_CREDIT_CO();
        gCalcColumn = c;
        if (y >= 1997) engine_step::DC_CREDIT_CO();
        gCalcColumn = c;
        if (y >= 2006) engine_step::RESIDENTIAL_ENERGY_CO();
        gCalcColumn = c;
        engine_step::MORTGAGE_INT_USED();
        gCalcColumn = c;
        return Column_End::next_column;
    }
  }
}

// The case loop and, in a multi-nonresident analysis, the totals of its later columns.
void Case_Loop() {
  bool stop = false;
  for (gCaseLoop = 1; gCaseLoop <= gNumCases && !stop; ++gCaseLoop) {
    gFromColumn = basic::I16((gCaseLoop - 1) * gNumYears + 1);
    gToColumn = basic::I16(gCaseLoop * gNumYears);
    VERIFY_COLUMNS(gFromColumn, gToColumn);
    for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
      if (Column_Sequence(c) == Column_End::end_case_loop) {
        stop = true;
        break;
      }
    }
  }
  if (gMultiNonresident) MULTI_NR_TOTALS();
}

// What a minor-child pass does after its case loop.
void Minor_Child_Passes() {
  basic::RoutineScope scope("kvcalcs.MAIN_LOOP");
  const Int16 n = gColumnCount;
  // Recheck of the later columns' worksheet 12 choice.
  if (Column_Year(1) >= 1989) {
    for (Int16 rounds = 0;; ++rounds) {
      if (Cell(12, 1, 1) == 2) {
        Cell(12, 1, 1) = 1;
        STACK_MESG(12);
      }
      gCalcAgain = 0;
      for (gLoopIndex = 2; gLoopIndex <= n; ++gLoopIndex) {
        const Int16 j = gLoopIndex;
        if (Cell(12, 1, j) == 2 && Slot(9, j) == 0 && Cell(1, 6, j) > 0) {
          STACK_MESG(5);
          Slot(9, j) = 1.0;
          gCalcAgain = 1;
        }
      }
      if (gCalcAgain != 1) break;
      if (rounds >= n) {  // each round marks a further column; more rounds cannot happen
        STACK_MESG(kMsgNotSettled);
        break;
      }
      Case_Loop();
    }
  }
  // State-tax deduction of the later columns together with the parent/child computation.
  gStateLoopRounds = 0;
  gDeductionRerun = 0;
  for (;;) {
    if (gDeductionRerun == 1)
      for (Int16 c = 2; c <= n; ++c) {
        gCalcColumn = c;
        engine_step::CALC_TAXABLE_INCOME();
      }
    engine_step::PARENT_CHILD();
    if (gChildStateLoop == 1 && gDeductionRerun == 0) {
      for (Int16 c = 2; c <= n; ++c) {
        gCalcColumn = c;
        SET_UP_STATE_LOOP();
        if (gStateLoopNeeded) {
          gStateLoopPrevDiff(c) = std::abs(gStateLoopEstimate - gStateLoopDeducted);
          if (gStateLoopPrevDiff(c) > 0) gDeductionRerun = 1;
        }
      }
      if (gDeductionRerun == 1) continue;
    }
    if (gDeductionRerun == 0) break;
    gStateLoopRounds = basic::I16(gStateLoopRounds + 1);
    gStateLoopProgress = 0;
    bool negative = false;
    for (Int16 c = 2; c <= n; ++c) {
      gCalcColumn = c;
      SET_UP_STATE_LOOP();
      if (!gStateLoopNeeded) continue;
      if (gStateLoopEstimate < 0) {
        STACK_MESG(23);
        negative = true;
        break;
      }
      const double d = std::abs(gStateLoopEstimate - gStateLoopDeducted);
      gStateLoopDiff(c) = d;
      if (0 < d && d < gStateLoopPrevDiff(c)) gStateLoopProgress = 1;
      gStateLoopPrevDiff(c) = d;
    }
    if (negative) break;
    if (gStateLoopProgress != 1) {
      bool unsettled = false;
      for (Int16 c = 2; c <= n; ++c) unsettled = unsettled || Round_Amount(gStateLoopDiff(c)) > gMoneyUnit;
      if (unsettled && gStateLoopNeeded) STACK_MESG(19);
      break;
    }
    if (gStateLoopRounds > 19) {
      STACK_MESG(19);
      break;
    }
  }
  // Final penalty passes.
  auto each_column = [n](auto&& f) {
    for (Int16 c = 1; c <= n; ++c) {
      gCalcColumn = c;
      f(c);
    }
  };
  auto underpayment_all = [&] { each_column([](Int16) { engine_step::UNDERPAYMENT(); }); };
  gDeductionRerun = 0;
  gFinalPassFlags(1) = 0;
  if (Is_Fed(23, 13)) {
    gFinalPassFlags(2) = 0;
    gFinalPassFlags(0) = 0;
    underpayment_all();
    if (gInstallmentRetryFlag(1)) {
      gFinalPassFlags(0) = 1;
      gCalcColumn = 1;
      engine_step::TAXES_CALCS();
      engine_step::PARENT_CHILD();
      underpayment_all();
    }
    for (Int16 c = 1; c <= n; ++c)
      if (gWs88AddFlag(c)) gFinalPassFlags(2) = 1;
    if (gFinalPassFlags(2)) {
      bool temporary = false;
      if (gInstallmentRetryFlag(1) == 0 && gFinalPassFlags(0) == 1) {
        gInstallmentRetryFlag(1) = 1;
        temporary = true;
      }
      each_column([](Int16 c) {
        if (!gWs88AddFlag(c)) return;
        engine_step::AGI_AND_TAXABLE_INCOME();
        gCalcColumn = c;
        if (c == 1) engine_step::TAXES_CALCS();
      });
      engine_step::PARENT_CHILD();
      if (temporary) gInstallmentRetryFlag(1) = 0;
      each_column([](Int16 c) {
        if (gWs88AddFlag(c)) engine_step::UNDERPAYMENT();
      });
    }
    each_column([](Int16 c) {
      if (gWs88SubtractFlag(c)) {
        engine_step::AGI_AND_TAXABLE_INCOME();
        gCalcColumn = c;
        if (c == 1) engine_step::TAXES_CALCS();
      } else if (c == 1 && gRetryTaxFlag(1)) {
        engine_step::TAXES_CALCS();
      }
    });
    if (gFinalPassFlags(0) || gFinalPassFlags(2)) engine_step::PARENT_CHILD();
  }
  each_column([](Int16) { FINISH_OUT(); });
  if (gInstallmentElectFlag(1)) {
    gFinalPassFlags(1) = 1;
    for (int twice = 0; twice < 2; ++twice) {
      gCalcColumn = 1;
      engine_step::TAXES_CALCS();
      engine_step::PARENT_CHILD();
      each_column([](Int16) { FINISH_OUT(); });
    }
  }
  gDeductionRerun = 0;
  gCalcDone = 1;
}

}  // namespace

void SET_UP_STATE_LOOP() {
  basic::RoutineScope scope("kvcalcs.SET_UP_STATE_LOOP");
  if (Cell(47, 5) != 2 && Cell(47, 26) != 2 && Cell(112, 5) != 2 && Cell(112, 26) != 2 && Cell(113, 5) != 2 &&
      Cell(113, 26) != 2) {
    gStateLoopNeeded = 0;
    return;
  }
  gStateLoopNeeded = 1;
  gStateLoopDeducted = Cell(7, 10);
  gStateLoopEstimate = Cell(111, 10);
}

void FINISH_OUT() {
  basic::RoutineScope scope("kvcalcs.FINISH_OUT");
  const Int16 c = gCalcColumn;
  const Int16 y = Calc_Year();
  gWs88AddFlag(c) = gWs88SubtractFlag(c) = gInstallmentRetryFlag(c) = gRetryTaxFlag(c) = 0;
  auto exchange_slot77 = [] { std::swap(Slot(77), Cell(23, 12)); };
  if (gInstallmentElectFlag(c)) {
    Slot(60) = Slot(16);
    Cell(87, 4) = Cell(1, 13);
    Cell(87, 5) = Cell(1, 17);
    Cell(87, 6) = Cell(23, 12);
    Cell(87, 7) = Cell(1, 18);
    Cell(87, 8) = Addem(kWs23Payments);
    Cell(87, 9) = Cell(87, 8) + Slot(16);
    gInstallmentElectFlag(c) = 0;
    gInstallmentPostFlag(c) = 1;
    exchange_slot77();
    return;
  }
  if (gInstallmentPostFlag(c)) {
    Cell(87, 2) = Addem(kWs23Payments);
    gInstallmentPostFlag(c) = 0;
  } else if (y == 1993 && Cell(87, 1) == 2) {
    gInstallmentElectFlag(c) = 1;
    exchange_slot77();
    return;
  } else {
    for (Int16 r = 2; r <= 10; ++r) Put_NA(87, r);
  }
  engine_step::TOT_REF_CR();
  gCalcColumn = c;
  Cell(1, 28) = Addem(kWs1Balance);
  if (y == 1993 && Cell(87, 1) == 2) {
    const double x = Zero_If_Negative(Cell(10, 43) + Cell(1, 21) - Cell(23, 13)) * 0.9;
    Cell(10, 44) = basic::Int(x * gRoundScale + 0.99999) / gRoundScale;
    Cell(10, 44) = Zero_If_Negative(Cell(10, 44) - Cell(10, 43));
  } else if (y == 1994 || y == 1995) {
    Cell(10, 44) = Zero_If_Negative(Cell(1, 21));
    if (!(-(Cell(87, 12) + Cell(87, 11)) > Cell(10, 30))) Cell(10, 44) = 0;
    if (y == 1994 && -(Cell(87, 11) + Cell(87, 12)) < Cell(10, 30)) STACK_MESG(389);
  } else {
    Cell(10, 44) = 0;
  }
}

void SWAP_WORKSHEET_ROWS() {
  basic::RoutineScope scope("kvcalcs.SWAP_WORKSHEET_ROWS");
  const Int16 c = gCalcColumn;
  for (Int16 i = 1; i <= 60; ++i) {
    const Int16 code = gK1LineTargets(i);
    const Int16 ws = basic::I16(code / 100), row = basic::I16(code % 100);
    // A line without a target row has no cell to move.
    if (ws == 0) continue;
    if (ws < 1 || ws > kLastBuiltInWs || row < 1 || row > 127) basic::Raise(basic::errSubscript);
    double v;
    Get_Cell_Value(ws, row, c, v);
    if (gWs88AddFlag(c))
      v = v - gUnder10OwnerTotals(i, c) + gUnder10OwnerTotals(i, c - 1);
    else
      v = v - gUnder10OwnerTotals(i, c - 1) + gUnder10OwnerTotals(i, c);
    Put_Cell_Value(ws, row, c, v);
  }
  for (Int16 s = 1; s <= 500; ++s) {
    const Int16 a = gItemActivity(s);
    if (a == 0) break;
    if ((gActivityFlags(a, 3) == 2 || gActivityPtpId(a) != 0) && gItemFlags(s, 2) != 2)
      for (Int16 block = 1; block <= 2; ++block) std::swap(gActivityValues(s, block, c), gActivityValues(s, block, c - 1));
  }
}

void MAIN_LOOP() {
  basic::RoutineScope scope("kvcalcs.MAIN_LOOP");
  const Int16 n = gColumnCount;
  gQualifiedDeductionPending = 0;
  gMissingStatusColumn = 0;
  for (gSchedColumn = 1; gSchedColumn <= n; ++gSchedColumn) {
    if (Cell(1, 1, gSchedColumn) == 0) {
      // Nothing is calculated; the message names the column.
      gMissingStatusColumn = gSchedColumn;
      STACK_MESG(kMsgNoFilingStatus);
      return;
    }
  }
  if (gCalcDone == 1) return;
  if (!gRebuildSchedules) {
    for (gSchedColumn = 1; gSchedColumn <= n; ++gSchedColumn) {
      if (gSchedFilingStatusUsed(gSchedColumn) != Cell(1, 1, gSchedColumn)) {
        gRebuildSchedules = -1;
        break;
      }
    }
  }
  if (gRebuildSchedules) {
    engine_step::SCHED_BUILD();
    gRebuildNySchedules = 1;
  }
  for (Int16 c = 0; c <= kEngineLastColumn; ++c) gWs88AddFlag(c) = gWs88SubtractFlag(c) = 0;
  for (Int16 i = 0; i <= 2; ++i) gFinalPassFlags(i) = 0;
  if (gMinorChildAnalysis) {
    PARENT_CHILD_TEST();
  } else {
    gChildStateLoop = 0;
    const Int16 rows12 = gWorksheetRowCount(12);
    for (Int16 c = 1; c <= n; ++c) {
      Cell(6, 14, c) = 0;
      for (Int16 r = 1; r <= rows12; ++r)
        if (Row_Type_At(12, r) == rtCalculated) Cell(12, r, c) = 0;
      Cell(1, 12, c) = 0;
    }
    gParentChildRun = 0;
  }
  if (Is_Fed(23, 13)) engine_step::CHECK_93_INPUTS(32, 2, 344, 345);
  engine_step::CHECK_93_INPUTS(87, 1, 348, 349);
  if (Is_Fed(4, 42)) {
    engine_step::LUMP_CALC();
  } else {
    for (Int16 c = 1; c <= n; ++c) Slot(77, c) = Cell(23, 12, c);
  }
  for (Int16 c = 0; c <= kEngineLastColumn; ++c)
    gInstallmentRetryFlag(c) = gInstallmentElectFlag(c) = gRetryTaxFlag(c) = gInstallmentPostFlag(c) = 0;
  if (gMultiNonresident) MULTI_NR_PREPARE();

  Case_Loop();

  if (gParentChildRun == 0) {
    gDeductionRerun = 0;
    gCalcDone = 1;
    return;
  }
  Minor_Child_Passes();
}

void KVCALCS_MAIN() {
  basic::RoutineScope scope("kvcalcs.KVCALCS_MAIN");
  gCalcDone = 0;
  gCalcMessageCount = 0;
  gConflictRowCount = 10;
  gPostToTargets = -1;
  gRoundHalf = 0.500001;
  if (gActivityViewFlags(0) && gCurrentWorksheet == kActivityItemsWs && !gActivityEntryChanged) return;
  gSalesTaxEndYear = 15000;
  gNewestYear = 2018;
  gCpiLastYear = 2018;
  RESTORE(kCpiChangeList);
  for (gLoopIndex = 1992; gLoopIndex <= gCpiLastYear; ++gLoopIndex) READ(gCpiChanges(gLoopIndex - 1991));
  gMoneyUnit = Round_Amount(1.0 / gRoundScale);
  for (Int16 i = 1; i <= 15; ++i) gPassiveResultCodes(i) = i;
  gCpiAdjustPercent = 1.770066597;

  CONFLICT();

  const Int16 ws = gCurrentWorksheet;
  if (ws == 66 || Is_Res_Spec_Ws(ws) || Is_Nonres_Spec_Ws(ws)) return;
  EXPORT_FIX_INPUTS();
  for (Int16 c = 0; c <= kEngineLastColumn; ++c) gForceItemize(c) = gColumnFlags(c) = gForeignIncomeExcluded(c) = 0;

  MAIN_LOOP();
  if (Row_Type_At(10, 3) == rtFed && gSpouseLayout == 1) {
    gCalcDone = 0;
    MAIN_LOOP();
  }

  if (gParentChildRun == 1) {
    const Int16 n = gColumnCount;
    bool any = false;
    for (Int16 c = 2; c <= n; ++c) {
      gForceItemize(c) = gColumnFlags(c) = 0;
      any = any || Itemize_Compared(c);
    }
    if (any) {
      for (Int16 c = 2; c <= n; ++c)
        if (Itemize_Compared(c)) gColumnFlags(c) = 1;
      gCalcDone = 0;
      MAIN_LOOP();
      for (Int16 c = 2; c <= n; ++c) {
        if (!Itemize_Compared(c)) continue;
        gCalcColumn = c;
        gTaxTotalStd(c) = Tax_Total();
        gWs14Row48Std(c) = Round_Amount(Cell(14, 48));
        engine_step::PERSONAL_CREDITS_ALLOWED();
        gCalcColumn = c;
        gCarryTotalStd(c) = Carry_Total();
        gForceItemize(c) = 1;
        gColumnFlags(c) = 0;
      }
      gCalcDone = 0;
      MAIN_LOOP();
      for (Int16 c = 2; c <= n; ++c) {
        if (!Itemize_Compared(c)) continue;
        gCalcColumn = c;
        gTaxTotalItm(c) = Tax_Total();
        gWs14Row48Itm(c) = Round_Amount(Cell(14, 48));
        engine_step::PERSONAL_CREDITS_ALLOWED();
        gCalcColumn = c;
        gCarryTotalItm(c) = Carry_Total();
        Decide_Itemizing(c, false);
      }
      gCalcDone = 0;
      MAIN_LOOP();
      for (Int16 c = 2; c <= n; ++c) {
        if (gForceItemize(c) == 1)
          Put_NA(1, 8, c);
        else if (gColumnFlags(c) == 1)
          Put_NA(1, 7, c);
      }
    }
  }

  if (gWorksheetInUse(42) < 0 || gCurrentWorksheet == 42) CALC_PRESENT_VALUE();
  if (gWorksheetInUse(185) < 0 || gCurrentWorksheet == 185) engine_step::Calc_W4();
}
