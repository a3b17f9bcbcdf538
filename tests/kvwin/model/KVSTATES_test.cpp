// The state worksheet set-up for resident, single nonresident and multi-nonresident plans, the
// filing-status checks, and the per-column use of the nonresident worksheets.
#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class States : public Tree_Fixture {
 protected:
  void SetUp() override {
    Tree_Fixture::SetUp();
    plan(2);
  }
  static bool required(const char* item) {
    return (gRequiredWorksheets + " ").find(std::string(item) + " ") != std::string::npos;
  }
};

TEST_F(States, WithoutAResidentSpecificationOnlyTheHeadingsChange) {
  gWorksheetInUse(48) = -1;
  Setup_State_Worksheets();
  EXPECT_EQ(gWorksheetInUse(66), 1);
  EXPECT_EQ(gWorksheetInUse(123), 1);
  for (auto [w, r] : {std::pair<Int16, Int16>{111, 3}, {111, 14}, {1, 24}, {1, 26}}) EXPECT_EQ(Row_Type_Of(w, r), 1);
  EXPECT_EQ(Row_Type_Of(1, 25), 0);
  EXPECT_TRUE(in_use(48));
  EXPECT_FALSE(in_use(62));
}

TEST_F(States, ResidentSetUpFollowsTheSpecificationFlags) {
  gSpecYears(1) = 2;
  Put_Cell_Value(34, 19, 2, 2);  // flag 13 (second year): worksheet 116
  Put_Cell_Value(34, 6, 1, 2);   // flag 12: worksheet 63
  Put_Cell_Value(48, 1, 1, 3);
  Setup_State_Worksheets();
  EXPECT_TRUE(in_use(66));
  EXPECT_EQ(gWorksheetInUse(123), 1);
  for (Int16 ws : {62, 48, 116, 63, 50}) EXPECT_TRUE(in_use(ws)) << ws;
  for (Int16 ws : {65, 109, 179, 148, 35}) EXPECT_FALSE(in_use(ws)) << ws;
  EXPECT_EQ(Row_Type_Of(1, 22), rtFed);  // the path to the resident worksheet
  EXPECT_EQ(Row_Type_Of(48, 14), rtFed);
  EXPECT_EQ(Row_Type_Of(48, 4), rtFed);   // opens 50, on the path of 63
  EXPECT_EQ(Row_Type_Of(50, 8), rtFed);
  EXPECT_EQ(Row_Type_Of(61, 18), 1);      // flag 2 off
  EXPECT_EQ(Row_Type_Of(48, 2), 1);       // R18
  EXPECT_EQ(Row_Type_Of(48, 20), 1);      // no nonresident specification
  EXPECT_EQ(Row_Type_Of(1, 27), 1);
  EXPECT_EQ(gWorksheetInUse(113), 1);
  EXPECT_TRUE(required(" 62"));
  EXPECT_TRUE(required(" 116"));
  EXPECT_TRUE(required(" 50"));
  EXPECT_FALSE(required(" 48"));
  EXPECT_EQ(gDataLines(1), kResidentConditionTriples);
  // The newly used resident worksheet starts over with its filing statuses.
  EXPECT_NE(Cell_Value(48, 1, 1), 3);

  // A second run keeps the structure and does not reset row 1 again.
  Put_Cell_Value(48, 1, 1, 3);
  Setup_State_Worksheets();
  EXPECT_EQ(Cell_Value(48, 1, 1), 3);
  EXPECT_EQ(Row_Type_Of(48, 14), rtFed);
}

