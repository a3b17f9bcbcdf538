// The AGI-dependent credits and deductions of a column against the published figures of 2018 (the
// earned income credit table, the child tax credit and its refundable part, the IRA limits and
// their phase-outs, the education credit phase-outs, the retirement savings credit rates), with
// the rules of earlier years that the published tables of those years fix, and the carryovers of
// a multi-year plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/common/recorded_errors.h"
#include "tests/kvwin/engine/engine_plan.h"

namespace {

using basic::NotApplicableMark;

class CreditTest : public ::testing::Test {
 protected:
  // The rate schedule lists as the start-up fills them; a run-time error is recorded (and logged
  // in a data folder of the test's own) and fails the test.
  void SetUp() override {
    errors_.Start("kvcredits");
    Reset_Schedule_Tables();
    Initialize_Fed_Brackets();
  }
  void TearDown() override {
    EXPECT_TRUE(errors_.reports.empty()) << errors_.reports.front();
    errors_.Stop();
  }
  // A plan of one case and `years` years from `first_year`, whole dollars, as the driver sets it
  // up before a calculation.
  void Plan(int first_year, int years = 1) {
    kvtest::Empty_Plan();
    Init_Engine_State();
    Reset_Income_State();
    Clear_Calc_Messages();
    kvtest::One_Case_Plan(first_year, years);
    gInflationRate = 0;
    gCpiAdjustPercent = 1.770066597;
    gOasdiBase = 0;
    gCreditRoomFirstPass = 0;
    for (int r = 9; r <= 22; ++r) gRowTypes(96, r) = rtCalculated;
  }
  double& At(int ws, int row, int col = 1) { return gCellValues(ws, row, col); }
  void Filer(double status, double exemptions, int col = 1) {
    At(1, 1, col) = status;
    At(1, 2, col) = exemptions;
  }
  // Wages of the taxpayer (worksheet 9) and interest (worksheet 6), taken into AGI by the
  // income steps.
  void Income(double wages, double interest = 0, int col = 1) {
    At(9, 1, col) = wages;
    At(6, 2, col) = interest;
  }
  // The driver's work for a column up to taxable income.
  void Income_Steps(int col = 1) {
    Column(col);
    gSchedColumn = static_cast<Int16>(col);
    Int16 year = gColumnYears(col);
    BUILD_SCHEDULES(year, gCellValues(1, 1, col));
    Slot(67) = Slot(68) = Slot(113) = Slot(114) = 0;
    AGI_AND_TAXABLE_INCOME();
  }
  void Column(int col) { gCalcColumn = static_cast<Int16>(col); }
  bool Queued(int code) {
    for (int i = 1; i <= 10; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }

 private:
  Recorded_Errors errors_;
};

// ---- earned income credit ------------------------------------------------------------------------

struct EicCase {
  double status, children, wages, interest, credit;
};

// 2018: maximum credit 519 / 3,461 / 5,716 / 6,431 for 0 / 1 / 2 / 3 children; for two children
// the phase-out runs from 18,660 (24,350 joint) at 21.06 percent and ends at 45,802 (51,492
// joint). The table figures each 50 bracket at its midpoint.
const EicCase kEic2018[] = {
    {1, 2, 10000, 0, 4010},   // rising: 10,025 x 40 percent
    {1, 2, 14200, 0, 5690},   // the bracket below the plateau
    {1, 2, 14250, 0, 5716},   // the plateau starts with the bracket of 14,290
    {1, 2, 15000, 0, 5716},
    {1, 2, 30000, 0, 3323},   // 5,716 - 21.06 % of (30,025 - 18,660)
    {2, 2, 30000, 0, 4521},   // joint: 5,716 - 21.06 % of (30,025 - 24,350)
    {1, 2, 45790, 0, 6},
    {1, 2, 45800, 0, 1},      // the last, partial bracket gets at least 1
    {1, 2, 45802, 0, 0},
    {2, 2, 51491, 0, 4},      // midpoint of the last bracket, 51,471
    {2, 2, 51492, 0, 0},
    {1, 0, 7000, 0, 519},
    {1, 1, 15000, 0, 3461},
    {1, 3, 15000, 0, 6431},
    // Earned income in the plateau, AGI in the phase-out: the lesser of the two table amounts.
    {1, 2, 15000, 3450, 5716},
    {1, 2, 15000, 3500, 5716},  // investment income at the limit of 3,500 still allows the credit
    {1, 2, 15000, 3501, 0},     // one above: no credit
    {1, 2, 26000, 3000, 3533},  // AGI 29,000: 5,716 - 21.06 % of (29,025 - 18,660)
};

TEST_F(CreditTest, EarnedIncomeCreditFollowsThe2018Table) {
  for (const auto& c : kEic2018) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " children " << c.children << " wages " << c.wages
                                    << " interest " << c.interest);
    Plan(2018);
    Filer(c.status, c.status == 2 ? 2 + c.children : 1 + c.children);
    Income(c.wages, c.interest);
    At(41, 1) = 2;
    At(41, 2) = c.children;
    Income_Steps();
    EI_CR();
    EXPECT_EQ(At(41, 13), c.wages);
    EXPECT_EQ(At(41, 10), c.wages + c.interest);
    EXPECT_EQ(At(41, 20), c.credit);
    EXPECT_EQ(gColumnWork(1, 32), c.credit);
  }
}

