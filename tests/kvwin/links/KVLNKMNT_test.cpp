// Link upkeep after plan changes: the plan-wide remap of every link to a new case and year layout,
// the deleters and their tests by rows, sub-item blocks, columns and items, and the movers with
// the loops that carry links through row, item and column changes.
//
// Every expected figure below is worked by hand from the program's rules, written beside the case:
// data column = (case - 1) x years + year; the display order is the data order for layout 0 and
// year by year (all cases of a year together) for layout 1; a link keeps its case and year (mode
// 2), or its display positions cut at the last column (mode 1).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/kvwin/partners/fake_partner.h"

#include <string>
#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/worksheet/KVWSVIEW.h"

namespace {

using basic::Int16;

struct Layout {
  Int16 cases, years, first_year, data_layout;
};

class Link_Upkeep : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Remote_Links();
    gLetterLinks.clear();
    gLinkRemapFlags(0) = gLinkRemapFlags(1) = 0;
    gLinksChanged = 0;
    gReadingTemplate = 0;
    gRowsShifting = 0;
    gCustomRowDeleting = 0;
    gCurrentWorksheet = 1;
    gEliminatedColumns.Erase();
    plan({1, 3, 2016, 0});
  }
  void TearDown() override {
    Reset_Remote_Links();
    gLetterLinks.clear();
    gEliminatedColumns.Erase();
    gLinksChanged = 0;
    gColorRemoteLinks = -1;
    Reset_Plan_Assumptions();
  }
  static void plan(Layout l) {
    gNumCases = l.cases;
    gNumYears = l.years;
    gFirstYear = l.first_year;
    gDataLayout = l.data_layout;
    Set_Column_Numbering();
  }
  // One link of each table on the block, or the block in the table asked for.
  static Int16 remote(Int16 ws, Int16 item, Int16 top, Int16 left, Int16 bottom, Int16 right,
                      const std::string& source = "EXCEL|C:\\Plans\\[Smith.xls]Sheet1") {
    if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
    gRemoteLinks.push_back({ws, item, top, left, bottom, right, source, "R1C1", 0, -1});
    return static_cast<Int16>(gRemoteLinks.size() - 1);
  }
  static Int16 planner(Int16 ws, Int16 item, Int16 top, Int16 left, Int16 bottom, Int16 right, Int16 active = -1) {
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    gViruruzLinks.push_back({ws, item, top, left, bottom, right, 1, "WINWORD|Letter.doc", active});
    return static_cast<Int16>(gViruruzLinks.size() - 1);
  }
  static Int16 letter(Int16 ws, Int16 top, Int16 left, Int16 right) {
    if (gLetterLinks.empty()) gLetterLinks.resize(1);
    Letter_Link l;
    l.Worksheet = ws, l.Top_Row = l.Bottom_Row = top, l.Left_Col = left, l.Right_Col = right, l.Tag = 1;
    gLetterLinks.push_back(l);
    return static_cast<Int16>(gLetterLinks.size() - 1);
  }
};

// ---- The plan-wide remap ----------------------------------------------------------------------

enum Kind { kRemote, kPlanner, kLetter };

struct Remap_Case {
  const char* what;
  Layout before, after;
  std::vector<Int16> eliminated;  // old data columns of an eliminated case
  Int16 mode;
  Kind kind;
  Int16 left, right;
  Int16 report;
  bool kept;
  Int16 new_left, new_right;  // when kept
};

