// Undo records: the pool of 100 slots, recording and restoring a row, the upkeep when rows move,
// and the undo list grid.
#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class Undo : public Tree_Fixture {
 protected:
  void SetUp() override {
    Tree_Fixture::SetUp();
    plan(3);
  }
  // Records the row as the entry commit does, then stores the typed values.
  static void enter(Int16 ws, Int16 row, std::vector<double> values, Int16 item = 0) {
    gUndoWs = ws;
    gUndoRow = row;
    gUndoItem = item;
    Undo_Push(0);
    for (Int16 c = 1; c <= static_cast<Int16>(values.size()); ++c) Put_Cell_Value(ws, row, c, values[c - 1]);
  }
  // Restores the newest record as the undo command does.
  static void undo_newest() {
    const Undo_Record& r = gUndoRecords(gUndoHead);
    gUndoWs = r.Worksheet;
    gUndoRow = r.Row;
    gUndoItem = r.Item;
    for (Int16 c = 1; c <= 40; ++c) gEditRowBefore(c) = r.Values(c);
    Undo_Push(-1);
  }
  // The rows of the records, newest first.
  static std::vector<Int16> record_rows() {
    std::vector<Int16> v;
    for (Int16 s = gUndoHead; s != 0; s = gUndoNext(s)) {
      v.push_back(gUndoRecords(s).Row);
      if (s == gUndoTail) break;
    }
    return v;
  }
};

TEST_F(Undo, TheOldestRecordIsReusedWhenThePoolIsFull) {
  for (int i = 1; i <= 101; ++i) enter(5, static_cast<Int16>(i), {static_cast<double>(i)});
  EXPECT_EQ(Undo_Record_Count(), 100);
  EXPECT_EQ(gUndoRecords.UBound(), 100);
  EXPECT_EQ(gUndoFree, 0);
  // The 101st entry took slot 1, which held the first record.
  EXPECT_EQ(gUndoHead, 1);
  EXPECT_EQ(gUndoTail, 2);
  std::vector<Int16> rows = record_rows();
  EXPECT_EQ(rows.front(), 101);
  EXPECT_EQ(rows.back(), 2);  // the first entry's record is gone
  enter(5, 102, {500});
  EXPECT_EQ(gUndoHead, 2);
  EXPECT_EQ(gUndoTail, 3);
  EXPECT_EQ(Undo_Record_Count(), 100);
}

TEST_F(Undo, UndoingTwiceGivesTheEntryBack) {
  Put_Cell_Value(5, 4, 1, 10);
  Put_Cell_Value(5, 4, 2, 20);
  enter(5, 4, {11, 22, 33});
  undo_newest();
  EXPECT_EQ(Cell_Value(5, 4, 1), 10);
  EXPECT_EQ(Cell_Value(5, 4, 2), 20);
  EXPECT_EQ(Cell_Value(5, 4, 3), 0);
  EXPECT_EQ(gEditRowBefore(3), 33);  // what the undo overwrote
  undo_newest();
  EXPECT_EQ(Cell_Value(5, 4, 1), 11);
  EXPECT_EQ(Cell_Value(5, 4, 3), 33);
  EXPECT_EQ(Undo_Record_Count(), 3);
}

TEST_F(Undo, ActivityAmountsAreRecordedAndRestoredWhereTheyLive) {
  // Row 9 of the activity items worksheet is amount block 1 of the item's first sub-item.
  gActivityValues(2, 1, 2) = 75;
  enter(84, 9, {}, 215);
  EXPECT_EQ(gUndoRecords(gUndoHead).Values(2), 75);
  gActivityValues(2, 1, 2) = 80;
  undo_newest();
  EXPECT_EQ(gActivityValues(2, 1, 2), 75);
  EXPECT_EQ(gUndoRestoring, 0);
}

TEST_F(Undo, RecordsFollowCustomRowsAndDroppedSlotsAreReusedFirst) {
  for (Int16 r : {3, 5, 7}) enter(715, r, {1});  // slots 1, 2, 3
  enter(5, 5, {1});                              // slot 4, another worksheet
  Fix_Undo_Records(715, 0, 0, 5, -1);            // custom row 5 deleted
  EXPECT_EQ(record_rows(), (std::vector<Int16>{5, 6, 3}));
  Fix_Undo_Records(715, 0, 0, 3, 1);             // a row inserted at 3
  EXPECT_EQ(record_rows(), (std::vector<Int16>{5, 7, 4}));
  Fix_Undo_Records(715, 0, 0, 7, -1);            // slot 3 dropped after slot 2
  EXPECT_EQ(record_rows(), (std::vector<Int16>{5, 4}));
  enter(6, 1, {1});
  EXPECT_EQ(gUndoHead, 3);
  enter(6, 2, {1});
  EXPECT_EQ(gUndoHead, 2);
  // A row that stopped taking entries loses its records without moving the others.
  gUndoNoShift = -1;
  Fix_Undo_Records(715, 0, 0, 4, -1);
  Fix_Undo_Records(5, 0, 0, 1, 3);
  gUndoNoShift = 0;
  EXPECT_EQ(record_rows(), (std::vector<Int16>{2, 1, 5}));
}