TEST_F(CreditTest, EarnedIncomeCreditRateListHoldsTheRatesOfEachYear) {
  // Credit rate and phase-out rate with one child, then with two or more, 1991 to 1996.
  const double expected[6][4] = {{0.167, 0.1193, 0.173, 0.1236}, {0.176, 0.1257, 0.184, 0.1314},
                                 {0.185, 0.1321, 0.195, 0.1393}, {0.263, 0.1598, 0.3, 0.1768},
                                 {0.34, 0.1598, 0.36, 0.2022},   {0.34, 0.1598, 0.40, 0.2106}};
  RESTORE(kEicRates);
  for (int year = 0; year < 6; ++year)
    for (int k = 0; k < 4; ++k) {
      double v = -1;
      READ(v);
      EXPECT_DOUBLE_EQ(v, expected[year][k]) << 1991 + year << " field " << k;
    }
  EXPECT_GT(gDataPos, static_cast<Int16>(std::string(kEicRates).size()));
}

TEST_F(CreditTest, EarnedIncomeCreditNotAskedForOrWithAForeignExclusion) {
  Plan(2018);
  Filer(1, 3);
  Income(15000);
  At(41, 2) = 2;
  Income_Steps();
  EI_CR();
  EXPECT_EQ(gColumnWork(1, 32), 0);
  EXPECT_TRUE(basic::Is_NA(At(41, 4)));
  EXPECT_TRUE(basic::Is_NA(At(41, 9)));
  EXPECT_TRUE(basic::Is_NA(At(41, 19)));

  At(41, 1) = 2;
  At(3, 23) = 1000;
  EI_CR();
  EXPECT_EQ(At(41, 20), 0);
  EXPECT_TRUE(Queued(829));

  // The state resolve pass leaves the worksheet as it is.
  At(3, 23) = 0;
  EI_CR();
  EXPECT_EQ(At(41, 20), 5716);
  At(41, 20) = 77;
  gDeductionRerun = 1;
  EI_CR();
  EXPECT_EQ(At(41, 20), 77);
  gDeductionRerun = 0;
}

TEST_F(CreditTest, EarnedIncomeCreditOfEarlierYears) {
  // 2009: three children take the new 45 percent rate; 2008 still 40 percent.
  struct Case { int year; double children, wages, credit; } cases[] = {
      {2008, 3, 13000, 4824}, {2009, 3, 13000, 5657}, {2009, 2, 13000, 5028},
      // Before 1994 any income at or above the start of the last bracket gets exactly 1.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Plan(c.year);
    Filer(1, 1 + c.children);
    Income(c.wages);
    At(41, 1) = 2;
    At(41, 2) = c.children;
    Income_Steps();
    EI_CR();
    EXPECT_EQ(At(41, 20), c.credit);
  }
}

// ---- child tax credit ---------------------------------------------------------------------------

struct CtcCase {
  double status, exemptions, children, agi, credit;
};

