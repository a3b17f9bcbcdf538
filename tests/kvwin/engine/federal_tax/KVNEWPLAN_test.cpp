// A plan made as a user makes it: the shipped caption file's row types, the new-plan defaults and
// entries stored as the cell commit stores them (the entry's worksheet activated along its access
// path first). The family's figures are those of its 2017 and 2018 returns, computed by hand.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "rates_fixture.h"

namespace {

class NewPlan : public EngineRecalcTest {
 protected:
  // A new plan of `years` columns from `first_year`, as the program starts one.
  void Start(int first_year, int years) {
    Init_Model_Tables();
    Init_Row_Starts();
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Row_Caption_File();
    gNumCases = 1;
    gNumYears = static_cast<Int16>(years);
    gFirstYear = static_cast<Int16>(first_year);
    Set_Column_Numbering();
    gSavedCases = gNumCases;
    gSavedYears = gNumYears;
    Reset_Plan_Data();
    Activate_Standard_Worksheets();
    Set_New_Plan_Defaults();
  }
  // An entry as the cell commit stores it.
  static void Enter(Int16 ws, Int16 row, Int16 col, double value) {
    Activate_Worksheet(basic::Str(ws));
    Put_Cell_Value(ws, row, col, value);
    if (ws == 21 && row == 1) Copy_Row_Values(21, 1, 1, 1);
  }
};

// A married couple filing jointly with two children under 17: 26,000 of wages, 150 of interest,
// 3,000 of self-employment income and 400 of other income.
TEST_F(NewPlan, FamilyCaseComputesFromANewPlan) {
  Start(2016, 3);
  ASSERT_TRUE(boxes_.empty()) << boxes_.front();
  for (Int16 c = 1; c <= 3; ++c) {
    Enter(21, 1, c, 2);        // married filing jointly
    Enter(1, 2, c, 4);         // exemptions: the couple and two children
    Enter(9, 1, c, 26000);     // the taxpayer's wages
    Enter(6, 2, c, 150);       // taxable interest
    Enter(24, 3, c, 3000);     // self-employment income
    Enter(5, 5, c, 400);       // other income
    Enter(96, 1, c, 2);        // children for the child tax credit
    Enter(41, 1, c, 2);        // compute the earned income credit: Yes
    Enter(41, 2, c, 2);        // qualifying children
  }
  // The rows the subworksheets open are fed now.
  for (auto [ws, row] : {std::pair{3, 1}, {3, 2}, {3, 3}, {3, 11}, {10, 5}, {10, 31}, {10, 35}})
    EXPECT_EQ(gRowTypes(ws, row), rtFed) << ws << "," << row;
  // A new plan's later years are not dependents.
  for (Int16 c = 2; c <= 3; ++c) EXPECT_NE(gCellValues(21, 3, c), 2) << c;
  Run_Calculation();
  ASSERT_TRUE(boxes_.empty()) << boxes_.front();

  // Schedule SE: 3,000 x 92.35 % = 2,771; x 15.3 % = 424; half of it, 212, is deducted.
  // Total income 29,550, AGI 29,338.
  // 2018: standard deduction 24,000, taxable 5,338; tax table 5,300-5,350: 533. Child tax credit
  // 2 x 2,000, of which 533 against the tax; Schedule 8812: the lesser of 3,467 and 2 x 1,400, and
  // 15 % of (earned income 28,788 - 2,500) = 3,943: 2,800. Earned income credit table, two
  // children, joint: earned income 28,750-28,800 gives 4,784, AGI 29,300-29,350 gives 4,668; the
  // credit is the smaller, 4,668. Tax after the credits 0, with the self-employment tax 424;
  // refundable credits 7,468, a refund of 7,044.
  const Int16 c = 3;
  EXPECT_DOUBLE_EQ(gCellValues(23, 1, c), 424);
  EXPECT_DOUBLE_EQ(gCellValues(3, 19, c), 212);
  EXPECT_DOUBLE_EQ(gCellValues(1, 6, c), 29338);
  EXPECT_DOUBLE_EQ(gCellValues(1, 10, c), 5338);
  EXPECT_DOUBLE_EQ(gColumnWork(c, 5), 533);
  EXPECT_DOUBLE_EQ(gCellValues(96, 4, c), 4000);
  EXPECT_DOUBLE_EQ(gCellValues(10, 5, c), 1200);  // the credit less its refundable part
  EXPECT_DOUBLE_EQ(gCellValues(10, 31, c), 2800);
  EXPECT_DOUBLE_EQ(gCellValues(10, 35, c), 4668);
  EXPECT_DOUBLE_EQ(gCellValues(1, 18, c), -533);   // credits allowed against the tax
  EXPECT_DOUBLE_EQ(gCellValues(1, 19, c), 424);
  EXPECT_DOUBLE_EQ(gCellValues(1, 20, c), -7468);
  EXPECT_DOUBLE_EQ(gCellValues(1, 21, c), -7044);

  // 2017: standard deduction 12,700 and 4 exemptions of 4,050: taxable 438; tax table 425-450: 44.
  EXPECT_DOUBLE_EQ(gCellValues(1, 6, 2), 29338);
  EXPECT_DOUBLE_EQ(gExemptionDeduction(2), 16200);
  EXPECT_DOUBLE_EQ(gCellValues(1, 10, 2), 438);
  EXPECT_DOUBLE_EQ(gColumnWork(2, 5), 44);
}

// Federal withholding typed on Wages and Withholding is a payment, whether or not the underpayment
// worksheet is in use; a withholding typed on the Credits worksheet as well is not counted twice.
// A married couple filing jointly, no exemptions entered, wages 150,000 and interest 2,000 (AGI
// 152,000):
//   2017: standard deduction 12,700, taxable income 139,300; 2017 Form 1040 instructions, Tax Rate
//         Schedule Y-1: 10,452.50 + 25 % of (139,300 - 75,900) = 26,302.50 -> 26,303. Withholding
//         25,000 (Form 1040 line 64): amount owed 26,303 - 25,000 = 1,303 (line 78).
//   2018: standard deduction 24,000, taxable income 128,000; 2018 Tax Rate Schedule Y-1: 8,907 +
//         22 % of (128,000 - 77,400) = 20,039. Withholding 21,000 (line 16): refund 961 (line 20a).
TEST_F(NewPlan, FederalWithholdingIsPaidOnceWhereverItIsEntered) {
  struct Case {
    const char* name;
    double wages_ws[2], credits_ws[2];  // [9,21] and [10,28] of 2017 and 2018
    bool told;                          // the both-entered message
  };
  const Case cases[] = {
      {"wages worksheet only", {25000, 21000}, {0, 0}, false},
      {"credits worksheet only", {0, 0}, {25000, 21000}, false},
      {"both, the same amounts", {25000, 21000}, {25000, 21000}, true},
  };
  for (const Case& k : cases) {
    Start(2017, 2);
    for (Int16 c = 1; c <= 2; ++c) {
      Enter(21, 1, c, 2);      // married filing jointly
      Enter(9, 1, c, 150000);  // the taxpayer's wages
      Enter(6, 2, c, 2000);    // taxable interest
      if (k.wages_ws[c - 1] != 0) Enter(9, 21, c, k.wages_ws[c - 1]);
      if (k.credits_ws[c - 1] != 0) Enter(10, 28, c, k.credits_ws[c - 1]);
    }
    EXPECT_GE(gWorksheetInUse(32), 0) << k.name;
    EXPECT_NE(gRowTypes(10, 28), rtFed) << k.name << ": the underpayment worksheet is not in use";
    Run_Calculation();
    EXPECT_DOUBLE_EQ(gCellValues(1, 10, 1), 139300) << k.name;
    EXPECT_DOUBLE_EQ(gCellValues(1, 10, 2), 128000) << k.name;
    EXPECT_DOUBLE_EQ(gCellValues(1, 20, 1), -25000) << k.name;
    EXPECT_DOUBLE_EQ(gCellValues(1, 20, 2), -21000) << k.name;
    EXPECT_DOUBLE_EQ(gCellValues(1, 21, 1), 1303) << k.name;
    EXPECT_DOUBLE_EQ(gCellValues(1, 21, 2), -961) << k.name;
    // The Credits entry is kept as typed.
    EXPECT_DOUBLE_EQ(gCellValues(10, 28, 1), k.credits_ws[0]) << k.name;
    bool told = false;
    for (Int16 i = 1; i <= 10; ++i) told = told || gCalcMessages(i) == 155;
    EXPECT_EQ(told, k.told) << k.name;
    boxes_.clear();
  }
}

}  // namespace
