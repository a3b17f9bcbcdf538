// Cell entry: what a typed text stores or why it is refused, the date forms, the cursor's small
// helpers, the commit of an entry in a window, and the row commands of a custom subworksheet with
// the notes and undo records that hang on its rows.
#include <cctype>
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include <cmath>
#include <cstdlib>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVENTRYTXT.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Entry_Window : public Ws_Fixture {
 protected:
  std::string last_message() const {
    if (Shown_Message_Log().empty()) return "";
    auto& m = Shown_Message_Log().back();
    return std::to_string(m.first) + m.second;
  }
  // Puts a note on a cell of a worksheet.
  static void note(Int16 ws, Int16 row, Int16 column, const std::string& text) {
    Int16 k = New_Note_Slot();
    Note_Record& n = gNotes(k);
    n.In_Use = -1;
    n.Worksheet = ws;
    n.Row = row;
    n.Column = column;
    n.Text = text;
  }
  // The rows of the undo records, newest first.
  static std::vector<std::pair<Int16, Int16>> undo_rows() {
    std::vector<std::pair<Int16, Int16>> v;
    for (Int16 s = gUndoHead, guard = 0; s != 0 && guard < 200; s = gUndoNext(s), ++guard)
      v.emplace_back(gUndoRecords(s).Worksheet, gUndoRecords(s).Row);
    return v;
  }
  // Types an entry text into the active cell as the key handlers leave it, and commits it.
  static void commit_text(frmWsTemplate& f, const std::string& text) {
    gEntryText = text;
    gEntryIsStoredValue = 0;
    Commit_Cell_Entry(f);
  }
};

}  // namespace

// Every typed text in one table: what the cell stores, or the message that refuses it (the cell
// then keeps its value). Amounts are read as written (whole dollars, cents, thousands commas,
// a leading minus); dates follow the Gregorian calendar (2000 a leap year, 1900 and 2100 not) and
// the two-digit year rule (00-29 in the 2000s, 30-99 in the 1900s).
TEST(Typed_Entry, TextsBecomeStoredValuesOrAreRefusedWithTheirMessage) {
  struct Case {
    Int16 row_type, cents;
    bool negative_allowed, narrow;
    const char* text;
    double value;      // when accepted
    Int16 message;     // 0: accepted
  } cases[] = {
      // amounts in whole dollars (7 dollar digits)
      {rtInput, 0, true, false, "1234", 1234, 0},
      {rtInput, 0, true, false, "  1234  ", 1234, 0},
      {rtInput, 0, true, false, "1,234,567", 1234567, 0},
      {rtInput, 0, true, false, "9999999", 9999999, 0},
      {rtInput, 0, true, false, "12,345,678", 0, 923},   // eight dollar digits
      {rtInput, 0, true, false, "0012", 12, 0},          // leading zeros are no digits of the amount
      {rtInput, 0, true, false, "", 0, 0},               // an emptied cell stores 0
      {rtInput, 0, true, false, "12.50", 0, 925},        // cents in a whole-dollar plan
      // amounts with cents
      {rtInput, 2, true, false, "12.50", 12.5, 0},
      {rtInput, 2, true, false, "12.5", 12.5, 0},
      {rtInput, 2, true, false, ".75", 0.75, 0},
      {rtInput, 2, true, false, "12.345", 0, 925},
      // negatives in the forms the keys give
      {rtInput, 0, true, false, "-500", -500, 0},
      {rtInput, 2, true, false, "-0.50", -0.5, 0},
      {rtInput, 2, true, false, "-.50", -0.5, 0},
      {rtInput, 0, true, false, "-1,500", -1500, 0},
      {rtInput, 0, false, false, "-500", 0, 924},         // a row that takes no negatives
      // not applicable is the plan's mark, not an entry
      {rtInput, 0, true, false, "N/A", 0, 927},
      {rtPlainInput, 0, true, false, "n/a", 0, 927},
      // texts that are no number
      {rtInput, 0, true, false, "abc", 0, 921},
      {rtInput, 0, true, false, "12a", 0, 921},
      {rtInput, 0, true, false, "-", 0, 921},
      {rtInput, 0, true, false, "--5", 0, 921},
      {rtInput, 0, true, false, "1,23", 0, 921},          // a comma that splits no thousands
      {rtInput, 2, true, false, "1.2.3", 0, 921},
      {rtInput, 0, true, false, "$100", 0, 921},
      // plain numbers take any digits up to the width of their format
      {rtPlainInput, 0, true, false, "3.25", 3.25, 0},
      {rtPlainInput, 0, true, false, "1234567890123", 0, 923},
      // dates
      {rtDate, 0, true, false, "12/31/2017", 2017.1231, 0},
      {rtDate, 0, true, false, "02/29/2000", 2000.0229, 0},
      {rtDate, 0, true, false, "02/29/1900", 0, 922},
      {rtDate, 0, true, false, "02/29/2100", 0, 922},
      {rtDate, 0, true, false, "12/31/2101", 0, 922},
      {rtDate, 0, true, false, "01/01/1899", 0, 922},
      {rtDate, 0, true, false, "13/01/2017", 0, 922},
      {rtDate, 0, true, false, "04/31/2017", 0, 922},
      {rtDate, 0, true, false, "07/04/29__", 2029.0704, 0},
      {rtDate, 0, true, false, "07/04/30__", 1930.0704, 0},
      {rtDate, 0, true, true, "07/04/29", 2029.0704, 0},   // narrow cells take two-digit years
      {rtDate, 0, true, false, "07/04/29", 0, 922},        // wide cells do not
      {rtDate, 0, true, false, "__/__/____", 0, 0},        // the empty mask clears the date
      {rtDate, 0, true, false, "7/4/2017", 0, 922},
  };
  for (const Case& c : cases) {
    Entry_Cell cell;
    cell.Row_Type = c.row_type;
    cell.Dollar_Digits = 7;
    cell.Cents = c.cents;
    cell.Plain_Width = 12;
    cell.Negative_Allowed = c.negative_allowed;
    cell.Narrow_Dates = c.narrow;
    Entry_Reading r = Read_Typed_Entry(cell, c.text);
    if (c.message == 0) {
      EXPECT_TRUE(r.Accepted) << c.text << " refused with " << r.Message;
      EXPECT_NEAR(r.Value, c.value, 1e-9) << c.text;
    } else {
      EXPECT_FALSE(r.Accepted) << c.text;
      EXPECT_EQ(r.Message, c.message) << c.text;
    }
  }
}

