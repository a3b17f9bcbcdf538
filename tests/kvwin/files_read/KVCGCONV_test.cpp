// The capital gain rows of plans before 1997 and of 1997.2 files: one small file per conversion,
// read into the rows that hold those amounts now, and the free-line search of the custom
// subworksheets that the conversions share.
#include <fstream>
#include <functional>
#include <sstream>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVCGCONV.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVINIT.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

using basic::Int16;

std::string Gain_Fixture(const std::string& name) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/conversions/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Custom_Ws_Record& Custom(Int16 ws) { return gCustomWsRecords(static_cast<Int16>(ws - gFirstCustomWs + 1)); }

class Gain_Rows : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
  // A custom subworksheet of `entries` input rows (caption "Entry n", amount n in column 1) and
  // its total, active.
  static Int16 Make_Subworksheet(Int16 record, Int16 entries) {
    Custom_Ws_Record& rec = gCustomWsRecords(record);
    Erase_Custom_Ws_Record(rec);
    rec.InUse = basic::True;
    const Int16 ws = static_cast<Int16>(gFirstCustomWs + record - 1);
    for (Int16 r = 1; r <= entries; ++r) {
      rec.Caption(r) = "Entry " + std::to_string(r);
      rec.RowType(r) = 0;
      rec.Value(r, 1) = r;
    }
    rec.Caption(static_cast<Int16>(entries + 1)) = "Total";
    rec.RowType(static_cast<Int16>(entries + 1)) = 1;
    gWorksheetRowCount(ws) = static_cast<Int16>(entries + 1);
    gWorksheetInUse(ws) = -1;
    return ws;
  }
};

