// Federal income of a column from worksheet entries to taxable income, against the published
// figures of the tax years 2017 and 2018 (standard deduction, personal exemption and its
// phase-out), with the 2018 tax cap, the capital loss limit and carryover, the investment interest
// limit and the qualified business income limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

class IncomeTest : public ::testing::Test {
 protected:
  // A plan of one case and `years` years from `first_year`, whole dollars.
  void Plan(int first_year, int years = 1) {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Reset_Income_State();
    gColumnWork.Erase();
    gColumnFlags.Erase();
    gForceItemize.Erase();
    gWs88AddFlag.Erase();
    gWs88SubtractFlag.Erase();
    gCalcMessages.Erase();
    gCalcMessageCount = 0;
    gNumCases = 1;
    gNumYears = static_cast<Int16>(years);
    gFirstYear = static_cast<Int16>(first_year);
    Set_Column_Numbering();
    gRoundScale = 1;
    gMoneyUnit = 1;
    gRoundHalf = 0.500001;
    gDeductionRerun = 0;
    gQualifiedDeductionPending = 0;
    gParentChildRun = 0;
    gFromColumn = 1;
    gToColumn = gColumnCount;
    for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
    // Income less adjustments from worksheet 3; wages and interest from their worksheets.
    gRowTypes(1, 3) = rtFed;
    gRowTypes(3, 1) = rtFed;
    gRowTypes(3, 2) = rtFed;
  }
  double& At(int ws, int row, int col = 1) { return gCellValues(ws, row, col); }
  void Filer(double status, double exemptions, int col = 1) {
    At(1, 1, col) = status;
    At(1, 2, col) = exemptions;
  }
  void Wages_And_Interest(double wages, double interest, int col = 1) {
    At(9, 1, col) = wages;
    At(6, 2, col) = interest;
  }
  void Itemizing() { gRowTypes(1, 7) = rtFed; }
  // The main loop's work for a column: the schedule thresholds, then income and deductions.
  void Run(int col = 1) {
    gCalcColumn = static_cast<Int16>(col);
    gSchedColumn = static_cast<Int16>(col);
    Int16 year = gColumnYears(col);
    BUILD_SCHEDULES(year, gCellValues(1, 1, col));
    Slot(67) = Slot(68) = Slot(113) = Slot(114) = 0;
    AGI_AND_TAXABLE_INCOME();
  }
  bool Queued(int code) {
    for (int i = 1; i <= 10; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
};

struct Reference {
  int year;
  double status, exemptions, wages, interest;
  double agi, standard, exemption_total, taxable;
};

// Published figures: 2017 standard deduction 6,350 / 12,700 / 9,350 and exemption 4,050 with the
// phase-out from 261,500 (Single) and 313,800 (Joint); 2018 standard deduction 12,000 / 24,000 /
// 18,000 and no exemption.
const Reference kReferences[] = {
    {2017, 1, 1, 50000, 1000, 51000, 6350, 4050, 40600},
    {2017, 2, 4, 100000, 2500, 102500, 12700, 16200, 73600},
    {2017, 4, 2, 60000, 500, 60500, 9350, 8100, 43050},
    {2017, 3, 1, 40000, 0, 40000, 6350, 4050, 29600},
    // Phase-out: 38,500 over 261,500 is 16 steps, 32 percent: 4,050 x 0.68 = 2,754.
    {2017, 1, 1, 299000, 1000, 300000, 6350, 2754, 290896},
    // Joint: 86,200 over 313,800 is 35 steps, 70 percent: 2 x 1,215.
    {2017, 2, 2, 400000, 0, 400000, 12700, 2430, 384870},
    // More than 50 steps: nothing left.
    {2017, 1, 1, 400000, 0, 400000, 6350, 0, 393650},
    {2018, 1, 1, 50000, 1000, 51000, 12000, 0, 39000},
    {2018, 2, 4, 100000, 2500, 102500, 24000, 0, 78500},
    {2018, 4, 2, 60000, 500, 60500, 18000, 0, 42500},
    {2018, 3, 1, 40000, 0, 40000, 12000, 0, 28000},
};

TEST_F(IncomeTest, WagesAndInterestMatchPublishedFigures) {
  for (const auto& r : kReferences) {
    SCOPED_TRACE(testing::Message() << r.year << " status " << r.status << " AGI " << r.agi);
    Plan(r.year);
    Filer(r.status, r.exemptions);
    Wages_And_Interest(r.wages, r.interest);
    Run();
    EXPECT_EQ(At(3, 1), r.wages);
    EXPECT_EQ(At(3, 2), r.interest);
    EXPECT_EQ(At(1, 6), r.agi);
    EXPECT_EQ(At(1, 8), r.standard);
    EXPECT_EQ(At(175, 12), r.standard);
    EXPECT_EQ(gExemptionDeduction(1), r.exemption_total);
    EXPECT_EQ(At(1, 10), r.taxable);
    EXPECT_EQ(gFloorAgi(1), r.agi);
  }
}

TEST_F(IncomeTest, ExemptionPhaseOutRateAndFullPhaseOut) {
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(300000, 0);
  Run();
  EXPECT_DOUBLE_EQ(Slot(22), 1 * 2 * 4050 / 2500.0);  // the marginal effect of the phase-out
  EXPECT_EQ(Slot(58), 32);
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(400000, 0);
  Run();
  EXPECT_EQ(Slot(22), 0);
  EXPECT_EQ(Slot(58), 100);
  Plan(2018);
  Filer(2, 2);
  Wages_And_Interest(400000, 0);
  Run();
  EXPECT_EQ(Slot(22), 0);
  EXPECT_EQ(gExemptionDeduction(1), 0);
}

TEST_F(IncomeTest, AgeAndBlindnessBoxesAndDependentLimit) {
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(30000, 0);
  At(21, 6) = 6;  // more than four boxes: cut to four, message 14
  Run();
  EXPECT_EQ(At(21, 6), 4);
  EXPECT_TRUE(Queued(14));
  EXPECT_EQ(At(175, 2), 4 * 1550);
  EXPECT_EQ(At(1, 8), 6350 + 4 * 1550);
  // A dependent with earned income of 600: 600 + 350, above the 1,050 floor? no: 1,050.
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(600, 0);
  At(21, 3) = 2;
  Run();
  EXPECT_EQ(Slot(25), 1050);
  EXPECT_EQ(At(175, 1), 1050);
  EXPECT_EQ(gExemptionDeduction(1), 0);
  EXPECT_EQ(At(1, 10), 600 - 1050);
}

TEST_F(IncomeTest, ItemizedTaxesAreCappedIn2018SeparateFilersAtHalf) {
  struct Case {
    double status, taxes_allowed, standard;
  } cases[] = {{2, 10000, 24000}, {1, 10000, 12000}, {3, 5000, 12000}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.status);
    Plan(2018);
    Filer(k.status, 1);
    Wages_And_Interest(200000, 0);
    Itemizing();
    At(7, 10) = 8000;   // state and local income taxes
    At(7, 18) = 6000;   // real estate taxes
    At(171, 3) = 16000; // home mortgage interest
    Run();
    EXPECT_EQ(At(7, 20), 14000);
    EXPECT_EQ(At(7, 21), k.taxes_allowed);
    EXPECT_EQ(Slot(147), std::max(0.0, std::min(k.taxes_allowed - 6000, 8000.0)));
    double itemized = k.taxes_allowed + 16000;
    EXPECT_EQ(At(1, 7), itemized);
    double taken = itemized > k.standard ? itemized : k.standard;
    EXPECT_EQ(At(1, 10), 200000 - taken);
  }
}

TEST_F(IncomeTest, ItemizedChoiceTieTakesStandardAnd2017HasNoCap) {
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(80000, 0);
  Itemizing();
  At(7, 10) = 9000;
  At(7, 18) = 6000;
  Run();
  EXPECT_EQ(At(7, 21), 15000);                 // no cap before 2018
  EXPECT_EQ(At(7, 3), -6000);                  // medical floor 7.5 percent in 2017
  EXPECT_EQ(At(1, 10), 80000 - 15000 - 4050);
  Plan(2018);
  Filer(1, 1);
  Wages_And_Interest(80000, 0);
  Itemizing();
  At(7, 10) = 6000;
  At(7, 18) = 4000;
  At(171, 3) = 2000;  // itemized 12,000 = standard 12,000
  Run();
  EXPECT_EQ(At(1, 7), 12000);
  EXPECT_EQ(gDeductionTaken, 12000);
  EXPECT_TRUE(basic::Is_NA(At(7, 35)));  // no 2 percent floor in 2018
}

TEST_F(IncomeTest, CapitalLossIsLimitedAndCarriedToTheNextYear) {
  Plan(2017, 2);
  gRowTypes(1, 4) = rtFed;
  for (int c = 1; c <= 2; ++c) {
    Filer(1, 1, c);
    Wages_And_Interest(50000, 0, c);
  }
  At(4, 1, 1) = -10000;  // short-term loss
  Run(1);
  EXPECT_EQ(Slot(4), 3000);
  EXPECT_EQ(At(4, 71), -3000);
  EXPECT_EQ(At(1, 4), -10000);
  EXPECT_EQ(At(1, 6), 47000);
  EXPECT_EQ(At(1, 10), 47000 - 6350 - 4050);
  Run(2);
  EXPECT_EQ(At(4, 12, 2) + At(4, 13, 2) + At(4, 14, 2), -7000);
  EXPECT_EQ(At(4, 17, 2), -7000);
  EXPECT_EQ(At(1, 6, 2), 47000);
  // Separate filers: 1,500.
  Plan(2017);
  gRowTypes(1, 4) = rtFed;
  Filer(3, 1);
  Wages_And_Interest(50000, 0);
  At(4, 19) = -5000;  // long-term loss
  Run();
  EXPECT_EQ(Slot(4), 1500);
  EXPECT_EQ(At(1, 6), 48500);
}

TEST_F(IncomeTest, CarryoverOfALowIncomeYearKeepsTheUnusedDeduction) {
  double st = -10000, lt = 0, taxable = -5000, exemptions = 4000, loss = 3000, st_carry, lt_carry;
  RECOMP_CO(st, lt, taxable, exemptions, loss, st_carry, lt_carry);
  EXPECT_EQ(st_carry, 8000);  // only 2,000 of the 3,000 deduction was used
  EXPECT_EQ(lt_carry, 0);
  taxable = 20000;
  RECOMP_CO(st, lt, taxable, exemptions, loss, st_carry, lt_carry);
  EXPECT_EQ(st_carry, 7000);
}

TEST_F(IncomeTest, InvestmentInterestIsLimitedToNetInvestmentIncome) {
  Plan(2017, 2);
  for (int c = 1; c <= 2; ++c) {
    Filer(1, 1, c);
    Wages_And_Interest(90000, 3000, c);
  }
  Itemizing();
  gRowTypes(7, 25) = rtFed;
  At(16, 4, 1) = 5000;  // investment interest deducted on worksheet 7
  Run(1);
  EXPECT_EQ(At(16, 7), 3000);   // net investment income: the interest
  EXPECT_EQ(At(16, 10), 2000);  // interest above it
  EXPECT_EQ(At(7, 25), 3000);
  EXPECT_EQ(At(16, 25, 2), 2000);  // carried into the next year
  // The next year uses the carried interest up to its own income left over.
  At(16, 4, 2) = 1000;
  Run(2);
  EXPECT_EQ(At(16, 26, 2), 2000);
  EXPECT_EQ(At(7, 25, 2), 3000);
}

TEST_F(IncomeTest, QualifiedBusinessIncomeIsLimitedByTaxableIncomeLessCapitalGainAndDividends) {
  Plan(2018);
  Filer(1, 1);
  Wages_And_Interest(60000, 0);
  At(6, 6) = 30000;      // qualified dividends
  At(189, 1) = 20000;    // qualified business income component of the activities
  Run();
  EXPECT_EQ(At(1, 6), 90000);
  EXPECT_EQ(At(189, 11), 78000);
  EXPECT_EQ(At(189, 12), 30000);
  EXPECT_EQ(At(189, 14), 9600);  // 20 percent of 48,000
  EXPECT_EQ(At(1, 9), 9600);
  EXPECT_EQ(At(1, 10), 78000 - 9600);
}

TEST_F(IncomeTest, YearRulesOfTheIncomeRows) {
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(10000, 0);
  gRowTypes(3, 22) = rtFed;
  Run();
  EXPECT_FALSE(basic::Is_NA(At(3, 22)));
  EXPECT_TRUE(basic::Is_NA(At(3, 25)) == false);  // 2017: the health row applies
  Plan(2018);
  Filer(1, 1);
  Wages_And_Interest(10000, 0);
  Run();
  EXPECT_TRUE(basic::Is_NA(At(3, 22)));  // no domestic production deduction from 2018
  EXPECT_TRUE(basic::Is_NA(At(164, 1)));
  Plan(2013);
  Filer(1, 1);
  Wages_And_Interest(10000, 0);
  Run();
  EXPECT_TRUE(basic::Is_NA(At(3, 25)));  // before 2014
  EXPECT_EQ(Slot(25), 1000);
}

TEST_F(IncomeTest, EnteredIncomeLessAdjustmentsIsKept) {
  Plan(2017);
  gRowTypes(1, 3) = rtInput;
  Filer(2, 2);
  At(1, 3) = 70000;
  At(9, 1) = 99999;  // not used: worksheet 3 is not fed
  Run();
  EXPECT_EQ(At(1, 6), 70000);
  EXPECT_EQ(At(3, 1), 0);
  EXPECT_EQ(At(1, 10), 70000 - 12700 - 8100);
}

}  // namespace

