// State income tax estimates and refunds of the resident, New York and nonresident sides, the tax
// benefit rule for the refunds, and the personal credit limit.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"

Int16 gTaxSourceOffset = 0;
KV_WORKING_STATE(gTaxSourceOffset);
double gStateTaxBalance = 0;
KV_WORKING_STATE(gStateTaxBalance);
double gPriorYearPayments = 0;
KV_WORKING_STATE(gPriorYearPayments);
Int16 gTaxBenefitPass = 0;
KV_WORKING_STATE(gTaxBenefitPass);
double gAdoptionCreditAllowed = 0, gDcHomebuyerCreditAllowed = 0, gMortgageCreditAllowed = 0,
       gEnergyCreditAllowed = 0;
KV_WORKING_STATE(gAdoptionCreditAllowed, gDcHomebuyerCreditAllowed, gEnergyCreditAllowed, gMortgageCreditAllowed);
double gPersonalCreditsAllowed = 0;
KV_WORKING_STATE(gPersonalCreditsAllowed);
double gCreditsBefore = 0;
KV_WORKING_STATE(gCreditsBefore);

namespace {

using kveng::Rnd;
using kveng::ZIN;
using kveng::Min;
using kveng::Max;
const double kNA = basic::NotApplicableMark;

// The column has a preceding year of the same case.
bool Has_Preceding_Year() { return gFromColumn < gCalcColumn && gMultiYearPlan; }

enum Side_Kind { kResident, kNewYork, kNonresident };
struct Side {
  Side_Kind kind;
  Int16 ws;          // 47, 112, 113
  Int16 slot_a;      // the preceding-year overpayment available
  Int16 slot_b;      // the overpayment applied to the estimates
  Int16 row_paid;    // worksheet 111: state tax paid (2, 3, 4)
  Int16 row_est;     // worksheet 111: estimate total (7, 8, 9)
  Int16 row_refund;  // worksheet 111: refund (12, 13, 14)
};
const Side kSides[3] = {{kResident, 47, 7, 11, 2, 7, 12},
                        {kNewYork, 112, 98, 99, 3, 8, 13},
                        {kNonresident, 113, 100, 101, 4, 9, 14}};

// The side's state tax of source column s. For the resident side the New York and nonresident
// parts come off when those sides are in use, tested on the two given rows of worksheet 111.
double Side_Tax(const Side& side, Int16 s, Int16 ny_row, Int16 nr_row) {
  if (side.kind == kNewYork) return Cell(48, 23, s);
  if (side.kind == kNonresident) return Cell(48, 24, s);
  double t = Rnd(Cell(1, 24, s)) + Cell(1, 22, s) + Rnd(Cell(1, 26, s));
  if (Is_Fed(111, ny_row)) t = t - Cell(48, 23, s);
  if (Is_Fed(111, nr_row)) t = t - Cell(48, 24, s);
  return t;
}

void Side_Estimated(const Side& side) {
  const Int16 c = gCalcColumn;
  const Int16 w = side.ws;
  auto row = [&](int r) -> double& { return Cell(w, static_cast<Int16>(r)); };
  if (side.kind == kResident) {
    row(15) = row(8) + row(9) + row(10) + row(12) + row(13) + row(14);
  } else {
    double sum = 0;
    Addem(std::to_string(w) + ",8,9,10,12,13,14", sum);
    row(15) = sum;
  }
  if (row(3) == 2) {
    row(25) = Slot(side.slot_a);
    Slot(side.slot_b) = row(7);
  } else {
    row(25) = Min(row(4), Slot(side.slot_a));
    Slot(side.slot_b) = Min(row(4), row(7));
  }
  row(15) = row(15) + Slot(side.slot_b);
  // The balance due of the column's own or the preceding column's tax paid in the year.
  if (row(5) == 2 || (row(6) == 2 && Has_Preceding_Year())) {
    gTaxSourceOffset = row(5) == 2 ? 0 : 1;
    const Int16 s = static_cast<Int16>(c - gTaxSourceOffset);
    row(11) = Max(0, Max(0, Side_Tax(side, s, 3, 4)) - Max(0, row(15)));
  } else {
    row(11) = 0;
  }
  row(15) = row(15) + row(11);
  if (side.kind == kResident) {
    Cell(111, 2) = (gMultiNonresident && 1 < c && c < gColumnCount) ? kNA : row(15);
    row(24) = row(8) + row(9) + row(10) + row(11);
  } else {
    const Int16 other = side.kind == kNewYork ? 4 : 3;
    Cell(111, side.row_paid) = row(15);
    if (gMultiNonresident) Cell(111, other) = kNA;
    if (gMultiNonresident && c == 1) Cell(111, side.row_paid) = 0;
    row(24) = Rnd(row(8)) + row(10) + row(9) + row(11);
  }
  if (row(26) == 2 || (row(27) == 2 && Has_Preceding_Year())) {
    gTaxSourceOffset = row(26) == 2 ? 0 : 1;
    const Int16 s = static_cast<Int16>(c - gTaxSourceOffset);
    row(28) = Max(0, Max(0, Side_Tax(side, s, 3, 4)) - Max(0, row(15) - Slot(side.slot_b) + row(25)));
  } else {
    row(28) = 0;
  }
  row(31) = row(22) + row(21) + row(24) + row(25) + row(28) + row(29) + row(30);
  Cell(111, side.row_est) = row(31);
  if (side.kind == kNewYork && gMultiNonresident) Cell(111, 9) = kNA;
  if (side.kind == kNonresident && gMultiNonresident) Cell(111, 8) = kNA;
}

void Side_Refund(const Side& side) {
  const Int16 c = gCalcColumn;
  const Int16 w = side.ws;
  auto row = [&](int r) -> double& { return Cell(w, static_cast<Int16>(r)); };
  row(22) = 0;
  if (Has_Preceding_Year()) {
    const Int16 p = static_cast<Int16>(c - 1);
    auto prior = [&](int r) { return Cell(w, static_cast<Int16>(r), p); };
    row(7) = Side_Tax(side, p, 8, 9);
    row(7) = Max(0, prior(15) - row(7));
    row(20) = prior(15) - Slot(side.slot_b, p) + prior(28) + prior(25);
    row(29) = 0;
    row(21) = prior(12) + prior(13);
    gStateTaxBalance = Side_Tax(side, p, 3, 4) - row(20);
    Slot(side.slot_a) = Max(0, -gStateTaxBalance);
    row(29) = Max(0, gStateTaxBalance);
  } else {
    Slot(side.slot_a) = row(7);
  }
  const double available = Slot(side.slot_a);
  if (row(18) == 2) {
    row(22) = Min(available, row(21));
  } else if (row(19) == 2) {
    row(22) = 0;
  } else {
    if (!(row(20) >= row(21))) STACK_MESG(kMsgRefundApportioned);
    gPriorYearPayments = row(20);
    if (gPriorYearPayments > 0) {
      row(22) = Min(Rnd(row(21) / gPriorYearPayments * available), available);
      row(22) = Min(row(22), row(21));
    } else {
      row(22) = 0;
    }
  }
  row(22) = -std::abs(row(22));
  row(33) = available;
  row(34) = row(22);
  row(35) = row(33) + row(34);
  Cell(111, side.row_refund) = row(35);
  if (side.kind == kNewYork && gMultiNonresident) Cell(111, 14) = kNA;
  if (side.kind == kNonresident && gMultiNonresident) Cell(111, 13) = kNA;
}

// Whether the New York (112) or nonresident (113) side is used in the column.
bool Side_In_Use(Int16 row111, Int16 ws) {
  if (gMultiNonresident) return gCaseWsInUse(gCalcColumn, ws) == -1;
  return Is_Fed(111, row111);
}

}  // namespace

