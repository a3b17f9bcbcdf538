// The column engine of a plan: column maps of the layouts, the settled analysis kind and column
// years, the state specification layout, and the data, notes, links and flags that follow their
// cases and years through a change of cases or years, Move Case and a deleted year.

#include <map>

#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTLNK.h"
#include "tests/kvwin/links/link_test_support.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "plan_fixture.h"

namespace {

using Columns = Plan_Fixture;

std::vector<Int16> display_order() {
  std::vector<Int16> v;
  for (Int16 j = 1; j <= gColumnCount; ++j) v.push_back(gColumnMap(j));
  return v;
}

TEST_F(Columns, LayoutsMapDisplayColumnsToDataColumns) {
  // 3 cases of 2 years: Years within Cases shows them in data order; every other layout shows the
  // cases of each year side by side.
  struct Case { Int16 layout; std::vector<Int16> order; };
  const Case cases[] = {{0, {1, 2, 3, 4, 5, 6}}, {1, {1, 3, 5, 2, 4, 6}}, {2, {1, 3, 5, 2, 4, 6}},
                        {3, {1, 3, 5, 2, 4, 6}}, {4, {1, 3, 5, 2, 4, 6}}};
  for (const auto& k : cases) {
    plan(3, 2);
    gDataLayout = k.layout;
    Build_Column_Maps();
    EXPECT_EQ(display_order(), k.order) << "layout " << k.layout;
    for (Int16 c = 1; c <= 6; ++c) EXPECT_EQ(gColumnMap(gColumnDisplayPos(c)), c);
    EXPECT_EQ(gColumnMap(7), 0);
  }
  // While the plan is cleared all 40 columns map to themselves.
  gDataLayout = 0;
  gClearingPlan = -1;
  Build_Column_Maps();
  EXPECT_EQ(gColumnMap(40), 40);
  gClearingPlan = 0;
}

// The column set-up that the layout step and the file reader run keeps the layout's display order:
// with Cases within Years, 2 cases of 3 years from 2017, the grid columns headed 2017 Case 1,
// 2017 Case 2, 2018 Case 1, ... show data columns of the years 2017, 2017, 2018, 2018, 2019, 2019.
TEST_F(Columns, ColumnSetUpKeepsEachGridColumnOnTheYearItsHeadingShows) {
  struct Case { Int16 layout; std::vector<Int16> order, years; };
  const Case cases[] = {{1, {1, 4, 2, 5, 3, 6}, {2017, 2017, 2018, 2018, 2019, 2019}},
                        {0, {1, 2, 3, 4, 5, 6}, {2017, 2018, 2019, 2017, 2018, 2019}}};
  for (const auto& k : cases) {
    gNumCases = 2;
    gNumYears = 3;
    gFirstYear = 2017;
    gDataLayout = k.layout;
    Set_Column_Numbering();
    EXPECT_EQ(gColumnCount, 6);
    EXPECT_EQ(display_order(), k.order) << "layout " << k.layout;
    std::vector<Int16> years;
    for (Int16 j = 1; j <= gColumnCount; ++j) years.push_back(gColumnYears(gColumnMap(j)));
    EXPECT_EQ(years, k.years) << "layout " << k.layout;
    for (Int16 c = 1; c <= 6; ++c) EXPECT_EQ(gColumnMap(gColumnDisplayPos(c)), c);
  }
  gDataLayout = 0;
}

TEST_F(Columns, NormalizeSettlesKindCountsAndColumnYears) {
  struct Case { Int16 cases, years, count, minor, annual, status; Int16 kind, out_cases, out_count; std::vector<Int16> years_out; };
  const Case cases[] = {
      {2, 1, 2, 0, 0, 2, 2, 2, 2, {2016, 2016}},              // several cases of one year
      {1, 3, 3, 0, 0, 2, 1, 1, 3, {2016, 2017, 2018}},        // one case, years side by side
      {4, 6, 24, 0, 0, 2, 1, 4, 20, {2016, 2017, 2018, 2019, 2020, 2021, 2016}},  // cut to 20 columns
      {1, 1, 1, 0, -1, 5, 4, 5, 5, {}},                        // trust annualization: five periods
      {1, 1, 1, 0, -1, 2, 4, 4, 4, {}},                        // individual: four
      {1, 1, 1, -1, 0, 2, 3, 2, 2, {}},                        // minor child: parent and child
  };
  for (const auto& k : cases) {
    gNumCases = k.cases;
    gNumYears = k.years;
    gColumnCount = k.count;
    gFirstYear = 2016;
    gMinorChildAnalysis = k.minor;
    gAnnualizationAnalysis = k.annual;
    gFilingStatus = k.status;
    Normalize_Analysis_Layout();
    EXPECT_EQ(gAnalysisType, k.kind) << k.cases << "x" << k.years;
    EXPECT_EQ(gNumCases, k.out_cases) << k.cases << "x" << k.years;
    EXPECT_EQ(gColumnCount, k.out_count) << k.cases << "x" << k.years;
    for (size_t i = 0; i < k.years_out.size(); ++i) EXPECT_EQ(gColumnYears(i + 1), k.years_out[i]) << i;
  }
  EXPECT_EQ(gMultiCasePlan, 0);
  gMinorChildAnalysis = 0;
  gAnnualizationAnalysis = 0;
}

TEST_F(Columns, SpecificationLayoutPutsThePlanLayoutBack) {
  plan(2, 2);
  gDataLayout = 1;
  Build_Column_Maps();
  gColumnHidden(3) = -1;
  gColumnNoPrint(2) = -1;
  gSpecYears(1) = 5;
  gSpecSlot = 1;
  Save_Column_Layout();
  Set_Spec_Column_Layout();
  EXPECT_EQ(gColumnCount, 5);
  EXPECT_EQ(gColumnHidden(3), 0);
  EXPECT_EQ(gColumnMap(3), 3);
  // A multi-nonresident plan with 3 further states lays out 5 states in a nonresident slot.
  gMultiNonresident = -1;
  gExtraNonresCount = 3;
  gSpecSlot = 2;
  Set_Spec_Column_Layout();
  EXPECT_EQ(gColumnCount, 5);
  EXPECT_EQ(gNumYears, 1);
  Restore_Column_Layout();
  gMultiNonresident = 0;
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gColumnCount, 4);
  EXPECT_EQ(gColumnHidden(3), -1);
  EXPECT_EQ(gColumnNoPrint(2), -1);
  EXPECT_EQ(display_order(), (std::vector<Int16>{1, 3, 2, 4}));
}

