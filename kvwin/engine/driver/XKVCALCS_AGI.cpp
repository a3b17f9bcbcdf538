// Adjusted gross income of one column: the driver with its passes and stages, one AGI pass and
// the loop that settles AGI when it depends on itself (module XKVCALCS).

#include <functional>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// ---- state ----------------------------------------------------------------------------------------
basic::Array1<double> gFloorAgi{{0, kEngineLastColumn}};
KV_PLAN_STATE(gFloorAgi);
Int16 gRothPassIra = 0, gRothPassLimit = 0, gPreliminaryAgiPass = 0;
KV_WORKING_STATE(gPreliminaryAgiPass, gRothPassIra, gRothPassLimit);
Int16 gForeignPass = 0, gSocSecPass = 0, gIraPass = 0, gBondsPass = 0, gAdoptionPass = 0,
      gEdLoanPass = 0, gTuitionPass = 0, gDomesticPass = 0;
KV_WORKING_STATE(gAdoptionPass, gBondsPass, gDomesticPass, gEdLoanPass, gForeignPass, gIraPass, gSocSecPass, gTuitionPass);
Int16 gSsSecondPass = 0;
KV_WORKING_STATE(gSsSecondPass);
double gEBondsAgi = 0, gAdoptionAgi = 0, gEdLoanAgi = 0, gTuitionAgi = 0, gDomesticAgi = 0;
KV_WORKING_STATE(gAdoptionAgi, gDomesticAgi, gEBondsAgi, gEdLoanAgi, gTuitionAgi);

Int16 gResolvePass = 0, gResolveAveraging = 0, gAgiResolved = 0, gFirstAgiPass = 0,
      gResolveSeries = 0;
KV_WORKING_STATE(gAgiResolved, gFirstAgiPass, gResolveAveraging, gResolvePass, gResolveSeries);
double gResolvePrevious = 0, gResolveWarnLimit = 0;
KV_WORKING_STATE(gResolvePrevious, gResolveWarnLimit);
Int16 gHealthDeductionFixing = 0;
KV_WORKING_STATE(gHealthDeductionFixing);
double gHealthDeductionHeld = 0, gHealthDeductionPrevious = 0, gHealthDeductionLowest = 0;
KV_WORKING_STATE(gHealthDeductionHeld, gHealthDeductionLowest, gHealthDeductionPrevious);
double gHealthHouseholdIncome = 0;
KV_WORKING_STATE(gHealthHouseholdIncome);
basic::Array1<Int16> gForeignIncomeExcluded{{0, kEngineLastColumn}};
KV_PLAN_STATE(gForeignIncomeExcluded);