// A choice row stores the place of its item; a number beyond its list is refused.
TEST(Typed_Entry, ChoiceRowsTakeTheNumberOfAnItemOfTheirList) {
  Entry_Cell cell;
  cell.Row_Type = rtChoice;
  cell.Choice_Items = 2;  // " No", "Yes"
  cell.Negative_Allowed = false;
  EXPECT_EQ(Read_Typed_Entry(cell, "2").Value, 2);
  EXPECT_EQ(Read_Typed_Entry(cell, "3").Message, 921);
  EXPECT_EQ(Read_Typed_Entry(cell, "1.5").Message, 921);
  EXPECT_EQ(Read_Typed_Entry(cell, "-1").Message, 921);
}

// Dates as cells show them: four-digit years, or two in narrow cells (7 dollar digits, no cents);
// a value that is no date shows the mask.
TEST_F(Entry_Window, DatesShowInTheWidthOfTheCells) {
  struct Case {
    Int16 dollar_digits, cents;
    double value;
    const char* shown;
  } cases[] = {
      {9, 0, 2017.1231, "12/31/2017"}, {7, 0, 2017.1231, "12/31/17"}, {9, 0, 2017.0231, "__/__/____"},
      {9, 0, 0, "__/__/____"},         {7, 0, 0, "__/__/__"},         {7, 2, 2000.0229, "02/29/2000"},
  };
  for (const Case& c : cases) {
    gDollarDigits = c.dollar_digits;
    gCentsOption = c.cents;
    EXPECT_EQ(Date_Value_To_Text(c.value), c.shown) << c.value;
  }
  gDollarDigits = 9;
  EXPECT_EQ(Parse_Date_Entry("07/04/29"), 0);  // wide cells: a two-digit year needs the mask
  EXPECT_DOUBLE_EQ(Parse_Date_Entry("12/31/45__"), 1945.1231);
  gDollarDigits = 7;
  gCentsOption = 0;
  EXPECT_DOUBLE_EQ(Parse_Date_Entry("03/07/17"), 2017.0307);
  EXPECT_DOUBLE_EQ(Fraction_Part(-1.25), 0.75);
}

// Column letters of the paste-link references, and the stepping of the cursor at the grid's ends.
TEST_F(Entry_Window, ColumnLettersAndRowStepsAtTheEnds) {
  struct Case {
    const char* letters;
    Int16 number;
  } cases[] = {{"A", 1}, {"B", 2}, {"Z", 26}, {"aa", 27}, {"AZ", 52}, {"ZZZ", 18278}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Column_Letters_To_Number(c.letters), c.number) << c.letters;
  gGridRowCount = 14;
  gMoveDirection = 2;
  Int16 r = 14;
  Step_Row_Down(r);
  EXPECT_EQ(r, 14);
  EXPECT_EQ(gMoveDirection, 3);
  r = 1;
  gMoveDirection = 4;
  Step_Row_Up(r);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(gMoveDirection, 1);
}

// An entry the cell cannot take is refused with its message; the cell keeps its value and shows it
// again, and nothing is recorded for undo. An accepted one is stored and undone.
TEST_F(Entry_Window, RefusedEntriesLeaveTheCellAsItWas) {
  frmWsTemplate& income = open(3);
  activate(income);
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {{"12a", "921^112a"}, {"12345678", "923^112345678^27"}, {"12.50", "925^112.50"}};
  for (const Case& c : cases) {
    go(2, 1);  // interest, 500 in the first year
    const Int16 undo_before = gUndoHead;
    Shown_Message_Log().clear();
    commit_text(income, c.text);
    EXPECT_EQ(last_message(), c.message) << c.text;
    EXPECT_EQ(Cell_Value(3, 2, 1), 500) << c.text;
    EXPECT_EQ(text(income, 2, 3), "500  ") << c.text;
    EXPECT_EQ(gUndoHead, undo_before) << c.text;
  }
  // A date that does not exist keeps the stored date.
  Put_Cell_Value(3, 14, 1, 2024.0115);
  go(14, 1);
  commit_text(income, "02/30/2024");
  EXPECT_EQ(last_message(), "922^102/30/2024");
  EXPECT_DOUBLE_EQ(Cell_Value(3, 14, 1), 2024.0115);
  // Accepted: stored, recorded, and undone back to 500.
  go(2, 1);
  Shown_Message_Log().clear();
  commit_text(income, "-1,250");
  EXPECT_TRUE(Shown_Message_Log().empty());
  EXPECT_EQ(Cell_Value(3, 2, 1), -1250);
  ASSERT_GE(gUndoHead, 1);
  EXPECT_EQ(gUndoRecords(gUndoHead).Row, 2);
  EXPECT_EQ(gUndoRecords(gUndoHead).Values(1), 500);
  // The same amount again changes nothing and records nothing.
  const Int16 head = gUndoHead, count = Undo_Record_Count();
  go(2, 1);
  commit_text(income, "-1250");
  EXPECT_EQ(gUndoHead, head);
  EXPECT_EQ(Undo_Record_Count(), count);
}

// A cell marked not applicable keeps its mark whatever is typed over it; the mark itself is not
// typed.
TEST_F(Entry_Window, NotApplicableCellsKeepTheirMark) {
  frmWsTemplate& income = open(3);
  activate(income);
  Put_Cell_Value(3, 2, 2, basic::NotApplicableMark);
  go(2, 2);
  commit_text(income, "75");
  EXPECT_TRUE(basic::Is_NA(Cell_Value(3, 2, 2)));
  EXPECT_EQ(text(income, 3, 3), "N/A  ");
  // Typed into an amount cell, "N/A" is refused and the amount stays.
  go(2, 1);
  commit_text(income, "N/A");
  EXPECT_EQ(last_message(), "927");
  EXPECT_EQ(Cell_Value(3, 2, 1), 500);
}

namespace {

class Custom_Rows : public Entry_Window {
 protected:
  // A custom subworksheet hung from an input row of the federal main worksheet, its captions typed
  // one below the other: entries 1 to n, the blank row and the total row.
  frmWsTemplate& custom_with(const std::vector<std::string>& captions) {
    frmWsTemplate& main = open(1);
    Int16 row = 0;
    for (Int16 r = 1; r <= 5 && row == 0; ++r)
      if (gWsFeedPairs(1).Find_Second(r) == 0 && Row_Type_Of(1, r) == rtInput) row = r;
    EXPECT_NE(row, 0);
    main.Double_Click_Grid_Cell(2, row + 1);
    frmWsTemplate* f = Active_Ws_Form();
    EXPECT_NE(f, &main);
    ws_ = f->Worksheet();
    for (const std::string& c : captions) keys(c + "{ENTER}");
    return *f;
  }
  std::string caption(Int16 row) const {
    return basic::Trim(Trim_Nul(gCustomWsRecords(static_cast<Int16>(ws_ - gFirstCustomWs + 1)).Caption(row)));
  }
  Int16 type(Int16 row) const { return gCustomWsRecords(static_cast<Int16>(ws_ - gFirstCustomWs + 1)).RowType(row); }
  Int16 ws_ = 0;
};

}  // namespace