TEST_F(Link_Upkeep, TheRemapCarriesReportsOrDeletesEachLinkByItsCaseAndYear) {
  const Layout years_16_18{1, 3, 2016, 0}, years_17_19{1, 3, 2017, 0};
  const Layout by_case{2, 2, 2016, 0}, by_year{2, 2, 2016, 1};
  const Layout four_years{1, 4, 2016, 0}, two_years{1, 2, 2016, 0};
  const Layout two_cases{2, 2, 2016, 0}, one_case{1, 2, 2016, 0}, three_cases{3, 2, 2016, 0};
  const std::vector<Remap_Case> cases = {
      // First year 2016 -> 2017, one case, three years: old columns 2016, 2017, 2018 become 2017,
      // 2018, 2019. The 2017 column (old 2) is new column 1, one display position to the left.
      {"2017 moves left, report", years_16_18, years_17_19, {}, 0, kRemote, 2, 2, 16, true, 2, 2},
      {"2017 moves left", years_16_18, years_17_19, {}, 2, kRemote, 2, 2, 16, true, 1, 1},
      {"planner 2017 moves left", years_16_18, years_17_19, {}, 2, kPlanner, 2, 3, 16, true, 1, 2},
      {"letter 2017 moves left", years_16_18, years_17_19, {}, 2, kLetter, 2, 2, 16, true, 1, 1},
      // 2016 has no column any more: bit 8 for a worksheet link, bit 1 for a letter link.
      {"2016 is lost, report", years_16_18, years_17_19, {}, 0, kRemote, 1, 1, 8, true, 1, 1},
      {"2016 is lost", years_16_18, years_17_19, {}, 2, kRemote, 1, 1, 8, false, 0, 0},
      {"planner 2016 is lost", years_16_18, years_17_19, {}, 2, kPlanner, 1, 2, 8, false, 0, 0},
      {"letter 2016 is lost", years_16_18, years_17_19, {}, 2, kLetter, 1, 1, 1, false, 0, 0},
      // A block from the captions to 2018 (old 0..3, display width 3) ends at 2018 = new column 2,
      // width 2: it would change width (bit 4) and goes.
      {"captions block narrows", years_16_18, years_17_19, {}, 2, kRemote, 0, 3, 4, false, 0, 0},
      // Layout 0 -> 1, two cases, two years. Data columns 1 (c1 y1), 2 (c1 y2), 3 (c2 y1), 4 (c2 y2);
      // by year the display order is 1, 3, 2, 4. Column 2 keeps its number and moves from display
      // position 2 to 3.
      {"case 1 year 2 moves right", by_case, by_year, {}, 2, kRemote, 2, 2, 16, true, 2, 2},
      // Columns 2..3 were display positions 2..3 and would be 3..2: backwards, width -1 against 1.
      {"block runs backwards, report", by_case, by_year, {}, 0, kRemote, 2, 3, 4, true, 2, 3},
      {"block runs backwards", by_case, by_year, {}, 2, kPlanner, 2, 3, 4, false, 0, 0},
      {"letter block runs backwards", by_case, by_year, {}, 2, kLetter, 2, 3, 2, false, 0, 0},
      // Mode 1, four columns to two: display positions 2..4 are cut to 2..2; 3..4 start past the
      // last column and go; the captions stay at 0. Mode 1 reports nothing.
      {"cut at the last column", four_years, two_years, {}, 1, kRemote, 2, 4, 0, true, 2, 2},
      {"starts past the last column", four_years, two_years, {}, 1, kPlanner, 3, 4, 0, false, 0, 0},
      {"letter starts past the last", four_years, two_years, {}, 1, kLetter, 3, 4, 0, false, 0, 0},
      {"captions stay in mode 1", four_years, two_years, {}, 1, kRemote, 0, 4, 0, true, 0, 2},
      // Mode 1 keeps display positions: by case -> by year, column 2 (position 2) becomes the
      // column shown at position 2 by year, column 3.
      {"mode 1 keeps the position", by_case, by_year, {}, 1, kRemote, 2, 2, 0, true, 3, 3},
      // A case added: every old column keeps its number and place; captions 0..2 stay 0..2.
      {"nothing moves", two_cases, three_cases, {}, 0, kRemote, 0, 2, 0, true, 0, 2},
      {"captions stay in mode 2", two_cases, three_cases, {}, 2, kRemote, 0, 2, 0, true, 0, 2},
      // Case 1 of two (old columns 1, 2) eliminated: its links go; case 2 closes up to case 1, so
      // old column 3 (case 2, 2016) is new column 1.
      {"eliminated case is lost", two_cases, one_case, {1, 2}, 2, kRemote, 1, 1, 8, false, 0, 0},
      {"next case moves down", two_cases, one_case, {1, 2}, 2, kRemote, 3, 4, 16, true, 1, 2},
      {"next case, letter", two_cases, one_case, {1, 2}, 2, kLetter, 4, 4, 16, true, 2, 2},
  };
  for (const Remap_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (Int16 k : c.eliminated) gEliminatedColumns(k) = 1;
    plan(c.after);
    Int16 i = 0;
    if (c.kind == kRemote) i = remote(3, 0, 5, c.left, 5, c.right);
    if (c.kind == kPlanner) i = planner(3, 0, 5, c.left, 5, c.right);
    if (c.kind == kLetter) i = letter(3, 5, c.left, c.right);
    EXPECT_EQ(Remap_Links_For_Layout(c.mode, c.before.cases, c.before.years, c.before.first_year,
                                     c.before.data_layout),
              c.report);
    Int16 left = 0, right = 0;
    bool kept = false;
    if (c.kind == kRemote) kept = gRemoteLinks[i].Deleted == 0, left = gRemoteLinks[i].Left_Col, right = gRemoteLinks[i].Right_Col;
    if (c.kind == kPlanner) kept = gViruruzLinks[i].Active != 0, left = gViruruzLinks[i].Left_Col, right = gViruruzLinks[i].Right_Col;
    if (c.kind == kLetter) kept = Letter_Link_In_Use(gLetterLinks[i]), left = gLetterLinks[i].Left_Col, right = gLetterLinks[i].Right_Col;
    EXPECT_EQ(kept, c.kept);
    if (c.kept) {
      EXPECT_EQ(left, c.new_left);
      EXPECT_EQ(right, c.new_right);
    }
    // Only a planner link's deletion is told as a link change.
    EXPECT_EQ(gLinksChanged != 0, c.kind == kPlanner && !c.kept);
  }
}