namespace {

// One stage: the item of the stage is final; compute AGI until it settles.
void Run_Stage(Int16& stage_flag) {
  stage_flag = 1;
  do {
    CALC_AGI();
    RESOLVE();
  } while (gAgiResolved == 0);
}

// The AGI income items of worksheet 3 without the AGI-dependent rows 12, 15, 16, 21 and 22.
double Provisional_Agi() {
  return Slot(3) - Slot(2) - Slot(4) + Cell(3, 1) + Cell(3, 2) + Cell(3, 3) + Cell(3, 4) + Cell(3, 5) + Cell(3, 6) +
         Cell(3, 7) + Cell(3, 8) + Cell(3, 9) + Cell(3, 10) + Cell(3, 11) - Cell(3, 17) - Cell(3, 18) - Cell(3, 19) -
         Rnd(Cell(3, 20)) - Cell(3, 23) - Cell(3, 24) - Cell(3, 25) - Cell(3, 26);
}

bool Investment_Interest_Entered() {
  return Cell(16, 2) != 0 || Cell(16, 3) != 0 || Cell(16, 24) != 0;
}

// The self-employed health-insurance adjustment of [3,25] with the health coverage credit.
void Health_Insurance_Adjustment() {
  // 1. First pass of a series: a provisional AGI for the steps run inside this pass.
  if (gResolvePass == 0) Cell(1, 6) = Provisional_Agi();
  // 2. Earnings limit.
  double limit;
  if (Is_Fed(3, 3)) {
    limit = Max(ZIN(Cell(24, 9) - Cell(3, 17) - Slot(55)), ZIN(Cell(24, 19) - Cell(3, 18) - Slot(56)));
  } else {
    limit = ZIN(Cell(3, 3) - Cell(3, 17) - Cell(3, 18) - Cell(3, 19));
  }
  // 3. A held adjustment is copied.
  if (gHealthDeductionHeld != 0) {
    Cell(3, 25) = gHealthDeductionHeld;
    return;
  }
  // 4. Household income handed to the credit computation.
  if (gResolvePass == 0 || gHealthDeductionFixing != 0) {
    double e = -Cell(182, 45);
    if (Rnd(gPtcRepaymentLimit) != 0) e = Min(-Cell(182, 45), gPtcRepaymentLimit);
    double r = Cell(3, 8);
    // The investment interest is figured again only where its worksheet feeds it; an amount typed
    // on the income worksheet stands.
    if (Is_Fed(3, 8) && (Investment_Interest_Entered() || gPreliminaryAgiPass == 1)) {
      double kept = Cell(1, 6);
      Cell(1, 6) = Cell(1, 6) + Cell(3, 25) - gHealthDeductionLowest;
      CALC_INV_INCOME();
      CALC_INV_INTEREST();
      Cell(1, 6) = kept;
    }
    gHealthHouseholdIncome = Cell(1, 6) + Cell(3, 25);
    double d = Min(Cell(182, 36) + Cell(182, 45) + e, limit);
    Cell(1, 6) = Cell(1, 6) + Cell(3, 25) - d;
    gHealthHouseholdIncome = gHealthHouseholdIncome - r + Cell(3, 8);
    Cell(1, 6) = Cell(1, 6) - r + Cell(3, 8);
  }
  // 5. The credit and the payment.
  HEALTH_CREDIT_AND_PENALTY();
  // 6. The adjustment.
  double a = ZIN(-Cell(182, 48));
  double b = ZIN(Cell(182, 36) - (Cell(182, 43) + Cell(182, 44)));
  double c = ZIN(Cell(182, 36) + Cell(182, 45) + a);
  Cell(3, 25) = Min(b, c);
  Cell(3, 25) = Rnd(Cell(3, 25));
  Cell(3, 25) = Min(ZIN(Cell(3, 25)), limit);
  // 7. The lowest adjustment of the series.
  if (gResolvePass == 0 || Cell(3, 25) < gHealthDeductionLowest) gHealthDeductionLowest = Cell(3, 25);
  // 8. Averaging.
  if (gResolveAveraging == 1) {
    if (gResolvePass == 0) {
      gHealthDeductionPrevious = Cell(3, 25);
    } else if (std::abs(gHealthDeductionPrevious - Cell(3, 25)) > gMoneyUnit) {
      Cell(3, 25) = Rnd((gHealthDeductionPrevious + Cell(3, 25)) / 2);
      gHealthDeductionPrevious = Cell(3, 25);
    } else {
      Cell(3, 25) = gHealthDeductionPrevious;
    }
  }
  // 9. The fixing series holds the adjustment it computed.
  if (gHealthDeductionFixing != 0) gHealthDeductionHeld = Cell(3, 25);
}

void Foreign_Exclusion_Worksheet() {
  gForeignIncomeExcluded(gCalcColumn) = 0;
  if (Calc_Year() < 2006) {
    for (int r = 1; r <= gWorksheetRowCount(168); ++r) Put_NA(168, r);
    return;
  }
  if (gForeignPass == 1) return;
  NA_To_Zero_Rows(168, {1, 2, 3, 4});
  Cell(168, 5) = Sum("168,1,2,3,4");
  if (Cell(168, 5) != 0 && Cell(168, 1) == 0 && Cell(168, 3) == 0) Queue(-830);
  if (Cell(168, 5) != 0) {
    gForeignIncomeExcluded(gCalcColumn) = 1;
  } else {
    for (int r = 1; r <= gWorksheetRowCount(168); ++r) {
      if (Row_Type_At(168, r) == 1) Put_NA(168, r);
    }
  }
}

}  // namespace