// 2018: 2,000 per child and 500 per other dependent, less 50 for each 1,000 or part of 1,000 of
// AGI above 400,000 (joint) or 200,000.
const CtcCase kCtc2018[] = {
    {2, 4, 2, 100000, 4000}, {2, 5, 2, 100000, 4500}, {2, 3, 2, 100000, 4000},  // no negative dependents
    {2, 4, 2, 400000, 4000}, {2, 4, 2, 400001, 3950}, {2, 4, 2, 401001, 3900},
    {4, 2, 1, 200000, 2000}, {4, 2, 1, 210000, 1500}, {1, 1, 0, 50000, 0},
    {3, 2, 1, 200500, 1950},  // a separate return shares the 200,000 threshold from 2018
};

TEST_F(CreditTest, ChildTaxCreditPerChildWithThePhaseOut) {
  for (const auto& c : kCtc2018) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " AGI " << c.agi);
    Plan(2018);
    Filer(c.status, c.exemptions);
    Income(c.agi);
    At(96, 1) = c.children;
    Income_Steps();
    CHILD_TAX_CREDIT();
    EXPECT_EQ(At(96, 4), c.credit);
    EXPECT_EQ(At(10, 5), c.credit);
    EXPECT_TRUE(basic::Is_NA(At(96, 3)));
  }
}

TEST_F(CreditTest, RefundableChildTaxCredit2018) {
  // Two children; 15 percent of earned income above 2,500, at most 1,400 a child and never more
  // than the credit the tax leaves unused.
  struct Case { double wages, tax, refundable, allowed; } cases[] = {
      {20000, 500, 2625, 1375},  // 15 % of 17,500
      {40000, 0, 2800, 1200},    // the cap of 1,400 per child
      {40000, 3000, 1000, 3000}, // only 1,000 of the credit is left above the tax
      {40000, 5000, 0, 4000},    // the tax takes the whole credit
      {2500, 0, 0, 4000},        // no earned income above 2,500
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wages " << c.wages << " tax " << c.tax);
    Plan(2018);
    Filer(2, 4);
    Income(c.wages);
    At(96, 1) = 2;
    Income_Steps();
    CHILD_TAX_CREDIT();
    gCreditRoomFirstPass = c.tax;
    CHILD_TAX_CREDIT2();
    EXPECT_EQ(At(96, 14), c.wages);
    EXPECT_EQ(At(96, 16), -2500);
    EXPECT_EQ(At(10, 31), c.refundable);
    EXPECT_EQ(At(10, 5), c.allowed);
    EXPECT_EQ(At(96, 19) + At(96, 18), 4000);
    EXPECT_TRUE(basic::Is_NA(At(96, 21)));
  }
  // The social security and Medicare taxes of the wages at the employee's share.
  EXPECT_EQ(At(96, 7), 191);
}

TEST_F(CreditTest, ChildTaxCreditBefore1998AndWithAForeignExclusion) {
  Plan(1997);
  Filer(2, 4);
  At(96, 1) = 2;
  At(10, 5) = 123;
  Income_Steps();
  CHILD_TAX_CREDIT();
  EXPECT_TRUE(basic::Is_NA(At(96, 1)));
  EXPECT_EQ(At(10, 5), 0);
  EXPECT_EQ(At(10, 31), 0);

  Plan(2016);
  Filer(2, 4);
  Income(40000);
  At(96, 1) = 2;
  Income_Steps();
  CHILD_TAX_CREDIT();
  At(3, 9) = -5000;
  CHILD_TAX_CREDIT2();
  EXPECT_EQ(At(10, 31), 0);
  EXPECT_EQ(At(10, 5), 2000);
  for (int r : {11, 12, 13, 14, 16, 17}) EXPECT_TRUE(basic::Is_NA(At(96, r))) << r;
}

// ---- IRA deduction ---------------------------------------------------------------------------------

struct IraCase {
  double status;
  double covered_tp, covered_sp, catch_up_tp;  // choices 1 No / 2 Yes
  double agi, contribution_tp, contribution_sp;
  double deduction_tp, deduction_sp;
  bool over_limit;
};