TEST_F(Link_Upkeep, TheReportGathersTheBitsOfEveryLinkAndEmptyTablesReportNothing) {
  plan({1, 3, 2017, 0});
  EXPECT_EQ(Remap_Links_For_Layout(0, 1, 3, 2016, 0), 0);
  // 2017 moves (16), a remote 2016 link is lost (8), a letter 2016 link is lost (1), a provisional
  // planner link on 2016 is not looked at, and a freed remote record neither.
  remote(3, 0, 5, 2, 5, 2);
  remote(3, 0, 6, 1, 6, 1);
  letter(3, 5, 1, 1);
  planner(3, 0, 5, 1, 5, 3, 0);
  const Int16 freed = remote(3, 0, 7, 0, 7, 3);
  gRemoteLinks[freed].Deleted = -1;
  EXPECT_EQ(Remap_Links_For_Layout(0, 1, 3, 2016, 0), 16 + 8 + 1);
  // Mode 0 changes nothing.
  EXPECT_EQ(gRemoteLinks[1].Left_Col, 2);
  EXPECT_EQ(gRemoteLinks[2].Deleted, 0);
  EXPECT_TRUE(Letter_Link_In_Use(gLetterLinks[1]));
  EXPECT_EQ(Remap_Links_For_Layout(1, 1, 3, 2016, 0), 0);
}

TEST_F(Link_Upkeep, WhileATemplateIsReadOnlyTheLetterLinksAreRemapped) {
  plan({1, 3, 2017, 0});
  const Int16 r = remote(3, 0, 5, 2, 5, 2), p = planner(3, 0, 5, 1, 5, 1), l = letter(3, 5, 2, 2);
  gReadingTemplate = -1;
  EXPECT_EQ(Remap_Links_For_Layout(2, 1, 3, 2016, 0), 16);
  gReadingTemplate = 0;
  EXPECT_EQ(gLetterLinks[l].Left_Col, 1);
  EXPECT_EQ(gRemoteLinks[r].Left_Col, 2);
  EXPECT_EQ(gViruruzLinks[p].Active, -1);
}

// ---- Deleters and their tests -----------------------------------------------------------------

// What a deleter takes, by the record's index in each table.
struct Taken {
  std::vector<Int16> remote, planner;
  bool operator==(const Taken&) const = default;
};

Taken Deleted_Now() {
  Taken t;
  for (Int16 i = 1; i <= Remote_Link_Count(); ++i)
    if (gRemoteLinks[i].Deleted == -1) t.remote.push_back(i);
  for (Int16 i = 1; i <= Viruruz_Link_Count(); ++i)
    if (gViruruzLinks[i].Active == 0) t.planner.push_back(i);
  return t;
}

struct Row_Case {
  const char* what;
  Int16 worksheet, row, remote_only, mode;
  Taken taken;
};