// The reference values are the conversions' own figures: the amount of the old row in the plan's
// first-year column (1997 for the 1997.2 rows) reaches the current row; other years' amounts of
// the 1997 rows are dropped, as the 1997.2 layout split 1997 gains at May 7.
TEST_F(Gain_Rows, EachOlderFileLoadsIntoTheConvertedRows) {
  struct Case {
    const char* file;
    std::vector<Int16> notices;
    std::function<void()> check;
  } cases[] = {
      // 1997.2: the short-term investment gain (worksheet 92 row 1 then) goes to worksheet 4 row 1
      // and the minimum tax adjustment (worksheet 94 row 4 then) to worksheet 25 row 5, 1997 only.
      {"amt_gain_rows_1997_2.KV", {312},
       [] {
         EXPECT_EQ(gCellValues(4, 1, 1), 500);
         EXPECT_EQ(gCellValues(4, 1, 2), 0);
         EXPECT_EQ(gCellValues(25, 5, 1), -40);
         EXPECT_EQ(gCellValues(25, 5, 2), 0);
         EXPECT_EQ(gCellValues(kActivityItemsWs, 1, 1), 0);
         EXPECT_LT(gWorksheetInUse(4), 0);
       }},
      // The same gain when worksheet 4 row 1 already opens a subworksheet: a new line before its
      // total holds the 1997 amount, the broker's line stays as it was, and the row takes the
      // subworksheet's new total.
      {"amt_gain_subworksheet_1997_2.KV", {312},
       [] {
         const Int16 s = gWsFeedPairs(4).Find_Second(1);
         ASSERT_GE(s, gFirstCustomWs);
         ASSERT_EQ(gWorksheetRowCount(s), 3);
         const Custom_Ws_Record& rec = Custom(s);
         EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Broker A");
         EXPECT_EQ(rec.Value(1, 1), 1200);
         EXPECT_EQ(basic::RTrim(rec.Caption(2)), "1997 Pre 5/7 Short-term Invstmnt G/L");
         EXPECT_EQ(rec.RowType(2), 0);
         EXPECT_EQ(rec.Value(2, 1), 500);
         EXPECT_EQ(rec.Value(2, 2), 0);
         EXPECT_EQ(basic::RTrim(rec.Caption(3)), "Total");
         EXPECT_EQ(rec.RowType(3), 1);
         // The row counts the new line at once: 1,200 + 500 for 1997, 1,300 for 1998.
         EXPECT_EQ(rec.Value(3, 1), 1700);
         EXPECT_EQ(gCellValues(4, 1, 1), 1700);
         EXPECT_EQ(gCellValues(4, 1, 2), 1300);
       }},
      // A 1996 plan of a 1997.2 file: the 1996 collectibles gain (worksheet 4 row 18 then, worksheet
      // 92 row 2 now) is added to the long-term gain row (worksheet 4 row 29); 1997 stays apart.
      {"collectibles_1997_2.KV", {313},
       [] {
         EXPECT_EQ(gCellValues(4, 29, 1), 800);
         EXPECT_EQ(gCellValues(4, 29, 2), 100);
         EXPECT_EQ(gCellValues(92, 2, 1), 700);
       }},
      // A 1996.2 file of a plan beginning in 1997: the long-term carryovers of worksheet 4 reach
      // the 1997 rows of worksheet 92 (negative, the investment kind on the first part's slot and
      // the other kind on the remainder), and the minimum tax carryover row moves to worksheet 94
      // in the first year only.
      {"old_gain_rows_1997_1996_2.KV", {203},
       [] {
         EXPECT_EQ(gCellValues(92, 20, 1), -4000);
         EXPECT_EQ(gCellValues(92, 21, 1), -600);
         EXPECT_EQ(gCellValues(94, 6, 1), 250);
         EXPECT_EQ(gCellValues(94, 6, 2), 0);
         EXPECT_EQ(gCellValues(25, 21, 1), 0);
         EXPECT_EQ(gCellValues(25, 21, 2), 260);
       }},
      // The same file with a plan beginning in 1996 moves nothing: the carryovers stay on the
      // pre-1997 rows of worksheet 4.
      {"old_gain_rows_1996_1996_2.KV", {203},
       [] {
         EXPECT_EQ(gCellValues(4, 47, 1), -4000);
         EXPECT_EQ(gCellValues(4, 48, 1), -600);
         EXPECT_EQ(gCellValues(92, 20, 1), 0);
         EXPECT_EQ(gCellValues(94, 6, 1), 0);
         EXPECT_EQ(gCellValues(25, 21, 1), 250);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Reset_Plan_Data();
    read(Gain_Fixture(c.file), "OLDGAIN.KV");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    for (Int16 n : c.notices) EXPECT_EQ(count_of(n), 1) << n;
    EXPECT_EQ(count_of(310), 0);
    c.check();
  }
}

TEST_F(Gain_Rows, AFilingStatusLeftEmptyIsMarriedFilingJointly) {
  read(lines({"2000.1-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2000", "RW 101 0 1", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gCellValues(1, 1, 1), 2);
  EXPECT_EQ(gCellValues(1, 1, 2), 1);
}

// Moving the first year across 1997 in the assumptions dialog re-hangs the custom subworksheet of
// the carryover row; only the backward move takes first-year amounts with it.
TEST_F(Gain_Rows, AFirstYearMovedAcross1997MovesTheCarryoverSubworksheet) {
  read(lines({"2017.4S-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1996", "RW 101 2 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  const Int16 s = Make_Subworksheet(1, 2);
  gWsFeedPairs(4).Append(47, s);
  gCellValues(kActivityItemsWs, 19, 1) = 70;
  gCellValues(kActivityItemsWs, 19, 2) = 80;
  Carryover_Texts texts;
  Carryover_Subworksheets subs{};
  gOldFirstYear = 1996;
  gFirstYear = 1998;
  Int16 moved = 0;
  Convert_Old_Capital_Gain_Rows(0, moved, texts, subs);
  EXPECT_TRUE(moved);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(47), 0);
  EXPECT_EQ(gWsFeedPairs(92).Find_Second(19), s);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 19, 1), 70);
  // Back to 1996: the subworksheet and the first-year amount (column 1 of two years) return.
  gOldFirstYear = 1998;
  gFirstYear = 1996;
  moved = 0;
  Convert_Old_Capital_Gain_Rows(0, moved, texts, subs);
  EXPECT_TRUE(moved);
  EXPECT_EQ(gWsFeedPairs(92).Find_Second(19), 0);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(47), s);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 47, 1), 70);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 19, 1), 0);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 19, 2), 80);
  // No change across 1997: nothing moves.
  gOldFirstYear = 1995;
  moved = 0;
  Convert_Old_Capital_Gain_Rows(0, moved, texts, subs);
  EXPECT_FALSE(moved);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(47), s);
}

