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
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/engine/engine_plan.h"

namespace {

class IncomeTest : public ::testing::Test {
 protected:
  // A plan of one case and `years` years from `first_year`, whole dollars.
  void Plan(int first_year, int years = 1) {
    kvtest::Empty_Plan();
    Initialize_Fed_Brackets();  // as the start-up does
    Reset_Income_State();
    gColumnWork.Erase();
    gColumnFlags.Erase();
    gForceItemize.Erase();
    gWs88AddFlag.Erase();
    gWs88SubtractFlag.Erase();
    gCalcMessages.Erase();
    kvtest::One_Case_Plan(first_year, years);
    gDeductionRerun = 0;
    gQualifiedDeductionPending = 0;
    gParentChildRun = 0;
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

namespace {

TEST_F(IncomeTest, AmountThatSettlesEndsTheSeries) {
  Plan(2017);
  gCalcColumn = 1;
  int passes = 0;
  const double amounts[] = {1000, 1100, 1150, 1150.5};
  Resolve_Series([&] { return amounts[std::min(passes++, 3)]; });
  EXPECT_EQ(passes, 4);  // the first comparison is against 0
  EXPECT_FALSE(Queued(-31));
}

TEST_F(IncomeTest, AmountThatNeverSettlesStopsAtTheBoundWithAMessage) {
  Plan(2017);
  gCalcColumn = 1;
  int passes = 0;
  bool fixing_seen = false, averaging_seen = false;
  Resolve_Series([&] {
    fixing_seen = fixing_seen || gHealthDeductionFixing != 0;
    averaging_seen = averaging_seen || gResolveAveraging != 0;
    return 100.0 * ++passes;  // keeps moving
  });
  EXPECT_EQ(passes, kResolveSeriesLimit * 21);  // 21 passes a series
  EXPECT_TRUE(averaging_seen);
  EXPECT_TRUE(fixing_seen);
  EXPECT_TRUE(Queued(-31));
  EXPECT_EQ(gCalcMessageCount, 1);
}

TEST_F(IncomeTest, SettlingWithinTheWarningLimitQueuesNothing) {
  // Whole dollars: a series that ends moving by 2 (within the limit of 3) settles in the
  // averaging series once the moves shrink to the money unit.
  Plan(2017);
  gCalcColumn = 1;
  int passes = 0;
  Resolve_Series([&] {
    ++passes;
    if (passes <= 21) return (passes % 2) * 2.0;  // the plain series never settles
    return 5.0;                                   // the averaging series does
  });
  EXPECT_EQ(passes, 23);
  EXPECT_FALSE(Queued(-31));
  EXPECT_EQ(gResolveAveraging, 1);  // RESOLVE clears it on its way out
}

}  // namespace

namespace {

TEST_F(IncomeTest, StandardDeductionAndExemptionByYear) {
  struct Case {
    int year;
    double status, boxes, standard, exemption;
  } cases[] = {
      {1987, 1, 0, 2540, 1900},   {1987, 1, 1, 3000 + 750, 1900}, {1988, 3, 0, 2500, 1950},
      {1989, 1, 0, 3100, 2000},   {1989, 2, 0, 5200, 2000},       {1989, 4, 0, 4550, 2000},
      {2003, 1, 0, 4750, 3050},   {2003, 2, 0, 9500, 3050},       {2003, 3, 0, 4750, 3050},
      {2003, 4, 0, 7000, 3050},   {2017, 1, 1, 6350 + 1550, 4050}, {2017, 2, 2, 12700 + 2500, 4050},
      {2018, 1, 1, 12000 + 1600, 0}, {2018, 2, 1, 24000 + 1300, 0}, {2018, 7, 0, 24000, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.year << " status " << k.status << " boxes " << k.boxes);
    Plan(k.year);
    Filer(k.status, 1);
    Wages_And_Interest(20000, 0);
    At(21, 6) = k.boxes;
    Run();
    EXPECT_EQ(At(1, 8), k.standard);
    EXPECT_EQ(gExemptionDeduction(1), k.exemption);
    EXPECT_EQ(At(1, 10), 20000 - k.standard - k.exemption);
  }
}

TEST_F(IncomeTest, PhaseOutReliefOf2006To2009) {
  // 2007 Single fully phased out (threshold 156,400): one third of 3,400 per exemption is kept.
  Plan(2007);
  Filer(1, 2);
  Wages_And_Interest(400000, 0);
  Run();
  EXPECT_EQ(gExemptionDeduction(1), 1133 * 2);
  // 2009: two thirds.
  Plan(2009);
  Filer(1, 1);
  Wages_And_Interest(400000, 0);
  Run();
  EXPECT_EQ(gExemptionDeduction(1), 2433);  // 3,650 x 2 / 3
}

TEST_F(IncomeTest, NewMotorVehicleTaxesIn2009) {
  Plan(2009);
  Filer(2, 2);
  Wages_And_Interest(255000, 0);
  At(7, 13) = 1000;
  Run();
  EXPECT_EQ(At(175, 11), 500);  // half phased out above 250,000
  EXPECT_EQ(At(1, 8), 11400 + 500);
}

TEST_F(IncomeTest, MedicalFloorRateAndTheOverallLimitation) {
  struct Case { int year; double answer, floor; } cases[] = {
      {2012, 0, 7500}, {2015, 0, 10000}, {2015, 2, 7500}, {2017, 0, 7500}, {2018, 0, 7500},
      {2019, 2, 10000}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.year);
    Plan(k.year);
    Filer(1, 1);
    Wages_And_Interest(100000, 0);
    Itemizing();
    At(7, 1) = k.answer;
    At(7, 2) = 20000;
    Run();
    EXPECT_EQ(At(7, 3), -k.floor);
    EXPECT_EQ(At(7, 4), 20000 - k.floor);
  }
  // 2017: 3 percent of AGI above 261,500, the medical deduction outside it.
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(300000, 0);
  Itemizing();
  At(7, 18) = 30000;
  Run();
  EXPECT_EQ(At(7, 43), -1155);
  EXPECT_EQ(At(1, 7), 28845);
  EXPECT_EQ(Slot(12), 3);
  EXPECT_EQ(At(1, 10), 300000 - 28845 - 2754);
  // A trust: no limitation.
  Plan(2017);
  Filer(5, 100);
  Wages_And_Interest(0, 300000);
  Itemizing();
  At(7, 18) = 30000;
  Run();
  EXPECT_EQ(At(1, 7), 30000);
  EXPECT_EQ(Slot(12), 0);
}

}  // namespace

namespace {

// Qualifying widow(er) is the last filing status of every list by filing status: a column of
// that status reads its lists to their last value.
TEST_F(IncomeTest, LawListsAreReadToTheirLastValue) {
  struct Case { int year; double boxes, standard, threshold; } cases[] = {
      {1987, 0, 3760, 0},        // the 1987 list without boxes
      {1988, 0, 5000, 71900},    // the 1988 list; the 1988-1990 thresholds
      {2003, 0, 9500, 209250},   // the 2003 list; the 1991-2012 thresholds, indexed from 1990
      {2017, 0, 12700, 313800},  // the 2013 thresholds, indexed from 2012
      {2018, 0, 24000, 319350},  // the 2018 list (the thresholds do not matter in 2018-2025)
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.year);
    Plan(k.year);
    Filer(7, 2);
    Wages_And_Interest(30000, 0);
    Run();
    EXPECT_EQ(gStdDedComputed(1), k.standard);
    EXPECT_EQ(gPhaseoutBase(1), k.threshold);
    EXPECT_EQ(gPhaseoutBase2(1), k.year < 1988 ? 0 : k.year <= 1990 ? 29750 : k.year <= 2012 ? 139500 : k.year == 2017 ? 313800 : 319350);
  }
}

}  // namespace

#include "kvwin/engine/driver/KVRECALC.h"

namespace {

// The same published figures through the engine's recalculation request: one case over the
// years 2017 and 2018, each filer's entries in both columns.
TEST_F(IncomeTest, PublishedFiguresThroughTheRecalculation) {
  const double statuses[] = {1, 2, 4};
  for (double status : statuses) {
    SCOPED_TRACE(status);
    Plan(2017, 2);
    Reset_Recalc_State();
    gRebuildSchedules = -1;
    for (const auto& r : kReferences) {
      if (r.status != status || r.agi > 200000) continue;
      int col = r.year - 2016;
      Filer(r.status, r.exemptions, col);
      Wages_And_Interest(r.wages, r.interest, col);
    }
    Run_Calculation();
    for (const auto& r : kReferences) {
      if (r.status != status || r.agi > 200000) continue;
      int col = r.year - 2016;
      EXPECT_EQ(At(1, 6, col), r.agi) << r.year;
      EXPECT_EQ(At(1, 8, col), r.standard) << r.year;
      EXPECT_EQ(gExemptionDeduction(col), r.exemption_total) << r.year;
      EXPECT_EQ(At(1, 10, col), r.taxable) << r.year;
    }
  }
  // The 2017 phase-out and the 2018 capped taxes of a Joint plan.
  Plan(2017, 2);
  Reset_Recalc_State();
  gRebuildSchedules = -1;
  Itemizing();
  for (int col = 1; col <= 2; ++col) {
    Filer(2, 2, col);
    Wages_And_Interest(400000, 0, col);
    At(7, 10, col) = 20000;
    At(7, 18, col) = 10000;
  }
  Run_Calculation();
  EXPECT_EQ(gExemptionDeduction(1), 2430);
  EXPECT_EQ(At(7, 21, 1), 30000);
  EXPECT_EQ(At(7, 21, 2), 10000);
  EXPECT_EQ(At(1, 10, 2), 400000 - 24000);  // the capped taxes are below the standard deduction
}

}  // namespace

namespace {

TEST_F(IncomeTest, ExcessSocialSecurityWithholding) {
  // 2017: the employee share of the maximum is half of 12.4 percent of 127,200.
  Plan(2017);
  Filer(2, 2);
  Wages_And_Interest(200000, 0);
  At(9, 17) = 9000;
  At(9, 18) = 2900;
  At(9, 21) = 30000;
  Run();
  EXPECT_EQ(At(9, 19), 9000 - 7886);
  EXPECT_EQ(At(9, 22), 30000 + 1114);
  EXPECT_EQ(At(32, 17), 31114);
  EXPECT_FALSE(Queued(-804));
  EXPECT_FALSE(Queued(-878));
  // 2011: 4.2 percent of the base.
  Plan(2011);
  Filer(1, 1);
  Wages_And_Interest(120000, 0);
  At(9, 17) = 5000;
  Run();
  EXPECT_TRUE(basic::Is_NA(At(9, 18)));
  EXPECT_EQ(At(9, 19), 5000 - 4486);
  // Medicare withheld above 1.45 percent plus 0.9 percent over 200,000.
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(250000, 0);
  At(9, 17) = 7886;
  At(9, 18) = 5000;
  Run();
  EXPECT_TRUE(Queued(-878));
  EXPECT_EQ(At(9, 19), 5000 - 3625);  // the Medicare tax above 1.45 percent counts as excess
  // More social security tax withheld than the wages allow.
  Plan(2017);
  Filer(1, 1);
  Wages_And_Interest(10000, 0);
  At(9, 17) = 2000;
  Run();
  EXPECT_TRUE(Queued(-804));
}

}  // namespace