void RESIDENT_STATE_ESTIMATED() {
  basic::RoutineScope scope("kvcalcs4.RESIDENT_STATE_ESTIMATED");
  Trap_Void([&] { Side_Estimated(kSides[kResident]); });
}
void NY_STATE_ESTIMATED() {
  basic::RoutineScope scope("kvcalcs4.NY_STATE_ESTIMATED");
  Trap_Void([&] { Side_Estimated(kSides[kNewYork]); });
}
void NR_STATE_ESTIMATED() {
  basic::RoutineScope scope("kvcalcs4.NR_STATE_ESTIMATED");
  Trap_Void([&] { Side_Estimated(kSides[kNonresident]); });
}
void RESIDENT_STATE_REFUND() {
  basic::RoutineScope scope("kvcalcs4.RESIDENT_STATE_REFUND");
  Trap_Void([&] { Side_Refund(kSides[kResident]); });
}
void NY_STATE_REFUND() {
  basic::RoutineScope scope("kvcalcs4.NY_STATE_REFUND");
  Trap_Void([&] { Side_Refund(kSides[kNewYork]); });
}
void NR_STATE_REFUND() {
  basic::RoutineScope scope("kvcalcs4.NR_STATE_REFUND");
  Trap_Void([&] { Side_Refund(kSides[kNonresident]); });
}

