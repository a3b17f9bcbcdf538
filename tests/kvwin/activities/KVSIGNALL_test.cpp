// Plan-wide sign enforcement: custom subworksheets feed K-1 lines of activities and rows of the
// worksheets; their totals come back corrected against the rows' sign rules, the layouts with a
// computed third case are checked case by case, and the user is told which rows were corrected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

using basic::Int16;

constexpr Int16 kInterestLine = 5;  // K-1 box 5, coded "+": no negative amounts

class Sign_Enforcement : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    gActivityCount = 1;
  }
  // A custom subworksheet in use with one entry row holding `amounts` by column, and its total.
  static Int16 subworksheet(Int16 record, const std::vector<double>& amounts) {
    Custom_Ws_Record& rec = gCustomWsRecords(record);
    Erase_Custom_Ws_Record(rec);
    rec.InUse = basic::True;
    const Int16 ws = static_cast<Int16>(gFirstCustomWs + record - 1);
    rec.Caption(1) = "Entry";
    rec.RowType(1) = 0;
    for (size_t c = 0; c < amounts.size(); ++c) rec.Value(1, static_cast<Int16>(c + 1)) = amounts[c];
    rec.Caption(2) = "Total";
    rec.RowType(2) = 1;
    gWorksheetRowCount(ws) = 2;
    gWorksheetInUse(ws) = -1;
    return ws;
  }
  static void enforce_all() {
    Int16 w = 0, r = 0, s = 0;
    Enforce_Row_Sign_Rules(w, r, s);
  }
  static double block(Int16 line, Int16 column) {
    Int16 b = 0;
    Get_K1_Block(1, b);
    return b == 0 ? -999999 : gK1Blocks(b, column, line);
  }
  static double interest_target(Int16 column) { return gCellValues(6, 3, column); }
};

}  // namespace

