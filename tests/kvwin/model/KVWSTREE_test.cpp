// The subworksheet tree: parent lookup, tree kill with its modes, and the release of custom
// subworksheets.
#include <algorithm>

#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class Tree : public Tree_Fixture {
 protected:
  void SetUp() override {
    Tree_Fixture::SetUp();
    plan(2);
    // Worksheet 14 row 7 opens 715, whose rows 2 and 3 both open 716; 716 row 1 opens 717.
    add_custom(14, 7, 715);
    add_custom(715, 2, 716);
    gWsFeedPairs(715).Append(3, 716);
    add_custom(716, 1, 717);
    for (Int16 ws : {14, 715, 716, 717}) gWorksheetInUse(ws) = -1;
    Custom_Ws_Record& r716 = gCustomWsRecords(2);
    r716.RowType(1) = rtFed;
    r716.RowType(2) = rtCalculated;
    r716.RowType(3) = rtChoiceFed;
    r716.Value(1, 1) = 40;
    r716.Value(3, 2) = 7;
    r716.Caption(1) = std::string("Opens 717") + std::string(27, ' ');
    for (Int16 ws : {1, 14, 715, 716, 717}) Select_Ws_Tls(0).At(Select_Ws_Tls(0).Add("ws")).Data = ws;
    gWorksheetListVisible = -1;
  }
  static std::vector<Int16> list_items() {
    std::vector<Int16> v;
    for (basic::Int32 i = 0; i < Select_Ws_Tls(0).Count(); ++i) v.push_back(Select_Ws_Tls(0).At(i).Data);
    return v;
  }
  static std::vector<Int16> affected() {
    std::vector<Int16> v;
    for (long k = 1; k <= gAffectedWorksheets.Count(); ++k) v.push_back(gAffectedWorksheets.At(k));
    return v;
  }
  static Int16 note_on(Int16 ws, Int16 row) {
    return Append_Note_Record({-1, ws, 0, row, 1, "note"});
  }
  // A remote link and an active planner link on one row of a worksheet.
  static void link_row(Int16 ws, Int16 row) {
    gRemoteLinks.assign(2, Remote_Link{});
    gRemoteLinks[1] = {ws, 0, row, 1, row, 1, "EXCEL|[Plan.xls]Sheet1", "R1C1", 0, 0};
    gViruruzLinks.assign(2, Viruruz_Link{});
    gViruruzLinks[1] = {ws, 0, row, 1, row, 1, 1, "EXCEL|Sheet1", -1};
  }
  static void record_undo(Int16 ws, Int16 row) {
    gUndoWs = ws;
    gUndoRow = row;
    gUndoItem = 0;
    Undo_Push(0);
  }
};

TEST_F(Tree, ListingModeOnlyCollectsTheSubtree) {
  Int16 root = 14, mode = 99;
  Kill_Worksheet_Tree(root, mode);
  EXPECT_EQ(root, 14);
  EXPECT_EQ(affected(), (std::vector<Int16>{715, 716, 717}));
  for (Int16 ws : {715, 716, 717}) EXPECT_TRUE(in_use(ws));
  EXPECT_EQ(gCustomWsRecords(2).Value(1, 1), 40);
}

