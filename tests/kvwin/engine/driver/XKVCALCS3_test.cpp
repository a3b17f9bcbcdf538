// Entry checks called from outside the engine and the values for the graph and form windows.

#include <gtest/gtest.h>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVREFRESH.h"

namespace {

class EntryChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    gRoundScale = 1;
    gNumberFormat = "0";
  }
  // Three blocks of two years each: columns 5 and 6 are block 3.
  void Plan(Int16 first_year) {
    gNumCases = 3;
    gNumYears = 2;
    gFirstYear = first_year;
    Set_Column_Numbering();
  }
};

TEST_F(EntryChecks, SpouseRows) {
  struct Case { Int16 ws, row, result; } cases[] = {{9, 27, 1}, {9, 26, 0}, {3, 16, 1}, {170, 32, 1}, {1, 1, 0}};
  for (auto c : cases) {
    Int16 result = -1;
    EXPECT_NO_FATAL_FAILURE(EXPORT_CHECK_SPOUSE(c.ws, c.row, result));
    EXPECT_EQ(result, c.result) << c.ws << "," << c.row;
  }
}

TEST_F(EntryChecks, SignRulesOfTheThirdBlock) {
  Plan(2012);  // columns 5 and 6: 2012 and 2013
  struct Case { Int16 ws, row; double entry, col5, col6; Int16 changed, code, message; } cases[] = {
      {13, 4, 500, 500, 500, 0, 1, 0},
      {13, 4, -500, 0, 0, 1, 1, 0},
      {4, 13, 200, 0, 200, 1, 2, 0},
      {5, 12, -10, 0, 0, 1, 1, 30},
      {19, 37, 0.4, 0.4, 0.4, 0, -1, 0},  // rounds to 0: kept
      {7, 7, 100, 100, 100, 0, 0, 0},     // no rule
  };
  for (const auto& c : cases) {
    for (Int16 col = 1; col <= 6; ++col) gCellValues(c.ws, c.row, col) = c.entry;
    Int16 ws = c.ws, row = c.row, changed = -1, code = -1, message = -1;
    EXPORT_CHECK_ADJUSTMENT(ws, row, changed, code, message);
    EXPECT_EQ(gCellValues(c.ws, c.row, 5), c.col5) << c.ws << "," << c.row;
    EXPECT_EQ(gCellValues(c.ws, c.row, 6), c.col6) << c.ws << "," << c.row;
    EXPECT_EQ(gCellValues(c.ws, c.row, 4), c.entry);  // blocks 1 and 2 untouched
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(message, c.message);
  }
  // With row 23 of worksheet 1 fed the entry counts as absent.
  gRowTypes(1, 23) = rtFed;
  for (Int16 col = 1; col <= 6; ++col) gCellValues(1, 23, col) = 300;
  Int16 ws = 1, row = 23, changed = -1, code = -1, message = -1;
  EXPORT_CHECK_ADJUSTMENT(ws, row, changed, code, message);
  EXPECT_EQ(gCellValues(1, 23, 5), 300);
  EXPECT_EQ(changed + code + message, 0);
}

TEST_F(EntryChecks, ActivityItemAmountsOfTheThirdBlock) {
  Plan(2017);
  gActivityItemCount = 3;
  gItemActivity(1) = 1;
  gItemActivity(2) = 1;
  gItemActivity(3) = 2;
  for (Int16 s = 1; s <= 3; ++s) gActivityValues(s, 3, 5) = 40;
  Int16 ws = kActivityItemsWs, slot = 1, changed, code, message;
  EXPORT_CHECK_ADJUSTMENT(ws, slot, changed, code, message);
  EXPECT_EQ(gActivityValues(1, 3, 5), 0);
  EXPECT_EQ(gActivityValues(2, 3, 5), 0);
  EXPECT_EQ(gActivityValues(3, 3, 5), 40);  // another activity
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(message, 26);
  gActivityItemCount = 0;
}