TEST_F(Link_Upkeep, RowDeletersTakeTheBlocksThatHoldTheRowAndTheirTestsAgree) {
  const std::vector<Row_Case> cases = {
      // Both tables hold: 1 rows 5..8, 2 rows 9..9, 3 rows 5..8 of worksheet 4.
      {"row inside", 3, 6, 0, 0, {{1}, {1}}},
      {"first row", 3, 5, 0, 0, {{1}, {1}}},
      {"first row, only blocks from above", 3, 5, 0, -1, {{}, {}}},
      {"inner row, only blocks from above", 3, 6, 0, -1, {{1}, {1}}},
      {"last row", 3, 8, 0, 0, {{1}, {1}}},
      {"one-row block", 3, 9, 0, 0, {{2}, {2}}},
      {"one-row block from above", 3, 9, 0, -1, {{}, {}}},
      {"below every block", 3, 10, 0, 0, {{}, {}}},
      {"remote only", 3, 6, -1, 0, {{1}, {}}},
      {"other worksheet", 4, 8, 0, 0, {{3}, {3}}},
  };
  for (const Row_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    remote(3, 0, 5, 1, 8, 2), remote(3, 0, 9, 1, 9, 1), remote(4, 0, 5, 1, 8, 2);
    planner(3, 0, 5, 1, 8, 2), planner(3, 0, 9, 1, 9, 1), planner(4, 0, 5, 1, 8, 2);
    const bool any = !c.taken.remote.empty() || !c.taken.planner.empty();
    EXPECT_EQ(Delete_DDE_Links_Test_Rows(c.worksheet, c.row, c.remote_only, c.mode) != 0, any);
    EXPECT_EQ(Deleted_Now(), Taken{});  // the test deletes nothing
    Delete_DDE_Links_In_Rows(c.worksheet, c.row, c.remote_only, c.mode);
    EXPECT_EQ(Deleted_Now(), c.taken);
    EXPECT_EQ(gLinksChanged != 0, !c.taken.planner.empty());  // remote deletions leave it alone
  }
}

TEST_F(Link_Upkeep, SubItemDeletersCompareTheItemsTenRowBlocks) {
  // Items 214 to 216 are one activity's three items. Rows 1-4 are block 0, rows 5-14 block 1,
  // 15-24 block 2, 25-34 block 3.
  for (Int16 slot = 1; slot <= 3; ++slot) gItemActivity(slot) = 7;
  struct Sub_Case {
    const char* what;
    Int16 item, row, mode;
    Taken taken;
  };
  // Both tables hold: 1 rows 15..24 (block 2) of item 214, 2 rows 6..20 (blocks 1..2), 3 rows
  // 15..24 of item 215.
  const std::vector<Sub_Case> cases = {
      {"row of the block", 214, 17, 0, {{1, 2}, {1, 2}}},
      {"first row of the block counts as the block", 214, 15, 0, {{1, 2}, {1, 2}}},
      {"only blocks from above; no remote link", 214, 18, -1, {{}, {2}}},
      {"block above", 214, 8, 0, {{2}, {2}}},
      {"block below", 214, 30, 0, {{}, {}}},
      {"other item", 215, 17, 0, {{3}, {3}}},
  };
  for (const Sub_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (Int16 slot = 1; slot <= 3; ++slot) gItemActivity(slot) = 7;
    remote(84, 214, 15, 1, 24, 1), remote(84, 214, 6, 1, 20, 1), remote(84, 215, 15, 1, 24, 1);
    planner(84, 214, 15, 1, 24, 1), planner(84, 214, 6, 1, 20, 1), planner(84, 215, 15, 1, 24, 1);
    const bool any = !c.taken.remote.empty() || !c.taken.planner.empty();
    EXPECT_EQ(Delete_Sub_DDE_Links_Test_Rows(84, c.item, c.row, c.mode) != 0, any);
    EXPECT_EQ(Deleted_Now(), Taken{});
    Fake_Partners excel;
    excel.any_topic = true;
    Delete_Sub_DDE_Links_In_Rows(84, c.item, c.row, c.mode);
    EXPECT_EQ(Deleted_Now(), c.taken);
    // The workbook's ranges unpainted before the change and the remaining ones painted after it.
    const auto off = excel.Taken_With("Font.Uncolor"), on = excel.Taken_With("Font.ColorIndex");
    EXPECT_EQ(off.size(), 3u);
    EXPECT_EQ(on.size(), 3u - c.taken.remote.size());
    EXPECT_LT(std::find(excel.taken.begin(), excel.taken.end(), off.back()) - excel.taken.begin(),
              on.empty() ? static_cast<long>(excel.taken.size())
                         : std::find(excel.taken.begin(), excel.taken.end(), on.front()) - excel.taken.begin());
  }
  for (Int16 slot = 1; slot <= 3; ++slot) gItemActivity(slot) = 0;
}

