// K-1 posting: the K-1 lines of the message file set up as at start-up, an activity's K-1
// worksheet entries posted into their target rows as the change against what the activity posted
// before, taken back, and moved into and out of the totals of the < 10% owners.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

class K1_Post : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    gActivityViewFlags(1) = basic::True;  // the K-1 view: window 213 + activity
    gColumnCount = 3;
    gColumnYears(1) = 2002;
    gColumnYears(2) = 2003;
    gColumnYears(3) = 2019;
  }
  void TearDown() override {
    gPostToTargets = 0;
    gK1TakeBack = 0;
    gOwnerTotalsMode = 0;
    gActivityViewFlags.Erase();
    Activity_Fixture::TearDown();
  }
  static Int16 target_ws(Int16 line) { return static_cast<Int16>(gK1LineTargets(line) / 100); }
  static Int16 target_row(Int16 line) { return static_cast<Int16>(gK1LineTargets(line) % 100); }
  static double target(Int16 line, Int16 column) { return Cell_Value(target_ws(line), target_row(line), column); }
  // Types `text` into (line, column) of the shown K-1 worksheet as the cell entry does: the row's
  // sign rule first, then the posting of the line.
  static void enter(Int16 activity, Int16 line, Int16 column, std::string text) {
    const Int16 row = static_cast<Int16>(line + 1);
    Apply_Row_Sign_Rule(text, row, column, 0);
    gCellValues(kK1ItemsWs, row, column) = text == "N/A" ? basic::NotApplicableMark : basic::Val(text);
    gPostToTargets = -1;
    Post_K1_Lines(activity, row, 2);
    gPostToTargets = 0;
  }
  // Takes an activity's amounts back out of the targets, as deleting it does.
  static void take_back(Int16 activity) {
    gK1TakeBack = -1;
    gPostToTargets = -1;
    Post_K1_Lines(activity, 1, 2);
    gK1TakeBack = 0;
    gPostToTargets = 0;
  }
  static double block(Int16 activity, Int16 line, Int16 column) {
    return gK1Blocks(gActivityK1Block(activity), column, line);
  }
};

}  // namespace

// Every K-1 line message splits into its five fields and a title; the targets are the rows the
// row checks know as K-1 targets, so posting and those checks agree.
TEST_F(K1_Post, TheMessageFileDefinesEveryLineOnItsTargetRow) {
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    std::string text;
    Message_Text(static_cast<Int16>(408 + n), text);
    K1_Line_Definition line;
    ASSERT_TRUE(Split_K1_Line_Message(text, line)) << "line " << n << ": " << text;
    EXPECT_EQ(gK1LineTargets(n), gK1TargetRowCodes(n)) << "line " << n;
    EXPECT_NE(std::string(" ABCDEFG+-").find(gK1RowCodes[static_cast<size_t>(n)]), std::string::npos) << n;
    EXPECT_FALSE(gDynamicRowTitles(n + 1).empty()) << "line " << n;
  }
  EXPECT_EQ(gWorksheetRowCount(kK1ItemsWs), 63);
  EXPECT_EQ(gK1RowCodes[0], ' ');  // the heading row
}

// A row that no K-1 line feeds has no line title: line 0 reads message 408, which in the message
// file is the adoption credit's carryover notice, no K-1 line definition; the lines have their
// own titles.
TEST_F(K1_Post, LineZeroHasNoTitleAndTheLinesHaveTheirOwn) {
  std::string notice;
  Message_Text(408, notice);
  ASSERT_NE(notice.find("adoption credit"), std::string::npos) << notice;
  struct Case { Int16 line; bool titled; };
  for (const Case k : {Case{0, false}, Case{-1, false}, Case{63, false}, Case{1, true}, Case{62, true}}) {
    Int16 line = k.line;
    std::string title = "stale";
    Get_K1_Line_Title(line, title);
    EXPECT_EQ(!title.empty(), k.titled) << k.line << ": " << title;
    EXPECT_EQ(title.find("adoption"), std::string::npos) << k.line;
  }
}

TEST_F(K1_Post, ALineMessageSplitsIntoItsFields) {
  struct Case { const char* text; bool ok; Int16 target; char rule; Int16 kind; Int16 type; const char* title; };
  const Case cases[] = {
      {"3213, + ,64,2,0,Prior-Year Tax", true, 3213, '+', 2, 0, "Prior-Year Tax"},
      {"726,AB,0,0,1,Gain, net", true, 726, 'A', 0, 1, "Gain, net"},  // first character; commas kept in the title
      {"726,,0,0,0,", true, 726, ' ', 0, 0, ""},
      {" 17301.6,-,0,0,0,x", true, 17302, '-', 0, 0, "x"},            // rounded leading number
      {"726,+,0,0 No title", false, 0, ' ', 0, 0, ""},
  };
  for (const auto& k : cases) {
    K1_Line_Definition line;
    EXPECT_EQ(Split_K1_Line_Message(k.text, line), k.ok) << k.text;
    if (!k.ok) continue;
    EXPECT_EQ(line.target, k.target) << k.text;
    EXPECT_EQ(line.rule, k.rule) << k.text;
    EXPECT_EQ(line.row_kind, k.kind) << k.text;
    EXPECT_EQ(line.row_type, k.type) << k.text;
    EXPECT_EQ(line.title, k.title) << k.text;
  }
}