void Reset_Income_State() {
  gFloorAgi.Erase();
  gForeignIncomeExcluded.Erase();
  gRothPassIra = gRothPassLimit = gPreliminaryAgiPass = 0;
  gForeignPass = gSocSecPass = gIraPass = gBondsPass = gAdoptionPass = gEdLoanPass = 0;
  gTuitionPass = gDomesticPass = gSsSecondPass = 0;
  gEBondsAgi = gAdoptionAgi = gEdLoanAgi = gTuitionAgi = gDomesticAgi = 0;
  gResolvePass = gResolveAveraging = gAgiResolved = gFirstAgiPass = gResolveSeries = 0;
  gResolvePrevious = gResolveWarnLimit = 0;
  gHealthDeductionFixing = 0;
  gHealthDeductionHeld = gHealthDeductionPrevious = gHealthDeductionLowest = 0;
  gHealthHouseholdIncome = 0;
  for (auto* a : {&gStdDeduction, &gBasicStdDeduction, &gAddlStdDeduction, &gStdDedPropertyTax,
                  &gStdDedDisasterLoss, &gStdDedVehicleTax, &gStdDedComputed, &gStdDedAllowed,
                  &gExemptionDeduction, &gDisplacedExemption}) {
    a->Erase();
  }
  gInflateResult = gExemptionUnreduced = gAddlStdPerBox = gDeductionTaken = gQbiDeduction = 0;
  gChildCg28Part = gChildCg5YearPart = 0;
  gCgAllocA1 = gCgAllocX1 = gCgAllocA2 = gCgAllocX2 = gCgAllocCarry = 0;
  gCgAllocYear = 0;
  gCgAllocRatio = gCgAllocShare = gCgAllocLesser = gCgAllocRest = 0;
  gCharityBase = gInvExpenseTotal = gInvFloor = 0;
}

void AGI_AND_TAXABLE_INCOME() {
  KV_STEP("AGI_AND_TAXABLE_INCOME");
  Trap_Void([&] {
    // 1. The dependent's minimum standard deduction and the children's base amount.
    Slot(25) = 500;
    if (Calc_Year() > 1988) Slot(25) = Inflated(1987, Calc_Year(), 500, 50);
    // 2. Publicly traded partnerships.
    if (Is_Fed(3, 7)) {
      gAmtPassiveMode = 0;
      PTP_CALCS();
    } else {
      for (int a = 1; a <= 3; ++a)
        for (int e = 1; e <= 15; ++e) gPtpResults(a, e) = 0;
      for (int r = 1; r <= gWorksheetRowCount(83); ++r) Cell(83, r) = 0;
    }
    // 3. Roth conversion passes ([5,31] is tested as a number: a mark counts as not 0).
    gRothPassIra = (Is_Fed(3, 15) && Cell(5, 31) != 0 && Calc_Year() > 1997) ? 1 : 0;
    gRothPassLimit = (Cell(5, 31) != 0 && Calc_Year() >= 2005 && Calc_Year() <= 2009) ? 1 : 0;
    for (;;) {
      // 4.
      Slot(26) = 0;
      bool passive = Is_Fed(3, 7) || Is_Fed(3, 5);
      // 5.
      if (passive) {
        gAmtPassiveMode = 0;
        PASSIVE1();
        PASSIVE1_POST();
      }
      // 6.
      Slot(24) = 0;
      for (int k = 70; k <= 74; ++k) Slot(k) = 0;
      // 7. Preliminary AGI of the passive-loss rules.
      if (passive) {
        gPreliminaryAgiPass = 1;
        ADJUSTED_GROSS_INCOME();
        gPreliminaryAgiPass = 0;
        Cell(86, 1) = Cell(1, 6);
        Slot(24) = Cell(1, 6) + Cell(86, 2);
        Slot(70) = Slot(2) + Slot(4) - Slot(3);
        Slot(71) = -Cell(3, 4);
        Slot(72) = -Cell(3, 5) - Cell(3, 6) - Cell(24, 6) - Cell(24, 15);
        Slot(73) = -Cell(3, 7);
        Slot(74) = Cell(3, 8);
        double modified = ZIN(Cell(1, 6) + Cell(86, 2));
        CALC_RE_EXEMP(modified, Cell(86, 3), Cell(86, 4), Cell(86, 5));
        Cell(15, 7) = -Cell(86, 5);
        gAmtPassiveMode = 0;
        PASSIVE2();
        Cell(82, 6) = Slot(42);
      }
      // 8.
      ADJUSTED_GROSS_INCOME();
      // 9.
      if (gRothPassIra == 1) {
        gRothPassIra = 0;
        continue;
      }
      if (gRothPassLimit == 1) {
        gRothPassLimit = 0;
        continue;
      }
      break;
    }
    CALC_TAXABLE_INCOME();
  });
}