TEST_F(States, NewYorkNonresidentIsListedOnce) {
  gSpecYears(1) = 1;
  gNyNonresident = -1;
  Put_Row_Type(111, 3, 1);
  Setup_State_Worksheets();
  for (Int16 ws : {35, 36, 37, 39}) EXPECT_TRUE(in_use(ws)) << ws;
  size_t first = gRequiredWorksheets.find(" 35 ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ((gRequiredWorksheets + " ").find(" 35 ", first + 1), std::string::npos);
  // The New York tax paid rows of the state income taxes worksheet are calculated rows while the
  // New York payments worksheet is out of use (as the worksheet's window and the save show them),
  // and fed once it comes into use: the calculation takes New York's payments from fed rows only.
  for (Int16 r : {3, 8, 13}) EXPECT_EQ(Row_Type_Of(111, r), 1) << r;
  Activate_Worksheet(" 112");
  for (Int16 r : {3, 8, 13}) EXPECT_EQ(Row_Type_Of(111, r), rtFed) << r;
  // A set-up after that keeps them fed.
  Setup_State_Worksheets();
  for (Int16 r : {3, 8, 13}) EXPECT_EQ(Row_Type_Of(111, r), rtFed) << r;
}

TEST_F(States, SingleNonresidentSetUp) {
  gSpecYears(1) = 1;
  gSpecYears(2) = 1;
  Put_Cell_Value(125, 1, 1, 2);  // nonresident flag 10: worksheet 110
  Put_Cell_Value(148, 1, 2, 4);
  Setup_State_Worksheets();
  EXPECT_TRUE(in_use(123));
  for (Int16 ws : {148, 162, 103, 110, 172, 105}) EXPECT_TRUE(in_use(ws)) << ws;
  EXPECT_FALSE(in_use(118));
  EXPECT_EQ(Row_Type_Of(1, 26), rtFed);     // opens 148
  EXPECT_EQ(Row_Type_Of(148, 19), 1);       // flag 10
  EXPECT_EQ(Row_Type_Of(148, 28), 1);       // the calculation writes it in every column unless fed
  EXPECT_EQ(Row_Type_Of(148, 7), 1);        // flags 18, 15 and 12 off
  EXPECT_EQ(Row_Type_Of(148, 8), 12);       // plain-number calculated, not fed by 172
  EXPECT_EQ(Row_Type_Of(148, 24), rtPlainFed);
  EXPECT_EQ(Row_Type_Of(148, 9), 1);
  EXPECT_TRUE(required(" 162"));
  EXPECT_EQ(gDataLines(1), kNonresConditionTriples);
  EXPECT_EQ(gDataLines(2), kNonresSubwsTriples);
  EXPECT_NE(Cell_Value(148, 1, 2), 4);  // the newly used worksheet starts over
}

TEST_F(States, MultiNonresidentPlanUsesTheWorksheetsColumnByColumn) {
  plan(1, 3);
  gMultiNonresident = -1;
  gExtraNonresCount = 1;
  gSpecSlot = 2;
  gSpecYears(1) = 1;
  gSpecYears(2) = 1;
  Put_Cell_Value(125, 30, 2, 2);  // column 2: the New York nonresident worksheets
  Put_Cell_Value(105, 2, 2, 77);
  Put_Cell_Value(105, 3, 3, basic::BlankMark);
  Setup_State_Worksheets();
  EXPECT_EQ(gCaseWsInUse(2, 35), -1);
  EXPECT_EQ(gCaseWsInUse(1, 35), 0);
  EXPECT_EQ(gCaseWsInUse(3, 35), 0);
  EXPECT_EQ(gCaseWsInUse(3, 105), -1);
  for (Int16 ws : {35, 36, 37, 39, 112, 105}) EXPECT_TRUE(in_use(ws)) << ws;
  for (Int16 ws : {148, 113, 172}) EXPECT_FALSE(in_use(ws)) << ws;
  EXPECT_TRUE(basic::Is_Blank_Mark(Cell_Value(36, 1, 1)));
  EXPECT_TRUE(basic::Is_NA(Cell_Value(36, 1, 3)));
  EXPECT_EQ(Cell_Value(105, 2, 2), 77);
  EXPECT_EQ(Cell_Value(105, 3, 3), 0);  // the marker of a column in use is cleared
  EXPECT_TRUE(basic::Is_Blank_Mark(Cell_Value(105, 2, 1)));
  EXPECT_EQ(Row_Type_Of(1, 24), rtFed);  // New York in use
  EXPECT_EQ(Row_Type_Of(48, 23), rtFed);
  EXPECT_EQ(Row_Type_Of(1, 26), 1);      // 148 not in use
  EXPECT_EQ(Row_Type_Of(48, 24), 1);
  EXPECT_EQ(Row_Type_Of(148, 8), rtPlainFed);

  // While the specifications are still being loaded one by one nothing is set up.
  gCaseWsInUse.Erase();
  gSpecSlot = 1;
  Setup_State_Worksheets();
  EXPECT_EQ(gCaseWsInUse(2, 35), 0);
}

TEST_F(States, ATrustFilingStatusRemovesTheResidentWorksheets) {
  gSpecYears(1) = 1;
  Setup_State_Worksheets();
  ASSERT_TRUE(in_use(48));
  Put_Cell_Value(48, 1, 1, 1);
  Put_Cell_Value(48, 1, 2, 5);
  Int16 row = 1;
  Check_State_Selection(row);
  EXPECT_EQ(messages(), (std::vector<Int16>{227}));
  EXPECT_EQ(mark(1, 22), gRowBulletDot);
  EXPECT_EQ(gWorksheetInUse(48), 1);
  // With a federal row-3 entry the resident worksheets stay.
  Shown_Message_Log().clear();
  Setup_State_Worksheets();
  Put_Cell_Value(1, 3, 1, 1);
  Put_Cell_Value(48, 1, 2, 5);
  Check_State_Selection(row);
  EXPECT_TRUE(messages().empty());
}

TEST_F(States, TheSelectionCheckLeavesTheActiveCellsWorksheetWorking) {
  gSpecYears(1) = 1;
  Setup_State_Worksheets();
  gCurrentCell.Worksheet = 48;
  gCurrentWorksheet = 3;  // another worksheet was working when the entry reached worksheet 48
  Int16 row = 1;
  Check_State_Selection(row);  // the empty status takes its defaults
  EXPECT_EQ(gCurrentWorksheet, 48);
  // Removing the resident worksheets leaves the active cell's worksheet working as well.
  Put_Cell_Value(48, 1, 1, 5);
  gCurrentCell.Worksheet = 1;
  gCurrentWorksheet = 48;
  Check_State_Selection(row);
  EXPECT_EQ(gWorksheetInUse(48), 1);
  EXPECT_EQ(gCurrentWorksheet, 1);
  gCurrentCell = {};
}

TEST_F(States, EntryCheckWarnsAboutAChangedResidentStatus) {
  gSpecYears(1) = 1;
  gSpecFirstYear(1) = gFirstYear;
  Setup_State_Worksheets();
  for (Int16 c = 1; c <= 2; ++c) Put_Cell_Value(48, 1, c, 1), Put_Cell_Value(1, 1, c, 1);
  Put_Cell_Value(31, 1, 1, 1);
  Int16 row = 3;
  Check_State_Entry(row);
  EXPECT_TRUE(messages().empty());

  gCurrentColumn = 1;
  row = 1;
  Check_State_Entry(row);  // a resident status was there before the entry
  EXPECT_EQ(messages(), (std::vector<Int16>{251}));
  Shown_Message_Log().clear();
  gPasteInProgress(0) = basic::True;
  Check_State_Entry(row);
  gPasteInProgress(0) = 0;
  EXPECT_TRUE(messages().empty());

  // A fed exemption row warns once, at the first specification year that asks for it.
  Put_Row_Type(48, 2, rtFed);
  Put_Cell_Value(48, 2, 1, 3);
  Put_Cell_Value(67, 16, 1, 2);
  row = 2;
  Check_State_Entry(row);
  EXPECT_EQ(messages(), (std::vector<Int16>{252}));

  // Without the resident row of the main worksheet in use nothing is said.
  Shown_Message_Log().clear();
  Put_Row_Type(1, 22, 0);
  row = 1;
  Check_State_Entry(row);
  EXPECT_TRUE(messages().empty());
}

TEST_F(States, ScheduleFlagsAndNonresidentMarkers) {
  gLumpSchedBuilt(3) = 1;
  gRebuildSchedules = 0;
  Reset_Schedule_Flags();
  EXPECT_EQ(gLumpSchedBuilt(3), 0);
  EXPECT_EQ(gRebuildSchedules, basic::True);

  Put_Cell_Value(36, 2, 1, basic::BlankMark);
  Put_Cell_Value(36, 3, 2, basic::NotApplicableMark);
  Put_Cell_Value(36, 4, 2, 12);
  Put_Cell_Value(47, 5, 1, basic::NotApplicableMark);
  gCaseWsInUse(2, 36) = -1;
  Clear_Nonres_Cells();
  EXPECT_EQ(Cell_Value(36, 2, 1), 0);
  EXPECT_EQ(Cell_Value(36, 3, 2), 0);
  EXPECT_EQ(Cell_Value(36, 4, 2), 12);
  EXPECT_EQ(Cell_Value(47, 5, 1), 0);
  EXPECT_EQ(gCaseWsInUse(2, 36), 0);
}

TEST_F(States, ColumnResetMakesTheNonresidentAccessRowsCalculated) {
  plan(1, 3);
  for (Int16 r = 1; r <= 30; ++r) Put_Row_Type(148, r, rtInput);
  gCaseWsInUse(2, 36) = -1;
  gCaseWsInUse(2, 48) = -1;  // not a nonresident worksheet: left alone
  Reset_Column_Nonres_Worksheets(2);
  EXPECT_EQ(gCaseWsInUse(2, 36), 0);
  EXPECT_EQ(gCaseWsInUse(2, 48), -1);
  for (Int16 r : {1, 8, 21, 24, 29}) EXPECT_EQ(Row_Type_Of(148, r), rtInput) << r;
  for (Int16 r : {2, 7, 30}) EXPECT_EQ(Row_Type_Of(148, r), 1) << r;
  for (auto [w, r] : {std::pair<Int16, Int16>{152, 18}, {162, 14}, {111, 9}, {35, 11}, {48, 19}, {1, 27}})
    EXPECT_EQ(Row_Type_Of(w, r), 1) << w << "/" << r;
  // A worksheet used in no column is not in use and all its cells hold the markers.
  Apply_Column_Worksheet_Use();
  EXPECT_FALSE(in_use(36));
  EXPECT_TRUE(basic::Is_Blank_Mark(Cell_Value(36, 1, 2)));
  EXPECT_TRUE(basic::Is_NA(Cell_Value(36, 1, 3)));
  EXPECT_EQ(Row_Type_Of(1, 24), 1);
  EXPECT_EQ(Row_Type_Of(48, 24), 1);
}

}  // namespace