TEST_F(EntryChecks, DifferenceBlocks) {
  Plan(2017);
  gRowTypes(3, 1) = rtInput;
  gRowTypes(3, 2) = rtChoice;
  // Layout 4: block 3 = block 2 - block 1; a not-applicable block 2 gives minus block 1.
  gCellValues(3, 1, 1) = 1000;
  gCellValues(3, 1, 3) = basic::NotApplicableMark;
  gCellValues(3, 1, 2) = 300;
  gCellValues(3, 1, 4) = 500;
  Int16 layout = 4, ws = 3, rows = 2;
  EXPORT_CALC_ADJDIFF(layout, ws, rows);
  EXPECT_EQ(gCellValues(3, 1, 5), -1000);
  EXPECT_EQ(gCellValues(3, 1, 6), 200);
  // Layout 2: a choice row takes block 3's answer.
  gCellValues(3, 2, 5) = 2;
  gCellValues(3, 2, 1) = 1;
  layout = 2;
  EXPORT_CALC_ADJDIFF(layout, ws, rows);
  EXPECT_EQ(gCellValues(3, 2, 3), 2);
}

TEST_F(EntryChecks, RothWarningByYearAndAmount) {
  gNumCases = 4;
  gNumYears = 1;
  gFirstYear = 2009;
  Set_Column_Numbering();
  for (Int16 c = 1; c <= 4; ++c) gCellValues(5, 31, c) = 1;
  gColumnYears(3) = 2010;
  gColumnYears(4) = 1997;
  Slot(124, 1) = 100000;
  Slot(124, 2) = 100001;
  Slot(124, 3) = 200000;
  Slot(124, 4) = 200000;
  Int16 message = -1, layout = 0, count = 4, years = 1;
  Int32 columns = -1;
  EXPORT_CHECK_ROTHMSG(message, layout, columns, count, years);
  EXPECT_EQ(message, 175);
  EXPECT_EQ(columns, 4);  // column 2 only
}

TEST_F(EntryChecks, FormExports) {
  gNumCases = 1;
  gNumYears = 2;
  gFirstYear = 2016;
  Set_Column_Numbering();
  // 1040-ES: an overpayment is carried into the later vouchers.
  gCellValues(32, 25, 1) = -300;
  gCellValues(32, 28, 1) = 500;
  Int16 option = 0, column = 1, apply = 0;
  std::string t1, t2, t3, t4;
  EXPORT_1040ES_VOUCHER_CALCS(option, column, apply, t1, t2, t3, t4);
  EXPECT_EQ(t1, "0");
  EXPECT_EQ(t2, "200");
  // 4868: the balance is never negative.
  gCellValues(1, 21, 1) = 9000;
  gCellValues(10, 43, 1) = 10000;
  Int16 fq = 0, pay = 0, ovr = 0;
  double amount = 0;
  column = 1;
  std::string a = "x", b = "x", c = "x";
  EXPORT_X4868_CALCS(fq, pay, ovr, amount, column, a, b, c);
  EXPECT_EQ(a, "9000");
  EXPECT_EQ(c, "0");
  // W-4: only the W-4 year and the one after.
  gColumnYears(2) = static_cast<Int16>(gW4Year + 2);
  column = 2;
  std::string w = "kept";
  EXPORT_W4_CALCS(column, w, w, w, w);
  EXPECT_EQ(w, "kept");
}

TEST_F(EntryChecks, GraphWageTaxes) {
  gNumCases = 1;
  gNumYears = 2;
  gFirstYear = 2012;
  Set_Column_Numbering();
  for (Int16 c = 1; c <= 2; ++c) gCellValues(3, 1, c) = 50000;
  double v[12];
  for (Int16 col = 1; col <= 2; ++col) {
    Int16 column = col;
    EXPORT_GRAPH_CALCS(column, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    if (col == 1)
      EXPECT_LT(v[10], v[11]);  // 2012: the employee's reduced rate
    else
      EXPECT_EQ(v[10], v[11]);
  }
  // A middle column of a multi-nonresident plan graphs only state taxes.
  gNumCases = 3;
  gNumYears = 1;
  Set_Column_Numbering();
  gMultiNonresident = basic::True;
  gCellValues(1, 24, 2) = 100;
  gCellValues(1, 26, 2) = 50;
  gCellValues(1, 6, 2) = 70000;
  Int16 column = 2;
  EXPORT_GRAPH_CALCS(column, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  gMultiNonresident = 0;
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[3], 150);
  EXPECT_EQ(v[5], 150);
}

}  // namespace