// 2018: limit 5,500 plus 1,000 at 50 and over; an active participant's limit is phased out over
// 63,000-73,000 (single) or 101,000-121,000 (joint); a spouse who is not covered while the other
// is, over 189,000-199,000. The reduction is rounded down to 10 and a limit left under 200 is 200.
const IraCase kIra2018[] = {
    {1, 1, 1, 1, 50000, 6000, 0, 5500, 0, true},
    {1, 1, 1, 2, 50000, 6500, 0, 6500, 0, false},
    {1, 2, 1, 1, 63000, 5500, 0, 5500, 0, false},
    {1, 2, 1, 1, 68000, 5500, 0, 2750, 0, false},
    {1, 2, 1, 1, 72800, 5500, 0, 200, 0, false},
    {1, 2, 1, 1, 73000, 5500, 0, 0, 0, false},
    {1, 2, 1, 1, 200000, 5500, 0, 0, 0, false},
    {2, 2, 1, 1, 111000, 5500, 5500, 2750, 5500, false},
    {2, 1, 2, 1, 150000, 5500, 5500, 5500, 0, false},
    {2, 1, 2, 1, 194000, 5500, 5500, 2750, 0, false},
};

TEST_F(CreditTest, IraDeductionLimitsAndPhaseOuts2018) {
  for (const auto& c : kIra2018) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " AGI " << c.agi);
    Plan(2018);
    Filer(c.status, c.status == 2 ? 2 : 1);
    At(3, 1) = c.status == 2 ? c.agi / 2 : c.agi;
    gRowTypes(3, 1) = rtInput;
    At(26, 3) = 0;
    At(26, 4) = c.status == 2 ? c.agi / 2 : 0;  // the spouse's compensation
    At(26, 5) = c.covered_tp;
    At(26, 6) = c.covered_sp;
    At(26, 7) = c.catch_up_tp;
    At(26, 10) = c.contribution_tp;
    At(26, 12) = c.contribution_sp;
    At(1, 6) = c.agi;
    Column(1);
    Slot(88) = c.agi;
    IRA();
    EXPECT_EQ(gIraDeductionTaxpayer, c.deduction_tp);
    EXPECT_EQ(gIraDeductionSpouse, c.deduction_sp);
    EXPECT_EQ(Queued(304), c.over_limit);
  }
}

TEST_F(CreditTest, IraDeductionThroughTheIncomeSteps) {
  // The deduction of a covered single taxpayer of 2018 lowers AGI; the phase-out is measured on
  // AGI before the deduction.
  Plan(2018);
  Filer(1, 1);
  Income(68000);
  gRowTypes(3, 15) = rtFed;
  At(26, 5) = 2;
  At(26, 10) = 5500;
  Income_Steps();
  EXPECT_EQ(At(26, 1), 68000);
  EXPECT_EQ(At(26, 9), 2750);
  EXPECT_EQ(At(3, 15), 2750);
  EXPECT_EQ(At(1, 6), 68000 - 2750);
}

TEST_F(CreditTest, IraDeductionOfEarlierYearsAndTheRothLimit) {
  // 2001, single, covered, AGI 35,000: threshold 33,000, reduction 400, limit 1,600.
  Plan(2001);
  Filer(1, 1);
  gRowTypes(3, 1) = rtInput;
  At(3, 1) = 35000;
  At(1, 6) = 35000;
  At(26, 5) = 2;
  At(26, 10) = 2000;
  Column(1);
  Slot(88) = 35000;
  IRA();
  EXPECT_EQ(gIraDeductionTaxpayer, 1600);
  EXPECT_TRUE(basic::Is_NA(At(26, 7)));

  // 2018 Roth IRA, single: phased out over 120,000-135,000.
  Plan(2018);
  Filer(1, 1);
  gRowTypes(3, 1) = rtInput;
  At(3, 1) = 127500;
  At(1, 6) = 127500;
  Column(1);
  Slot(88) = 127500;
  IRA();
  EXPECT_EQ(At(26, 16), 127500);
  EXPECT_EQ(At(26, 17), 2750);
  // 1997 has no Roth rows.
  Plan(1997);
  Filer(1, 1);
  gRowTypes(3, 1) = rtInput;
  At(3, 1) = 30000;
  At(26, 10) = 2000;
  Column(1);
  IRA();
  EXPECT_EQ(gIraDeductionTaxpayer, 2000);
  EXPECT_TRUE(basic::Is_NA(At(26, 17)));
}

