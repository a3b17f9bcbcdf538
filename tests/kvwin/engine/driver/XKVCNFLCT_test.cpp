// The present value worksheet, the minor-child test and the business loss limit of worksheet 190.

#include <gtest/gtest.h>

#include <cmath>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/engine/driver/XKVWS190.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVREFRESH.h"

namespace {

class EngineSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Reset_Income_State();
    for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
    gInflationRate = 0;
    gRoundScale = 1;
    Clear_Calc_Messages();
    gCalcMessageCount = 0;
  }
  void Plan(Int16 cases, Int16 years, Int16 first_year) {
    gNumCases = cases;
    gNumYears = years;
    gFirstYear = first_year;
    Set_Column_Numbering();
    for (Int16 c = 0; c <= 40; ++c) gColumnChanged(c) = 1;
  }
};

TEST_F(EngineSteps, PresentValueDiscountsTheRemainingYearsOfTheCase) {
  Plan(1, 3, 2017);
  for (Int16 c = 1; c <= 3; ++c) {
    Cell(42, 1, c) = -10;  // its absolute value is used
    Cell(42, 5, c) = 1100;
    Slot(31, c) = 11;
    Slot(30, c) = 99;
    Cell(23, 14, c) = 0;
    Cell(1, 18, c) = 1000;  // left out: row 3 is not 2
  }
  CALC_PRESENT_VALUE();
  EXPECT_NEAR(Cell(42, 7, 1), 1000 + 1100 / 1.21 + 1100 / 1.331, 1e-9);
  EXPECT_NEAR(Cell(42, 7, 3), 1000, 1e-9);
  EXPECT_NEAR(Cell(42, 8, 3), -100, 1e-9);
  EXPECT_EQ(Cell(42, 12, 3), 900);
  // The first year not discounted.
  for (Int16 c = 1; c <= 3; ++c) Cell(42, 2, c) = 1;
  CALC_PRESENT_VALUE();
  EXPECT_NEAR(Cell(42, 7, 3), 1100, 1e-9);
  EXPECT_NEAR(Cell(42, 7, 1), 1100 + 1000 + 1100 / 1.21, 1e-9);
  // A case with no changed column is left as it was.
  Cell(42, 7, 1) = 5;
  for (Int16 c = 1; c <= 3; ++c) gColumnChanged(c) = 0;
  CALC_PRESENT_VALUE();
  EXPECT_EQ(Cell(42, 7, 1), 5);
}

// The state tax rows hold a mark where they do not apply or are left blank (a multi-nonresident
// plan's state column shows no resident tax); a mark is no tax to discount. One year at 10
// percent, payments included: each row the mark stands in adds nothing, an amount beside it is
// discounted as before.
TEST_F(EngineSteps, PresentValueTakesNoMarkOfTheStateTaxRowsForAnAmount) {
  struct Case {
    const char* what;
    double resident, resident_paid, nonresident_paid, other_paid;
    double row9, row10, row11;
  };
  const double na = basic::NotApplicableMark, blank = basic::BlankMark;
  const Case cases[] = {
      {"resident tax and payments left blank", blank, blank, 0, 0, 0, 0, 0},
      {"nonresident and other state payments not applicable", 2200, -1100, na, na, -1000, 0, 0},
      {"every row not applicable", na, na, na, na, 0, 0, 0},
  };
  Plan(1, 1, 2017);
  for (const Case& k : cases) {
    Cell(42, 1, 1) = 10;
    Cell(42, 4, 1) = 2;
    Cell(1, 22, 1) = k.resident;
    Cell(1, 23, 1) = k.resident_paid;
    Cell(1, 24, 1) = 0;
    Cell(1, 25, 1) = k.nonresident_paid;
    Cell(1, 26, 1) = 0;
    Cell(1, 27, 1) = k.other_paid;
    CALC_PRESENT_VALUE();
    EXPECT_NEAR(Cell(42, 9, 1), k.row9, 1e-9) << k.what;
    EXPECT_EQ(Cell(42, 10, 1), k.row10) << k.what;
    EXPECT_EQ(Cell(42, 11, 1), k.row11) << k.what;
    if (k.row9 == 0) EXPECT_EQ(Cell(42, 9, 1), 0.0) << k.what;
  }
}

TEST_F(EngineSteps, MinorChildTestPreparesTheChildColumns) {
  Plan(1, 3, 2006);
  for (Int16 c = 1; c <= 3; ++c) Cell(1, 1, c) = 1;
  Cell(1, 1, 2) = 2;  // a joint child return
  Cell(1, 1, 3) = 2;
  Cell(112, 26, 3) = 2;
  Cell(6, 14, 2) = 50;
  Slot(9, 2) = 1;
  PARENT_CHILD_TEST();
  EXPECT_EQ(gParentChildRun, 1);
  EXPECT_EQ(gChildStateLoop, 1);
  EXPECT_EQ(Cell(6, 14, 2), 0);
  EXPECT_EQ(Slot(9, 2), 0);
  EXPECT_EQ(gCalcMessages(1), 827);
  EXPECT_EQ(gCalcMessageCount, 1);  // once for both columns
}

TEST_F(EngineSteps, BusinessLossLimitOf2018To2025) {
  struct Case { Int16 year; double status, total, rate, expected; } cases[] = {
      {2018, 1, -300000, 0, 50000}, {2018, 1, -200000, 0, 0}, {2018, 2, -600000, 0, 100000},
      {2019, 1, -300000, 0.02, 45000}, {2025, 7, -500000, 0, 0}};
  for (const auto& c : cases) {
    Plan(1, 1, c.year);
    gInflationRate = c.rate;
    gCalcColumn = 1;
    Cell(1, 1) = c.status;
    Cell(190, 13) = c.total;
    BUSINESS_LOSS_LIMIT();
    EXPECT_EQ(Cell(190, 16), c.expected) << c.year << " " << c.status;
    EXPECT_EQ(Cell(3, 12), c.expected);
    EXPECT_FALSE(std::signbit(Cell(190, 16)));
  }
  for (Int16 year : {2017, 2026}) {
    Plan(1, 1, year);
    gCalcColumn = 1;
    BUSINESS_LOSS_LIMIT();
    EXPECT_TRUE(basic::Is_NA(Cell(190, 1)));
    EXPECT_TRUE(basic::Is_NA(Cell(190, 16)));
    EXPECT_TRUE(basic::Is_NA(Cell(3, 12)));
  }
  // A mark carried from 2017 becomes 0, not 0.001.
  Plan(1, 1, 2018);
  gCalcColumn = 1;
  Cell(1, 1) = 1;
  Cell(190, 13) = basic::NotApplicableMark;
  BUSINESS_LOSS_LIMIT();
  EXPECT_EQ(Cell(190, 13), 0);
  EXPECT_EQ(Cell(190, 14), 0);
  EXPECT_EQ(Cell(190, 15), 250000);
}

}  // namespace