TEST_F(Tree, FullKillReleasesTheCustomSubworksheets) {
  Int16 n716 = note_on(716, 3);
  Int16 n14 = note_on(14, 7);
  record_undo(716, 3);
  record_undo(14, 5);
  gWsDesktopFlags(716) = 5;
  // A custom subworksheet's list position is its own number.
  ASSERT_EQ(List_Position_Of(716), 716);
  gWsPrintFlags(716) = -1;
  gWsPrintFlags(14) = -1;
  link_row(716, 3);
  Int16 root = 14, mode = -1;
  Kill_Worksheet_Tree(root, mode);
  EXPECT_EQ(root, 14);
  EXPECT_EQ(gAffectedWorksheets.Count(), 0);
  for (Int16 ws : {715, 716, 717}) {
    EXPECT_EQ(gWorksheetInUse(ws), 0) << ws;
    EXPECT_EQ(gWorksheetRowCount(ws), 0) << ws;
    EXPECT_EQ(gCustomWsRecords(ws - 714).InUse, 0) << ws;
    EXPECT_EQ(gWsFeedPairs(14).Find_First(ws), 0) << ws;
  }
  EXPECT_EQ(gWsDesktopFlags(716), 0);
  EXPECT_EQ(gWsPrintFlags(716), 0);
  EXPECT_EQ(gWsPrintFlags(14), -1);  // the root stays selected for printing
  EXPECT_EQ(list_items(), (std::vector<Int16>{1, 14}));
  EXPECT_EQ(gWsFeedPairs(716).Find_First(717), 0);
  EXPECT_EQ(gNotes(n716).In_Use, 0);
  EXPECT_EQ(gNotes(n14).In_Use, -1);
  EXPECT_EQ(Undo_Record_Count(), 1);
  // The released subworksheets' rows lost their links, letter links and captions.
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
  EXPECT_NE(std::find(gLetterLinkRowDeletes.begin(), gLetterLinkRowDeletes.end(), std::pair<Int16, Int16>{717, 52}),
            gLetterLinkRowDeletes.end());
  EXPECT_EQ(gCustomWsRecords(2).RowType(1), 0);
  EXPECT_EQ(basic::Trim(gCustomWsRecords(2).Caption(1)), "");
  // The root keeps its own state; the row that opens the tree is the caller's.
  EXPECT_TRUE(in_use(14));
  EXPECT_EQ(gWorksheetRowCount(2), 52);
}

TEST_F(Tree, ModeZeroTakesTheSubtreeOutOfUseAndKeepsTheRecords) {
  Int16 n = note_on(715, 2);
  record_undo(717, 1);
  link_row(716, 3);
  Int16 root = 14, mode = 0;
  Kill_Worksheet_Tree(root, mode);
  for (Int16 ws : {715, 716, 717}) {
    EXPECT_EQ(gWorksheetInUse(ws), 1) << ws;
    EXPECT_EQ(gCustomWsRecords(ws - 714).InUse, -1) << ws;
  }
  EXPECT_EQ(gWsFeedPairs(14).Find_First(715), 7);
  const Custom_Ws_Record& r716 = gCustomWsRecords(2);
  EXPECT_EQ(r716.RowType(1), rtInput);  // fed rows are enterable again
  EXPECT_EQ(r716.RowType(2), rtCalculated);
  EXPECT_EQ(r716.RowType(3), rtChoice);
  EXPECT_EQ(r716.Value(1, 1), 0);
  EXPECT_EQ(r716.Value(3, 2), 0);
  EXPECT_EQ(basic::Trim(r716.Caption(1)), "Opens 717");
  EXPECT_EQ(gNotes(n).In_Use, 0);
  EXPECT_EQ(Undo_Record_Count(), 0);
  EXPECT_EQ(gRemoteLinks[1].Deleted, 0);
  EXPECT_EQ(gViruruzLinks[1].Active, -1);
  EXPECT_EQ(list_items().size(), 5u);
}

TEST_F(Tree, KillingTheResidentTreeResetsItsOpeningRow) {
  Put_Row_Type(1, 22, rtFed);
  gWorksheetInUse(48) = -1;
  Put_Row_Type(48, 1, rtChoice);
  Put_Row_Type(48, 3, rtFed);
  Put_Cell_Value(48, 1, 1, 2);
  Put_Cell_Value(48, 3, 2, 55);
  gWorksheetInUse(49) = -1;  // opened by row 2 of 48
  Put_Row_Type(49, 4, rtFed);
  Int16 root = 48, mode = 0;
  Kill_Worksheet_Tree(root, mode);
  EXPECT_EQ(Row_Type_Of(1, 22), rtInput);
  EXPECT_EQ(mark(1, 22), gRowBulletDot);
  EXPECT_FALSE(in_use(48));
  EXPECT_FALSE(in_use(49));
  EXPECT_EQ(Row_Type_Of(48, 1), rtChoice);
  EXPECT_EQ(Row_Type_Of(48, 3), rtInput);
  EXPECT_EQ(Row_Type_Of(49, 4), rtInput);
  EXPECT_EQ(Cell_Value(48, 1, 1), 0);
  EXPECT_EQ(Cell_Value(48, 3, 2), 0);

  Put_Row_Type(1, 1, rtFed);
  root = 21;
  Kill_Worksheet_Tree(root, mode);
  EXPECT_EQ(Row_Type_Of(1, 1), rtChoice);
}