TEST_F(Link_Upkeep, ColumnDeletersFollowTheDisplayOrder) {
  // Two cases, two years by year: data columns 1, 3, 2, 4 are shown at positions 1 to 4.
  struct Column_Case {
    const char* what;
    Int16 code, remote_only;
    Taken taken;
  };
  // Both tables: 1 captions..1 (0..1), 2 data 1..2 (positions 1..3), 3 data 4..4, 4 data 3..3.
  const std::vector<Column_Case> cases = {
      {"captions", 0, 0, {{1}, {1}}},
      {"column 3 is shown inside 1..2", 3, 0, {{2, 4}, {2, 4}}},
      {"column 1", 1, 0, {{1, 2}, {1, 2}}},
      {"column 4", 4, 0, {{3}, {3}}},
      {"a column not shown", 5, 0, {{}, {}}},
  };
  for (const Column_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    plan({2, 2, 2016, 1});
    ASSERT_EQ(gColumnDisplayPos(3), 2);
    for (auto [l, r] : {std::pair<Int16, Int16>{0, 1}, {1, 2}, {4, 4}, {3, 3}}) remote(3, 0, 5, l, 5, r), planner(3, 0, 5, l, 5, r);
    const bool any = !c.taken.remote.empty();
    EXPECT_EQ(Delete_DDE_Links_Test_Column(c.code, 0) != 0, any);
    Delete_DDE_Links_In_Column(c.code);
    EXPECT_EQ(Deleted_Now(), c.taken);
  }
  // The remote-only test skips the planner links.
  SetUp();
  planner(3, 0, 5, 1, 5, 1);
  EXPECT_NE(Delete_DDE_Links_Test_Column(1, 0), 0);
  EXPECT_EQ(Delete_DDE_Links_Test_Column(1, -1), 0);
  // While the links keep their display positions the plan-wide remap carries them.
  gLinkRemapFlags(1) = -1;
  Delete_DDE_Links_In_Column(1);
  Delete_Multi_Column_DDE_Links();
  gLinkRemapFlags(1) = 0;
  EXPECT_EQ(Deleted_Now(), Taken{});
}

TEST_F(Link_Upkeep, MultiColumnBlocksGoExceptCaptionsWithTheFirstColumn) {
  remote(3, 0, 5, 0, 5, 1), remote(3, 0, 5, 0, 5, 2), remote(3, 0, 5, 2, 5, 2), remote(3, 0, 5, 1, 5, 2);
  EXPECT_NE(Delete_Multi_Column_DDE_Test(), 0);
  Delete_Multi_Column_DDE_Links();
  EXPECT_EQ(Deleted_Now(), (Taken{{2, 4}, {}}));
  EXPECT_EQ(Delete_Multi_Column_DDE_Test(), 0);
  EXPECT_EQ(gLinksChanged, 0);
}

TEST_F(Link_Upkeep, ItemAndCustomWorksheetDeleters) {
  remote(84, 214, 5, 1, 5, 1), remote(84, 215, 5, 1, 5, 1), remote(715, 0, 2, 1, 2, 1), remote(3, 0, 5, 1, 5, 1);
  planner(84, 214, 5, 1, 5, 1), planner(814, 0, 2, 1, 2, 1), planner(816, 0, 2, 1, 2, 1);
  Delete_DDE_Links_To_Item(84, 214);
  EXPECT_EQ(Deleted_Now(), (Taken{{1}, {1}}));
  Delete_DDE_Links_To_Item(84, -1);
  EXPECT_EQ(Deleted_Now(), (Taken{{1, 2}, {1}}));
  Delete_Custom_Ws_DDE_Links();  // 715 to 814; 816 is none
  EXPECT_EQ(Deleted_Now(), (Taken{{1, 2, 3}, {1, 2}}));
}