// 2 cases x 3 years (2015-2017) become 3 cases x 2 years (2015-2016) and back: each kept column
// keeps its case's and year's values and notes; dropped years lose theirs; a new case starts empty.
TEST_F(Columns, TwoByThreeToThreeByTwoAndBack) {
  plain_plan(2, 3, 2015);
  fill_tags();
  note(kWsA, 1, 2, "case 1 2016");
  note(kWsA, 2, 3, "case 1 2017");
  note(kWsB, 1, 5, "case 2 2016");
  note(kCustom, 1, 4, "custom case 2 2015");
  ASSERT_EQ(change_to(3, 2, 2015), -1);
  const double after[6] = {20151, 20161, 20152, 20162, 0, 0};
  for (Int16 c = 1; c <= 6; ++c) {
    EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, c), after[c - 1] == 0 ? 0 : after[c - 1] + 0.01) << c;
    EXPECT_DOUBLE_EQ(gCellValues(kWsB, 4, c), after[c - 1] == 0 ? 0 : after[c - 1] + 0.04) << c;
    EXPECT_DOUBLE_EQ(gCustomWsRecords(1).Value(1, c), after[c - 1]) << c;
  }
  EXPECT_EQ(note_columns("case 1 2016"), (std::vector<Int16>{2}));
  EXPECT_TRUE(note_columns("case 1 2017").empty());
  EXPECT_EQ(note_columns("case 2 2016"), (std::vector<Int16>{4}));
  EXPECT_EQ(note_columns("custom case 2 2015"), (std::vector<Int16>{3}));

  Keep_Previous_Assumptions();
  ASSERT_EQ(change_to(2, 3, 2015), -1);
  const double back[6] = {20151, 20161, 0, 20152, 20162, 0};
  for (Int16 c = 1; c <= 6; ++c)
    EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, c), back[c - 1] == 0 ? 0 : back[c - 1] + 0.01) << c;
  EXPECT_EQ(note_columns("case 2 2016"), (std::vector<Int16>{5}));
  EXPECT_EQ(note_columns("custom case 2 2015"), (std::vector<Int16>{4}));
}

TEST_F(Columns, DeletingAYearKeepsTheOtherYears) {
  // 2 cases of 2016-2018 lose 2016: each case keeps 2017 and 2018.
  plain_plan(2, 3, 2016);
  fill_tags();
  ASSERT_EQ(change_to(2, 2, 2017), -1);
  const double kept[4] = {20171, 20181, 20172, 20182};
  for (Int16 c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(gCellValues(kWsA, 3, c), kept[c - 1] + 0.03) << c;
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 3, 5), 0);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 3, 6), 0);
  EXPECT_EQ(gColumnYears(3), 2017);
}