void ADJUSTED_GROSS_INCOME() {
  KV_STEP("ADJUSTED_GROSS_INCOME");
  Trap_Void([&] {
    // 1.
    gSocSecPass = gBondsPass = gIraPass = gAdoptionPass = gEdLoanPass = gTuitionPass = 0;
    gDomesticPass = gForeignPass = 0;
    // The self-employed health insurance deduction is figured here only when the premium tax credit
    // worksheet feeds it; otherwise it is the preparer's entry.
    if (Is_Fed(3, 25)) Cell(3, 25) = 0;
    gSsAmtPass = 0;
    gIraAmtPass = 0;
    gEBondsAmtPass = 0;
    // 2.
    if (Is_Fed(3, 15)) {
      Cell(3, 15) = 0;
      Cell(3, 16) = 0;
    }
    // 3.
    Cell(5, 2) = 0;
    Cell(3, 20) = 0;
    // 4.
    SELF_EMPL();
    // 5.
    if (gPreliminaryAgiPass == 1) Cell(3, 19) = 0;
    // 6.
    if (Is_Fed(3, 17)) TAXPAYER_KEOGH();
    if (Is_Fed(3, 18)) SPOUSE_KEOGH();
    if (Is_Fed(3, 4)) SEC_1231();
    // 7. First stage.
    gResolvePass = 0;
    gFirstAgiPass = 1;
    gHealthDeductionFixing = 0;
    gHealthDeductionHeld = 0;
    do {
      CALC_AGI();
      gFirstAgiPass = 0;
      RESOLVE();
    } while (gAgiResolved == 0);
    // 8.
    if (gPreliminaryAgiPass == 1) {
      gFloorAgi(gCalcColumn) = ZIN(Cell(1, 6));
      return;
    }
    // 9. Foreign stage: AGI without the foreign amounts until the tuition stage.
    if (Is_Fed(3, 9) || Is_Fed(3, 10)) Run_Stage(gForeignPass);
    // 10-12. Social security benefits, the Roth conversion and the IRA deduction.
    bool benefits = Cell(5, 1) != 0;
    bool skip_to_bonds = false;
    if (benefits) {
      gSsSecondPass = 0;
      gResolvePass = 0;
      for (;;) {
        SOCIAL_SECURITY();
        Slot(10) = Cell(5, 1) - gTaxableBenefits;
        Run_Stage(gSocSecPass);
        if (gSsSecondPass == 1) {
          skip_to_bonds = true;
          break;
        }
        // 11.
        if (Cell(5, 31) == 0 || gRothPassIra == 1) {
          Slot(88) = Cell(1, 6);
          Slot(90) = Cell(1, 6) - Cell(3, 8);
        } else if (gRothPassLimit == 1) {
          Slot(124) = Cell(1, 6);
        }
        if (gRothPassIra == 1 || gRothPassLimit == 1) return;
        // 12.
        if (!Is_Fed(3, 15)) break;
        IRA_DEDUCTIONS();
        gIraPass = 1;
        gSocSecPass = 0;
        Run_Stage(gIraPass);
        gSsSecondPass = 1;
      }
    }
    if (!skip_to_bonds && !benefits) {
      // 11 without benefits.
      if (Cell(5, 31) == 0 || gRothPassIra == 1) {
        Slot(88) = Cell(1, 6);
        Slot(90) = Cell(1, 6) - Cell(3, 8);
      } else if (gRothPassLimit == 1) {
        Slot(124) = Cell(1, 6);
      }
      if (gRothPassIra == 1 || gRothPassLimit == 1) return;
      // 12.
      if (Is_Fed(3, 15)) {
        IRA_DEDUCTIONS();
        Run_Stage(gIraPass);
      }
    }
    // 13.
    gEBondsAgi = Cell(1, 6);
    gAdoptionAgi = ZIN(Cell(1, 6));
    // 14. Savings bonds.
    if (Is_Fed(3, 20)) {
      E_BONDS();
      Run_Stage(gBondsPass);
      gAdoptionAgi = ZIN(Cell(1, 6));
    }
    // 15. Adoption assistance.
    if (Is_Fed(9, 6) && (gParentChildRun == 0 || gCalcColumn == 1)) {
      ADOPTION_EXCLUSION();
      Run_Stage(gAdoptionPass);
    }
    // 16. Education loan interest.
    if (Is_Fed(3, 20)) {
      gEdLoanAgi = ZIN(Cell(1, 6));
      ED_LOAN_INTEREST();
      Run_Stage(gEdLoanPass);
    }
    // 17. Tuition; from here AGI includes the foreign amounts again.
    if (Is_Fed(3, 21)) {
      gTuitionAgi = Cell(1, 6);
      HOPE_DEDUCTION();
    }
    gForeignPass = 0;
    Run_Stage(gTuitionPass);
    // 18. Domestic production.
    if (Calc_Year() >= 2018) {
      Put_NA(3, 22);
      NA_ALL_ROWS(164);
    } else if (Is_Fed(3, 22)) {
      CLEAR_NAS_ON_WS(164);
      gDomesticAgi = ZIN(Cell(1, 6));
      Slot(145) = gDomesticAgi;
      DOMESTIC_DEDUCTION();
      Run_Stage(gDomesticPass);
    }
    // 19. The AGI of floors and phase-outs.
    if (Flag(gWs88AddFlag)) {
      gNetShortTermGain = Cell(1, 4);
      gNetLongTermGain = Cell(1, 5) + Cell(88, 4);
      CAPITAL_CALCS();
      Cell(1, 6) = Slot(3) + Cell(1, 3) - Slot(2) - Slot(4) + Cell(88, 6);
      gFloorAgi(gCalcColumn) = ZIN(Cell(88, 8) + Cell(1, 6));
    } else {
      gFloorAgi(gCalcColumn) = ZIN(Cell(1, 6));
    }
  });
}