// K-1 line, column year and sign against the target row. The lines' rules: line 1 (ordinary
// business income) none, line 5 (interest) no negative amounts, line 20 (section 179 deduction)
// no positive amounts, line 18 (short-term gain after May 5, 2003) open in 2003 only, line 7
// (qualified dividends) from 2003 on, line 12 (unrecaptured section 1250 gain) from 1997 on.
// Columns: 2002, 2003, 2019. An owner under 10 % posts the same amount into the target and into
// the small-owner totals; taking the activity's amounts back leaves the target, the block and those
// totals at 0.
TEST_F(K1_Post, EntriesReachTheirTargetRowsByLineYearAndSign) {
  struct Case { Int16 line; Int16 column; const char* text; bool not_applicable; double posted; bool small_owner = false; };
  const Case cases[] = {
      {1, 3, "-300", false, -300},   {5, 3, "-1500", false, 1500},  {5, 1, "1500", false, 1500},
      {20, 2, "300", false, -300},   {20, 2, "-20", false, -20},    {18, 1, "", true, 0},
      {18, 3, "", true, 0},          {18, 2, "400", false, 400},    {7, 1, "", true, 0},
      {7, 3, "250", false, 250},     {12, 1, "75", false, 75},
      {1, 3, "-300", false, -300, true},  {5, 3, "-1500", false, 1500, true}, {20, 2, "300", false, -300, true},
      {7, 1, "", true, 0, true},          {18, 2, "400", false, 400, true},
  };
  const Int16 activity = 4;
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "line " << k.line << " column " << k.column << (k.small_owner ? " small owner" : ""));
    Clear_K1_Posting_Tables();
    gCellValues.Erase();
    gActivityFlags(activity, 3) = k.small_owner ? 2 : 1;
    Load_K1_Worksheet(213 + activity, 2, kK1ItemsWs);
    const Int16 row = static_cast<Int16>(k.line + 1);
    EXPECT_EQ(basic::Is_NA(gCellValues(kK1ItemsWs, row, k.column)), k.not_applicable);
    if (k.not_applicable) {
      gPostToTargets = -1;
      Post_K1_Lines(activity, row, 2);
      gPostToTargets = 0;
    } else {
      enter(activity, k.line, k.column, k.text);
    }
    EXPECT_EQ(target(k.line, k.column), k.posted);
    EXPECT_EQ(block(activity, k.line, k.column), k.posted);
    EXPECT_EQ(gUnder10OwnerTotals(k.line, k.column), k.small_owner ? k.posted : 0);
    EXPECT_EQ(Row_Type_Of(target_ws(k.line), target_row(k.line)), k.posted != 0 ? rtFed : rtInput);
    take_back(activity);
    EXPECT_EQ(target(k.line, k.column), 0);
    EXPECT_EQ(block(activity, k.line, k.column), 0);
    EXPECT_EQ(gUnder10OwnerTotals(k.line, k.column), 0);
    Clear_Unused_K1_Targets();
    EXPECT_EQ(Row_Type_Of(target_ws(k.line), target_row(k.line)), rtInput);
  }
  gActivityFlags(activity, 3) = 0;
}

// The block remembers what the activity posted: the target gets the difference only, and a
// take-back removes exactly the activity's share (150 of the 250 came from other activities).
TEST_F(K1_Post, PostingIsTheChangeAndTakeBackRemovesTheActivitysShare) {
  const Int16 a = 2, line = 1;
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  enter(a, line, 1, "100");
  enter(a, line, 2, "-40");
  Put_Cell_Value(target_ws(line), target_row(line), 1, 250.0);  // 100 of this activity, 150 of others
  enter(a, line, 1, "130");
  EXPECT_EQ(target(line, 1), 280);
  EXPECT_EQ(block(a, line, 1), 130);
  enter(a, line, 1, "130");  // the same amount again changes nothing
  EXPECT_EQ(target(line, 1), 280);

  // Another line's row posts only that line.
  gCellValues(kK1ItemsWs, line + 1, 3) = 999;
  gPostToTargets = -1;
  Post_K1_Lines(a, 20, 2);
  EXPECT_EQ(target(line, 3), 0);
  gPostToTargets = 0;

  take_back(a);
  EXPECT_EQ(target(line, 1), 150);
  EXPECT_EQ(target(line, 2), 0);  // -40 taken back
  for (Int16 c = 1; c <= 3; ++c) EXPECT_EQ(block(a, line, c), 0);
}

// Without gPostToTargets the block follows the worksheet and the target does not.
TEST_F(K1_Post, WithoutPostingTheBlockStillFollowsTheWorksheet) {
  const Int16 a = 2, line = 1;
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  enter(a, line, 1, "100");
  gCellValues(kK1ItemsWs, line + 1, 1) = 500;
  Post_K1_Lines(a, line + 1, 2);
  EXPECT_EQ(target(line, 1), 100);
  EXPECT_EQ(block(a, line, 1), 500);
}