// The interest line of activity 1 fed by a subworksheet, in each layout with one year: Years
// within Cases (no case checks), Adjustment (case 3 = case 1 + case 2), Taxpayer & Spouse (case 3
// = case 1 + case 2) and Difference (case 3 = case 2 - case 1). The stored line, the target row
// (Other Taxable Interest - Second) and the message that lists the row.
TEST_F(Sign_Enforcement, AK1LineFedByASubworksheetIsCorrectedByLayout) {
  struct Case {
    const char* what;
    Int16 layout, cases;
    std::vector<double> fed, stored;
    Int16 message;  // 0: none
  } const cases[] = {
      {"years within cases: made positive, nothing listed", 0, 1, {-40}, {40}, 0},
      {"adjustment: case 1 turned round with its adjustment", 2, 3, {-100, 30}, {100, -30, 70}, 168},
      {"adjustment: both negative", 2, 3, {-100, -150}, {100, 150, 250}, 168},
      {"adjustment: a negative combined case becomes 0", 2, 3, {100, -150}, {100, -100, 0}, 172},
      {"taxpayer and spouse: opposite signs listed, spouse made positive", 3, 3, {50, -20}, {50, 20, 70}, 168},
      {"difference: case 3 is case 2 less case 1", 4, 3, {50, 80}, {50, 80, 30}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gCellValues.Erase();
    Shown_Message_Log().clear();
    gItemPaths(1).Clear();
    plan(k.cases, 1, 2016);
    gDataLayout = k.layout;
    const Int16 sub = subworksheet(1, k.fed);
    gItemPaths(1).Append(static_cast<Int16>(kInterestLine + 1), sub);
    enforce_all();
    for (size_t c = 0; c < k.stored.size(); ++c) {
      const Int16 col = static_cast<Int16>(c + 1);
      EXPECT_EQ(block(kInterestLine, col), k.stored[c]) << "column " << col;
      EXPECT_EQ(interest_target(col), k.stored[c]) << "target column " << col;
    }
    if (k.message == 0) {
      EXPECT_TRUE(messages().empty());
    } else {
      ASSERT_EQ(messages(), std::vector<Int16>{k.message});
      const std::string& text = Shown_Message_Log().front().second;
      EXPECT_NE(text.find("Interest Income"), std::string::npos) << text;
      if (k.message == 168) EXPECT_NE(text.find("^3positive^4Negative"), std::string::npos) << text;
      if (k.message == 172) EXPECT_NE(text.find("^3negative^4positive"), std::string::npos) << text;
    }
  }
}

// Only the K-1 lines of the subworksheet passed are fed again; a subworksheet not in use feeds
// nothing; two rows corrected in one call are told in one list.
TEST_F(Sign_Enforcement, TheSubworksheetArgumentAndTheListOfSeveralRows) {
  plan(3, 1, 2016);
  gDataLayout = 2;
  const Int16 interest = subworksheet(1, {-10, 0});
  const Int16 dividends = subworksheet(2, {-20, 0});  // line 6, coded "+"
  const Int16 idle = subworksheet(3, {-30, 0});
  gWorksheetInUse(idle) = 0;
  gItemPaths(1).Append(static_cast<Int16>(kInterestLine + 1), interest);
  gItemPaths(1).Append(7, dividends);
  gItemPaths(1).Append(2, idle);  // line 1

  Int16 w = 0, r = 0, only = dividends;
  Enforce_Row_Sign_Rules(w, r, only);
  EXPECT_EQ(block(6, 1), 20);
  EXPECT_EQ(block(kInterestLine, 1), 0) << "not fed by the subworksheet passed";
  ASSERT_EQ(messages(), std::vector<Int16>{168});

  Shown_Message_Log().clear();
  enforce_all();
  EXPECT_EQ(block(kInterestLine, 1), 10);
  EXPECT_EQ(block(1, 1), 0) << "a subworksheet not in use feeds nothing";
  ASSERT_EQ(messages(), std::vector<Int16>{169});
  const std::string& text = Shown_Message_Log().front().second;
  EXPECT_NE(text.find("Interest Income"), std::string::npos) << text;
  EXPECT_NE(text.find("Ordinary Dividends Less Qualified"), std::string::npos) << text;
}

// While the assumptions dialog applies a new layout, or a client file is read, the wrong signs are
// corrected without a message.
TEST_F(Sign_Enforcement, NothingIsListedWhileALayoutIsApplied) {
  plan(3, 1, 2016);
  gDataLayout = 2;
  gItemPaths(1).Append(static_cast<Int16>(kInterestLine + 1), subworksheet(1, {-100, 30}));
  gApplyingLayout = basic::True;
  enforce_all();
  gApplyingLayout = 0;
  EXPECT_EQ(block(kInterestLine, 1), 100);
  EXPECT_TRUE(messages().empty());
}

// A row of a built-in worksheet that a subworksheet feeds takes its totals and becomes a fed row;
// the call for that worksheet alone leaves the other worksheets' rows as they are.
TEST_F(Sign_Enforcement, WorksheetRowsTakeTheirSubworksheetsTotals) {
  plan(1, 2, 2016);
  const Int16 wages = subworksheet(1, {1200, 1300});
  const Int16 other = subworksheet(2, {50, 60});
  gWsFeedPairs(9).Append(1, wages);
  gWsFeedPairs(5).Append(5, other);
  Int16 w = 9, r = 1, s = wages;
  Enforce_Row_Sign_Rules(w, r, s);
  EXPECT_EQ(gCellValues(9, 1, 1), 1200);
  EXPECT_EQ(gCellValues(9, 1, 2), 1300);
  EXPECT_EQ(Row_Type_Of(9, 1), rtFed);
  EXPECT_EQ(gCellValues(5, 5, 1), 0) << "another worksheet";
  enforce_all();
  EXPECT_EQ(gCellValues(5, 5, 2), 60);
  EXPECT_TRUE(messages().empty());
}

// An item's four value rows go into worksheet 46 (rows 2 to 5 at its seven rows) with their values
// and types; a type never set counts as entered in a case's first year from the third row on, and
// the rows come back into the item slot unchanged.
TEST_F(Sign_Enforcement, AnItemsValueRowsGoIntoTheScratchWorksheetAndBack) {
  gWorksheetRowCount(46) = 7;
  const Int16 slot = 3, window = 213 + slot;
  const Int16 states[] = {0, 0, 0, 7};
  for (Int16 b = 1; b <= 4; ++b) {
    gItemColumnStates(slot, b) = states[b - 1];
    gActivityValues(slot, b, 1) = 100.0 * b;
  }
  Load_Item_Rows(window);
  const Int16 types[] = {0, 0, 6, 7};  // rows 2 to 5
  for (Int16 r = 2; r <= 5; ++r) {
    EXPECT_EQ(gRowTypes(46, r), types[r - 2]) << "row " << r;
    EXPECT_EQ(gCellValues(46, r, 1), 100.0 * (r - 1)) << "row " << r;
  }
  gCellValues(46, 3, 1) = -250;
  Store_Item_Rows(window);
  EXPECT_EQ(gActivityValues(slot, 2, 1), -250);
  EXPECT_EQ(gItemColumnStates(slot, 3), 6);
  EXPECT_EQ(gItemColumnStates(slot, 4), 7);
  gItemColumnStates.Erase();
  gActivityValues.Erase();
}

// While a client file of a version before 2010.3 is read, a loss that subworksheets feed into the
// ordinary property disposition line of two activities, in three columns each, is listed once for
// each column with the K-1 worksheet's title (message 873); a file of 2010.3, a gain, or the same
// loss outside the reading of a file lists nothing.
TEST_F(Sign_Enforcement, OldFilesDispositionLossesAreListed) {
  constexpr Int16 kLine = 17;  // laid out here as the disposition line
  const std::string saved = gMessages(408 + kLine);
  gMessages(408 + kLine) = "536, ,64,0,0,Ord Property Disp G/L - Noninv";
  struct Case {
    const char* what;
    float version;
    Int16 loading;
    double amount;
    bool listed;
  } const cases[] = {
      {"a 2008.2 file", 2008.2f, -1, -50, true},
      {"a 2010.3 file", 2010.3f, -1, -50, false},
      {"a gain", 2008.2f, -1, 50, false},
      {"no file read", 2008.2f, 0, -50, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    Shown_Message_Log().clear();
    plan(1, 3, 2016);
    gActivityCount = 2;
    for (Int16 a = 1; a <= 2; ++a) {
      gItemPaths(a).Clear();
      gItemPaths(a).Append(static_cast<Int16>(kLine + 1), subworksheet(a, {k.amount, k.amount, k.amount}));
    }
    gFileVersion = k.version;
    gLoadingClientFile = k.loading;
    enforce_all();
    gLoadingClientFile = 0;
    std::vector<std::string> texts;
    for (const auto& [number, text] : Shown_Message_Log())
      if (number == 873) texts.push_back(text);
    if (!k.listed) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    std::string expected = "^1";
    for (Int16 a = 1; a <= 2; ++a) {
      const std::string title = basic::Trim(Worksheet_Title_With_Item(64, a));
      for (int c = 0; c < 3; ++c) expected += "\r\n" + title;
    }
    EXPECT_EQ(texts.front(), expected + "\r\n");
  }
  gFileVersion = 0;
  gMessages(408 + kLine) = saved;
}