// ---- education ---------------------------------------------------------------------------------------

TEST_F(CreditTest, EducationCreditsPhaseOut2018) {
  // American opportunity credit: 100 percent of the first 2,000 and 25 percent of the next 2,000,
  // phased out over 80,000-90,000 (160,000-180,000 joint), 40 percent refundable. Lifetime
  // learning: 20 percent of up to 10,000, phased out over 57,000-67,000 (114,000-134,000 joint).
  struct Case { double status, agi, aoc_expenses, llc_expenses, nonrefundable, refundable; } cases[] = {
      {1, 50000, 4000, 0, 1500, 1000},  {1, 85000, 4000, 0, 750, 500},   {1, 90000, 4000, 0, 0, 0},
      {2, 170000, 4000, 0, 750, 500},   {2, 150000, 3000, 0, 1350, 900}, {1, 50000, 0, 10000, 2000, 0},
      {1, 62000, 0, 10000, 1000, 0},    {1, 67000, 0, 10000, 0, 0},      {2, 124000, 0, 10000, 1000, 0},
      {1, 60000, 4000, 10000, 1500 + 1400, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " AGI " << c.agi);
    Plan(2018);
    Filer(c.status, c.status == 2 ? 2 : 1);
    Income(c.agi);
    At(97, 1) = c.aoc_expenses;
    At(97, 4) = 2;
    At(97, 8) = 1;
    At(97, 12) = 1;
    At(97, 14) = c.llc_expenses;
    At(97, 16) = 2;
    Income_Steps();
    HOPE_CREDIT_CALC();
    EXPECT_EQ(At(10, 6), c.nonrefundable);
    EXPECT_EQ(At(10, 32), c.refundable);
  }
}

TEST_F(CreditTest, EducationRulesOfTheEarlierYears) {
  // 2009 with a doubling choice uses the Hope rules with twice the amount per student.
  Plan(2009);
  Filer(1, 1);
  Income(30000);
  At(97, 1) = 5000;
  At(97, 3) = 2;
  At(97, 4) = 2;
  At(97, 8) = 1;
  At(97, 12) = 1;
  At(97, 16) = 1;
  Income_Steps();
  HOPE_CREDIT_CALC();
  EXPECT_EQ(At(10, 32), 0);
  EXPECT_EQ(At(97, 20), 1.5 * 2 * 1200);  // the amount per student of 2009 is 1,200
  // No credit on a separate return; worksheet 21 row 3 queues -874 and still computes.
  Plan(2018);
  Filer(3, 1);
  At(97, 1) = 4000;
  Income_Steps();
  HOPE_CREDIT_CALC();
  EXPECT_EQ(At(10, 6), 0);
  Filer(1, 1);
  At(21, 3) = 2;
  HOPE_CREDIT_CALC();
  EXPECT_TRUE(Queued(-874));
  EXPECT_EQ(At(10, 6), 1500);
}