void STATE_ESTIMATED() {
  basic::RoutineScope scope("kvcalcs4.STATE_ESTIMATED");
  Trap_Void([&] {
    if (Is_Fed(111, 2)) {
      RESIDENT_STATE_ESTIMATED();
    } else {
      Cell(111, 2) = 0;
      Cell(111, 7) = 0;
    }
    if (Side_In_Use(3, 112)) {
      NY_STATE_ESTIMATED();
    } else if (!gMultiNonresident) {
      Cell(111, 3) = 0;
      Cell(111, 8) = 0;
    }
    if (Side_In_Use(4, 113)) {
      NR_STATE_ESTIMATED();
    } else if (!gMultiNonresident) {
      Cell(111, 4) = 0;
      Cell(111, 9) = 0;
    }
    double sum = 0;
    Addem("111,2,3,4", sum);
    Cell(111, 5) = sum;
    Cell(1, 23) = -Rnd(Cell(111, 2));
    if (Is_Fed(1, 25)) Cell(1, 25) = -Rnd(Cell(111, 3));
    Cell(1, 27) = -Rnd(Cell(111, 4));
    Addem("111,7,8,9", sum);
    Cell(111, 10) = sum;
  });
}

void STATE_REFUND() {
  basic::RoutineScope scope("kvcalcs4.STATE_REFUND");
  Trap_Void([&] {
    if (Is_Fed(111, 2)) {
      RESIDENT_STATE_REFUND();
    } else if (!gMultiNonresident) {
      Cell(111, 2) = 0;
      Cell(111, 12) = 0;
    }
    if (Side_In_Use(3, 112)) {
      NY_STATE_REFUND();
    } else if (!gMultiNonresident) {
      Cell(111, 3) = 0;
      Cell(111, 13) = 0;
    }
    if (Side_In_Use(4, 113)) {
      NR_STATE_REFUND();
    } else if (!gMultiNonresident) {
      Cell(111, 4) = 0;
      Cell(111, 14) = 0;
    }
    double sum = 0;
    Addem("111,12,13,14", sum);
    Cell(111, 15) = sum;
    TAX_BENEFIT_CALC();
  });
}

// ---- tax benefit rule --------------------------------------------------------------------------------