// Captions typed down the caption column: reaching the blank row above the total opens a new row
// there, so the cursor stands on a blank row to type into and the blank row above the total stays.
TEST_F(Custom_Rows, TypedCaptionsGrowTheSubworksheetAboveItsTotal) {
  custom_with({"Rental", "Lease", "Royalty"});
  EXPECT_EQ(gWorksheetRowCount(ws_), 6);
  EXPECT_EQ(caption(1), "Rental");
  EXPECT_EQ(caption(3), "Royalty");
  EXPECT_EQ(gCurrentCell.Row, 4);
  EXPECT_EQ(type(4), rtHeading);     // the row being typed into
  EXPECT_EQ(type(5), rtHeading);     // the blank row kept above the total
  EXPECT_EQ(type(6), rtCalculated);  // the total
}

// Delete Row: entries 1-3, blanks 4 and 5, total 6 become entries 1-2, blanks 3 and 4, total 5; the values, the
// note and the undo record of the row below the deleted one move up with it, and the deleted row's
// own undo record goes. Insert Row opens a blank row and moves them down again.
TEST_F(Custom_Rows, DeleteAndInsertMoveValuesNotesAndUndoRecordsWithTheirRows) {
  frmWsTemplate& f = custom_with({"Rental", "Lease", "Royalty"});
  Put_Cell_Value(ws_, 2, 1, 300.0);
  Put_Cell_Value(ws_, 3, 1, 700.0);
  note(ws_, 3, 1, "royalty statement");
  Reset_Undo_List();
  for (Int16 r : {Int16(2), Int16(3)}) {
    gUndoWs = ws_;
    gUndoRow = r;
    gUndoItem = 0;
    Undo_Push(0);
  }
  go(2, 0);
  Delete_Custom_Row(f);
  EXPECT_EQ(gWorksheetRowCount(ws_), 5);
  EXPECT_EQ(caption(1), "Rental");
  EXPECT_EQ(caption(2), "Royalty");
  EXPECT_EQ(type(3), rtHeading);
  EXPECT_EQ(type(5), rtCalculated);
  EXPECT_EQ(Cell_Value(ws_, 2, 1), 700);
  EXPECT_NE(Find_Note(0, ws_, 2, 1), 0);
  EXPECT_EQ(Find_Note(0, ws_, 3, 1), 0);
  EXPECT_EQ(undo_rows(), (std::vector<std::pair<Int16, Int16>>{{ws_, 2}}));
  go(1, 0);
  Insert_Custom_Row(f);
  EXPECT_EQ(gWorksheetRowCount(ws_), 6);
  EXPECT_EQ(caption(1), "");
  EXPECT_EQ(caption(2), "Rental");
  EXPECT_EQ(caption(3), "Royalty");
  EXPECT_EQ(Cell_Value(ws_, 3, 1), 700);
  EXPECT_NE(Find_Note(0, ws_, 3, 1), 0);
  EXPECT_EQ(undo_rows(), (std::vector<std::pair<Int16, Int16>>{{ws_, 3}}));
  EXPECT_EQ(gCurrentCell.Row, 1);
}

// Delete Row and Insert Row against each corner of the links on a subworksheet of entries A to D
// (rows 1 to 4), two blank rows and the total (row 7). Worked by hand: deleting row 2 (B) takes the
// links that hold row 2, after the question; the links below it move up one row with their
// entries. Inserting at row 2 takes the links that reach row 2 from above, after the question; the
// links from row 2 on move down one row with their entries. Remote and planner links alike.
TEST_F(Custom_Rows, RowsDeletedAndInsertedTakeOrMoveEachLinkByItsCorners) {
  struct Block {
    const char* what;
    Int16 top, bottom;
    Int16 after_delete_top, after_delete_bottom;  // 0: the link goes
    Int16 after_insert_top, after_insert_bottom;
  } blocks[] = {
      {"A alone", 1, 1, 1, 1, 1, 1},
      {"B alone", 2, 2, 0, 0, 3, 3},
      {"B and C", 2, 3, 0, 0, 3, 4},
      {"A to C", 1, 3, 0, 0, 0, 0},
      {"C and D", 3, 4, 2, 3, 4, 5},
      {"D alone", 4, 4, 3, 3, 5, 5},
      {"the total", 7, 7, 6, 6, 8, 8},
  };
  for (const bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "Insert Row at B" : "Delete Row B");
    Reset_Remote_Links();
    frmWsTemplate& f = custom_with({"A", "B", "C", "D"});
    ASSERT_EQ(gWorksheetRowCount(ws_), 7);
    gRemoteLinks.resize(1);  // link n is element n
    gViruruzLinks.resize(1);
    for (const Block& b : blocks) {
      gRemoteLinks.push_back({ws_, 0, b.top, 1, b.bottom, 1, "EXCEL|C:\\Books\\[Book1.xls]Sheet1", "R1C1", 0, 0});
      gViruruzLinks.push_back({ws_, 0, b.top, 1, b.bottom, 1, 1, "WINWORD|C:\\Letter.doc", -1});
    }
    Shown_Message_Log().clear();
    go(2, 0);
    if (insert) Insert_Custom_Row(f);
    else Delete_Custom_Row(f);
    EXPECT_EQ(gWorksheetRowCount(ws_), insert ? 8 : 6);
    EXPECT_EQ(caption(insert ? 3 : 2), insert ? "B" : "C");
    const std::vector<Int16> shown = messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Int16(750)), 1) << "asked once";
    for (size_t k = 0; k < std::size(blocks); ++k) {
      const Block& b = blocks[k];
      const Int16 top = insert ? b.after_insert_top : b.after_delete_top;
      const Int16 bottom = insert ? b.after_insert_bottom : b.after_delete_bottom;
      const Remote_Link& r = gRemoteLinks[k + 1];
      const Viruruz_Link& p = gViruruzLinks[k + 1];
      EXPECT_EQ(r.Deleted == 0, top != 0) << b.what;
      EXPECT_EQ(p.Active != 0, top != 0) << b.what;
      if (top == 0) continue;
      EXPECT_EQ((std::pair{r.Top_Row, r.Bottom_Row}), (std::pair{top, bottom})) << b.what;
      EXPECT_EQ((std::pair{p.Top_Row, p.Bottom_Row}), (std::pair{top, bottom})) << b.what;
    }
    Reset_Remote_Links();
    TearDown();  // the next command on a plan of its own
    SetUp();
  }
}