TEST_F(Columns, LinksOfDroppedColumnsAreAskedAboutAndTheOthersFollow) {
  // 2 cases of 2015-2017 lose 2017: a letter link on case 1's 2017 (column 3) and one on case 2's
  // 2015 (column 4). A Cancel leaves both where they were; Yes keeps both on their display
  // positions 3 and 4 (now case 2's 2015 and 2016); No tells that a letter link goes (message
  // 744), deletes the one on 2017 and carries case 2's 2015 to column 3.
  plain_plan(2, 3, 2015);
  gLetterLinks.push_back({kWsA, 0, 1, 3, 1, 3, 0, 0, 0});
  gLetterLinks.push_back({kWsA, 0, 1, 4, 1, 4, 0, 0, 0});
  Shown_Message_Answer() = ansCancel;
  EXPECT_EQ(change_to(2, 2, 2015), 0);
  EXPECT_EQ(Shown_Message_Log().back().first, 255);
  EXPECT_EQ(gLetterLinks[2].Left_Col, 4);
  EXPECT_EQ(gColumnYears(3), 2017);
  gLinkRemapFlags.Erase();
  Shown_Message_Answer() = ansYes;
  ASSERT_EQ(change_to(2, 2, 2015), -1);
  EXPECT_EQ(gLetterLinks[1].Deleted, 0);
  EXPECT_EQ(gLetterLinks[1].Left_Col, 3);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  EXPECT_EQ(gLetterLinks[2].Left_Col, 4);
  EXPECT_EQ(gLetterLinks[2].Right_Col, 4);

  plain_plan(2, 3, 2015);
  gLetterLinks.resize(1);
  gLetterLinks.push_back({kWsA, 0, 1, 3, 1, 3, 0, 0, 0});
  gLetterLinks.push_back({kWsA, 0, 1, 4, 1, 4, 0, 0, 0});
  gLinkRemapFlags.Erase();
  Shown_Message_Log().clear();
  Shown_Message_Answer() = ansNo;
  ASSERT_EQ(change_to(2, 2, 2015), -1);
  EXPECT_NE(std::find_if(Shown_Message_Log().begin(), Shown_Message_Log().end(),
                         [](const auto& m) { return m.first == 744; }),
            Shown_Message_Log().end());
  EXPECT_EQ(gLetterLinks[1].Deleted, -1);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  EXPECT_EQ(gLetterLinks[2].Left_Col, 3);
  EXPECT_EQ(gLetterLinks[2].Right_Col, 3);
}

TEST_F(Columns, AddedYearsAndCasesAskFirstAndCarryWhenTold) {
  // With data, an earlier first year asks message 41 with the years; Yes carries 2016 back.
  plain_plan(2, 2, 2016);
  fill_tags();
  gPlanHasData = -1;
  Shown_Message_Answer() = ansYes;
  ASSERT_EQ(change_to(2, 3, 2015), -1);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{41, "^12016^22015"}));
  const double carried[6] = {20161, 20161, 20171, 20162, 20162, 20172};
  for (Int16 c = 1; c <= 6; ++c) EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, c), carried[c - 1] + 0.01) << c;

  // A third case of a one-year plan copies case 1 on Yes without the chooser.
  Shown_Message_Log().clear();
  plain_plan(2, 1, 2018);
  fill_tags();
  bool chooser = false;
  Case_Chooser_Hooks().choose = [&] { chooser = true; gChosenCase = 2; };
  ASSERT_EQ(change_to(3, 1, 2018), -1);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{236, "^1an "}));
  EXPECT_TRUE(chooser);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 3), 20182.01);  // case 2's column

  // Closing the chooser without a choice cancels the whole change and moves nothing.
  plain_plan(2, 1, 2018);
  fill_tags();
  Case_Chooser_Hooks().choose = [] { gChosenCase = 0; };
  EXPECT_EQ(change_to(3, 1, 2018), 0);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 2), 20182.01);
  EXPECT_EQ(gColumnYears(2), 2018);
}

// One case of 2017-2018 moves to 2015-2016 with the 2017 data and notes carried back: the 2018
// note is lost and the user is told so (message 492), although its column number is one that
// takes carried notes in the new plan.
TEST_F(Columns, ANoteOfADroppedYearIsToldAboutWhenNotesAreCarried) {
  plain_plan(1, 2, 2017);
  note(kWsA, 1, 1, "2017");
  note(kWsA, 1, 2, "2018");
  gPlanHasData = -1;
  Shown_Message_Answer() = ansYes;
  ASSERT_EQ(change_to(1, 2, 2015), -1);
  std::vector<Int16> asked;
  for (const auto& m : Shown_Message_Log()) asked.push_back(m.first);
  EXPECT_EQ(asked, (std::vector<Int16>{41, 136, 40, 492}));
  EXPECT_EQ(note_columns("2017"), (std::vector<Int16>{1, 2}));
  EXPECT_TRUE(note_columns("2018").empty());
}