TEST_F(Link_Upkeep, TheLastLinkToAPartnerClearsItsFileName) {
  gExcelLinkFile = "SMITH.XLS";
  const Int16 a = remote(3, 0, 5, 1, 5, 1), b = remote(3, 0, 6, 1, 6, 1, "excel|C:\\Plans\\[Smith.xls]Sheet2");
  Int16 i = a;
  Delete_Remote_Link(i);
  EXPECT_EQ(gExcelLinkFile, "SMITH.XLS");  // the other sheet's link still goes to it
  i = b;
  Delete_Remote_Link(i);
  EXPECT_EQ(gExcelLinkFile, "");
  EXPECT_EQ(Any_DDE_Links(), 0);
  Int16 w = 3, item = 0, row = 5, col = 1;
  EXPECT_EQ(Find_Remote_Link_At(w, item, row, col), 0);
}

// ---- Movers and loops -------------------------------------------------------------------------

TEST_F(Link_Upkeep, TheMoversShiftRowsByTheLinksWorksheet) {
  struct Shift_Case {
    const char* what;
    Int16 worksheet, top, shift, expected;
  };
  // Worksheet 84: rows from 125 moving up, or landing at 128 or below, move by s \ 2 + s \ 10.
  const std::vector<Shift_Case> cases = {
      {"84: 126 - 10 = 126 - 5 - 1", 84, 126, -10, 120},
      {"84: 120 + 10 reaches 128: 120 + 5 + 1", 84, 120, 10, 126},
      {"84: 100 + 10", 84, 100, 10, 110},
      {"84: 124 - 10 is above 125", 84, 124, -10, 114},
      {"1: 126 - 10", 1, 126, -10, 116},
      {"1: 120 + 10", 1, 120, 10, 130},
      {"1: 100 + 10", 1, 100, 10, 110},
      {"custom: 45 + 5 reaches the limit 50", 720, 45, 5, 50},
      {"custom: 46 + 5 passes it", 720, 46, 5, 46},
      {"a row 0 stays", 1, 0, 10, 0},
  };
  for (const Shift_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const Int16 i = planner(c.worksheet, 214, c.top, 1, c.top, 1);
    Shift_Viruruz_Link(i, 214, c.shift, 0, 0);
    EXPECT_EQ(gViruruzLinks[i].Top_Row, c.expected);
    EXPECT_EQ(gViruruzLinks[i].Bottom_Row, c.expected);
  }
  // A custom row being deleted keeps the block's last row.
  SetUp();
  const Int16 p = planner(720, 0, 10, 1, 12, 1);
  gCustomRowDeleting = -1;
  Shift_Viruruz_Link(p, 0, -1, 0, 0);
  gCustomRowDeleting = 0;
  EXPECT_EQ(gViruruzLinks[p].Top_Row, 9);
  EXPECT_EQ(gViruruzLinks[p].Bottom_Row, 12);
  // A remote link's limit is set by its own worksheet, not by the worksheet being worked on.
  const Int16 r = remote(3, 0, 48, 0, 49, 2);
  gCurrentWorksheet = 720;
  Shift_Remote_Link(r, 7, 1, 3, 3);
  gCurrentWorksheet = 1;
  EXPECT_EQ(gRemoteLinks[r].Top_Row, 49);
  EXPECT_EQ(gRemoteLinks[r].Bottom_Row, 50);
  EXPECT_EQ(gRemoteLinks[r].Item, 7);
  EXPECT_EQ(gRemoteLinks[r].Left_Col, 0);  // a block at the captions keeps them
  EXPECT_EQ(gRemoteLinks[r].Right_Col, 5);
}