// A row with a note asks first; Cancel keeps the row, its note and its values.
TEST_F(Custom_Rows, CancelOnTheNoteQuestionKeepsTheRow) {
  frmWsTemplate& f = custom_with({"Rental", "Lease"});
  Put_Cell_Value(ws_, 2, 1, 300.0);
  note(ws_, 2, 1, "lease");
  go(2, 0);
  Shown_Message_Answer() = 2;
  Delete_Custom_Row(f);
  EXPECT_EQ(messages().back(), 59);
  EXPECT_EQ(caption(2), "Lease");
  EXPECT_EQ(Cell_Value(ws_, 2, 1), 300);
  EXPECT_NE(Find_Note(0, ws_, 2, 1), 0);
  EXPECT_EQ(gWorksheetRowCount(ws_), 5);
}

// The last rows are not deleted, and a row that opens a subworksheet is refused with message 57.
TEST_F(Custom_Rows, TheTotalRowAndARowWithASubworksheetStay) {
  frmWsTemplate& f = custom_with({"Rental"});
  const Int16 count = gWorksheetRowCount(ws_);
  go(count, 0);
  Delete_Custom_Row(f);
  EXPECT_EQ(gWorksheetRowCount(ws_), count);
  gWsFeedPairs(ws_).Append(1, 716);
  go(1, 0);
  Delete_Custom_Row(f);
  EXPECT_EQ(messages().back(), 57);
  EXPECT_EQ(caption(1), "Rental");
}

// Feed pairs of a 14-row subworksheet whose rows 3 and 12 open 715 and 716: an insert at row 3
// moves both, a delete at row 1 moves both back up, a pair on the last row stays.
TEST_F(Custom_Rows, FeedPairsFollowTheirRows) {
  gCurrentCell.Worksheet = 720;
  gWorksheetRowCount(720) = 14;
  gWsFeedPairs(720).Assign(" 3. 715  12. 716  14. 717 ");
  Shift_Feed_Pair_Rows(3, 1);
  EXPECT_EQ(gWsFeedPairs(720).Find_Second(4), 715);
  EXPECT_EQ(gWsFeedPairs(720).Find_Second(13), 716);
  EXPECT_EQ(gWsFeedPairs(720).Find_Second(14), 717);
  Shift_Feed_Pair_Rows(1, -1);
  EXPECT_EQ(gWsFeedPairs(720).Find_Second(3), 715);
  EXPECT_EQ(gWsFeedPairs(720).Find_Second(12), 716);
  Shift_Feed_Pair_Rows(1, 2);
  EXPECT_EQ(messages().back(), 695);
}