// A typed "N/A" counts 0, so the target loses what the cell posted; a fed row keeps its type at 0
// until the unused targets are cleared.
TEST_F(K1_Post, NotApplicableCountsZeroAndEmptyFedRowsReturnToInput) {
  const Int16 a = 1, line = 17;
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  enter(a, line, 3, "900");
  ASSERT_EQ(Row_Type_Of(target_ws(line), target_row(line)), rtFed);
  enter(a, line, 3, "N/A");
  EXPECT_EQ(target(line, 3), 0);
  EXPECT_EQ(Row_Type_Of(target_ws(line), target_row(line)), rtFed);
  Clear_Unused_K1_Targets();
  EXPECT_EQ(Row_Type_Of(target_ws(line), target_row(line)), rtInput);
}

// The < 10% owner totals follow every posting of an owner under 10%, and the whole block moves out
// and in again when the flag leaves and regains Yes; targets stay as they are.
TEST_F(K1_Post, SmallOwnerTotalsFollowPostingAndTheOwnerFlag) {
  const Int16 small = 3, other = 5, line = 1;
  gActivityFlags(small, 3) = 2;  // Yes
  gActivityFlags(other, 3) = 1;  // No
  Load_K1_Worksheet(213 + other, 2, kK1ItemsWs);
  enter(other, line, 1, "70");
  Load_K1_Worksheet(213 + small, 2, kK1ItemsWs);
  enter(small, line, 1, "100");
  enter(small, line, 2, "-40");
  enter(small, line, 1, "60");
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 60);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), -40);
  EXPECT_EQ(target(line, 1), 130);

  gActivityFlags(small, 3) = 1;
  gOwnerTotalsMode = 1;
  Post_K1_Lines(small, 1, 2);
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 0);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), 0);
  gActivityFlags(small, 3) = 2;
  gOwnerTotalsMode = 2;
  Post_K1_Lines(small, 1, 2);
  gOwnerTotalsMode = 0;
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 60);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), -40);
  EXPECT_EQ(target(line, 1), 130);
  EXPECT_EQ(block(small, line, 1), 60);

  // Taking the owner's amounts back takes them out of the totals as well.
  take_back(small);
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 0);
  EXPECT_EQ(target(line, 1), 70);
}

// A line without a target row posts into no row, but what a < 10% owner posts on it belongs in
// the owners' totals all the same: typed, moved out and in by the owner flag, read again from a
// file and taken back, the totals follow the activity's block, and the flag's move out leaves
// nothing behind.
TEST_F(K1_Post, ASmallOwnersLineWithoutATargetCountsInTheOwnerTotals) {
  const Int16 a = 3, line = 1;
  gK1LineTargets(line) = 0;  // a line whose definition names no row
  gActivityFlags(a, 3) = 2;  // < 10% Owner Yes
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  enter(a, line, 1, "400");
  enter(a, line, 2, "-250");
  enter(a, line, 1, "300");
  EXPECT_EQ(block(a, line, 1), 300);
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 300);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), -250);

  auto owner_flag = [&](Int16 value, Int16 mode) {
    gActivityFlags(a, 3) = value;
    gOwnerTotalsMode = mode;
    Post_K1_Lines(a, 1, 2);
    gOwnerTotalsMode = 0;
  };
  owner_flag(1, 1);  // No: the block moves out
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 0);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), 0);
  owner_flag(2, 2);  // Yes again: it moves in
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 300);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), -250);

  // The line read from a file with 500 in column 1: the totals move by the same difference.
  for (Int16 c = 1; c <= kActivityColumns; ++c) gK1LineBuffer(c) = block(a, line, c);
  gK1LineBuffer(1) = 500;
  Log_Row_Sign_Fixes(a, line, gColumnCount, gActivityK1Block(a));
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 500);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), -250);

  take_back(a);
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 0);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), 0);
  gActivityFlags(a, 3) = 0;
}

// A plan wider than 20 columns keeps its activity amounts in every column.
TEST_F(K1_Post, AWidePlanPostsEveryColumn) {
  gColumnCount = 40;
  for (Int16 c = 1; c <= 40; ++c) gColumnYears(c) = 2019;
  const Int16 a = 1, line = 1;
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  enter(a, line, 35, "1234");
  EXPECT_EQ(target(line, 35), 1234);
  EXPECT_EQ(block(a, line, 35), 1234);
  Load_K1_Worksheet(213 + a, 2, kK1ItemsWs);
  EXPECT_EQ(gCellValues(kK1ItemsWs, line + 1, 35), 1234);
}

TEST_F(K1_Post, AnActivityOutsideTheTablesPostsNothing) {
  gCellValues(kK1ItemsWs, 2, 1) = 50;
  gPostToTargets = -1;
  Post_K1_Lines(0, 2, 2);
  Post_K1_Lines(501, 2, 2);
  gPostToTargets = 0;
  EXPECT_EQ(target(1, 1), 0);
  EXPECT_EQ(gK1BlockUsed(1), 0);
}