TEST_F(Columns, MoveCaseCarriesValuesNotesTitlesLinksAndFlags) {
  // Four cases of one year; case 1 moves after case 3: the order becomes 2, 3, 1, 4.
  plain_plan(4, 1, 2018);
  fill_tags();
  for (Int16 k = 1; k <= 4; ++k) gCaseTitles(k) = "Case " + std::to_string(k);
  note(kWsA, 2, 1, "on case 1");
  gColumnProtected(1) = -1;
  gColumnHidden(2) = -1;
  gLetterLinks.push_back({kWsA, 0, 1, 2, 1, 2, 0, 0, 0});   // on case 2 only
  gLetterLinks.push_back({kWsA, 0, 1, 1, 1, 2, 0, 0, 0});   // across cases 1 and 2
  gSecurityLots.push_back(Lot(0, 0, 5));                        // cases 1 and 3
  Shown_Message_Answer() = ansYes;
  Move_Case(1, 3, 0);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{840, "^1letter"}));
  const double moved[4] = {20182, 20183, 20181, 20184};
  for (Int16 c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(gCellValues(kWsA, 2, c), moved[c - 1] + 0.02) << c;
  EXPECT_EQ(gNewToOldCase(1), 2);
  EXPECT_EQ(gNewToOldCase(3), 1);
  EXPECT_EQ(gCaseTitles(3), "Case 1");
  EXPECT_EQ(note_columns("on case 1"), (std::vector<Int16>{3}));
  EXPECT_EQ(gColumnProtected(3), -1);
  EXPECT_EQ(gColumnProtected(1), 0);
  EXPECT_EQ(gColumnHidden(1), -1);
  EXPECT_EQ(gLetterLinks[1].Left_Col, 1);           // followed case 2 to column 1
  EXPECT_EQ(gLetterLinks[2].Deleted, -1);           // no longer holds together
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, 6);     // old cases 1 and 3 are now cases 3 and 2

  // A No to the link warning leaves the plan untouched.
  Shown_Message_Answer() = ansNo;
  gLetterLinks.push_back({kWsA, 0, 1, 1, 1, 3, 0, 0, 0});
  Move_Case(4, 1, -1);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 2, 1), 20182.02);
}

TEST_F(Columns, ALinkAcrossCasesSurvivesAMoveThatKeepsItsEnds) {
  struct Case { Int16 move, target, before; Int16 left; bool warned, deleted; };
  const Case cases[] = {
      {4, 3, -1, 1, false, false},  // 1, 2, 4, 3: the link's end columns keep their places
      {1, 2, 0, 1, true, true},     // 2, 1, 3, 4: it would no longer hold together
  };
  for (const auto& k : cases) {
    plain_plan(4, 1, 2018);
    gLetterLinks.assign(1, Letter_Link{});
    gLetterLinks.push_back({kWsA, 0, 1, 1, 1, 2, 0, 0, 0});
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansYes;
    Move_Case(k.move, k.target, k.before);
    EXPECT_EQ(!Shown_Message_Log().empty(), k.warned) << k.move;
    EXPECT_EQ(gLetterLinks[1].Deleted == -1, k.deleted) << k.move;
    if (!k.deleted) EXPECT_EQ(gLetterLinks[1].Left_Col, k.left);
  }
}

// The plan's remote and planner links (the tables its file fills) follow Move Case as letter links
// do: a link on one case moves with it, one across cases that would no longer hold together goes
// after the warning, and the planner's notice follows.
TEST_F(Columns, MoveCaseRenumbersOrDeletesThePlansRemoteAndPlannerLinks) {
  plain_plan(4, 1, 2018);
  Reset_Link_Tables();
  gRemoteLinks.resize(3);
  gRemoteLinks[1] = {kWsA, 0, 1, 2, 1, 2, "Calc|Book1", "R1C1", 0, 0};  // on case 2 only
  gRemoteLinks[2] = {kWsA, 0, 1, 1, 1, 2, "Calc|Book1", "R1C2", 0, 0};  // across cases 1 and 2
  gViruruzLinks.resize(2);
  gViruruzLinks[1] = {kWsB, 0, 2, 1, 2, 2, 7, "Other plan", 1};      // across cases 1 and 2
  Shown_Message_Answer() = ansYes;
  Move_Case(1, 2, 0);  // 2, 1, 3, 4
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{840, "^1Dynamic Data Exchange"}));
  EXPECT_EQ(gRemoteLinks[1].Deleted, 0);
  EXPECT_EQ(gRemoteLinks[1].Left_Col, 1);
  EXPECT_EQ(gRemoteLinks[1].Right_Col, 1);
  EXPECT_EQ(gRemoteLinks[2].Deleted, -1);
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
  EXPECT_EQ(Shown_Message_Log().back().first, 748) << "the planner links notice";

  // A No to the warning leaves every link as it was.
  Reset_Link_Tables();
  gViruruzLinks.resize(2);
  gViruruzLinks[1] = {kWsB, 0, 2, 1, 2, 2, 7, "Other plan", 1};
  Shown_Message_Log().clear();
  Shown_Message_Answer() = ansNo;
  Move_Case(1, 2, 0);
  EXPECT_EQ(Shown_Message_Log()[0].first, 840);
  EXPECT_EQ(gViruruzLinks[1].Active, 1);
  EXPECT_EQ(gViruruzLinks[1].Left_Col, 1);
  Reset_Link_Tables();
}