TEST_F(Tree, ThePairOfWorksheet9EndsTheScanUnder47) {
  add_custom(47, 10, 718);  // after " 8. 9 " in the list of 47
  gWorksheetInUse(9) = -1;
  Int16 root = 47, mode = 99;
  Kill_Worksheet_Tree(root, mode);
  EXPECT_TRUE(affected().empty());
  root = 5;  // under another root, 47 leads on to 9
  Kill_Worksheet_Tree(root, mode);
  std::vector<Int16> v = affected();
  EXPECT_NE(std::find(v.begin(), v.end(), 9), v.end());
}

TEST_F(Tree, GivingUpASubworksheetTotal) {
  gWsPrintFlags(717) = -1;
  gWsPrintFlags(814) = -1;
  gWsDesktopFlags(717) = 3;
  Int16 sub = 717, flag = 0;
  Update_Subworksheet_Total(sub, flag);
  EXPECT_EQ(gWorksheetInUse(717), 1);
  EXPECT_EQ(gWsPrintFlags(717), -1);  // only taken out of use: still selected for printing
  EXPECT_EQ(gWsFeedPairs(716).Find_First(717), 1);
  EXPECT_EQ(gCustomWsRecords(3).InUse, -1);
  flag = -1;
  Update_Subworksheet_Total(sub, flag);
  EXPECT_EQ(gWorksheetInUse(717), 0);
  EXPECT_EQ(gWorksheetRowCount(717), 0);
  EXPECT_EQ(gWsFeedPairs(716).Find_First(717), 0);
  EXPECT_EQ(gCustomWsRecords(3).InUse, 0);
  EXPECT_EQ(gCustomWsRecords(3).Caption(5), std::string(36, '\0'));
  EXPECT_EQ(gWsPrintFlags(717), 0);
  EXPECT_EQ(gWsDesktopFlags(717), 0);
  EXPECT_EQ(gWsPrintFlags(814), -1);

  // The last custom subworksheet number has a print flag of its own too.
  add_custom(14, 9, 814);
  gWorksheetInUse(814) = -1;
  sub = 814;
  Update_Subworksheet_Total(sub, flag);
  EXPECT_EQ(gWorksheetInUse(814), 0);
  EXPECT_EQ(gWsPrintFlags(814), 0);
  EXPECT_EQ(reports(), 0);
}

TEST_F(Tree, ParentRows) {
  Int16 sub = 716, parent = -1, row = -1;
  Find_Parent_Row(sub, parent, row);
  EXPECT_EQ(parent, 715);
  EXPECT_EQ(row, 2);
  sub = 750;
  Find_Parent_Row(sub, parent, row);
  EXPECT_EQ(parent, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(gFoundActivityItem(0), 0);

  Int16 item_window = 300, flag = 0;
  parent = 0;
  Find_Parent_Row_Ex(item_window, parent, row, flag);
  EXPECT_EQ(parent, 28);
  EXPECT_EQ(row, 87);
  sub = 716;
  parent = 14;  // only that parent is looked at: nothing found, the outputs stay
  row = -5;
  Find_Parent_Row_Ex(sub, parent, row, flag);
  EXPECT_EQ(parent, 14);
  EXPECT_EQ(row, -5);
  parent = 0;
  Find_Parent_Row_Ex(sub, parent, row, flag);
  EXPECT_EQ(parent, 715);
  EXPECT_EQ(row, 2);
  // Through an activity's K-1 pairs: the parent is the K-1 line's posting target.
  setup_k1_lines();  // rebuilds the pair lists: the custom pairs are gone
  gItemPaths(3).Append(4, 751);  // K-1 row 4 is line 3
  sub = 751;
  Find_Parent_Row(sub, parent, row);
  EXPECT_EQ(gFoundActivityItem(0), 3);
  EXPECT_EQ(gFoundActivityItem(1), 4);
  EXPECT_EQ(parent, gK1LineTargets(3) / 100);
  EXPECT_EQ(row, gK1LineTargets(3) % 100);
  // A pair in the list of worksheet 64 wins, and records the activity; skipped while the flag is up.
  gWsFeedPairs(64).Append(4, 751);
  Find_Parent_Row(sub, parent, row);
  EXPECT_EQ(parent, 64);
  EXPECT_EQ(gFoundActivityItem(0), 3);
  gSkipActivityParents = -1;
  Find_Parent_Row(sub, parent, row);
  EXPECT_EQ(parent, gK1LineTargets(3) / 100);
  gSkipActivityParents = 0;

}

}  // namespace