TEST_F(CreditTest, StudentLoanInterestAndTuitionDeduction) {
  // 2018: 2,500 of interest, phased out over 65,000-80,000 (135,000-165,000 joint).
  struct Case { double status, agi, deduction; } cases[] = {
      {1, 60000, 2500}, {1, 72500, 1250}, {1, 80000, 0}, {2, 150000, 1250}, {3, 30000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.agi);
    Plan(2018);
    Filer(c.status, 1);
    At(98, 1) = 10000;
    At(98, 11) = 1;
    At(98, 12) = 3000;
    Column(1);
    gEdLoanAgi = c.agi;
    ED_LOAN_INTEREST();
    EXPECT_EQ(At(98, 13), c.deduction);
  }
  // Interest paid without the tested amounts: message 384 and no deduction.
  At(98, 11) = 0;
  Filer(1, 1);
  ED_LOAN_INTEREST();
  EXPECT_EQ(At(98, 13), 0);
  EXPECT_TRUE(Queued(384));

  // Tuition and fees deduction of 2016: 4,000 up to 65,000 of AGI, 2,000 up to 80,000; a joint
  // return halves its AGI for the test.
  struct Tuition { double status, agi, deduction; } tuition[] = {
      {1, 65000, 4000}, {1, 70000, 2000}, {1, 80001, 0}, {2, 130000, 4000}, {2, 150000, 2000}};
  for (const auto& t : tuition) {
    SCOPED_TRACE(t.agi);
    Plan(2016);
    Filer(t.status, 1);
    At(97, 1) = 6000;
    At(97, 4) = 1;
    Column(1);
    gTuitionAgi = t.agi;
    HOPE_DEDUCTION();
    EXPECT_EQ(At(97, 19), t.deduction);
  }
  // 2017: no tuition deduction.
  Plan(2017);
  Filer(1, 1);
  gRowTypes(97, 19) = rtCalculated;
  Column(1);
  HOPE_DEDUCTION();
  EXPECT_TRUE(basic::Is_NA(At(97, 19)));
}

TEST_F(CreditTest, SavingsBondExclusion2018) {
  // 2018: the exclusion is phased out over 79,550-94,550 (119,300-149,300 joint); interest above
  // the proceeds queues message 7.
  struct Case { double status, agi, excluded; } cases[] = {
      {1, 79550, -1000}, {1, 87050, -500}, {1, 94550, 0}, {2, 134300, -500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.agi);
    Plan(2018);
    Filer(c.status, 1);
    At(98, 1) = 4000;
    At(98, 4) = 2000;
    At(98, 5) = 1000;
    Column(1);
    gEBondsAgi = c.agi;
    E_BONDS();
    EXPECT_EQ(At(98, 6), c.excluded);
    EXPECT_EQ(At(98, 7), 1000 + c.excluded);
    EXPECT_EQ(gEBondsExclusion, c.excluded);
  }
  // A separate return has no exclusion, and the minimum tax pass then reads none either.
  Filer(3, 1);
  E_BONDS();
  EXPECT_EQ(At(98, 6), 0);
  EXPECT_EQ(gEBondsExclusion, 0);
  At(98, 5) = 3000;
  Filer(1, 1);
  E_BONDS();
  EXPECT_TRUE(Queued(7));
}

// ---- retirement savings contributions credit ----------------------------------------------------------

TEST_F(CreditTest, SaversCreditRates2018) {
  // 2018 joint: 50 percent up to 38,000, 20 percent up to 41,000, 10 percent up to 63,000; head
  // of household three quarters and the others half of these.
  struct Case { double status, agi, credit; } cases[] = {
      {2, 38000, 2000}, {2, 38001, 800}, {2, 41000, 800}, {2, 63000, 400}, {2, 63001, 0},
      {4, 28500, 2000}, {4, 28501, 800}, {1, 19000, 2000}, {1, 19001, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " AGI " << c.agi);
    Plan(2018);
    Filer(c.status, 1);
    At(114, 1) = 2;
    At(114, 2) = 2;
    At(114, 7) = 2500;  // each person's contributions count up to 2,000
    At(114, 13) = 2500;
    At(1, 6) = c.agi;
    Column(1);
    IRA_CREDIT_CALC();
    EXPECT_EQ(At(10, 7), c.credit);
  }
}

// ---- carryovers of a multi-year plan ------------------------------------------------------------------

TEST_F(CreditTest, UnusedAdoptionCreditServesTheNextFiveYearsOldestFirst) {
  Plan(2003, 7);
  gRowTypes(10, 4) = rtFed;
  // A final adoption in the first year: 5,000 of expenses, no tax to use the credit on.
  At(90, 2, 1) = 2;
  At(90, 4, 1) = 5000;
  for (int col = 1; col <= 7; ++col) {
    Column(col);
    Filer(2, 2, col);
    Slot(21) = col == 1 ? 0 : 500;
    ADOPTION_CREDIT_CALC();
    ADOPTION_CREDIT_CO();
    if (col == 1) EXPECT_EQ(At(90, 16, 1), 5000);
    if (col >= 2 && col <= 6) EXPECT_EQ(Slot(89), 500) << col;
  }
  // Five years used 2,500; the seventh year no longer counts the first year's credit.
  EXPECT_EQ(gColumnWork(1, 85), 2500);
  EXPECT_EQ(At(90, 17, 7), 0);
  EXPECT_EQ(gColumnWork(7, 89), 0);
}