TEST_F(Undo, ActivityRecordsTakeTheirNewItemAndLoseRemovedBlocks) {
  enter(84, 9, {}, 215);   // block 1
  enter(84, 19, {}, 215);  // block 2
  enter(84, 29, {}, 215);  // block 3
  Fix_Undo_Records(84, 215, 215, 19, 84);  // block 2 removed
  EXPECT_EQ(record_rows(), (std::vector<Int16>{29, 9}));
  Fix_Undo_Records(84, 215, 215, 19, 10);  // a block inserted at row 19: later blocks move down
  EXPECT_EQ(record_rows(), (std::vector<Int16>{39, 9}));
  Fix_Undo_Records(84, 215, 216, 0, 0);    // renumbered
  EXPECT_EQ(gUndoRecords(gUndoHead).Item, 216);
}

TEST_F(Undo, DroppingTheOnlyRecordEmptiesThePoolAndClosesTheList) {
  enter(5, 4, {1});
  open_window(1);  // the main worksheet's window, which becomes the active one again
  Fake_Window& list = open_window(-6);
  Int16 slot = Ws_Window_Slot(&list);
  gActiveWindow = slot;
  Fix_Undo_Records(5, 0, 0, -1, -1);
  EXPECT_EQ(gUndoHead, 0);
  EXPECT_EQ(gUndoTail, 0);
  EXPECT_EQ(Ws_Window_Of(-6), 0);
  EXPECT_EQ(gActiveWindow, 1);
  enter(5, 6, {1});
  EXPECT_EQ(gUndoHead, 1);
  EXPECT_EQ(Undo_Record_Count(), 1);
}

TEST_F(Undo, RestoringACarryoverWithoutItsCheckCellWarnsOnce) {
  gRowStart(4) = 57;  // worksheet 4 row 12 is global row 68, checked against worksheet 25 row 4
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(4, 12, c, 100.0 * c);
  enter(4, 12, {0, 0, 0});  // the amounts are cleared; undoing brings them back over zero
  undo_newest();
  EXPECT_EQ(messages(), (std::vector<Int16>{531}));
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Capital Loss carryovers^2" + Title_Of(25));
  EXPECT_EQ(Cell_Value(4, 12, 2), 200);

  // With the check cell filled, or over amounts already there, nothing is said.
  Shown_Message_Log().clear();
  enter(4, 12, {0, 0, 0});
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(25, 4, c, 1);
  undo_newest();
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(25, 4, c, 0);
  enter(4, 12, {5, 5, 5});
  undo_newest();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(Cell_Value(4, 12, 3), 300);
}

TEST_F(Undo, TheListGroupsRecordsUnderWorksheetHeadings) {
  gRowStart(5) = 100;
  gRowStart(7) = 200;
  const char* captions[] = {"Header:", "Income", "Wages", "Salary", "", "Bonus"};
  const Int16 types[] = {3, 3, 4, 0, 0, 9};
  for (Int16 r = 1; r <= 6; ++r) {
    gRowCaptions(99 + r) = captions[r - 1];
    Put_Row_Type(5, r, types[r - 1]);
  }
  gRowCaptions(201) = "Dividends";  // worksheet 7 row 2
  enter(5, 4, {1500});
  Put_Cell_Value(5, 6, 1, 1234.5678);
  Put_Cell_Value(5, 6, 2, 12.5);
  enter(5, 6, {0});
  enter(7, 2, {1});
  enter(5, 4, {1});
  Fake_Window& list = open_window(-6);
  Int32 width = 0;
  Build_Undo_List(list, width);
  std::vector<Int16> rows;
  for (long i = 1; i <= gUndoListRows.UBound(); ++i) rows.push_back(gUndoListRows(i));
  EXPECT_EQ(rows, (std::vector<Int16>{0, 0, 0, 4, 0, 3, 0, 2, 0, 0, 1}));
  EXPECT_EQ(list.grid().MaxRows(), 12);
  EXPECT_EQ(width, 14);  // the widest label, "    Dividends", and one blank
  ASSERT_FALSE(list.grid().Pastes().empty());
  const auto& paste = list.grid().Pastes().back();
  EXPECT_EQ(paste.row, 2);
  EXPECT_EQ(paste.row2, 12);
  EXPECT_EQ(paste.col2, 4);
  const std::string& text = paste.text;
  EXPECT_NE(text.find(Title_Of(7) + ":\t\t\t\r    Dividends\t"), std::string::npos);
  EXPECT_NE(text.find("    Income\t\t\t\r    Wages\t\t\t\r    Salary\t"), std::string::npos);
  // The plain-number row shows the leading characters that fit the number format, as a number.
  std::string line = text.substr(text.find("    Bonus"));
  line = line.substr(0, line.find('\r'));
  EXPECT_EQ(line, "    Bonus\t1234  \t12.5  \t0  ");
}

// The owner rows are named in the 2001.4 layout and mapped to the current one: worksheet 24 rows
// 7 to 10 of 2001.4 are rows 15 to 17 now (the row map of the utility library).
TEST_F(Undo, OwnerPrefixOfTaxpayerAndSpouseRows) {
  struct Case {
    Int16 ws, row;
    const char* label;
  };
  const Case cases[] = {{8, 2, "Taxpayer's "}, {8, 14, "Taxpayer's "}, {8, 15, ""}, {8, 16, "Spouse's "},
                        {24, 17, "Spouse's "}, {24, 10, ""}, {91, 6, "Taxpayer's "}, {114, 13, "Spouse's "}, {9, 5, ""}};
  for (const Case& c : cases) EXPECT_EQ(Owner_Row_Label(c.ws, c.row), c.label) << c.ws << "/" << c.row;
  EXPECT_EQ(reports(), 0);
}

}  // namespace
