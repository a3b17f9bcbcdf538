// The sign rules of the K-1 lines: an amount text fitted to its row's code, with the notice that
// names the line, the Adjustment layout's clearing of summed amounts of the wrong sign, and the K-1
// lines a file brings, fitted, stored and posted (or held back in the line log).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

class K1_Sign : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows 2 to 6 of the K-1 worksheet show lines 1 to 5: positive only ("C", "+"), negative only
    // ("-"), and two without a rule.
    gK1RowCodes = " C+-A ";
    gMessages(408 + 1) = "1,0,0,0,0,Ordinary business income";
    gMessages(408 + 2) = "1,0,0,0,0,Net rental real estate income";
    gMessages(408 + 3) = "1,0,0,0,0,Section 179 deduction";
    saved_layout_ = gDataLayout;
    saved_cases_ = gNumCases;
    saved_years_ = gNumYears;
    saved_count_ = gColumnCount;
    gDataLayout = 0;
    gNumCases = 1;
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    gK1RowCodes.clear();
    for (Int16 n = 409; n <= 411; ++n) gMessages(n).clear();
    gDataLayout = saved_layout_;
    gNumCases = saved_cases_;
    gNumYears = saved_years_;
    gColumnCount = saved_count_;
    gCellValues.Erase();
    Record_Shown_Messages(false);
  }
  Int16 saved_layout_ = 0, saved_cases_ = 0, saved_years_ = 0, saved_count_ = 0;
};

}  // namespace

TEST_F(K1_Sign, AmountTextsTakeTheSignOfTheirRow) {
  struct Case {
    Int16 row;
    const char* text;
    const char* after;
    const char* notice;  // the parameter of message 289, "" for none
  } cases[] = {
      {2, "-150", "150", "^1Ordinary business income^2positive"},
      {3, "-1,500.25", "1,500.25", "^1Net rental real estate income^2positive"},
      {2, " -150", "150", "^1Ordinary business income^2positive"},
      {2, "150", "150", ""},
      {2, "0", "0", ""},
      {4, "150", "-150", "^1Section 179 deduction^2negative"},
      {4, " 150  ", "-150", "^1Section 179 deduction^2negative"},
      {4, "-150", "-150", ""},
      {4, "0", "0", ""},
      {4, "", "", ""},
      {5, "-150", "-150", ""},   // code "A": no rule
      {6, "-150", "-150", ""},   // blank code
      {9, "-150", "-150", ""},   // past the codes
      {0, "-150", "-150", ""},   // row 0
  };
  for (const Case& c : cases) {
    for (Int16 notify : {Int16(0), Int16(-1)}) {
      Shown_Message_Log().clear();
      std::string text = c.text;
      Apply_Row_Sign_Rule(text, c.row, 1, notify);
      EXPECT_EQ(text, c.after) << c.row << " '" << c.text << "'";
      if (notify && *c.notice) {
        ASSERT_EQ(Shown_Message_Log().size(), 1u) << c.text;
        EXPECT_EQ(Shown_Message_Log()[0].first, 289);
        EXPECT_EQ(Shown_Message_Log()[0].second, c.notice);
      } else {
        EXPECT_TRUE(Shown_Message_Log().empty()) << c.row << " '" << c.text << "' " << notify;
      }
    }
  }
}

// In the Adjustment layout (three cases: as filed, adjustment, adjusted) the adjustment column
// takes either sign; the other columns follow the row.
TEST_F(K1_Sign, TheAdjustmentColumnTakesEitherSign) {
  gDataLayout = 2;
  gNumCases = 3;
  for (Int16 column : {Int16(1), Int16(2), Int16(3), Int16(5), Int16(6)}) {
    std::string text = "-40";
    Apply_Row_Sign_Rule(text, 2, column, 0);
    EXPECT_EQ(text, column % 3 == 2 ? "-40" : "40") << column;
  }
}