// Move Case against each corner of a link: three cases of two years, case 1 moved after case 3, so
// the order becomes 2, 3, 1 and the old columns 1..6 become 5, 6, 1, 2, 3, 4. A block within one
// case follows its case; a block across cases, or from the captions into a case, whose ends move
// goes; the captions alone stay. A link that goes is deleted as every link is: the remote link's
// conversation ends, the planner link gives up its number, and each partner's document is let go
// with its last link.
TEST_F(Columns, MoveCaseCarriesEachCornerOfALinkOrDeletesTheLinkWhole) {
  struct Corner {
    const char* what;
    Int16 left, right;
    bool kept;
    Int16 new_left, new_right;
  } corners[] = {
      {"one cell of case 1", 1, 1, true, 5, 5},
      {"both years of case 1", 1, 2, true, 5, 6},
      {"the second year of case 2", 4, 4, true, 2, 2},
      {"both years of case 3", 5, 6, true, 3, 4},
      {"the captions alone", 0, 0, true, 0, 0},
      {"case 1's last year into case 2", 2, 3, false, 0, 0},
      {"cases 2 and 3", 3, 6, false, 0, 0},
      {"the captions into case 1", 0, 2, false, 0, 0},
      {"the captions into case 2", 0, 4, false, 0, 0},
  };
  plain_plan(3, 2, 2018);
  Reset_Link_Tables();
  gRemoteLinks.resize(1);  // link n is element n
  gViruruzLinks.resize(1);
  for (const Corner& c : corners) {
    gRemoteLinks.push_back({kWsA, 0, 1, c.left, 2, c.right, "EXCEL|C:\\Books\\[Book1.xls]Sheet1", "R1C1", 0, 0});
    gViruruzLinks.push_back({kWsB, 0, 1, c.left, 2, c.right, 7, "WINWORD|C:\\Letter.doc", -1});
  }
  Shown_Message_Answer() = ansYes;
  Move_Case(1, 3, 0);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{840, "^1Dynamic Data Exchange"}));
  for (size_t k = 0; k < std::size(corners); ++k) {
    const Corner& c = corners[k];
    const Remote_Link& r = gRemoteLinks[k + 1];
    const Viruruz_Link& p = gViruruzLinks[k + 1];
    EXPECT_EQ(r.Deleted == 0, c.kept) << c.what;
    EXPECT_EQ(p.Active != 0, c.kept) << c.what;
    EXPECT_EQ(p.Link_Number, c.kept ? 7 : 0) << c.what;
    if (!c.kept) continue;
    EXPECT_EQ((std::pair{r.Left_Col, r.Right_Col}), (std::pair{c.new_left, c.new_right})) << c.what;
    EXPECT_EQ((std::pair{p.Left_Col, p.Right_Col}), (std::pair{c.new_left, c.new_right})) << c.what;
    EXPECT_EQ((std::pair{r.Top_Row, r.Bottom_Row}), (std::pair<Int16, Int16>{1, 2})) << c.what;
  }

  // The only links to a spreadsheet and a word processor go: the remote link's conversation ends
  // and both partners' documents are let go, so that the next paste may name another document.
  Start_Link_Test();
  const long book = dde::Initialize([](const dde::Transaction& t) {
    dde::Reply r;
    if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "[Book1.xls]Sheet1") ? 1 : 0;
    if (t.type == dde::XTYP_ADVSTART) r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) r.data = std::string("5\r\n");
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(book, "EXCEL"));
  plain_plan(3, 2, 2018);
  Add_Remote_Link(kWsA, 0, 1, 2, 1, 3, "EXCEL|/home/pat/Books/[Book1.xls]Sheet1", "R1C1");
  ASSERT_EQ(gRemoteLinks[1].Live, -1);
  ASSERT_EQ(dde::Conversation_Count(book), 1);
  gViruruzLinks.resize(2);
  gViruruzLinks[1] = {kWsB, 0, 1, 2, 1, 3, 1, "WINWORD|/home/pat/Letter.doc", -1};
  gExcelLinkFile = "/HOME/PAT/BOOKS/BOOK1.XLS";
  gWordLinkFile = "/HOME/PAT/LETTER.DOC";
  Shown_Message_Log().clear();
  Move_Case(1, 3, 0);
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  for (int i = 0; i < 10; ++i) dde::Process_Pending(5);
  EXPECT_EQ(dde::Conversation_Count(book), 0) << "the deleted link's conversation ends";
  EXPECT_EQ(gViruruzLinks[1].Link_Number, 0);
  EXPECT_EQ(gExcelLinkFile, "");
  EXPECT_EQ(gWordLinkFile, "");
  EXPECT_EQ(Shown_Message_Log().back().first, 748) << "the planner links notice";
  dde::Uninitialize(book);
  Reset_Remote_Links();
  dde::Reset_Links();
}