void CALC_AGI() {
  KV_STEP("CALC_AGI");
  Trap_Void([&] {
    // 1. State refund and estimates.
    if (!Flag(gWs88AddFlag) && !Flag(gWs88SubtractFlag) && Is_Fed(5, 4)) {
      STATE_REFUND();
      if (Cell(47, 5) != 2 && Cell(47, 26) != 2 && Cell(112, 5) != 2 && Cell(112, 26) != 2 &&
          Cell(113, 5) != 2 && Cell(113, 26) != 2) {
        STATE_ESTIMATED();
      }
    }
    // 2.
    bool income_fed = Is_Fed(1, 3);
    if (income_fed) {
      if (Is_Fed(3, 1)) WAGES_WS();
      if (Is_Fed(3, 2)) DIVIDENDS_AND_INTEREST();
    }
    // 3. Capital gains.
    if (Is_Fed(1, 4)) {
      CAPITAL_GAIN_WS();
    } else {
      gNetShortTermGain = Cell(1, 4);
      gNetLongTermGain = Cell(1, 5);
      CAPITAL_CALCS();
    }
    // 4. An entered [1,3] keeps its value.
    if (income_fed) {
      // 5.
      if (Is_Fed(3, 3)) SELF_EMPLOYMENT();
      if (Is_Fed(3, 11)) OTHER_ORDINARY();
      // 6. Investment income.
      if (Is_Fed(3, 8)) {
        if (!Investment_Interest_Entered() && gPreliminaryAgiPass == 0) {
          Cell(3, 8) = 0;
        } else {
          CALC_INV_INCOME();
          CALC_INV_INTEREST();
        }
      }
      // 7. Foreign earned income.
      if (Is_Fed(3, 9)) TAXPAYER_FOREIGN_INCOME();
      if (Is_Fed(3, 10)) SPOUSE_FOREIGN_INCOME();
      if (gForeignPass == 1) {
        Cell(3, 9) = 0;
        Cell(3, 10) = 0;
        Cell(3, 23) = 0;
        Cell(3, 24) = 0;
      }
      // 8-9.
      Foreign_Exclusion_Worksheet();
      // 10.
      BUSINESS_LOSS_LIMIT();
      // 11.
      Cell(3, 13) = Sum("3,1,2,3,4,5,6,7,8,9,10,11,12");
      // 12.
      if (Is_Fed(3, 21)) Cell(3, 21) = gTuitionPass == 1 ? Rnd(Cell(97, 19)) : 0;
      // 13.
      if (Is_Fed(3, 22)) Cell(3, 22) = gDomesticPass == 1 ? Rnd(Cell(164, 13)) : 0;
      if (Calc_Year() > 2017) Put_NA(3, 22);
      // 14.
      if (Is_Fed(3, 25)) Health_Insurance_Adjustment();
      // 15.
      Cell(3, 27) = Sum("3,15,16,17,18,19,20,21,22,23,24,25,26");
      Cell(3, 27) = Rnd(Cell(3, 27));
      // 16. AGI-dependent adjustments wait for their stage.
      if (gPreliminaryAgiPass == 1 || (Is_Fed(3, 15) && gIraPass == 0)) {
        Cell(3, 27) = Cell(3, 27) - Cell(3, 15) - Cell(3, 16) - Rnd(Cell(3, 21));
      } else if (gTuitionPass == 0) {
        Cell(3, 27) = Cell(3, 27) - Rnd(Cell(3, 21));
      }
      // 17.
      if (Calc_Year() < 2014) Put_NA(3, 25);
      // 18-19.
      Cell(3, 28) = Cell(3, 13) - Cell(3, 27);
      Cell(1, 3) = Cell(3, 28);
    }
    // 21.
    Cell(1, 6) = Slot(3) + Cell(1, 3) - Slot(2) - Slot(4);
  });
}