TEST_F(K1_Sign, SummedColumnsOfTheWrongSignAreCleared) {
  // Two years of three cases: data columns 5 and 6 are the third case.
  gNumYears = 2;
  gNumCases = 3;
  gColumnCount = 6;
  gDataLayout = 2;
  const double values[] = {-10, 20, -30, 40, -50, 60};
  for (Int16 row : {Int16(2), Int16(4), Int16(5)})
    for (Int16 c = 1; c <= 6; ++c) Put_Cell_Value(kK1ItemsWs, row, c, values[c - 1]);
  Put_Cell_Value(kK1ItemsWs, 4, 5, basic::NotApplicableMark);
  Int16 cleared = 0, sign = 0;
  Clear_Wrong_Sign_Values(2, cleared, sign);  // positive only: -50 goes
  EXPECT_EQ(sign, 1);
  EXPECT_EQ(cleared, -1);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 2, 5), 0);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 2, 6), 60);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 2, 1), -10);  // the first two cases are left alone
  Clear_Wrong_Sign_Values(4, cleared, sign);  // negative only: 60 and the not-applicable mark go
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(cleared, -1);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 4, 5), 0);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 4, 6), 0);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 4, 4), 40);
  Clear_Wrong_Sign_Values(5, cleared, sign);  // no rule
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 5, 5), -50);
  // With fewer than three cases nothing is summed, so nothing is cleared; the sign still comes back.
  gNumCases = 2;
  gColumnCount = 4;
  Clear_Wrong_Sign_Values(2, cleared, sign);
  EXPECT_EQ(sign, 1);
  EXPECT_EQ(cleared, 0);
}

namespace {

// K-1 lines read from a file. Line 1 (row 2, "C") posts into worksheet 18 row 4, a capital-gain
// row; line 3 (row 4, "-") into worksheet 16 row 3; three columns.
class K1_Read_Lines : public K1_Sign {
 protected:
  void SetUp() override {
    K1_Sign::SetUp();
    gColumnCount = 3;
    gNumYears = 3;
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gK1LineTargets.Erase();
    gK1LineTargets(1) = 1804;
    gK1LineTargets(3) = 1603;
    gActivityFlags.Erase();
    gK1LinesMadePositive.clear();
    gK1LinesMadeNegative.clear();
    gCapGainCheckNeeded = 0;
    gFileFirstLine.clear();
    for (Int16 w : {Int16(16), Int16(18)}) {
      gWorksheetRowCount(w) = 10;
      gWorksheetInUse(w) = -1;
    }
    gWorksheetInUse(213 + 3) = 1;
    Alloc_K1_Block(3, block_);
    saved_dir_ = gDataDir;
    saved_user_ = gUserId;
    gDataDir = ::testing::TempDir();
    if (!gDataDir.empty() && gDataDir.back() != '/') gDataDir += '/';
    // CTest runs the tests of this fixture side by side: each process keeps a log of its own.
    gUserId = "KVSIGN" + std::to_string(::getpid());
    std::remove(K1_Line_Log_Path().c_str());
  }
  void TearDown() override {
    std::remove(K1_Line_Log_Path().c_str());
    gDataDir = saved_dir_;
    gUserId = saved_user_;
    gK1LineTargets.Erase();
    gK1Blocks.Erase();
    gActivityFlags.Erase();
    K1_Sign::TearDown();
  }
  void read_line(Int16 line, std::initializer_list<double> values) {
    Int16 c = 1;
    for (double v : values) gK1LineBuffer(c++) = v;
    Log_Row_Sign_Fixes(3, line, gColumnCount, block_);
  }
  double held(Int16 line, Int16 column) {
    basic::Array1<double> v{{1, 40}};
    Int16 count = 0;
    Get_K1_Line_Values(block_, line, v, count);
    return v(column);
  }
  Int16 block_ = 0;
  std::string saved_dir_, saved_user_;
};

}  // namespace