// On a custom subworksheet each end of a block moves by itself: an end that would pass the
// subworksheet's rows (a remote link's below row 50, a planner link's to 50, or 52 when spread over
// the annualization periods) stays, and the other end still moves; a top never passes the bottom.
TEST_F(Link_Upkeep, ACustomSubworksheetBlockMovesEachEndWithinTheRowLimit) {
  struct Block_Case {
    const char* what;
    bool planner;
    Int16 worksheet, top, bottom, shift, current, top_after, bottom_after;
  };
  const std::vector<Block_Case> cases = {
      {"planner 44..46 + 4 fits 50", true, 720, 44, 46, 4, 1, 48, 50},
      {"planner 45..50 + 1: the last row stays at 50, the top moves", true, 720, 45, 50, 1, 1, 46, 50},
      {"planner 44..47 + 4: the top would pass the bottom that stays", true, 720, 44, 47, 4, 1, 44, 47},
      {"planner 49..50 - 1 moves up whole", true, 720, 49, 50, -1, 1, 48, 49},
      {"remote 44..48 + 1 stays below 50", false, 720, 44, 48, 1, 1, 45, 49},
      {"remote 44..49 + 1: the bottom would reach 50 and stays, the top moves", false, 720, 44, 49, 1, 1, 45, 49},
      {"remote on a custom subworksheet while another worksheet is worked on", false, 720, 44, 49, 1, 3, 45, 49},
      {"remote on worksheet 3 while a custom one is worked on", false, 3, 48, 49, 1, 720, 49, 50},
  };
  for (const Block_Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gCurrentWorksheet = c.current;
    if (c.planner) {
      const Int16 i = planner(c.worksheet, 0, c.top, 1, c.bottom, 1);
      Shift_Viruruz_Link(i, 0, c.shift, 0, 0);
      EXPECT_EQ(gViruruzLinks[i].Top_Row, c.top_after);
      EXPECT_EQ(gViruruzLinks[i].Bottom_Row, c.bottom_after);
    } else {
      const Int16 i = remote(c.worksheet, 0, c.top, 1, c.bottom, 1);
      Shift_Remote_Link(i, 0, c.shift, 0, 0);
      EXPECT_EQ(gRemoteLinks[i].Top_Row, c.top_after);
      EXPECT_EQ(gRemoteLinks[i].Bottom_Row, c.bottom_after);
    }
    gCurrentWorksheet = 1;
  }
}

TEST_F(Link_Upkeep, RowShiftsMoveTheBlocksFromTheFirstRowOnAndNeverFreeRecords) {
  remote(3, 0, 5, 1, 6, 1), remote(3, 0, 4, 1, 6, 1), remote(3, 0, 5, 1, 0, 1), remote(4, 0, 5, 1, 5, 1);
  const Int16 freed = remote(3, 0, 8, 1, 8, 1);
  gRemoteLinks[freed].Deleted = -1;
  planner(3, 0, 5, 1, 6, 1), planner(3, 0, 5, 1, 0, 1), planner(3, 0, 5, 1, 6, 1, 0);
  gLinksChanged = 5;
  Shift_DDE_Link_Rows(3, 5, 2);
  EXPECT_EQ(gMovingDdeLinks, 0);
  EXPECT_EQ(gLinksChanged, 5);
  auto rows = [](const auto& l) { return std::pair<Int16, Int16>{l.Top_Row, l.Bottom_Row}; };
  EXPECT_EQ(rows(gRemoteLinks[1]), (std::pair<Int16, Int16>{7, 8}));  // begins at the first row
  EXPECT_EQ(rows(gRemoteLinks[2]), (std::pair<Int16, Int16>{4, 6}));  // begins above it
  EXPECT_EQ(rows(gRemoteLinks[3]), (std::pair<Int16, Int16>{7, 2}));  // a remote bottom 0 moves too
  EXPECT_EQ(rows(gRemoteLinks[4]), (std::pair<Int16, Int16>{5, 5}));  // other worksheet
  EXPECT_EQ(rows(gRemoteLinks[freed]), (std::pair<Int16, Int16>{8, 8}));
  EXPECT_EQ(rows(gViruruzLinks[1]), (std::pair<Int16, Int16>{7, 8}));
  EXPECT_EQ(rows(gViruruzLinks[2]), (std::pair<Int16, Int16>{5, 0}));  // planner bottom 0 stays
  EXPECT_EQ(rows(gViruruzLinks[3]), (std::pair<Int16, Int16>{5, 6}));  // provisional stays
}

TEST_F(Link_Upkeep, WhileCustomRowsAreRenumberedPlannerLinksKeepTheLastRows) {
  // Worksheet 720 has 3 rows: moving up would take its last rows, so planner links stay; remote
  // links move. A planner link at row 50 or below stays for any shift.
  gWorksheetRowCount(720) = 3;
  const Int16 r = remote(720, 0, 2, 1, 2, 1), p = planner(720, 0, 2, 1, 2, 1), low = planner(720, 0, 50, 1, 50, 1);
  gRowsShifting = -1;
  Shift_DDE_Link_Rows(720, 1, -1);
  EXPECT_EQ(gRemoteLinks[r].Top_Row, 1);
  EXPECT_EQ(gViruruzLinks[p].Top_Row, 2);
  Shift_DDE_Link_Rows(720, 1, 1);
  gRowsShifting = 0;
  EXPECT_EQ(gViruruzLinks[p].Top_Row, 3);
  EXPECT_EQ(gViruruzLinks[low].Top_Row, 50);
  gWorksheetRowCount(720) = 0;
}