// A range's new text that arrives while Move Case deletes another link (closing a conversation lets
// pending link messages run) waits until every link has its new columns, and then goes to the
// moved cells: case 3 of 2018 (old column 5) is new column 3, and old case 1's 2018 (now column 5)
// keeps its amount.
TEST_F(Columns, DataArrivingWhileMoveCaseDeletesALinkGoesToTheMovedCells) {
  plain_plan(3, 2, 2018);
  fill_tags();
  Start_Link_Test();
  std::map<std::string, std::string> ranges{{"R1C1", "5\r\n"}, {"R2C1", "7\r\n"}};
  const long book = dde::Initialize([&ranges](const dde::Transaction& t) {
    dde::Reply r;
    if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "[Book1.xls]Sheet1") ? 1 : 0;
    if (t.type == dde::XTYP_ADVSTART) r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) r.data = ranges[basic::UCase(t.hsz2)];
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(book, "EXCEL"));
  const std::string source = "EXCEL|/home/pat/Books/[Book1.xls]Sheet1";
  Add_Remote_Link(kWsA, 0, 1, 2, 1, 3, source, "R1C1");  // across cases 1 and 2: goes
  Add_Remote_Link(kWsA, 0, 2, 5, 2, 5, source, "R2C1");  // case 3, 2018: moves to column 3
  ASSERT_EQ(gCellValues(kWsA, 2, 5), 7);
  ranges["R2C1"] = "9\r\n";
  dde::Post_Advise(book, "[Book1.xls]Sheet1", "R2C1");  // heard during the move
  Shown_Message_Answer() = ansYes;
  Move_Case(1, 3, 0);
  for (int i = 0; i < 10; ++i) dde::Process_Pending(5);
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  EXPECT_EQ((std::pair{gRemoteLinks[2].Left_Col, gRemoteLinks[2].Right_Col}), (std::pair<Int16, Int16>{3, 3}));
  EXPECT_EQ(gCellValues(kWsA, 2, 3), 9) << "the new text reaches the link's moved cell";
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 2, 5), 20181.02) << "old case 1 of 2018 keeps its amount";
  dde::Uninitialize(book);
  Reset_Remote_Links();
  dde::Reset_Links();
}

// A K-1 line that applies in 2003 only (rule "E"): when a 2004 column takes the 2003 entries, the
// line is not applicable there and posts nothing into its target row, and the small owners' total
// of the line has nothing there either (it is what the lines posted); a line without a rule is
// carried like any entry.
TEST_F(Columns, AK1LineOfOneYearIsNotApplicableInTheYearsAChangeAdds) {
  plain_plan(1, 1, 2003);
  const Int16 line = 5, activity = 1;
  const Int16 saved_target = gK1LineTargets(line);
  const std::string saved_codes = gK1RowCodes;
  gK1LineTargets(line) = kWsA * 100 + 3;
  gK1RowCodes = std::string(63, ' ');
  gK1RowCodes[line] = 'E';  // the rule of K-1 line 5 (worksheet 84 row 6)
  Clear_K1_Posting_Tables();
  gActivityCount = 1;
  Int16 block = 0;
  Alloc_K1_Block(activity, block);
  ASSERT_NE(block, 0);
  gK1Blocks(block, 1, line) = 700;
  gK1Blocks(block, 1, line + 1) = 50;
  gCellValues(kWsA, 3, 1) = 700;
  gUnder10OwnerTotals(line, 1) = 700;
  gPlanHasData = -1;
  Shown_Message_Answer() = ansYes;  // the later year starts with the 2003 entries
  ASSERT_EQ(change_to(1, 2, 2003), -1);
  EXPECT_EQ(gK1Blocks(block, 1, line), 700);
  // Not applicable in 2004: the worksheet shows N/A, the activity's block keeps no amount for it.
  EXPECT_EQ(gK1Blocks(block, 2, line), 0);
  EXPECT_EQ(gCellValues(kWsA, 3, 1), 700);
  EXPECT_EQ(gCellValues(kWsA, 3, 2), 0);
  EXPECT_EQ(gK1Blocks(block, 2, line + 1), 50);
  EXPECT_EQ(gUnder10OwnerTotals(line, 1), 700);
  EXPECT_EQ(gUnder10OwnerTotals(line, 2), 0);
  gK1LineTargets(line) = saved_target;
  gK1RowCodes = saved_codes;
  gActivityCount = 0;
  Clear_K1_Posting_Tables();
  gPlanHasData = 0;
}