TEST_F(Gain_Rows, AFullSubworksheetContinuesInANewOtherSubworksheet) {
  read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  // 49 entries and the total.
  const Int16 full = Make_Subworksheet(1, 49);
  Int16 w = full, spread = 0, line = 0, activated = 0;
  Convert_Other_Rows(w, spread, line, activated);
  ASSERT_FALSE(gNoFreeCustomWs);
  ASSERT_NE(w, full);
  const Custom_Ws_Record& old = Custom(full);
  EXPECT_EQ(basic::RTrim(old.Caption(49)), "Other");
  EXPECT_EQ(old.RowType(49), 2);
  EXPECT_EQ(old.Value(49, 1), 0);
  EXPECT_EQ(gWsFeedPairs(full).Find_Second(49), w);
  // The 49th entry is row 1 of the new subworksheet; the free line is row 2, above its blank row
  // and its total.
  const Custom_Ws_Record& next = Custom(w);
  EXPECT_LT(gWorksheetInUse(w), 0);
  EXPECT_EQ(basic::RTrim(next.Caption(1)), "Entry 49");
  EXPECT_EQ(next.Value(1, 1), 49);
  EXPECT_EQ(line, 2);
  ASSERT_EQ(gWorksheetRowCount(w), 4);
  EXPECT_EQ(next.RowType(3), 3);
  EXPECT_EQ(basic::RTrim(next.Caption(4)), "Total");

  // With every record taken, nothing changes and the flag says so.
  for (Int16 i = 1; i <= 100; ++i) gCustomWsRecords(i).InUse = basic::True;
  const Int16 other = Make_Subworksheet(3, 49);
  Int16 v = other;
  Convert_Other_Rows(v, spread, line, activated);
  EXPECT_TRUE(gNoFreeCustomWs);
  EXPECT_EQ(v, other);
  EXPECT_EQ(basic::RTrim(Custom(other).Caption(49)), "Entry 49");
  EXPECT_EQ(gWorksheetRowCount(other), 50);
}

TEST_F(Gain_Rows, AnInactiveSubworksheetIsActivatedAndSaysSo) {
  read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}));
  const Int16 s = Make_Subworksheet(2, 2);
  gWorksheetInUse(s) = 1;
  Int16 w = s, spread = 0, line = 0, activated = 0;
  Convert_Other_Rows(w, spread, line, activated);
  EXPECT_TRUE(activated);
  EXPECT_EQ(w, s);
  EXPECT_LT(gWorksheetInUse(s), 0);
  // The entries keep their order; the free line comes before the total.
  EXPECT_EQ(line, 3);
  EXPECT_EQ(gWorksheetRowCount(s), 4);
  EXPECT_EQ(basic::RTrim(Custom(s).Caption(2)), "Entry 2");
  EXPECT_EQ(basic::RTrim(Custom(s).Caption(4)), "Total");
}