void TAX_BENEFIT_CALC() {
  basic::RoutineScope scope("kvcalcs4.TAX_BENEFIT_CALC");
  const Int16 c = gCalcColumn;
  Trap_Void([&] {
    if (!Has_Preceding_Year()) {
      Cell(111, 19) = Max(0, Rnd(Cell(111, 18)) + Cell(111, 15));
      Cell(5, 4) = Cell(111, 19);
      return;
    }
    const Int16 p = static_cast<Int16>(c - 1);
    const int yc = gColumnYears(c), yp = gColumnYears(p);
    const bool law_2018_p = yp >= 2018 && yp <= 2025;
    const bool sales_tax_p = 2003 < yp && yp < gSalesTaxEndYear;
    auto P = [&](int ws, int r) -> double& { return Cell(static_cast<Int16>(ws), static_cast<Int16>(r), p); };
    const double fs = P(1, 1);
    const bool trust = fs == 5 || fs == 6;
    const double refunds = Cell(111, 15);

    // A. The limit R and the first trial R0.
    double r = Min(refunds, Max(0, P(7, 12)));
    if (law_2018_p) r = Min(refunds, Slot(147, p));
    double r0 = r;
    const double r1 = r;
    if (gColumnFlags(p) == 1) r0 = 0;
    if (law_2018_p) r = Min(r, Max(0, Slot(147, p) - Slot(148, p)));
    else if (sales_tax_p) r = Min(r, Max(0, P(7, 15) - Rnd(P(7, 16))));
    double allowed = 0, reduction = 0;
    auto limit = [&](double deduction_cut) {
      double status = P(1, 1);
      double agi = Max(0, P(1, 6));
      double total = P(7, 40) - deduction_cut;
      COMPUTE_AGI_FLOOR(status, agi, total, P(7, 41), gAgiFloorOut(5), gAgiFloorOut(6), gAgiFloorOut(7),
                        gAgiFloorOut(8));
      reduction = gAgiFloorOut(6);
      allowed = gAgiFloorOut(8);
    };
    if ((yc <= 2025 && yp >= 2018) || yp <= 1990 || trust) {
      allowed = P(1, 7) - r;
      reduction = 0;
    } else {
      if (P(7, 42) > 0 && yc == 1992) r = Rnd(r * P(7, 43) / P(7, 42) + r);
      gAgiFloorPriorColumn = 1;
      if (sales_tax_p) r0 = Min(r0, Max(0, P(7, 15) - Rnd(P(7, 16))));
      limit(r0);
      gAgiFloorPriorColumn = 0;
      if (yc > 1992) r = P(7, 45) - allowed;
    }
    r = Min(r, Max(0, P(1, 7) - gStdDeduction(p)));
    r = Max(0, r - Max(0, -P(1, 10)));
    if (gColumnFlags(p) == 1) r = 0;
    double credits_left = 0;
    if (yc >= 1998) {
      credits_left = Max(0, Rnd(P(96, 23)) + P(10, 14) - Slot(21, p) - Slot(102, p) - Slot(103, p) -
                                Slot(104, p) - Slot(123, p) - Slot(133, p)) +
                     Max(0, P(10, 17) - Slot(49, p));
    }

    if (Slot(31, p) <= 0 && credits_left == 0) {
      Cell(111, 19) = r;
    } else if (r0 <= 0 && credits_left <= 0) {
      Cell(111, 19) = r0;
    } else {
      // B. Rerun the preceding column's tax with the deduction cut by trial amounts and halve
      // towards the largest cut that raises neither the tax nor the credits used.
      gCalcColumn = p;
      const Int16 saved_slots_at[7] = {57, 117, 118, 121, 134, 20, 52};
      double saved_slots[7];
      for (int i = 0; i < 7; ++i) saved_slots[i] = Slot(saved_slots_at[i], p);
      const double saved_1448 = P(14, 48), saved_743 = P(7, 43), saved_121 = P(1, 21);
      const int taxes_row = law_2018_p ? 21 : 17;
      const double saved_taxes = P(7, taxes_row), saved_110 = P(1, 10), saved_17 = P(1, 7);
      double lo = 0, hi = r0, result = r0;
      int count = 0;
      bool raised = false;
      const bool f17 = Cell(111, 17, c) == 2;
      for (;;) {
        P(1, 7) = allowed;
        P(7, taxes_row) = saved_taxes - r0;
        const double d = (allowed > gStdDeduction(p) && gColumnFlags(p) == 0) ? allowed : gStdDeduction(p);
        P(1, 10) = P(1, 6) - d - gExemptionDeduction(p) - gDisplacedExemption(p);
        P(7, 43) = reduction;
        gTaxBenefitPass = 1;
        result = r0;
        engine_step::TAXES_CALCS();
        PERSONAL_CREDITS_ALLOWED();
        double g = Max(0, gAdoptionCreditAllowed - Slot(89, p));
        for (int i = 0; i < 7; ++i) g += Max(0, Slot(saved_slots_at[i], p) - saved_slots[i]);
        g += Max(0, saved_1448 - P(14, 48)) + Max(0, gDcHomebuyerCreditAllowed - Slot(91, p)) +
             Max(0, gMortgageCreditAllowed - Slot(18, p)) + Max(0, gEnergyCreditAllowed - Slot(132, p));
        if (yp > 1997) g += P(1, 21) - saved_121;
        const bool trial_raised = P(1, 21) - saved_121 > 0.01 || g > 0.01;
        if (trial_raised && f17) {
          raised = true;
          hi = r0;
          r0 = r0 - Rnd((r0 - lo) / 2);
          ++count;
        } else if (trial_raised) {
          // Without the halving search a trial that raises the tax makes the whole refund taxable.
          result = 0;
          r0 = lo = hi = 0;
        } else if (f17 && count > 0) {
          raised = false;
          lo = r0;
          r0 = r0 + Rnd((hi - r0) / 2);
          ++count;
        } else {
          raised = false;
          if (sales_tax_p) result = r1;
          lo = r0;
          hi = r0;
        }
        if (r0 == lo || r0 == hi || count > kTaxBenefitHalvings) break;
        if (yp <= 1990 || trust) allowed = saved_17 - r0;
        else limit(r0);
      }
      r0 = result;
      if (raised) r0 = result - gMoneyUnit;
      if (r0 < 10) r0 = 0;
      P(7, 43) = saved_743;
      P(7, taxes_row) = saved_taxes;
      P(1, 10) = saved_110;
      P(1, 7) = saved_17;
      engine_step::TAXES_CALCS();
      gCalcColumn = c;
      gTaxBenefitPass = 0;
      if (count > kTaxBenefitHalvings) {
        STACK_MESG(kMsgTaxBenefitNotSettled);
        Cell(111, 19) = Slot(31, p) != 0 ? refunds : Min(refunds, r);
      } else {
        Cell(111, 19) = Slot(31, p) != 0 ? refunds - r0 : Min(Max(0, refunds - r0), r);
      }
    }
    Cell(111, 18) = Cell(111, 19) - Cell(111, 15);
    Cell(5, 4) = Cell(111, 19);
  });
  // Whatever happened inside, the current column and the pass flag are put back.
  gCalcColumn = c;
  gTaxBenefitPass = 0;
  gAgiFloorPriorColumn = 0;
}