// Each activity keeps its own copy of the passive activity's qualified business income worksheet
// (187), whether it has items or not: a wages entry of the 2019 column moves with that column
// when the plan's years become 2019 and 2020, and the 2020 column starts empty. Activity 1 has no
// item, activity 2 the item of slot 1. (The copies were moved by item slot, so an activity without
// the slot of its own number kept its entry in the column of another year.)
TEST_F(Columns, EachActivitysCopyOfItsQualifiedBusinessWorksheetFollowsItsColumns) {
  plain_plan(1, 2, 2018);
  constexpr Int16 kWs187 = 187, kWagesRow = 5;
  gWorksheetRowCount(kWs187) = 19;
  for (Int16 r = 1; r <= 19; ++r) gRowTypes(kWs187, r) = rtInput;
  gActivityCount = 2;
  gActivityItemCount = 1;
  gItemActivity(1) = 2;
  gItemFlags(1, 1) = 2;
  const double wages[3] = {0, 1000, 2000};  // activity 1 and 2, typed in the 2019 column
  for (Int16 a = 1; a <= 2; ++a) gItemStore187(a, kWagesRow, 2) = wages[a];
  gPlanHasData = -1;
  ASSERT_EQ(change_to(1, 2, 2019), -1);
  for (Int16 a = 1; a <= 2; ++a) {
    EXPECT_EQ(gItemStore187(a, kWagesRow, 1), wages[a]) << "activity " << a << ", 2019";
    EXPECT_EQ(gItemStore187(a, kWagesRow, 2), 0) << "activity " << a << ", 2020";
  }
  gActivityCount = 0;
  gActivityItemCount = 0;
  gItemActivity(1) = 0;
  gItemFlags(1, 1) = 0;
  gItemStore187.Erase();
  gPlanHasData = 0;
}

// A K-1 line posts 700 into its target row in 2003, the plan's only year, and the row is a fed row.
// When the plan's year becomes 2005 the column goes and nothing posts into the row: it is an entry
// row again, as it is in the plan opened from its file, unless it opens a custom subworksheet in
// use, whose total it stays.
TEST_F(Columns, AK1TargetRowThatAChangeLeavesWithoutAmountsIsAnEntryRowAgain) {
  struct Case { bool subworksheet; Int16 type_after; };
  const Case cases[] = {{false, rtInput}, {true, rtFed}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.subworksheet);
    plain_plan(1, 1, 2003);
    const Int16 line = 5, target_row = 3;
    const Int16 saved_target = gK1LineTargets(line);
    const std::string saved_codes = gK1RowCodes;
    gK1LineTargets(line) = kWsA * 100 + target_row;
    gK1RowCodes = std::string(63, ' ');
    Clear_K1_Posting_Tables();
    gActivityCount = 1;
    Int16 block = 0;
    Alloc_K1_Block(1, block);
    ASSERT_NE(block, 0);
    gK1Blocks(block, 1, line) = 700;
    gCellValues(kWsA, target_row, 1) = 700;
    gRowTypes(kWsA, target_row) = rtFed;
    gWsFeedPairs(kWsA).Clear();
    if (k.subworksheet) gWsFeedPairs(kWsA).Append(target_row, kCustom);
    gPlanHasData = -1;
    ASSERT_EQ(change_to(1, 1, 2005), -1);
    EXPECT_EQ(gCellValues(kWsA, target_row, 1), 0);
    EXPECT_EQ(gRowTypes(kWsA, target_row), k.type_after);
    gWsFeedPairs(kWsA).Clear();
    gK1LineTargets(line) = saved_target;
    gK1RowCodes = saved_codes;
    gActivityCount = 0;
    Clear_K1_Posting_Tables();
    gPlanHasData = 0;
  }
}