// Why a worksheet takes no entries, first match winning; the batch input worksheet answers for the
// worksheet its line shows.
TEST_F(Entry_Window, BlockMessagesNameWhyAWorksheetTakesNoEntries) {
  ASSERT_GT(gResStateWsList.Count(), 0);
  ASSERT_GT(gOtherNonresWsList.Count(), 0);
  const Int16 resident = gResStateWsList.At(1), nonresident = gOtherNonresWsList.At(1);
  gBatchIndex.ReDim({{1, 2}});
  gBatchIndex(1) = static_cast<Int16>(3 * 256 + 187);
  struct Case {
    Int16 worksheet, row, minor_child, in_use_13, resident_spec, nonresident_spec, message;
  } cases[] = {
      {12, 1, 0, 1, 0, 0, 179},  {12, 1, -1, 1, 0, 0, 0},  {40, 1, 0, 1, 0, 0, 351}, {40, 1, 0, -1, 0, 0, 0},
      {187, 1, 0, 1, 0, 0, 910}, {kBatchWs, 1, 0, 1, 0, 0, 910},
      {resident, 1, 0, 1, 0, 0, 141}, {resident, 1, 0, 1, 2024, 0, 139},
      {nonresident, 1, 0, 1, 0, 0, 140}, {nonresident, 1, 0, 1, 0, 2024, 121},
      {3, 1, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    gMinorChildAnalysis = c.minor_child;
    gWorksheetInUse(13) = c.in_use_13;
    gSpecYears(1) = c.resident_spec;
    gSpecYears(2) = c.nonresident_spec;
    Int16 message = 0;
    Get_Cell_Block_Message(c.worksheet, c.row, message);
    EXPECT_EQ(message, c.message) << c.worksheet;
  }
}

// The help topic of a row: a watched row gives the topic of the row it watches; custom
// subworksheets, the activity list and the individual activities have their fixed topics.
TEST_F(Entry_Window, HelpTopicsFollowTheRowsShown) {
  caption(3, 2, "Interest and Dividends", 0, 0, 4410);
  gWatchList(1) = static_cast<Int16>(2 * 256 + 3);
  gWatchCount = 1;
  EXPECT_EQ(Get_Help_Context_Id(3, 2), 4410);
  EXPECT_EQ(Get_Help_Context_Id(kWatchListWs, 1), 4410);
  EXPECT_EQ(Get_Help_Context_Id(kWatchListWs, 2), 0);  // no watched row there
  EXPECT_EQ(Get_Help_Context_Id(720, 3), 12240);
  EXPECT_EQ(Get_Help_Context_Id(kActivityListWs, 1), 17002);
  EXPECT_EQ(Get_Help_Context_Id(28, 1), 25);
  gMessageNumbers(2) = 8802;  // the topic of message 409, K-1 line 2
  EXPECT_EQ(Get_Help_Context_Id(kK1ItemsWs, 0), 8802);
  EXPECT_EQ(Get_Help_Context_Id(kK1ItemsWs, 1), 8802);
  EXPECT_EQ(Get_Help_Context_Id(kK1ItemsWs, 2), 8802);
  // The allowed-amount listing: by the active window's caption, a passive target's topic or the
  // listing's own.
  frmWsTemplate& shown = open(1);
  for (const auto& [title, topic] : {std::pair<const char*, Int32>{"Passive Allowed - Other Ordinary", 17001},
                                     {"Allowed - Ordinary Business Income (Loss)", 17003}}) {
    shown.Caption = title;
    EXPECT_EQ(Get_Help_Context_Id(kActivityItemListWs, 1), topic) << title;
  }
}

// The cursor's pass over cells in a plan of 2 cases by 3 years (years within cases): headings and
// calculated rows are passed over, and a first-year-only row takes entries only in the first year
// of each case: moving right lands on the next case's first year, moving left on this case's,
// moving down passes the row, and moving right from the last case wraps to column 1.
TEST_F(Entry_Window, FirstYearOnlyRowsTakeTheCursorOnlyInFirstYears) {
  plan(2, 3, 2024);
  Apply_Cases_Years_Layout();
  frmWsTemplate& f = open(3);
  gRowTypes(3, 5) = rtFirstYearOnly;
  gGridRowCount = 14;
  struct Case {
    Int16 direction, row, column;
    Int16 skip, to_column, to_direction;
  } cases[] = {
      {1, 5, 1, 0, 1, 1},   // the first year itself
      {1, 5, 2, 0, 4, 1},   // on to the second case's first year
      {3, 5, 3, 0, 1, 3},   // back to this case's first year
      {2, 5, 2, -1, 2, 2},  // moving down passes the row
      {1, 5, 5, -1, 1, 1},  // the last case: wraps to column 1
      {1, 3, 1, -1, 1, 1},  // a heading
      {1, 4, 1, -1, 1, 1},  // a calculated total
      {1, 2, 2, 0, 2, 1},   // an amount row
  };
  for (const Case& c : cases) {
    gMoveDirection = c.direction;
    Int16 r = c.row, col = c.column;
    EXPECT_EQ(Is_Cell_Skipped(f, r, col), c.skip) << c.row << "," << c.column << " dir " << c.direction;
    EXPECT_EQ(col, c.to_column) << c.row << "," << c.column << " dir " << c.direction;
    EXPECT_EQ(gMoveDirection, c.to_direction) << c.row << "," << c.column << " dir " << c.direction;
  }
}

// Which columns an entry marks for the calculation: in the Difference layout the difference
// column of each group is computed, not entered; an auto copy over all columns marks the rest.
TEST_F(Entry_Window, ChangedColumnsLeaveOutTheDifferenceColumns) {
  gNumCases = 3;
  gNumYears = 2;
  gColumnCount = 6;
  for (Int16 i = 1; i <= 6; ++i) gColumnMap(i) = i;
  gDataLayout = 4;
  gColumnChanged.Erase();
  gColumnChanged.ReDim({{0, 40}});
  Mark_Changed_Columns(3);
  EXPECT_EQ(gColumnChanged(3), 0);
  gAutoCopyAll = -1;
  Mark_Changed_Columns(2);
  gAutoCopyAll = 0;
  std::vector<Int16> marked;
  for (Int16 i = 1; i <= 6; ++i)
    if (gColumnChanged(i) == -1) marked.push_back(i);
  EXPECT_EQ(marked, (std::vector<Int16>{2, 4, 5}));
}

// What follows a store: the first capital gain typed into a 2003 column brings the notice of the
// gains before May 6, 2003 (the Jobs and Growth Tax Relief Reconciliation Act of 2003 lowered the
// rates from that date); changing that amount again does not.
TEST_F(Entry_Window, AFirstCapitalGainIn2003BringsTheMaySixNotice) {
  plan(1, 3, 2002);
  Apply_Cases_Years_Layout();
  gWorksheetRowCount(18) = 4;
  gWorksheetInUse(18) = -1;
  title(8, 18, "Capital Gains and Losses");
  caption(18, 2, "Short-Term Gain (Loss)", 0, 0);
  gWorksheetRowCount(121) = 3;
  caption(121, 2, "Gain After May 5", 0, 0);
  title(9, 121, "2003 Capital Gains");
  frmWsTemplate& f = open(18);
  activate(f);
  go(2, 2);  // 2003
  commit_text(f, "500");
  EXPECT_EQ(Cell_Value(18, 2, 2), 500);
  EXPECT_EQ(last_message(), "552^1Gain After May 5^22003 Capital Gains");
  Shown_Message_Log().clear();
  go(2, 2);
  commit_text(f, "600");
  EXPECT_TRUE(Shown_Message_Log().empty());
  go(2, 1);  // 2002: no notice
  commit_text(f, "700");
  EXPECT_TRUE(Shown_Message_Log().empty());
}

// A trust as filing status takes the itemized deduction worksheets out of the plan.
TEST_F(Entry_Window, ATrustTakesTheItemizedDeductionWorksheetsOut) {
  frmWsTemplate& f = open(1);
  activate(f);
  gWorksheetRowCount(13) = 2;
  gWorksheetRowCount(40) = 2;
  gWorksheetInUse(13) = -1;
  gWorksheetInUse(40) = -1;
  Put_Cell_Value(13, 1, 1, 900.0);
  gRowTypes(1, 1) = rtChoice;
  go(1, 1);
  ASSERT_EQ(f.Spread().CellType(), grid::CellTypeComboBox);
  f.Spread().set_Value("4");  // the fifth choice, Trust
  Commit_Cell_Entry(f);
  EXPECT_EQ(Cell_Value(1, 1, 1), 5);
  EXPECT_EQ(messages().back(), 510);
  EXPECT_EQ(gWorksheetInUse(13), 1);
  EXPECT_EQ(gWorksheetInUse(40), 1);
  EXPECT_EQ(Cell_Value(13, 1, 1), 0);
}

// In an annualization plan the filing status is the plan's: a changed choice in the list is
// refused with message 372 and the stored choice stays.
TEST_F(Entry_Window, AnnualizationPlansKeepTheirFilingStatusChoice) {
  frmWsTemplate& f = open(1);
  activate(f);
  Put_Cell_Value(1, 1, 1, 1.0);
  gRowTypes(1, 1) = rtChoice;
  gAnnualizationAnalysis = -1;
  gFilingStatus = 1;
  go(1, 1);
  grid::Spread& g = f.Spread();
  ASSERT_EQ(g.CellType(), grid::CellTypeComboBox);
  g.set_EditMode(true);
  g.set_Text("Married Filing Jointly");
  g.set_Value("1");
  g.set_EditMode(false);
  EXPECT_EQ(messages().back(), 372);
  go(2, 1);
  EXPECT_EQ(Cell_Value(1, 1, 1), 1);
  gAnnualizationAnalysis = 0;
}

// A first amount on worksheet 9's state row brings the state worksheet into the plan, its row fed.
TEST_F(Entry_Window, AStateRowOfWorksheet9BringsTheStateWorksheetIn) {
  gWorksheetRowCount(9) = 36;
  gWorksheetInUse(9) = -1;
  gWorksheetRowCount(47) = 12;
  gWorksheetInUse(47) = 1;
  gAffectedWorksheets.Clear();
  frmWsTemplate& f = open(9);
  activate(f);
  go(23, 1);
  commit_text(f, "100");
  EXPECT_EQ(Cell_Value(9, 23, 1), 100);
  EXPECT_EQ(gWorksheetInUse(47), -1);
  EXPECT_EQ(Row_Type_Of(47, 8), rtFed);
}

// An estate's or trust's annualization: a custom subworksheet under a row that is not annualized
// carries its own factor row, and the grid shows the trust periods' factors (through February, April,
// July and November, then the full year), not the individuals' 4, 2.4, 1.5 and 1.
TEST_F(Custom_Rows, ATrustsAnnualizedSubworksheetShowsTheTrustPeriodsFactors) {
  gAnnualizationAnalysis = -1;
  gFilingStatus = 5;
  plan(5, 1, 2024);
  frmWsTemplate& main = open(1);
  // The first entry row of worksheet 1 that opens no worksheet of its own, made a row entered by
  // period (neither annualized itself nor one amount for the whole year).
  Int16 entry = 0;
  for (Int16 r = 1; r <= gWorksheetRowCount(1) && entry == 0; ++r)
    if (Row_Type_Of(1, r) == rtInput && gWsFeedPairs(1).Find_Second(r) == 0) entry = r;
  ASSERT_NE(entry, 0);
  struct Restore {
    basic::Array1<Int16> annualized = gAnnualizedRowCodes, whole_year = gWholeYearRowCodes;
    ~Restore() {
      gAnnualizedRowCodes = annualized;
      gWholeYearRowCodes = whole_year;
    }
  } restore;
  for (long i = gAnnualizedRowCodes.LBound(); i <= gAnnualizedRowCodes.UBound(); ++i)
    if (std::abs(gAnnualizedRowCodes(i)) == 100 + entry) gAnnualizedRowCodes(i) = 0;
  for (long i = gWholeYearRowCodes.LBound(); i <= gWholeYearRowCodes.UBound(); ++i)
    if (gWholeYearRowCodes(i) == 100 + entry) gWholeYearRowCodes(i) = 0;
  main.Double_Click_Grid_Cell(2, static_cast<Int16>(entry + 1));
  frmWsTemplate* f = Active_Ws_Form();
  ASSERT_NE(f, &main);
  ws_ = f->Worksheet();
  Int16 w = ws_, top = 0, spread = 0;
  Is_Annualized_Worksheet(w, top, spread);
  ASSERT_NE(spread, 0);
  const Int16 factor_row = static_cast<Int16>(gWorksheetRowCount(ws_) - 1);
  ASSERT_EQ(caption(factor_row), "Annualization Factor");
  const std::string factors[] = {"6", "3", "1.71429", "1.09091", "1"};
  for (Int16 c = 1; c <= 5; ++c) {
    std::string text;
    f->Grid().GetText(c + 1, factor_row + 1, text);
    EXPECT_EQ(text.substr(0, factors[c - 1].size()), factors[c - 1]) << c;
    EXPECT_TRUE(text.size() == factors[c - 1].size() || !std::isdigit(static_cast<unsigned char>(text[factors[c - 1].size()])))
        << c << " " << text;
  }
  gAnnualizationAnalysis = 0;
  gFilingStatus = 0;
}

// The smallest subworksheet (one entry row, the blank row, the total): Delete Row empties the entry
// row in place instead of removing it.
TEST_F(Custom_Rows, TheOnlyEntryRowIsEmptiedInPlace) {
  frmWsTemplate& f = custom_with({});
  keys("rent");
  Put_Cell_Value(ws_, 1, 1, 300.0);
  ASSERT_EQ(gWorksheetRowCount(ws_), 3);
  Delete_Custom_Row(f);
  EXPECT_EQ(gWorksheetRowCount(ws_), 3);
  EXPECT_EQ(caption(1), "");
  EXPECT_EQ(type(1), rtHeading);
  EXPECT_EQ(Cell_Value(ws_, 1, 1), 0);
  EXPECT_EQ(type(3), rtCalculated);
}

// Subtotal and Title turn a row into a subtotal or title row and back, clearing its amounts both
// ways, with the "ON" and "OFF" notices.
TEST_F(Custom_Rows, SubtotalAndTitleRowsToggle) {
  frmWsTemplate& f = custom_with({"Rental", "Lease"});
  Put_Cell_Value(ws_, 2, 1, 300.0);
  const Int16 standard = type(1);
  struct Step {
    bool subtotal;
    Int16 type;
    Int16 first, second;
    const char* word;
  } steps[] = {
      {true, rtCalculated, 368, 337, "^1ON"},
      {true, standard, 368, 337, "^1OFF"},
      {false, rtHeadingNoValue, 367, 232, "^1ON"},
      {false, standard, 367, 232, "^1OFF"},
  };
  for (const Step& s : steps) {
    go(2, 0);
    Shown_Message_Log().clear();
    if (s.subtotal) Toggle_Custom_Subtotal_Row(f);
    else Toggle_Custom_Title_Row(f);
    EXPECT_EQ(type(2), s.type) << s.word;
    EXPECT_EQ(Cell_Value(ws_, 2, 1), 0) << s.word;
    // One notice to answer; the short second one is not put up (it was closed before it could
    // be read).
    ASSERT_EQ(Shown_Message_Log().size(), 1u) << s.word;
    EXPECT_EQ(Shown_Message_Log()[0].first, s.first);
    EXPECT_NE(Shown_Message_Log()[0].first, s.second);
    EXPECT_EQ(Shown_Message_Log()[0].second, s.word);
    EXPECT_EQ(caption(2), "Lease");
  }
}

// Requests outside the grid are pulled in: rows to 1 and the last row, columns to the caption column
// and the last column; an exact move clamps only the column.
TEST_F(Entry_Window, MovesOutsideTheGridArePulledIn) {
  frmWsTemplate& income = open(3);
  activate(income);
  struct Case {
    Int16 row, column;
    bool exact;
    Int16 to_row, to_column;
  } cases[] = {
      {0, 1, false, 1, 1}, {-5, 2, false, 1, 2}, {99, 1, false, 14, 1},
      {2, -3, false, 2, 0}, {2, 99, false, 2, 3}, {2, 99, true, 2, 3},
  };
  for (const Case& c : cases) {
    gMoveDirection = 1;
    gGoToExactCell = c.exact ? -1 : 0;
    Int16 r = c.row, col = c.column;
    Go_To_Cell(r, col);
    EXPECT_EQ(gCurrentCell.Row, c.to_row) << c.row << "," << c.column;
    EXPECT_EQ(gCurrentColumn, c.to_column) << c.row << "," << c.column;
    EXPECT_EQ(income.Grid().ActiveRow(), c.to_row + 1) << c.row << "," << c.column;
  }
}

// The undo subject of an entry: the row's values before it; the heading rows of the activities
// worksheet record nothing.
TEST_F(Entry_Window, UndoRecordsNameTheCellTheEntryChanges) {
  frmWsTemplate& income = open(3);
  activate(income);
  Reset_Undo_List();
  go(2, 1);
  Record_Undo_For_Active_Cell(income);
  ASSERT_GE(gUndoHead, 1);
  EXPECT_EQ(gUndoRecords(gUndoHead).Worksheet, 3);
  EXPECT_EQ(gUndoRecords(gUndoHead).Row, 2);
  EXPECT_EQ(gUndoRecords(gUndoHead).Values(1), 500);
  // A heading row of the activities worksheet.
  gWorksheetRowCount(84) = 17;
  gWorksheetInUse(84) = -1;
  frmWsTemplate& items = open(84);
  activate(items);
  gGoToExactCell = -1;
  Int16 r = 2, c = 1;
  Go_To_Cell(r, c);
  const Int16 before = Undo_Record_Count();
  Record_Undo_For_Active_Cell(items);
  EXPECT_EQ(Undo_Record_Count(), before);
}

// A remote link whose block reaches down into the row the cursor would open asks first (message
// 750, the row shown selected): Cancel adds no row, keeps the link and puts the cursor on the row
// above; OK deletes the link and adds the row.
TEST_F(Custom_Rows, ARowThatWouldSplitARemoteLinkAsksFirst) {
  custom_with({"Rental", "Lease"});
  ASSERT_EQ(gWorksheetRowCount(ws_), 5);  // Rental, Lease, the row being typed, the blank row, the total
  Remote_Link link;
  link.Worksheet = ws_;
  link.Top_Row = 3;
  link.Bottom_Row = 4;
  link.Left_Col = link.Right_Col = 1;
  gRemoteLinks = {Remote_Link{}, link};
  Shown_Message_Answer() = 2;
  Shown_Message_Log().clear();
  keys("Royalty{ENTER}");
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().front(), (std::pair<Int16, std::string>{750, "^1This row^2remote"}));
  EXPECT_EQ(caption(3), "Royalty");
  EXPECT_EQ(gWorksheetRowCount(ws_), 5);
  EXPECT_EQ(gRemoteLinks[1].Deleted, 0);
  EXPECT_EQ(gCurrentCell.Row, 3);
  EXPECT_EQ(gCurrentColumn, 0);
  Shown_Message_Answer() = 1;
  Shown_Message_Log().clear();
  keys("{DOWN}");
  EXPECT_EQ(messages().front(), 750);
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  EXPECT_EQ(gWorksheetRowCount(ws_), 6);
  EXPECT_EQ(gCurrentCell.Row, 4);
  EXPECT_EQ(type(4), rtHeading);
  gRemoteLinks.clear();
}