TEST_F(Link_Upkeep, ItemLoopsRenumberAndMoveTheSubItemBlocks) {
  for (Int16 slot = 1; slot <= 3; ++slot) gItemActivity(slot) = 7;
  // Item 214 rows 17..18 (block 2), rows 8..9 (block 1); item 215 rows 17..18.
  remote(84, 214, 17, 1, 18, 1), remote(84, 214, 8, 1, 9, 1), remote(84, 215, 17, 1, 18, 1);
  planner(84, 214, 17, 1, 18, 1), planner(84, 214, 17, 1, 0, 1);
  // Insert Item before row 15: block 2 and later move by one block, 10 rows, to item 215 slots.
  Shift_Sub_DDE_Link_Rows(84, 214, 214, 15, 10);
  EXPECT_EQ(gRemoteLinks[1].Top_Row, 27);  // starts inside the row's block: moves
  EXPECT_EQ(gRemoteLinks[2].Top_Row, 8);
  EXPECT_EQ(gRemoteLinks[3].Top_Row, 17);
  EXPECT_EQ(gViruruzLinks[1].Top_Row, 27);
  EXPECT_EQ(gViruruzLinks[2].Top_Row, 17);  // bottom 0: not moved by the row loops
  Renumber_DDE_Links_Item(84, 214, 216);
  EXPECT_EQ(gRemoteLinks[1].Item, 216);
  EXPECT_EQ(gRemoteLinks[3].Item, 215);
  EXPECT_EQ(gViruruzLinks[2].Item, 216);  // renumbered whatever its rows
  for (Int16 slot = 1; slot <= 3; ++slot) gItemActivity(slot) = 0;
}

TEST_F(Link_Upkeep, AColumnRemapMovesBothEndsAndKeepsALinkWhoseColumnGoes) {
  basic::Array1<Int16> map{{0, 40}};
  // Old 1 goes; old 2 -> 1, 3 -> 2, 4 -> 3.
  map(2) = 1, map(3) = 2, map(4) = 3;
  const Int16 a = remote(3, 0, 5, 2, 5, 4), b = remote(3, 0, 5, 0, 5, 3), going = remote(3, 0, 5, 1, 5, 2);
  const Int16 zero = remote(3, 0, 5, 0, 5, 0), p = planner(3, 0, 5, 1, 5, 1), wide = planner(3, 0, 5, 1, 6, 3);
  gLinksChanged = 7;
  Remap_DDE_Link_Columns(map);
  EXPECT_EQ(gMovingDdeLinks, 0);
  EXPECT_EQ((std::pair{gRemoteLinks[a].Left_Col, gRemoteLinks[a].Right_Col}), (std::pair<Int16, Int16>{1, 3}));
  EXPECT_EQ((std::pair{gRemoteLinks[b].Left_Col, gRemoteLinks[b].Right_Col}), (std::pair<Int16, Int16>{0, 2}));
  // A remap only moves: the end whose column goes ends at column 0 and the link stays.
  EXPECT_EQ(gRemoteLinks[going].Deleted, 0);
  EXPECT_EQ((std::pair{gRemoteLinks[going].Left_Col, gRemoteLinks[going].Right_Col}), (std::pair<Int16, Int16>{0, 1}));
  EXPECT_EQ(gRemoteLinks[zero].Deleted, 0);  // right column 0: not remapped
  EXPECT_NE(gViruruzLinks[p].Active, 0);
  EXPECT_EQ((std::pair{gViruruzLinks[p].Left_Col, gViruruzLinks[p].Right_Col}), (std::pair<Int16, Int16>{0, 0}));
  EXPECT_NE(gViruruzLinks[wide].Active, 0);
  EXPECT_EQ((std::pair{gViruruzLinks[wide].Left_Col, gViruruzLinks[wide].Right_Col}), (std::pair<Int16, Int16>{0, 2}));
  EXPECT_EQ(gLinksChanged, 7);
  // While the links keep their display positions nothing moves here.
  gLinkRemapFlags(1) = -1;
  Remap_DDE_Link_Columns(map);
  gLinkRemapFlags(1) = 0;
  EXPECT_EQ(gRemoteLinks[a].Left_Col, 1);
}

}  // namespace