TEST_F(CreditTest, AdoptionCarryoverWithoutTheAdoptionWorksheet) {
  // Without the adoption worksheet the carryover step leaves the earlier years' unused credits
  // alone and carries nothing of its own.
  Plan(2005, 2);
  Column(1);
  Slot(85) = 3000;
  Column(2);
  Slot(21) = 5000;
  gAdoptionCarryIn = 700;
  gAdoptionEarlierCredits = 3000;
  ADOPTION_CREDIT_CO();
  EXPECT_EQ(gColumnWork(1, 85), 3000);
  EXPECT_EQ(gColumnWork(2, 84), 0);
  EXPECT_EQ(gColumnWork(2, 89), 0);
}

TEST_F(CreditTest, AdoptionExclusionOfEmployerBenefits) {
  // 2018 limit 13,810; the exclusion is split between the spouses by their benefits. A separate
  // return excludes nothing unless row 3 allows it.
  Plan(2018, 2);
  Filer(2, 2);
  At(90, 4) = 20000;
  At(90, 6) = 9000;
  At(90, 7) = 9000;
  Column(1);
  gAdoptionAgi = 100000;
  ADOPTION_EXCLUSION();
  EXPECT_EQ(At(90, 11), 13810);
  EXPECT_EQ(At(90, 9), 6905);
  EXPECT_EQ(At(9, 6), -6905);
  EXPECT_EQ(At(9, 12), -6905);
  // Not final: the benefits and expenses are carried into the next year.
  EXPECT_EQ(At(90, 8, 2), 18000);
  EXPECT_EQ(At(90, 5, 2), 20000);
  Filer(3, 1);
  ADOPTION_EXCLUSION();
  EXPECT_EQ(At(9, 6), 0);
  At(90, 3) = 2;
  ADOPTION_EXCLUSION();
  EXPECT_EQ(At(9, 6), -6905);
}

TEST_F(CreditTest, FirstTimeHomebuyerCreditOf2008IsRepaidInFifteenParts) {
  Plan(2008, 18);
  gRowTypes(10, 38) = rtFed;
  At(174, 1, 1) = 100000;
  for (int col = 1; col <= 18; ++col) {
    Column(col);
    Filer(1, 1, col);
    FIRST_TIME_HOMEBUYER();
  }
  EXPECT_EQ(At(10, 38, 1), 7500);
  EXPECT_EQ(At(23, 8, 2), 0);    // 2009
  EXPECT_EQ(At(23, 8, 3), 500);  // 2010
  EXPECT_EQ(At(23, 8, 17), 500); // 2024
  EXPECT_EQ(At(23, 8, 18), 0);   // 2025
}

TEST_F(CreditTest, MakingWorkPayAndRateReduction) {
  Plan(2009);
  Filer(1, 1);
  Income(10000);
  Income_Steps();
  At(1, 6) = 80000;  // other income above the phase-out threshold
  MAKING_WORK_PAY();
  EXPECT_EQ(At(176, 5), 400);
  EXPECT_EQ(At(10, 33), 300);
  At(176, 7) = 50;
  MAKING_WORK_PAY();
  EXPECT_EQ(At(176, 7), -50);
  EXPECT_EQ(At(10, 33), 250);

  struct Case { double status, taxable, credit; } cases[] = {{1, 5000, 250}, {4, 30000, 500}, {2, 30000, 600}};
  for (const auto& c : cases) {
    Plan(2001);
    Filer(c.status, 1);
    At(1, 10) = c.taxable;
    At(115, 2) = -100;
    Column(1);
    BRACKET_CREDIT();
    EXPECT_EQ(At(115, 1), c.credit);
    EXPECT_EQ(At(10, 2), c.credit - 100);
  }
}

}  // namespace