// In a K-1 window the lines that carry capital gains (rows 35, 37 to 41, 44 and 47) bring the
// same notice with their first 2003 amount; other lines do not.
TEST_F(Entry_Window, AFirstK1CapitalGainIn2003BringsTheMaySixNotice) {
  plan(1, 3, 2002);
  Apply_Cases_Years_Layout();
  gWorksheetRowCount(18) = 40;
  gWorksheetInUse(18) = -1;
  title(8, 18, "Partnership K-1");
  for (Int16 r = 30; r <= 40; ++r) caption(18, r, "Line " + std::to_string(r), 0, 0);
  gWorksheetRowCount(121) = 3;
  caption(121, 2, "Gain After May 5", 0, 0);
  title(9, 121, "2003 Capital Gains");
  frmWsTemplate& f = open(18);
  gWindowRecords(f.Slot()).Kind = 2;
  activate(f);
  for (Int16 row : {Int16(35), Int16(36), Int16(39)}) {
    Shown_Message_Log().clear();
    go(row, 2);  // 2003
    commit_text(f, "500");
    EXPECT_EQ(Cell_Value(18, row, 2), 500) << row;
    if (row == 36) {
      EXPECT_TRUE(Shown_Message_Log().empty()) << row;
    } else {
      EXPECT_EQ(last_message(), "552^1Gain After May 5^22003 Capital Gains") << row;
    }
  }
}