// A positive-only line read as -10, 20, -30 is stored as 10, 20, 30 and posted into its target,
// which already held 5 in each column; the line is noted once. Reading the same line again
// changes nothing: the target takes only the difference against what the block held.
TEST_F(K1_Read_Lines, ALineTakesItsSignAndPostsTheChangeIntoItsTarget) {
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(18, 4, c, 5.0);
  read_line(1, {-10, 20, -30});
  for (Int16 c = 1; c <= 3; ++c) EXPECT_EQ(held(1, c), 10.0 * c) << c;
  EXPECT_EQ(Cell_Value(18, 4, 1), 15);
  EXPECT_EQ(Cell_Value(18, 4, 2), 25);
  EXPECT_EQ(Cell_Value(18, 4, 3), 35);
  EXPECT_EQ(Row_Type_Of(18, 4), rtFed);
  EXPECT_EQ(gK1LinesMadePositive, std::string(1, '\x01'));
  EXPECT_EQ(gCapGainCheckNeeded, -1);
  EXPECT_EQ(gWorksheetInUse(213 + 3), -1);  // the activity's K-1 worksheet
  read_line(1, {-10, 20, -30});
  EXPECT_EQ(Cell_Value(18, 4, 1), 15);
  EXPECT_EQ(gK1LinesMadePositive, std::string(1, '\x01'));
  // A negative-only line: 7 becomes -7.
  read_line(3, {7, -2, 0});
  EXPECT_EQ(held(3, 1), -7);
  EXPECT_EQ(Cell_Value(16, 3, 1), -7);
  EXPECT_EQ(gK1LinesMadeNegative, std::string(1, '\x03'));
}

// An activity of a less than 10% owner moves the owner totals by the same change as the target.
TEST_F(K1_Read_Lines, AnUnderTenPercentOwnerMovesItsTotals) {
  gActivityFlags(3, 3) = 2;
  read_line(1, {10, 20, 30});
  read_line(1, {15, 20, 30});
  EXPECT_EQ(gUnder10OwnerTotals(1, 1), 15);
  EXPECT_EQ(gUnder10OwnerTotals(1, 2), 20);
  EXPECT_EQ(Cell_Value(18, 4, 1), 15);
}

// A line held back for a later conversion step goes to the K-1 line log in the client file's
// number form (activity, line + 1, then each value after a blank); the block and the target stay.
TEST_F(K1_Read_Lines, AHeldBackLineGoesToTheLogOnly) {
  gLogK1Line = -1;
  gK1LineTargets(5) = 1605;
  gK1RowCodes = " C+-A+";  // line 5 (row 6) positive only
  read_line(5, {100, -25.5, 0});
  EXPECT_EQ(gLogK1Line, 0);
  EXPECT_EQ(held(5, 1), 0);
  EXPECT_EQ(Cell_Value(16, 5, 1), 0);
  EXPECT_EQ(gWorksheetInUse(213 + 3), -1);
  std::ifstream in(K1_Line_Log_Path(), std::ios::binary);
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log, " 3 6  100  25.5  0\r\n");
}

// A log that cannot be written keeps the line in the plan: the user is told (message 475) and the
// line is stored and posted as a line that was not held back.
TEST_F(K1_Read_Lines, ALineTheLogCannotTakeIsKeptInThePlan) {
  gMessages(475) = "48\n\nlog ^1";
  gDataDir = "/nonexistent-folder-of-no-one/";
  gLogK1Line = -1;
  gK1LineTargets(5) = 1605;
  read_line(5, {100, 40, 0});
  EXPECT_EQ(gLogK1Line, 0);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 475);
  EXPECT_EQ(held(5, 1), 100);
  EXPECT_EQ(Cell_Value(16, 5, 1), 100);
  EXPECT_EQ(Cell_Value(16, 5, 2), 40);
  EXPECT_EQ(gLastDevError, 0);
  gMessages(475).clear();
}

// A line without a block is refused with message 272; a 1992.1 file notes only the lines whose
// rule that release lacked (target 1603 noted, 1604 corrected without a note).
TEST_F(K1_Read_Lines, ALineWithoutABlockIsDroppedAndOldFilesNoteFewerLines) {
  Log_Row_Sign_Fixes(3, 1, gColumnCount, 0);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 272);
  gFileFirstLine = "KARVEL 1992.1";
  gK1RowCodes = " C+C";  // line 3 (row 4) positive only
  read_line(3, {-4, 0, 0});
  EXPECT_EQ(held(3, 1), 4);
  EXPECT_EQ(gK1LinesMadePositive, std::string(1, '\x03'));
  gK1LineTargets(3) = 1604;
  gK1LinesMadePositive.clear();
  read_line(3, {-6, 0, 0});
  EXPECT_EQ(held(3, 1), 6);
  EXPECT_EQ(gK1LinesMadePositive, "");
}
