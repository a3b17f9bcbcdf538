// The Individual Activities window over the grid model: the grid filled from the activity tables
// and the entries a left cell commits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "platform/grid/FakeSpread.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Activities_Window : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
    gActivityPtpId.Erase();
    gItemActivity.Erase();
    gUnder10OwnerTotals.Erase();
    gMessages(471) = "48\n\nrow ^1";
    for (Int16 n = 472; n <= 474; ++n) gMessages(n) = "48\n\nrefused";
  }
  void TearDown() override {
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
    gActivitiesChanged = 0;
    for (Int16 n = 471; n <= 474; ++n) gMessages(n).clear();
    Clear_K1_Posting_Tables();
    Reset_Activity_State();
    Model_Fixture::TearDown();
  }
  std::string text(Int16 col, Int16 row) {
    std::string t;
    grid_.GetText(col, row, t);
    return t;
  }
  // Types into a cell and leaves it.
  bool type(Int16 col, Int16 row, const std::string& t) {
    grid_.SetText(col, row, t);
    return Commit_Activity_Cell(col, row, t);
  }
  grid::FakeSpread grid_;
};

}  // namespace

TEST_F(Activities_Window, FlagsShowTheirTextsInTheirColumns) {
  struct Case { Int16 value; const char* text; };
  const Case cases[] = {{2, "Yes"}, {0, "   "}, {1, " No"}, {-1, "N/A"}, {5, " No"}};
  for (const auto& k : cases) EXPECT_EQ(Activity_Flag_Text(k.value), k.text) << k.value;
  // Column to flag: Passive, Active Real Estate, Material, Trade or Business, Pre-Enactment,
  // < 10% Owner, PTP.
  const Int16 flags[] = {0, 0, 4, 1, 6, 7, 2, 3, 5, 0};
  for (Int16 c = 0; c <= 9; ++c) EXPECT_EQ(Activity_Flag_Of_Column(c), flags[c]) << c;

  gActivityCount = 1;
  Set_Activity_Text(1, 1, "Elm Street rental");
  gActivityFlags(1, 4) = 2;   // passive
  gActivityFlags(1, 1) = 0;
  gActivityFlags(1, 6) = 1;
  gActivityFlags(1, 7) = -1;
  gActivityFlags(1, 5) = 1;   // no PTP: the id shows N/A whatever is stored
  gActivityPtpId(1) = 44;
  Open_Activities_Window(grid_);
  EXPECT_EQ(text(1, 1), "Elm Street rental");
  EXPECT_EQ(text(2, 1), "Yes");
  EXPECT_EQ(text(3, 1), "   ");
  EXPECT_EQ(text(4, 1), " No");
  EXPECT_EQ(text(5, 1), "N/A");
  EXPECT_EQ(text(9, 1), "N/A");
  EXPECT_EQ(grid_.ActiveRow(), 1);
}

// A passive activity with an item, and any activity with a K-1 block, holds data ("*"); others
// and rows beyond the activities carry the dot.
TEST_F(Activities_Window, RowMarksShowWhichActivitiesHoldData) {
  gActivityCount = 3;
  gActivityFlags(1, 4) = 2;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gActivityFlags(2, 4) = 1;
  Int16 block = 0;
  Alloc_K1_Block(2, block);
  gActivityFlags(3, 4) = 2;  // passive, no items, no block
  const std::string star = gRowBulletStar.substr(0, 1), dot = gRowBulletDot.substr(0, 1);
  EXPECT_EQ(Activity_Row_Header(1), " 1 " + star);
  EXPECT_EQ(Activity_Row_Header(2), " 2 " + star);
  EXPECT_EQ(Activity_Row_Header(3), " 3 " + dot);
  EXPECT_EQ(Activity_Row_Header(4), " 4 " + dot);
}