// In an activities window the caption cell of an item's disposition row becomes its combo box when
// the cursor enters it, unless the row is only being shown under a question.
TEST_F(Entry_Window, AnItemDispositionCaptionOpensItsChoices) {
  frmWsTemplate& f = open(3);
  gWindowRecords(f.Slot()).Kind = 1;
  gRowTypes(3, 8) = rtCalculated99;  // a row ending in 8: the item's disposition
  f.Grid().SetText(1, 9, "Disp G/L: Yes");
  gSuppressEditType = -1;
  go(8, 0);
  EXPECT_NE(f.Grid().CellType(), grid::CellTypeComboBox);
  gSuppressEditType = 0;
  go(8, 1);
  go(8, 0);
  EXPECT_EQ(f.Grid().CellType(), grid::CellTypeComboBox);
  EXPECT_EQ(f.Grid().TypeComboBoxList(), "Disp G/L: No\tDisp G/L: Yes");
  EXPECT_EQ(f.Grid().Value(), "1");
  EXPECT_FALSE(f.Grid().Lock());
}

// A new description typed for an activity item renames the windows of the subworksheets under
// it, at every level.
TEST_F(Entry_Window, AnItemDescriptionRetitlesTheWindowsUnderTheItem) {
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gCurrentActivity = 1;
  gWsFeedPairs(214).Assign(" 7. 6");  // the item opens worksheet 6, which opens worksheet 9
  gWsFeedPairs(6).Assign(" 1. 9");
  for (Int16 w : {Int16(6), Int16(9)}) {
    gWorksheetRowCount(w) = 2;
    gWorksheetInUse(w) = -1;
  }
  frmWsTemplate& interest = open(6);
  frmWsTemplate& wages = open(9);
  frmWsTemplate& items = open(3);
  gWindowRecords(items.Slot()).Kind = 1;
  gWindowRecords(items.Slot()).Activity_Item = 214;
  gRowTypes(3, 6) = rtCalculated99;  // a row ending in 6: the item's description
  interest.Caption = wages.Caption = "stale";
  activate(items);
  go(6, 0);
  items.Grid().SetText(1, 7, "Item 1: Rental house");
  go(6, 1);
  std::string description;
  Get_Activity_Text(1, 2, description);
  EXPECT_EQ(description, "Rental house");
  Int16 six = 6, nine = 9;
  EXPECT_EQ(interest.Caption, Ws_Title(six));
  EXPECT_EQ(wages.Caption, Ws_Title(nine));
  EXPECT_NE(gPlanChanged, 0);
  gWsFeedPairs(214).Clear();
  gWsFeedPairs(6).Clear();
}

