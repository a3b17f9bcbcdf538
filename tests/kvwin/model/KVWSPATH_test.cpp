// Worksheet activation along the access paths, the check-only pass, custom subworksheet chains,
// the standard worksheets and the helpers over the pair lists.
#include "tests/kvwin/model/tree_fixture.h"
#include "tests/kvwin/partners/fake_partner.h"

namespace {

using basic::Int16;

class Activation : public Tree_Fixture {
 protected:
  void SetUp() override {
    Tree_Fixture::SetUp();
    plan(3);
  }
  static void record_undo(Int16 ws, Int16 row) {
    gUndoWs = ws;
    gUndoRow = row;
    gUndoItem = 0;
    Undo_Push(0);
  }
  static bool has_undo(Int16 ws, Int16 row) {
    for (Int16 s = gUndoHead; s != 0; s = gUndoNext(s)) {
      if (gUndoRecords(s).Worksheet == ws && gUndoRecords(s).Row == row) return true;
      if (s == gUndoTail) break;
    }
    return false;
  }
  static void link(Int16 ws, Int16 row, Int16 col) {
    if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
    gRemoteLinks.push_back({ws, 0, row, col, row, col, "EXCEL|[Plan.xls]Sheet1", "R1C1", 0, 0});
  }
  static std::vector<Int16> affected() {
    std::vector<Int16> v;
    for (long k = 1; k <= gAffectedWorksheets.Count(); ++k) v.push_back(gAffectedWorksheets.At(k));
    return v;
  }
};

// Worksheet 5's path: (5, 0), (3, 11), (3, 0), (1, 3), (164, 5), (164, 0), (3, 22).
TEST_F(Activation, ThePathIsPutInUseAndItsRowsAreFed) {
  Put_Row_Type(1, 3, rtChoice);
  Put_Row_Type(3, 22, rtCalculated);
  Put_Row_Type(164, 5, rtPlainInput);
  record_undo(3, 11);
  record_undo(3, 22);
  record_undo(3, 12);
  link(164, 5, 2);
  link(3, 22, 1);
  Fake_Window& w164 = open_window(164);
  (void)w164;
  Fake_Partners excel;
  excel.any_topic = true;
  Activate_Worksheet(" 5");
  for (Int16 ws : {5, 3, 164}) EXPECT_TRUE(in_use(ws)) << ws;
  EXPECT_FALSE(in_use(1));  // the main worksheet is never on a path as itself
  EXPECT_EQ(Row_Type_Of(3, 11), rtFed);
  EXPECT_EQ(Row_Type_Of(1, 3), rtChoiceFed);
  EXPECT_EQ(Row_Type_Of(164, 5), rtPlainFed);
  EXPECT_EQ(Row_Type_Of(3, 22), rtCalculated);  // a calculated row keeps its type, links and records
  EXPECT_EQ(mark(3, 22), "");
  EXPECT_EQ(mark(3, 11), "* ");
  EXPECT_EQ(mark(164, 5), "* ");
  EXPECT_FALSE(has_undo(3, 11));
  EXPECT_TRUE(has_undo(3, 22));
  EXPECT_TRUE(has_undo(3, 12));
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  EXPECT_EQ(gRemoteLinks[2].Deleted, 0);
  // The linked ranges unpainted before the change, the one left painted after it.
  EXPECT_EQ(excel.Taken_With("Font.Uncolor").size(), 2u);
  EXPECT_EQ(excel.Taken_With("Font.ColorIndex").size(), 1u);
  EXPECT_GE(gGridColorRequests, 1);
  EXPECT_EQ(gCurrentWorksheet, 1);  // restored
  EXPECT_TRUE(gSignRuleCalls.empty());
  EXPECT_TRUE(messages().empty());

  // In a multi-nonresident plan a calculated row on the path is fed too.
  gMultiNonresident = -1;
  Activate_Worksheet(" 5");
  EXPECT_EQ(Row_Type_Of(3, 22), rtFed);
  EXPECT_EQ(gRemoteLinks[2].Deleted, -1);
}

// Worksheet 5's path feeds row 11 of worksheet 3. A file can hold more than one remote link over a
// cell (two records on one block, or a block over another's): every link on the fed row goes,
// where one left over was saved with the plan and dropped only at the next open.
TEST_F(Activation, EveryRemoteLinkOverACellOfAFedRowIsDeleted) {
  link(3, 11, 2);
  link(3, 11, 2);
  gRemoteLinks.push_back({3, 0, 10, 1, 12, 3, "EXCEL|[Plan.xls]Sheet1", "R1C1:R3C3", 0, 0});
  link(3, 12, 2);  // a row the path does not feed
  link(3, 11, 2);
  Activate_Worksheet(" 5");
  ASSERT_EQ(Row_Type_Of(3, 11), rtFed);
  std::vector<Int16> deleted;
  for (size_t i = 1; i < gRemoteLinks.size(); ++i) deleted.push_back(gRemoteLinks[i].Deleted);
  EXPECT_EQ(deleted, (std::vector<Int16>{-1, -1, -1, 0, -1}));
}

// Worksheet 5's path again: row 22 of worksheet 3 is a calculated row on it, row 11 an entry row.
// What the calculation left in a calculated row (a not-applicable mark, a blank mark, an amount)
// stays while the row stays calculated, and goes when a multi-nonresident walk makes it a fed
// row, which the calculation then passes over; the entries of a row that becomes fed stay.
TEST_F(Activation, ACalculatedRowFedInAMultiNonresidentPlanKeepsNothingTheCalculationLeft) {
  Put_Row_Type(3, 22, rtCalculated);
  const double left[] = {basic::NotApplicableMark, 1234, basic::BlankMark};
  for (Int16 c = 1; c <= 3; ++c) {
    Put_Cell_Value(3, 22, c, left[c - 1]);
    Put_Cell_Value(3, 11, c, 500.0 * c);
  }
  Activate_Worksheet(" 5");
  for (Int16 c = 1; c <= 3; ++c) {
    EXPECT_EQ(Cell_Value(3, 22, c), left[c - 1]) << "column " << c;
    EXPECT_EQ(Cell_Value(3, 11, c), 500.0 * c) << "column " << c;
  }
  gMultiNonresident = -1;
  Activate_Worksheet(" 5");
  EXPECT_EQ(Row_Type_Of(3, 22), rtFed);
  for (Int16 c = 1; c <= 3; ++c) {
    EXPECT_EQ(Cell_Value(3, 22, c), 0.0) << "column " << c;
    EXPECT_EQ(Cell_Value(3, 11, c), 500.0 * c) << "column " << c;
  }
  // Fed already, the row keeps what it holds now when a later activation walks it again.
  Put_Cell_Value(3, 22, 2, 77.0);
  Activate_Worksheet(" 5");
  EXPECT_EQ(Cell_Value(3, 22, 2), 77.0);
}

TEST_F(Activation, CheckOnlyPassChangesNothingAndCollectsTheOpenedWorksheets) {
  // The worksheet list shows the worksheets that would open; their items must stay as they are.
  gWorksheetListVisible = -1;
  for (Int16 ws : {5, 164}) Select_Ws_Tls(0).At(Select_Ws_Tls(0).Add("ws")).Data = ws;
  Put_Cell_Value(3, 11, 2, 500);                       // opens worksheet 5
  Put_Cell_Value(1, 3, 1, basic::NotApplicableMark);   // markers only: not reported
  Put_Cell_Value(1, 3, 2, basic::BlankMark);
  Put_Cell_Value(164, 5, 3, 7);                        // opens worksheet 5 again
  Put_Cell_Value(3, 22, 1, 9);                         // opens worksheet 164
  link(3, 11, 1);
  record_undo(3, 11);
  gActivationCheckOnly = -1;
  Activate_Worksheet(" 5");
  gActivationCheckOnly = 0;
  EXPECT_EQ(affected(), (std::vector<Int16>{5, 164}));
  EXPECT_EQ(gRemoteLinksHit, -1);
  for (Int16 ws : {5, 3, 164}) EXPECT_FALSE(in_use(ws)) << ws;
  EXPECT_EQ(Row_Type_Of(3, 11), rtInput);
  EXPECT_EQ(gRemoteLinks[1].Deleted, 0);
  EXPECT_TRUE(has_undo(3, 11));
  for (basic::Int32 i = 0; i < Select_Ws_Tls(0).Count(); ++i) EXPECT_EQ(Select_Ws_Tls(0).At(i).Picture, "") << i;

  // A row already fed is not asked about.
  Put_Row_Type(3, 22, rtFed);
  gActivationCheckOnly = -1;
  Activate_Worksheet(" 5");
  gActivationCheckOnly = 0;
  EXPECT_EQ(affected(), (std::vector<Int16>{5}));
}

TEST_F(Activation, ReadingAFileListsTheHoldingWorksheetsOnce) {
  Put_Cell_Value(3, 11, 2, 500);
  Put_Cell_Value(3, 22, 1, 9);
  Put_Cell_Value(164, 5, 1, 1);
  link(164, 5, 1);
  gLoadingClientFile = -1;
  Activate_Worksheet(" 5");
  ASSERT_EQ(messages(), (std::vector<Int16>{536}));
  EXPECT_EQ(Shown_Message_Log()[0].second, "^1" + gCrLf + "-" + Title_Of(3) + gCrLf + "-" + Title_Of(164) + gCrLf +
                                               "^2  Remote links to these rows will also be deleted.");
  EXPECT_EQ(gAffectedWorksheets.Count(), 0);
  EXPECT_TRUE(in_use(5));

  // A merged or plain file shows nothing and leaves the list to the caller.
  Shown_Message_Log().clear();
  for (Int16 ws : {5, 3, 164}) gWorksheetInUse(ws) = 1;
  Put_Row_Type(3, 11, rtInput);
  gMergeMode = -1;
  gOldCasesYears(0) = 1;
  gOldCasesYears(1) = 2;
  gColumnRemap(1) = 1;
  gColumnRemap(2) = 2;
  Activate_Worksheet(" 5");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(affected(), (std::vector<Int16>{3}));
}

TEST_F(Activation, CompanionWorksheetsComeInWithTheirPaths) {
  Activate_Worksheet(" 16");
  EXPECT_TRUE(in_use(20));
  EXPECT_TRUE(in_use(16));
  gWorksheetInUse(13) = -1;
  gWorksheetInUse(4) = -1;
  Activate_Worksheet(" 0");  // no path of its own: only the companion rules run
  EXPECT_TRUE(in_use(40));
  EXPECT_TRUE(in_use(121));
}

TEST_F(Activation, ACustomChainIsClimbedToItsBuiltInParent) {
  add_custom(5, 7, 715);
  add_custom(715, 2, 716);
  gCustomWsRecords(1).RowType(2) = rtInput;
  Put_Row_Type(5, 7, rtChoice);  // a choice row keeps its type on a custom chain
  record_undo(715, 2);
  Activate_Worksheet(" 716");
  for (Int16 ws : {716, 715, 5, 3, 164}) EXPECT_TRUE(in_use(ws)) << ws;
  EXPECT_EQ(gCustomWsRecords(1).RowType(2), rtFed);
  EXPECT_EQ(Row_Type_Of(5, 7), rtChoice);
  EXPECT_EQ(mark(715, 2), "* ");
  EXPECT_EQ(mark(5, 7), "* ");
  EXPECT_FALSE(has_undo(715, 2));
  ASSERT_EQ(gSignRuleCalls.size(), 1u);
  EXPECT_EQ(gSignRuleCalls[0].worksheet, 0);
  EXPECT_EQ(gWsFeedPairs(84).Text(), Pair_List(Built_In_Feed_Pairs(84)).Text());  // put back

  // A custom subworksheet that nobody opens ends the climb without touching window 0.
  gWorksheetInUse(0) = 0;
  Int16 next = 0, lonely = 720;
  Mark_Path_Changed(lonely, next);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(gWorksheetInUse(0), 0);
  EXPECT_TRUE(in_use(720));
}

TEST_F(Activation, TwoCustomSubworksheetsThatOpenEachOtherEndTheClimb) {
  // A damaged pair list: 730 opens 731 and 731 opens 730, and no built-in row opens either.
  add_custom(730, 1, 731);
  add_custom(731, 1, 730);
  for (bool check : {false, true}) {
    gActivationCheckOnly = check ? basic::True : basic::False;
    Int16 next = -1, start = 730;
    Mark_Path_Changed(start, next);
    EXPECT_EQ(next, 0) << check;
  }
  gActivationCheckOnly = basic::False;
  EXPECT_TRUE(in_use(730));
  EXPECT_TRUE(in_use(731));
  EXPECT_EQ(gWsFeedPairs(84).Text(), Pair_List(Built_In_Feed_Pairs(84)).Text());  // put back
}

TEST_F(Activation, ActivatingOnceListsTheRequiredStateWorksheets) {
  Int16 ws = 37;
  Activate_Worksheet_Once(ws);
  EXPECT_EQ(gRequiredWorksheets, " 37 35");
  Activate_Worksheet_Once(ws);
  EXPECT_EQ(gRequiredWorksheets, " 37 35");
  EXPECT_EQ(gActivatingOnce, 0);
}

TEST_F(Activation, StandardWorksheetsAddThePostingTargetsOnce) {
  setup_k1_lines();
  for (int k = 1; k <= 57; ++k) ASSERT_NE(gAllowedTargets(k), 0);
  Activate_Standard_Worksheets();
  std::string once = gPostedRows.Text();
  EXPECT_TRUE(in_use(10));
  EXPECT_TRUE(in_use(184));
  EXPECT_TRUE(in_use(-1));
  EXPECT_TRUE(gPostedRows.Contains(5, 22));  // K-1 line 1, ordinary business income
  EXPECT_TRUE(gPostedRows.Contains(83, 16));
  EXPECT_EQ(gStandardWorksheets.size(), 93u);
  Activate_Standard_Worksheets();
  EXPECT_EQ(gPostedRows.Text(), once);
}

TEST_F(Activation, StandardWorksheetsBeforeTheK1LinesAddNoPostingTarget) {
  ASSERT_EQ(gK1LineTargets(1), 0);
  std::string before = gPostedRows.Text();
  Activate_Standard_Worksheets();
  EXPECT_TRUE(in_use(10));
  EXPECT_EQ(gPostedRows.Text(), before);
  // Once the K-1 lines are set, the next standard activation adds the targets.
  setup_k1_lines();
  Activate_Standard_Worksheets();
  EXPECT_TRUE(gPostedRows.Contains(5, 22));  // K-1 line 1, ordinary business income
  EXPECT_TRUE(gPostedRows.Contains(83, 16));
}

TEST_F(Activation, PostingWorksheetOfACustomChain) {
  add_custom(14, 7, 715);
  add_custom(715, 2, 716);
  gCurrentWorksheet = 716;
  Int16 parent = -9;
  Find_Posting_Worksheets(parent);
  EXPECT_EQ(parent, 14);
  EXPECT_EQ(gCurrentWorksheet, 716);
  ASSERT_EQ(gSignRuleCalls.size(), 1u);
  EXPECT_EQ(gSignRuleCalls[0].worksheet, 14);
  EXPECT_EQ(gSignRuleCalls[0].row, 7);
  EXPECT_EQ(gSignRuleCalls[0].filter, 715);
  gCurrentWorksheet = 730;
  Find_Posting_Worksheets(parent);
  EXPECT_EQ(parent, 0);
}

TEST_F(Activation, SubworksheetListingIsDepthFirstAndListsSharedOnesOnce) {
  add_custom(14, 7, 715);
  add_custom(14, 8, 717);
  add_custom(715, 2, 716);
  add_custom(715, 3, 717);
  Int16 ws = 14;
  std::string text;
  Subws_Path_Text(ws, text);
  Two_Char_List list;
  list.Assign_Text(text);
  std::vector<Int16> v;
  for (long k = 1; k <= list.Count(); ++k) v.push_back(list.At(k));
  EXPECT_EQ(v, (std::vector<Int16>{715, 716, 717}));
  ws = 17;
  Subws_Path_Text(ws, text);
  EXPECT_EQ(text, "");
}

TEST_F(Activation, RowsWhoseEntriesAreNeverAskedAbout) {
  struct Case {
    Int16 ws, row, type;
    Int16 loading, merging;
    bool recorded;
  };
  const Case cases[] = {
      {3, 11, rtInput, 0, 0, true},      {3, 11, rtFirstYearFed, 0, 0, false},
      {1, 1, rtChoice, 0, 0, false},     {1, 22, rtInput, 0, 0, false},
      {1, 3, rtInput, -1, 0, false},     {1, 3, rtInput, -1, -1, true},
      {1, 3, rtInput, 0, 0, true},       {15, 7, rtInput, 0, 0, false},
      {15, 7, rtInput, 0, -1, true},     {70, 13, rtInput, 0, 0, false},  // a specification worksheet
      {123, 13, rtInput, 0, 0, false},   {66, 2, rtInput, 0, 0, false},
  };
  gOldCasesYears(0) = 1;
  gOldCasesYears(1) = 3;
  for (Int16 c = 1; c <= 3; ++c) gColumnRemap(c) = c;
  for (const Case& k : cases) {
    gAffectedWorksheets.Clear();
    gLoadingClientFile = k.loading;
    gMergeMode = k.merging;
    Put_Cell_Value(k.ws, k.row, 3, 25);
    Int16 ws = k.ws, item = 0, row = k.row, type = k.type;
    Path_Row_Link_Check(ws, item, row, type);
    EXPECT_EQ(gAffectedWorksheets.Count() == 1, k.recorded) << k.ws << "/" << k.row << " type " << k.type;
    Put_Cell_Value(k.ws, k.row, 3, 0);
  }
}

}  // namespace