TEST_F(Activities_Window, ANewActivityIsTypedInTheFirstEmptyRow) {
  Open_Activities_Window(grid_);
  EXPECT_EQ(grid_.ActiveCol(), 1);  // no activity yet: the description of row 1
  EXPECT_FALSE(type(1, 2, "Oak Partners LP"));  // not the first empty row
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(messages(), std::vector<Int16>{471});
  EXPECT_TRUE(type(1, 1, "Oak Partners LP"));
  EXPECT_EQ(gActivityCount, 1);
  std::string d;
  Get_Activity_Text(1, 1, d);
  EXPECT_EQ(d, "Oak Partners LP");
  EXPECT_NE(gActivitiesChanged, 0);
  EXPECT_TRUE(type(1, 2, std::string(40, 'x')));  // cut to 36 characters
  Get_Activity_Text(2, 1, d);
  EXPECT_EQ(d, std::string(36, 'x'));
  EXPECT_TRUE(type(2, 3, ""));  // nothing typed in an empty row is no entry
}

TEST_F(Activities_Window, FlagCellsTakeYesAndNoOnly) {
  gActivityCount = 1;
  gActivityFlags(1, 1) = -1;  // Active Real Estate does not apply
  Open_Activities_Window(grid_);
  struct Case { Int16 col; const char* typed; bool ok; Int16 flag; Int16 value; const char* shown; };
  const Case cases[] = {
      {2, "y", true, 4, 2, "Yes"},  {2, "N", true, 4, 1, " No"}, {2, "yes", true, 4, 2, "Yes"},
      {2, "x", false, 4, 2, "Yes"}, {3, "Y", false, 1, -1, "N/A"}, {8, "Y", true, 5, 2, "Yes"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.col << " " << k.typed);
    EXPECT_EQ(type(k.col, 1, k.typed), k.ok);
    EXPECT_EQ(gActivityFlags(1, k.flag), k.value);
    EXPECT_EQ(text(k.col, 1), k.shown);
  }
  // The PTP id, now that the PTP column is Yes; more than three characters are refused.
  EXPECT_TRUE(type(9, 1, "12"));
  EXPECT_NE(gActivityPtpId(1), 0);
  const basic::Int32 id = gActivityPtpId(1);
  EXPECT_FALSE(type(9, 1, "1234"));
  EXPECT_EQ(gActivityPtpId(1), id);
  EXPECT_TRUE(type(8, 1, "N"));
  EXPECT_EQ(text(9, 1), "N/A");
  EXPECT_FALSE(type(9, 1, "7"));
}

// Turning the < 10% Owner column to Yes moves what the activity posted into the small-owner totals,
// and back out when it leaves Yes.
TEST_F(Activities_Window, TheOwnerColumnMovesPostedAmountsIntoTheSmallOwnerTotals) {
  gActivityCount = 1;
  Int16 block = 0;
  Alloc_K1_Block(1, block);
  gK1Blocks(block, 1, 5) = 800;  // posted on line 5, column 1
  gK1Blocks(block, 2, 5) = -300;
  Open_Activities_Window(grid_);
  EXPECT_TRUE(type(7, 1, "Y"));
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 800);
  EXPECT_EQ(gUnder10OwnerTotals(5, 2), -300);
  EXPECT_TRUE(type(7, 1, "Y"));  // no change, nothing moves
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 800);
  EXPECT_TRUE(type(7, 1, "N"));
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 0);
  EXPECT_EQ(gUnder10OwnerTotals(5, 2), 0);
}

// Keys typed into the grid reach the cells: the description and flag cells take typing, the
// number column and the headings do not.
TEST_F(Activities_Window, TypingIntoTheGridStartsAnEditInDataCellsOnly) {
  Open_Activities_Window(grid_);
  for (Int16 c = 0; c <= 9; ++c) {
    grid_.set_Col(c);
    grid_.set_Row(1);
    EXPECT_EQ(grid_.Lock(), c == 0) << c;
    grid_.set_Row(0);
    EXPECT_TRUE(grid_.Lock()) << c;
  }
  grid_.Key_Input(0, 0, 'E');
  EXPECT_TRUE(grid_.EditMode());
  EXPECT_EQ(text(1, 1), "E");
}