// With automatic calculation off an entry is stored but nothing is recalculated; turning it on
// again recalculates the plan at once.
TEST_F(Entry_Window, CalculationsOffHoldTheRecalculationUntilTurnedOn) {
  gWorksheetListAlign = 0;  // the worksheet list, rebuilt after each switch, is hidden
  open(1);
  frmWsTemplate& income = open(3);
  activate(income);
  ASSERT_NE(gCalcsOn, 0);
  Toggle_Calculations();
  EXPECT_EQ(gCalcsOn, 0);
  go(1, 1);
  Type_Into_Active_Window("1000{ENTER}");
  EXPECT_EQ(Cell_Value(3, 1, 1), 1000);
  EXPECT_EQ(Cell_Value(1, 3, 1), 0);  // income less adjustments waits
  Toggle_Calculations();
  EXPECT_NE(gCalcsOn, 0);
  EXPECT_EQ(Cell_Value(1, 3, 1), 1500);  // wages 1,000 and interest 500
}

// A filing status stored while no resident state is in the plan starts the state filing statuses
// again; once a resident state is in a started plan, the status is checked against the state and
// the cell is entered again before the commit goes on. Either way the status is stored once (one
// undo record: the nested commit of the re-entry stores nothing) and the cursor stays on it.
TEST_F(Entry_Window, AFilingStatusIsCheckedAgainstTheResidentState) {
  frmWsTemplate& f = open(1);
  activate(f);
  gRowTypes(1, 1) = rtChoice;
  gWorksheetRowCount(48) = 2;
  for (bool resident : {false, true}) {
    gWorksheetInUse(48) = resident ? -1 : 1;
    gPlanStarted = resident ? -1 : 0;
    Put_Cell_Value(1, 1, 1, 2.0);
    go(1, 1);
    ASSERT_EQ(f.Spread().CellType(), grid::CellTypeComboBox) << resident;
    const Int16 records = Undo_Record_Count();
    f.Spread().set_Value("0");  // Single
    Commit_Cell_Entry(f);
    EXPECT_EQ(Cell_Value(1, 1, 1), 1) << resident;
    EXPECT_EQ(Undo_Record_Count(), records + 1) << resident;
    EXPECT_EQ(gCommitReentry, 0);
    EXPECT_EQ(f.Grid().ActiveRow(), 2);
    EXPECT_EQ(f.Grid().ActiveCol(), 2);
    EXPECT_EQ(gCurrentCell.Row, 1);
    EXPECT_EQ(gCurrentColumn, 1);
  }
  gWorksheetInUse(48) = 0;
  gPlanStarted = 0;
}

// An undo runs the notices that follow an entry on its row: taking worksheet 85 row 1 back to 2
// (a choice no longer offered from 1994) in this plan of 2024-2026 shows message 390 after the
// undo's own message 250; an undo on another row shows 250 alone.
TEST_F(Entry_Window, AnUndoBringsTheNoticesOfItsRow) {
  frmWsTemplate& income = open(3);
  activate(income);
  gWorksheetRowCount(85) = 2;
  gWorksheetInUse(85) = -1;
  Put_Cell_Value(85, 1, 1, 2.0);
  gUndoWs = 85;
  gUndoRow = 1;
  gUndoItem = 0;
  Undo_Push(0);  // holds 2
  Put_Cell_Value(85, 1, 1, 1.0);
  Shown_Message_Log().clear();
  keys("^{BS}");
  EXPECT_EQ(Cell_Value(85, 1, 1), 2);
  EXPECT_EQ(messages(), (std::vector<Int16>{250, 390}));
  go(1, 1);
  commit_text(income, "700");
  Shown_Message_Log().clear();
  keys("^{BS}");
  EXPECT_EQ(Cell_Value(3, 1, 1), 0);
  EXPECT_EQ(messages(), std::vector<Int16>{250});
  gWorksheetInUse(85) = 0;
}

// The Edit menu follows the active cell: in a custom subworksheet's caption column the caption's
// own Edit Cell (F2) shows in place of the grid's, and Title Row and Subtotal Row read "Off" on a
// row of that kind; the activity and batch line commands stay hidden.
TEST_F(Custom_Rows, TheEditMenuFollowsTheActiveCell) {
  Reset_Menu_Items();
  custom_with({"Rental", "Lease"});
  Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(ws_ - gFirstCustomWs + 1));
  rec.RowType(1) = rtHeadingNoValue;
  rec.RowType(2) = rtCalculated;
  struct Case {
    Int16 row, column;
    const char *title, *subtotal;
    bool caption_edit;
  } cases[] = {
      {1, 0, "&Title Row Off", "Subtotal &Row On ", true},
      {2, 0, "&Title Row On ", "Subtotal &Row Off", true},
      {2, 1, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    go(c.row, c.column);
    if (c.title) {
      EXPECT_EQ(Menu("Menu_Cus_Title").Caption.substr(0, 14), c.title) << c.row;
      EXPECT_EQ(Menu("Menu_Cus_Subtotal").Caption.substr(0, 17), c.subtotal) << c.row;
    }
    EXPECT_EQ(Menu("Menu_Hidden_Edit").Visible, c.caption_edit) << c.row << "/" << c.column;
    EXPECT_EQ(Menu("Menu_Cell_Edit").Visible, !c.caption_edit) << c.row << "/" << c.column;
    EXPECT_FALSE(Menu("Menu_Goto_Batch_Input_Line").Visible);
    EXPECT_FALSE(Menu("Menu_Insert_Item").Visible);
  }
  Reset_Menu_Items();
}