TEST_F(Columns, MoveCaseAndCaseTitlesAvailability) {
  struct Case { Int16 cases, layout, minor, multi, annual; Int16 move, titles; };
  const Case cases[] = {{2, 0, 0, 0, 0, -1, -1}, {1, 0, 0, 0, 0, 0, -1}, {3, 2, 0, 0, 0, 0, 0},
                        {3, 0, 0, -1, 0, 0, 0},  {4, 0, 0, -1, 0, -1, 0}, {2, 0, -1, 0, 0, 0, -1},
                        {3, 0, -1, 0, 0, -1, -1}, {4, 0, 0, 0, -1, 0, 0}};
  for (const auto& k : cases) {
    gNumCases = k.cases;
    gDataLayout = k.layout;
    gMinorChildAnalysis = k.minor;
    gMultiNonresident = k.multi;
    gAnnualizationAnalysis = k.annual;
    EXPECT_EQ(Can_Move_Case(), k.move) << k.cases << " " << k.layout << k.minor << k.multi << k.annual;
    EXPECT_EQ(Can_Edit_Case_Titles(), k.titles) << k.cases << " " << k.layout << k.minor << k.multi << k.annual;
  }
  gMinorChildAnalysis = gMultiNonresident = gAnnualizationAnalysis = 0;
}

TEST_F(Columns, RelayoutDefaultsFirstYearRowsAndDerivedBlocks) {
  // A two-year plan: a first-year-only row keeps only each case's first year; marks become 0
  // outside plain-number rows.
  plain_plan(2, 2, 2017);
  gRowTypes(kWsA, 1) = rtFirstYearOnly;
  gRowTypes(kWsA, 2) = rtPlainInput;
  gCellValues(kWsA, 1, 2) = 50;
  gCellValues(kWsA, 1, 3) = 70;
  gCellValues(kWsA, 2, 1) = basic::NotApplicableMark;
  gCellValues(kWsA, 3, 1) = basic::NotApplicableMark;
  for (Int16 c = 1; c <= 4; ++c) gNewToOldColumn(c) = c;
  Relayout_Worksheet_Columns(kWsA, 4, 4, 4, 0, 0, 0, kWsA);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 2), 0);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 3), 70);
  EXPECT_TRUE(basic::Is_NA(gCellValues(kWsA, 2, 1)));
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 3, 1), 0);

  // Adjustment layout of one year: the middle column becomes column 3 less column 1.
  plain_plan(3, 1, 2018);
  gDataLayout = 2;
  gCellValues(kWsB, 1, 1) = 1000;
  gCellValues(kWsB, 1, 3) = 1250;
  for (Int16 c = 1; c <= 3; ++c) gNewToOldColumn(c) = c;
  Relayout_Worksheet_Columns(kWsB, 4, 3, 3, 0, 0, 0, kWsB);
  EXPECT_DOUBLE_EQ(gCellValues(kWsB, 1, 2), 250);
  // Taxpayer & Spouse: the joint column is taxpayer plus spouse.
  gDataLayout = 3;
  gCellValues(kWsB, 2, 1) = 400;
  gCellValues(kWsB, 2, 2) = 600;
  Relayout_Worksheet_Columns(kWsB, 4, 3, 3, 0, 0, 0, kWsB);
  EXPECT_DOUBLE_EQ(gCellValues(kWsB, 2, 3), 1000);
  gDataLayout = 0;
}

TEST_F(Columns, HiddenColumnsFollowTheirCasesAndOneStaysVisible) {
  // Cases 1 and 2 trade places; both were hidden: column 1 is shown again with message 629.
  plain_plan(2, 1, 2018);
  gColumnHidden(1) = -1;
  gColumnHidden(2) = -1;
  gNewToOldColumn(1) = gNewToOldMatch(1) = 2;
  gNewToOldColumn(2) = gNewToOldMatch(2) = 1;
  Map_New_Cases_To_Old();
  Remap_Visible_Columns(0);
  EXPECT_EQ(gColumnHidden(1), 0);
  EXPECT_EQ(gColumnHidden(2), -1);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 629);
  // A new column without a source is neither hidden nor protected.
  Shown_Message_Log().clear();
  gColumnProtected(2) = -1;
  gNewToOldColumn(2) = kNoSourceColumn;
  gNewToOldMatch(2) = 0;
  Remap_Visible_Columns(0);
  EXPECT_EQ(gColumnHidden(2), 0);
  EXPECT_EQ(gColumnProtected(2), 0);
}

}  // namespace
