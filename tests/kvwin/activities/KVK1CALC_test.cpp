// K-1 amounts of an activity reach the rows the calculation reads: the sample plan read from its
// file, an activity's K-1 lines typed and posted as the K-1 worksheet posts them, and the plan
// recalculated.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

class K1_Calculation : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    // The K-1 lines as the start-up builds them from the message file.
    Init_K1_Row_Titles(2);
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gActivityViewFlags(1) = basic::True;  // the K-1 view of activity 1
  }
  void TearDown() override {
    gPostToTargets = 0;
    gActivityViewFlags.Erase();
    Clear_K1_Posting_Tables();
    Sample_Plan_Fixture::TearDown();
  }
  // Types an amount into K-1 line `line` of the shown K-1 worksheet, as the cell entry does.
  static void enter(Int16 line, Int16 column, std::string text) {
    const Int16 row = static_cast<Int16>(line + 1);
    Apply_Row_Sign_Rule(text, row, column, 0);
    gCellValues(kK1ItemsWs, row, column) = basic::Val(text);
    gPostToTargets = -1;
    Post_K1_Lines(1, row, 2);
    gPostToTargets = 0;
  }
};

}  // namespace

// The sample couple's 2016 return (see the file-reading tests) has taxable income of 149,278 and
// a regular tax of 28,862 (2016 Tax Rate Schedule Y-1, 2016 Form 1040 instructions: over 75,300
// but not over 151,900, 10,367.50 plus 25 % of the excess). A partnership's Schedule K-1
// (Form 1065) gives 1,000 of ordinary business income (box 1, Schedule E line 28 to Form 1040
// line 17) and 500 of interest (box 5, Schedule B to Form 1040 line 8a): taxable income
// 149,278 + 1,500 = 150,778, still under 151,900, and the tax 10,367.50 + 0.25 x (150,778 -
// 75,300) = 29,237, 375 more (25 % of 1,500).
TEST_F(K1_Calculation, OrdinaryIncomeAndInterestOfAK1AreTaxedOnTheReturn) {
  struct Line {
    Int16 line, ws, row;
    double amount;
  } const lines[] = {{1, 5, 22, 1000}, {5, 6, 3, 500}};
  Run_Calculation();
  ASSERT_EQ(gCellValues(1, 10, 1), 149278);
  ASSERT_EQ(gCellValues(1, 13, 1), 28862);
  const double total_income = gCellValues(3, 13, 1);
  for (const Line& l : lines) {
    SCOPED_TRACE("K-1 line " + std::to_string(l.line));
    EXPECT_EQ(gK1LineTargets(l.line), l.ws * 100 + l.row);
    const double before = gCellValues(l.ws, l.row, 1);
    enter(l.line, 1, std::to_string(static_cast<int>(l.amount)));
    EXPECT_EQ(gCellValues(l.ws, l.row, 1), before + l.amount);
  }
  Run_Calculation();
  EXPECT_EQ(gCellValues(3, 13, 1), total_income + 1500) << "Total Income";
  EXPECT_EQ(gCellValues(1, 10, 1), 150778) << "Taxable Income";
  EXPECT_EQ(gCellValues(1, 13, 1), 29237) << "Regular Tax";
  // Typed again as 0, the lines take their amounts back out and the tax is the sample's again.
  for (const Line& l : lines) enter(l.line, 1, "0");
  Run_Calculation();
  EXPECT_EQ(gCellValues(1, 10, 1), 149278);
  EXPECT_EQ(gCellValues(1, 13, 1), 28862);
}

// Each kind of K-1 amount lands on an input row of the worksheet that holds that kind of amount,
// so that the calculation reads it and never overwrites it: the row of every line is an entry
// row of the shipped captions (row type 0 before any posting, or fed by the posting).
TEST_F(K1_Calculation, EveryK1LineFeedsAnEntryRowOfItsWorksheet) {
  struct Case {
    Int16 line;
    const char* item;  // the box of Schedule K-1 (Form 1065)
    Int16 target;
  } const cases[] = {
      {1, "1 ordinary business income", 522}, {2, "2 net rental real estate", 523},
      {5, "5 interest", 603},                 {7, "6b qualified dividends", 607},
      {9, "8 net short-term gain", 409},      {10, "9a net long-term gain", 444},
      {13, "10 net section 1231 gain", 1824}, {20, "12 section 179 deduction", 522},
      {28, "13H investment interest", 1603},  {33, "14A self-employment earnings", 2421},
      {43, "16/21 foreign taxes", 1015},      {50, "18A tax-exempt interest", 630},
  };
  for (const Case& c : cases) EXPECT_EQ(gK1LineTargets(c.line), c.target) << c.item;
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    const Int16 ws = static_cast<Int16>(gK1LineTargets(n) / 100), row = static_cast<Int16>(gK1LineTargets(n) % 100);
    ASSERT_GE(ws, 1) << "line " << n;
    ASSERT_LE(ws, 190) << "line " << n;
    EXPECT_TRUE(gRowTypes(ws, row) == 0 || gRowTypes(ws, row) == 2)
        << "line " << n << " posts into " << ws << "." << row << " of row type " << gRowTypes(ws, row);
  }
}