TEST_F(Gain_Rows, DetachingBySomeYearsKeepsOrCutsThePair) {
  read(lines({"2017.4S-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1996", "RW 101 2 2", "", "EF"}));
  ASSERT_EQ(gColumnYears(1), 1996);
  ASSERT_EQ(gColumnYears(2), 1997);
  struct Case {
    Int16 mode;
    bool pair_kept, inactive;
    double left_1996, left_1997;
  } cases[] = {{0, false, false, 1, 1}, {1, false, true, 0, 1}, {2, true, true, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const Int16 s = Make_Subworksheet(5, 1);
    Custom(s).Value(1, 2) = 1;
    Pair_List pairs;
    pairs.Append(7, s);
    Int16 taken = 0;
    Detach_Subworksheet_By_Year(c.mode, 1, pairs, taken);
    EXPECT_EQ(taken, s);
    EXPECT_EQ(pairs.Find_Second(7) == s, c.pair_kept);
    EXPECT_EQ(gWorksheetInUse(s) > 0, c.inactive);
    EXPECT_EQ(Custom(s).Value(1, 1), c.left_1996);
    EXPECT_EQ(Custom(s).Value(1, 2), c.left_1997);
  }
}

// A K-1 subworksheet of a 1997.2 file stands under a line that has no place of its own any more:
// the read marks it with a star under the line of the same number of the 1997.3 layout (the
// short-term investment gain line, row 12 then, 22 now).
TEST_F(Gain_Rows, AKOneSubworksheetOfAnOldLineIsMarkedForConversion) {
  read(lines({"1997.2-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997", "CW 189 112NP", " 0 900 0 ,Fund A",
              " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gItemPaths(1).Text(), "* 23. 715 ");
}

// A 1997.2 file whose short-term gain line of that layout (file row 14, the non-investment one) has
// its amount in the activity section and a subworksheet of its own: the amount waits in the K-1
// line log and the subworksheet is marked, and the end of the load puts both on the same line.
// The subworksheet used to go under the line after the one that took the amount. The subworksheet
// summed the old line and sums the new one, in use: the line holds its 1997 total (900), as a line
// that a subworksheet in use opens holds that subworksheet's total whatever the file wrote for it.
TEST_F(Gain_Rows, TheLoggedAmountAndTheMarkedSubworksheetOfAnOldLineMeetOnOneLine) {
  read(lines({"1997.2-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997", "IA", "Fund A", " 2 1 1 1 1 1 -1,", "NP",
              " 14 500 600", "", "CW 189 114NP", " 0 900 0 ,Fund A lot", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gActivityCount, 1);
  EXPECT_EQ(gItemPaths(1).Text().find('*'), std::string::npos) << gItemPaths(1).Text();
  Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  // The line the 1997 amount of the old line went to, the only one with an amount.
  Int16 line = 0;
  for (Int16 l = 1; l <= 62; ++l)
    if (gK1Blocks(block, 1, l) != 0) {
      EXPECT_EQ(line, 0) << "two lines hold amounts: " << line << " and " << l;
      line = l;
    }
  ASSERT_NE(line, 0);
  const Int16 s = gFirstCustomWs;
  EXPECT_EQ(gItemPaths(1).Find_Second(static_cast<Int16>(line + 1)), s) << gItemPaths(1).Text();
  EXPECT_LT(gWorksheetInUse(s), 0);
  ASSERT_EQ(gWorksheetRowCount(s), 2);
  EXPECT_EQ(basic::RTrim(Custom(s).Caption(1)), "Fund A lot");
  EXPECT_EQ(Custom(s).Value(1, 1), 900);
  EXPECT_EQ(Custom(s).Value(2, 1), 900);
  EXPECT_EQ(gK1Blocks(block, 1, line), 900);
  EXPECT_EQ(gK1Blocks(block, 2, line), 0);
}

// The marked line converts at the end of the load: the subworksheet hangs under the line, and the
// line's own amounts become its "Other" row so that nothing entered is lost.
TEST_F(Gain_Rows, AMarkedKOneLineTakesItsSubworksheetAndKeepsItsAmounts) {
  read(lines({"2017.4S-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997", "RW 101 2 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  gActivityCount = 1;
  const Int16 s = Make_Subworksheet(1, 1);
  Custom(s).Value(1, 1) = 900;
  Custom(s).Value(1, 2) = 400;
  gItemPaths(1).Assign("* 23. " + std::to_string(s) + " ");
  Int16 block = 0;
  Alloc_K1_Block(1, block);
  ASSERT_NE(block, 0);
  gK1Blocks(block, 1, 22) = 250;
  Convert_Capital_Gain_Rows();
  EXPECT_EQ(gItemPaths(1).Text().find('*'), std::string::npos);
  EXPECT_EQ(gItemPaths(1).Find_Second(23), s);
  // The 1998 amount of the old line is gone; the line's own amount is the new row.
  const Custom_Ws_Record& rec = Custom(s);
  EXPECT_EQ(rec.Value(1, 1), 900);
  EXPECT_EQ(rec.Value(1, 2), 0);
  EXPECT_EQ(basic::RTrim(rec.Caption(2)), "Other Short-term Invstmt Cap G/L");
  EXPECT_EQ(rec.Value(2, 1), 250);
  EXPECT_LT(gWorksheetInUse(s), 0);
}

// The sign rules over the whole plan sum the subworksheet trees under the K-1 lines again: a
// grandchild's entries reach the K-1 line through its parent.
TEST_F(Gain_Rows, TheSignRulesSumTheSubworksheetsUnderKOneLines) {
  read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}));
  gActivityCount = 1;
  const Int16 top = Make_Subworksheet(1, 2);      // entries 1 and 2
  const Int16 deeper = Make_Subworksheet(2, 2);   // entries 1 and 2
  Custom(deeper).Value(1, 1) = 100;
  Custom(deeper).Value(2, 1) = 50;
  gWsFeedPairs(top).Append(2, deeper);
  Custom(top).RowType(2) = 2;
  gItemPaths(1).Append(8, top);
  Int16 a = 0, b = 0, f = 0;
  Enforce_Row_Sign_Rules(a, b, f);
  Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  // 1 (the first entry of the upper subworksheet) + 150 (the deeper one's total).
  EXPECT_EQ(Custom(top).Value(2, 1), 150);
  EXPECT_EQ(gK1Blocks(block, 1, 7), 151);
}

// A pre-1997 collectibles gain whose target row already opens a subworksheet goes onto a new line
// of it; with every custom subworksheet taken and the subworksheet full, message 311 says so and
// the subworksheet stays as it was.
TEST_F(Gain_Rows, ACollectiblesGainJoinsTheSubworksheetOfItsTargetRow) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    Reset_Plan_Data();
    read(lines({"2017.4S-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1996", "RW 101 2 2", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    const Int16 s = Make_Subworksheet(1, full ? 49 : 1);
    gWsFeedPairs(4).Append(29, s);
    gRowTypes(4, 29) = 2;
    if (full)
      for (Int16 i = 1; i <= 100; ++i) gCustomWsRecords(i).InUse = basic::True;
    gCellValues(92, 2, 1) = 700;  // 1996
    gCellValues(92, 2, 2) = 900;  // 1997 stays on its row
    Shown_Message_Log().clear();
    Int16 found = 0, used = 0;
    Convert_Pre97_Collectibles_Rows(found, used);
    EXPECT_TRUE(found);
    EXPECT_TRUE(used);
    EXPECT_EQ(count_of(311), full ? 1 : 0);
    if (full) {
      EXPECT_EQ(gWorksheetRowCount(s), 50);
      EXPECT_EQ(basic::RTrim(Custom(s).Caption(49)), "Entry 49");
      continue;
    }
    ASSERT_EQ(gWorksheetRowCount(s), 3);
    EXPECT_EQ(basic::RTrim(Custom(s).Caption(2)), "Pre 97 Collectibles Gn Investment");
    EXPECT_EQ(Custom(s).Value(2, 1), 700);
    EXPECT_EQ(Custom(s).Value(2, 2), 0);
    // Entry 1 (1) and the gain (700) reach the long-term gain row.
    EXPECT_EQ(gCellValues(4, 29, 1), 701);
    EXPECT_EQ(gCellValues(92, 2, 2), 900);
  }
}

// The subworksheet under a 1997.2 file's old short-term investment gain row (the activity items
// worksheet's row 1 once read) moves under the current row (worksheet 4 row 1) in use, its 1998
// amounts gone with the old row's: its 1997 total is the row's amount, and an amount of the
// current row's own becomes a row of it. Out of use, its amounts reached no row.
TEST_F(Gain_Rows, TheSubworksheetOfAnOldGainRowSumsTheRowItMovesTo) {
  struct Case {
    const char* what;
    double old_row, own_1997, own_1998;  // the old row's 1997 amount, the current row's own
    double row_1997, row_1998;           // worksheet 4 row 1 afterwards
    Int16 subworksheet_rows;             // with its total
  } cases[] = {
      {"the old row's amount, the subworksheet's total", 900, 0, 0, 900, 0, 2},
      {"no amount on either row", 0, 0, 0, 900, 0, 2},
      {"an amount of the current row's own", 900, 200, 250, 1100, 250, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    read(lines({"2017.4S-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997", "RW 101 2 2", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    const Int16 s = Make_Subworksheet(1, 1);
    Custom(s).Caption(1) = "Fund lot";
    Custom(s).Value(1, 1) = 900;
    Custom(s).Value(1, 2) = 700;
    gWsFeedPairs(kActivityItemsWs).Append(1, s);
    gCellValues(kActivityItemsWs, 1, 1) = c.old_row;
    gCellValues(kActivityItemsWs, 1, 2) = c.old_row == 0 ? 0 : 700;
    gCellValues(4, 1, 1) = c.own_1997;
    gCellValues(4, 1, 2) = c.own_1998;
    gCapGain1997Notice = 0;
    Convert_AMT_Gain_Rows();
    Int16 w = 0, row = 0, filter = 0;
    Enforce_Row_Sign_Rules(w, row, filter);
    Feed_Custom_Subworksheet_Rows();
    EXPECT_TRUE(gCapGain1997Notice);
    ASSERT_EQ(gWsFeedPairs(4).Find_Second(1), s) << gWsFeedPairs(4).Text();
    EXPECT_EQ(gWsFeedPairs(kActivityItemsWs).Find_Second(1), 0);
    EXPECT_LT(gWorksheetInUse(s), 0);
    ASSERT_EQ(gWorksheetRowCount(s), c.subworksheet_rows);
    const Custom_Ws_Record& rec = Custom(s);
    EXPECT_EQ(rec.Value(1, 1), 900);
    EXPECT_EQ(rec.Value(1, 2), 0);
    if (c.subworksheet_rows == 3) {
      EXPECT_EQ(basic::RTrim(rec.Caption(2)), "Short-term Investment G/L");
      EXPECT_EQ(rec.Value(2, 1), 200);
      EXPECT_EQ(rec.Value(2, 2), 250);
    }
    EXPECT_EQ(gCellValues(4, 1, 1), c.row_1997);
    EXPECT_EQ(gCellValues(4, 1, 2), c.row_1998);
  }
}

}  // namespace