// ---- personal credit limit ---------------------------------------------------------------------------

void PERSONAL_CREDITS_ALLOWED() {
  basic::RoutineScope scope("kvcalcs4.PERSONAL_CREDITS_ALLOWED");
  Trap_Void([&] {
    const int y = Calc_Year();
    struct Credit { const char* list; bool add_row7; bool replace_any_year; double own; double* out; };
    const Credit credits[4] = {
        {"10,2,3,5,6,7,8,11,12", false, false, Rnd(Cell(10, 4)), &gAdoptionCreditAllowed},
        {"10,2,3,4,5,6,8,11,12", true, false, Cell(10, 10), &gDcHomebuyerCreditAllowed},
        {"10,2,3,5,6,8,11", true, false, Cell(10, 12), &gMortgageCreditAllowed},
        {"10,3,4,5,6,8,10,11,12", true, true, Cell(10, 9), &gEnergyCreditAllowed},
    };
    for (const auto& k : credits) {
      Addem(k.list, gCreditsBefore);
      if (y > 2006 && k.add_row7) gCreditsBefore = gCreditsBefore + Cell(10, 7);
      if (y > 2008) gCreditsBefore = gCreditsBefore + Cell(10, 13);
      if (Is_Fed(10, 5) && (k.replace_any_year || y > 1997))
        gCreditsBefore = gCreditsBefore - Cell(10, 5) + Rnd(Cell(96, 19)) + Rnd(Cell(96, 23)) + Rnd(Cell(96, 24));
      const double available = Max(0, Slot(21) - gCreditsBefore);
      *k.out = Min(available, k.own);
    }
    gPersonalCreditsAllowed = gDcHomebuyerCreditAllowed + gAdoptionCreditAllowed + gMortgageCreditAllowed +
                              gEnergyCreditAllowed;
  });
}

void Reset_Kvcalcs4_State() {
  gTpSeEarnings = gSpSeEarnings = gTpSeDeduction = gSpSeDeduction = 0;
  gTaxableBenefits = 0;
  gSsAmtPass = gSsAmtIraPass = 0;
  gFarmTaxableIncome = gFarmMaxRate = gFarmChildAddition = 0;
  gFarmUseSchedule = 0;
  gFarmAveraged.Erase();
  gFarmChildAmounts.Erase();
  gTaxSourceOffset = 0;
  gStateTaxBalance = gPriorYearPayments = 0;
  gTaxBenefitPass = 0;
  gAdoptionCreditAllowed = gDcHomebuyerCreditAllowed = gMortgageCreditAllowed = gEnergyCreditAllowed = 0;
  gPersonalCreditsAllowed = 0;
  gCreditsBefore = 0;
}
