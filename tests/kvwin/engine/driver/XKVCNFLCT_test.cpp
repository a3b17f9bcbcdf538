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