namespace {

TEST_F(IncomeTest, SelfReferringInvestmentInterestSettles) {
  // Investment interest of worksheet 3 limited by net investment income, whose expense floor
  // depends on AGI: AGI is computed again until it stops moving.
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(100000, 4000);
  gRowTypes(3, 8) = rtFed;
  gRowTypes(16, 7) = rtFed;
  At(16, 2) = 6000;   // interest whose allowed part goes to worksheet 3
  At(7, 31) = 2500;   // investment expenses under the 2 percent floor
  Run();
  EXPECT_EQ(gAgiResolved, 1);
  EXPECT_EQ(gResolvePass, 0);
  EXPECT_FALSE(Queued(-31));
  // Floor 2 percent of AGI; the expenses above it reduce the investment income.
  double agi = At(1, 6);
  double floor = std::round(agi * 0.02);
  double income = 4000 - std::max(0.0, 2500 - floor);
  EXPECT_EQ(At(16, 7), income);
  EXPECT_EQ(At(3, 8), -income);
  EXPECT_EQ(agi, 104000 - income);
}

TEST_F(IncomeTest, RothConversionTakesThreePassesIn2007) {
  Plan(2007);
  Filer(1, 1);
  Wages_And_Interest(80000, 0);
  gRowTypes(3, 11) = rtFed;
  gRowTypes(3, 15) = rtFed;
  At(5, 31) = 20000;
  At(5, 33) = 5000;
  Run();
  EXPECT_EQ(Slot(88), 85000);   // AGI without the conversion of row 31, for the IRA rules
  EXPECT_EQ(Slot(90), 85000);
  EXPECT_EQ(Slot(124), 80000);  // AGI without any of the conversion amounts
  EXPECT_EQ(At(1, 6), 105000);
  EXPECT_EQ(gRothPassIra, 0);
  EXPECT_EQ(gRothPassLimit, 0);
}

TEST_F(IncomeTest, ConversionRowDoesNotApplyBefore1998) {
  Plan(1997);
  Filer(1, 1);
  Wages_And_Interest(30000, 0);
  gRowTypes(3, 11) = rtFed;
  gRowTypes(3, 15) = rtFed;
  Slot(88) = 777;
  Slot(124) = 777;
  Run();
  EXPECT_TRUE(basic::Is_NA(At(5, 31)));
  EXPECT_EQ(Slot(124), 777);
  EXPECT_EQ(At(1, 6), 30000);
}

TEST_F(IncomeTest, ParentsElectionMovesAChildsInterestAboveTheBase) {
  Plan(2017, 2);  // the parent in column 1, the child in column 2
  gParentChildRun = 1;
  Filer(2, 3, 1);
  Wages_And_Interest(90000, 0, 1);
  Filer(1, 0, 2);
  At(12, 1, 2) = 2;
  At(6, 2, 2) = 5000;
  Run(1);
  EXPECT_EQ(Slot(25), 1050);
  EXPECT_EQ(At(6, 14, 1), 2900);  // 5,000 - 2 x 1,050
  EXPECT_EQ(At(6, 14, 2), -5000);
  EXPECT_EQ(At(3, 2, 1), 2900);
  EXPECT_EQ(At(1, 6, 1), 92900);
  // Exactly ten times the base is outside the band: message 2, the child is skipped.
  Plan(2017, 2);
  gParentChildRun = 1;
  Filer(2, 3, 1);
  Filer(1, 0, 2);
  At(12, 1, 2) = 2;
  At(6, 2, 2) = 10500;
  Run(1);
  EXPECT_TRUE(Queued(2));
  EXPECT_EQ(gColumnWork(2, 9), 1.0);
  EXPECT_EQ(At(6, 14, 1), 0);
  EXPECT_EQ(At(6, 14, 2), 0);
}

TEST_F(IncomeTest, TotalsOfTheOtherIncomeWorksheets) {
  Plan(2004);
  Filer(1, 1);
  Wages_And_Interest(0, 0);
  gRowTypes(3, 3) = rtFed;
  gRowTypes(3, 11) = rtFed;
  At(24, 4) = 10000;
  At(24, 2) = 500;     // not used before 2005
  At(5, 10) = 100.4;
  At(5, 11) = 200.4;   // each row rounded before it is added
  At(5, 12) = 999;
  gRowTypes(5, 12) = rtHeading;  // a heading is skipped
  Run();
  EXPECT_TRUE(basic::Is_NA(At(24, 2)));
  EXPECT_TRUE(basic::Is_NA(At(5, 20)));
  EXPECT_EQ(At(3, 3), 10000);
  EXPECT_EQ(At(3, 11), 300);
}

TEST_F(IncomeTest, EstateIraEntriesAreClearedWithOneMessage) {
  Plan(2017);
  Filer(6, 600);
  Wages_And_Interest(0, 20000);
  gRowTypes(3, 15) = rtFed;
  At(26, 9) = 1000;
  At(26, 10) = 2000;
  At(26, 11) = 3000;
  Run();
  EXPECT_EQ(At(26, 9) + At(26, 10) + At(26, 11), 0);
  EXPECT_TRUE(Queued(16));
  EXPECT_EQ(gCalcMessageCount, 1);
  // An estate: no standard deduction, its exemption amount as entered.
  EXPECT_EQ(At(1, 8), 0);
  EXPECT_TRUE(basic::Is_NA(At(175, 1)));
  EXPECT_EQ(At(1, 10), 20000 - 600);
}

TEST_F(IncomeTest, PersonalInterestPhaseOut) {
  struct Case { int year; double percent, deductible; } cases[] = {
      {1987, 35, 650}, {1988, 60, 400}, {1990, 90, 100}, {1991, 100, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.year);
    Plan(k.year);
    Filer(1, 1);
    gCalcColumn = 1;
    At(17, 1) = 1000;
    PERSONAL_INTEREST();
    EXPECT_EQ(At(17, 2), k.percent);
    EXPECT_EQ(At(7, 24), k.deductible);
  }
}

TEST_F(IncomeTest, ElectionWithNegativeInvestmentIncomeIsRefused) {
  Plan(2017);
  Filer(1, 1);
  gCalcColumn = 1;
  At(20, 1) = 2;
  At(20, 30) = 5000;   // expenses above the income
  At(16, 4) = 1000;
  Slot(67) = 3000;
  Slot(1) = 3000;
  At(20, 21) = 500;
  CALC_INV_INCOME();
  EXPECT_TRUE(Queued(558));
  EXPECT_EQ(At(20, 20), 0);
  EXPECT_EQ(At(20, 32), 0);
}

}  // namespace