void Resolve_Series(const std::function<double()>& run_pass) {
  // 3. Reset.
  gResolvePrevious = 0;
  gHealthDeductionFixing = 0;
  gHealthDeductionHeld = 0;
  gResolveAveraging = 0;
  gResolveWarnLimit = gRoundScale == 1 ? 3.0 : 1.0;
  gResolveSeries = 1;
  // 4. A plain series, then averaging and fixing series in turn, at most kResolveSeriesLimit of
  //    them; past that the column keeps its last pass and message -31 says it did not settle.
  for (;;) {
    double amount = run_pass();
    gTempAmount = std::abs(amount - gResolvePrevious);
    if (gResolvePass < 20) {
      if (gTempAmount > gMoneyUnit) {
        gResolvePrevious = amount;
        gResolvePass += 1;
        gAgiResolved = 0;
        continue;
      }
      return;  // settled
    }
    if (gResolveSeries >= kResolveSeriesLimit) {
      Queue(-31);
      return;
    }
    gResolveSeries += 1;
    if (gResolveAveraging == 0) {
      gResolveAveraging = 1;
      gResolvePass = 0;
    } else {
      if (gTempAmount > gResolveWarnLimit) Queue(-31);
      gResolveAveraging = 0;
      gHealthDeductionFixing = 1;
      gHealthDeductionHeld = 0;
      gResolvePass = 0;
    }
  }
}

void RESOLVE() {
  KV_STEP("RESOLVE");
  Trap_Void([&] {
    // 1-2. Does AGI depend on itself?
    double s = Cell(7, 26) == 1 ? Sum("7,27,28,29,30,31") : Sum("7,30,31");
    bool investment = s != 0 && Is_Fed(16, 7) && Investment_Interest_Entered();
    bool health = Cell(3, 3) > 0 && Is_Fed(3, 25);
    if (!investment && !health) {
      gAgiResolved = 1;
      gResolvePass = 0;
      return;
    }
    // 3-4.
    Resolve_Series([] {
      CALC_AGI();
      return Cell(3, 28);
    });
    // 5.
    gAgiResolved = 1;
    gResolvePass = 0;
    gHealthDeductionHeld = 0;
    gHealthDeductionFixing = 0;
    gResolveAveraging = 0;
  });
  // Whatever happened inside, the stage that called this ends: the stage loops test it.
  gAgiResolved = 1;
  gResolvePass = 0;
}
