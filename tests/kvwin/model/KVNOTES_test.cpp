// Cell notes: the store, the client file record, the grid marks and the moving of notes with their
// rows, columns and activity items.
#include <algorithm>

#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class Notes : public Tree_Fixture {
 protected:
  // Adds a note and returns its index.
  static Int16 note(Int16 ws, Int16 row, Int16 col, const std::string& text, Int16 item = 0) {
    Int16 k = New_Note_Slot();
    Note_Record& n = gNotes(k);
    n.In_Use = -1;
    n.Worksheet = ws;
    n.Item = item;
    n.Row = row;
    n.Column = col;
    n.Text = text;
    return k;
  }
  static bool marked(grid::FakeSpread& g, Int16 grid_col, Int16 grid_row) {
    const auto& c = g.CellAt(grid_col, grid_row);
    return c.cell_type == grid::CellTypeOwnerDrawn && (c.owner_draw_style & 1) != 0;
  }
};

TEST_F(Notes, AnErasedTableCountsAsEmpty) {
  EXPECT_EQ(Notes_Upper(), 0);
  EXPECT_EQ(Find_Note(0, 1, 1, 1), 0);
  EXPECT_EQ(Has_Notes(), basic::False);
  EXPECT_EQ(Find_Note_In_Columns(1, 40), 0);
  Delete_Notes(0, 1, -1, -1);
  Delete_Column_Notes(3);
  EXPECT_EQ(New_Note_Slot(), 1);
  EXPECT_EQ(reports(), 0);
}

TEST_F(Notes, FreedRecordsAreReusedAndLookupsTakeTheLowestIndex) {
  note(5, 12, 3, "a");
  Int16 second = note(5, 12, 5, "b");
  note(5, 12, 3, "duplicate");
  EXPECT_EQ(Find_Note(0, 5, 12, 3), 1);
  EXPECT_EQ(Find_Note(0, 5, 12, -1), 1);
  EXPECT_EQ(Find_Note(0, 5, 12, 5), second);
  EXPECT_EQ(Find_Note(7, 5, 12, 5), 0);  // another item
  EXPECT_EQ(Find_Note_In_Columns(4, 6), second);
  Delete_Notes(0, 5, 12, 5);
  EXPECT_EQ(gNotes(second).Text, "");
  EXPECT_EQ(New_Note_Slot(), second);
  EXPECT_EQ(Notes_Upper(), 3);
}

TEST_F(Notes, MovingOntoANotedCellJoinsTheTexts) {
  Int16 src = note(5, 12, 3, "moved");
  Int16 dst = note(6, 2, 3, "stays");
  Move_Note(5, 12, 6, 2, 3);
  EXPECT_EQ(gNotes(dst).Text, "stays\r\n----------\r\nmoved");
  EXPECT_EQ(gNotes(src).In_Use, 0);
  Move_Note(6, 2, 7, 9, 3);  // onto a free cell: the record changes its address
  EXPECT_EQ(gNotes(dst).Worksheet, 7);
  EXPECT_EQ(gNotes(dst).Row, 9);
  EXPECT_EQ(Find_Note(0, 7, 9, 3), dst);
}

TEST_F(Notes, ClientFileRecordCarriesTheNoteOnOneLine) {
  Note_Record n;
  n.In_Use = -1;
  n.Worksheet = 84;
  n.Item = 215;
  n.Row = 12;
  n.Column = 3;
  n.Text = "first line\r\nsecond, with comma\r\nthird";
  std::string line = Note_File_Record(n);
  EXPECT_EQ(line, std::string("NT 84 215 12 3 first line\x1bsecond, with comma\x1bthird"));
  EXPECT_EQ(line.find('\r'), std::string::npos);

  Note_Record back;
  ASSERT_TRUE(Parse_Note_File_Record(line, back));
  EXPECT_EQ(back.In_Use, -1);
  EXPECT_EQ(back.Worksheet, 84);
  EXPECT_EQ(back.Item, 215);
  EXPECT_EQ(back.Row, 12);
  EXPECT_EQ(back.Column, 3);
  EXPECT_EQ(back.Text, n.Text);
  // A lone CR or LF is kept as it is; an escape character in the text comes back as a line break.
  EXPECT_EQ(Encode_Note_Text("a\rb\nc"), "a\rb\nc");
  EXPECT_EQ(Decode_Note_Text(Encode_Note_Text(std::string("x\x1by"))), "x\r\ny");
  // An empty note text survives too.
  n.Text.clear();
  ASSERT_TRUE(Parse_Note_File_Record(Note_File_Record(n), back));
  EXPECT_EQ(back.Text, "");
}

TEST_F(Notes, DamagedClientFileRecordsAreRefused) {
  Note_Record back;
  for (const char* bad : {"NT", "NT 5 0 12", "NT 5 0 x 3 text", "NT 5 0 99999 3 text", "NT 5 0 12 - text"}) {
    EXPECT_FALSE(Parse_Note_File_Record(bad, back)) << bad;
  }
  EXPECT_TRUE(Parse_Note_File_Record("NT 5,0,12,3,comma fields", back));
  EXPECT_EQ(back.Text, "comma fields");
}

TEST_F(Notes, DuplicateK1NotesOfAnOlderFileAreJoined) {
  Append_Note_Record({-1, 64, 4, 7, 2, "kept"});
  Append_Note_Record({-1, 64, 4, -7, 2, "converted"});
  Append_Note_Record({-1, 64, 4, -7, 2, "second converted"});
  Append_Note_Record({-1, 64, 4, 8, 2, "other row"});
  Merge_Duplicate_Notes(4);
  EXPECT_EQ(gNotes(1).Text, "kept\r\n----------\r\nconverted");
  EXPECT_EQ(gNotes(2).In_Use, 0);
  EXPECT_EQ(gNotes(3).In_Use, -1);
  EXPECT_EQ(gNotes(3).Row, 7);
  EXPECT_EQ(gNotes(3).Text, "second converted");
  EXPECT_EQ(gNotes(4).Text, "other row");
  // A converted note first in the table gives way to the later note of the cell.
  Erase_Notes();
  Append_Note_Record({-1, 64, 4, -9, 1, "old"});
  Append_Note_Record({-1, 64, 4, 9, 1, "new"});
  Merge_Duplicate_Notes(2);
  EXPECT_EQ(gNotes(1).In_Use, 0);
  EXPECT_EQ(gNotes(2).Text, "new\r\n----------\r\nold");
}

TEST_F(Notes, MarkStepsKeepTheOtherDrawBits) {
  grid::FakeSpread g(5, 5);
  g.set_Row(2);
  g.set_Col(2);
  g.set_CellType(grid::CellTypeOwnerDrawn);
  g.set_TypeOwnerDrawStyle(4);
  Set_Note_Mark(g);
  EXPECT_EQ(g.TypeOwnerDrawStyle(), 5);
  Clear_Note_Mark(g);
  EXPECT_EQ(g.TypeOwnerDrawStyle(), 4);
  EXPECT_EQ(g.CellType(), grid::CellTypeOwnerDrawn);

  g.set_Col(3);
  Set_Note_Mark(g);
  EXPECT_EQ(g.CellType(), grid::CellTypeOwnerDrawn);
  EXPECT_EQ(g.TypeOwnerDrawStyle(), 1);
  Clear_Note_Mark(g);
  EXPECT_EQ(g.CellType(), grid::CellTypeEdit);
  EXPECT_EQ(g.TypeHAlign(), 1);
  EXPECT_EQ(g.TypeVAlign(), 2);
}

TEST_F(Notes, MarkingAGridFollowsTheTable) {
  plan(4);
  Fake_Window& w = open_window(5);
  grid::FakeSpread& g = w.grid();
  // Stale marks: row 5 (grid row 6) in grid column 4, and row 9 which holds no note.
  for (auto [col, row] : {std::pair<int, int>{4, 6}, {3, 10}}) {
    g.set_Row(row);
    g.set_Col(col);
    Set_Note_Mark(g);
  }
  note(5, 5, 1, "row five");
  note(6, 5, 2, "other worksheet");
  note(5, 40, 2, "beyond the row count");
  g.set_Row(3);
  g.set_Col(2);
  Mark_Note_Cells(g, 0, 5);
  EXPECT_TRUE(marked(g, 2, 6));
  EXPECT_FALSE(marked(g, 4, 6));
  EXPECT_TRUE(marked(g, 3, 10));  // a row without a note is not visited
  EXPECT_FALSE(marked(g, 3, 41));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 2);
}

TEST_F(Notes, TheBatchInputGridShowsNotesOfItsLines) {
  plan(2);
  gWorksheetRowCount(30) = 3;
  gBatchIndex.ReDim({{1, 3}});
  gBatchIndex(2) = static_cast<Int16>(12 * 256 + 5);
  Fake_Window& batch = open_window(30);
  note(5, 12, 2, "on a batch line");
  note(5, 13, 2, "no line");
  note(84, 12, 2, "activity item", 215);
  Mark_Note_Cells(batch.grid(), 0, 30);
  EXPECT_TRUE(marked(batch.grid(), 3, 3));
  int marks = 0;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 4; ++c) marks += marked(batch.grid(), c, r);
  EXPECT_EQ(marks, 1);

  Fake_Window& ws5 = open_window(5);
  Mark_Note_Cells(ws5.grid(), 0, 5);
  Delete_Notes(0, 5, -1, 2);
  EXPECT_FALSE(marked(batch.grid(), 3, 3));
  EXPECT_FALSE(marked(ws5.grid(), 3, 13));
  EXPECT_EQ(Find_Note(0, 5, 12, 2), 0);
  EXPECT_NE(Find_Note(215, 84, 12, 2), 0);
}

TEST_F(Notes, RowShiftsMoveNotesAndTheirMarks) {
  plan(2);
  Fake_Window& w = open_window(5);
  Int16 a = note(5, 3, 1, "row 3");
  Int16 b = note(5, 4, 1, "row 4");
  Int16 c = note(5, 2, 1, "above");
  Mark_Note_Cells(w.grid(), 0, 5);
  Shift_Note_Rows(5, 3, 1);  // a row inserted at 3
  EXPECT_EQ(gNotes(a).Row, 4);
  EXPECT_EQ(gNotes(b).Row, 5);
  EXPECT_EQ(gNotes(c).Row, 2);
  // The note moved onto the old cell of another keeps its mark; the vacated cell loses it.
  EXPECT_FALSE(marked(w.grid(), 2, 4));
  EXPECT_TRUE(marked(w.grid(), 2, 5));
  EXPECT_TRUE(marked(w.grid(), 2, 6));
  EXPECT_TRUE(marked(w.grid(), 2, 3));
}

TEST_F(Notes, RowChangesByWorksheetKind) {
  struct Case {
    Int16 ws, row, change, expected;
  };
  const Case cases[] = {
      {84, 126, -10, 120}, {84, 120, 10, 126}, {84, 30, 10, 40},  // the last item block of the window
      {715, 50, 1, 50},    {715, 20, -1, 19},                       // custom rows end at 50
      {5, 20, -3, 17},
  };
  for (const Case& k : cases) {
    Erase_Notes();
    Int16 i = note(k.ws, k.row, 1, "x", k.ws == 84 ? 215 : 0);
    Update_Note(0, 0, i, gNotes(i).Item, k.change, 0);
    EXPECT_EQ(gNotes(i).Row, k.expected) << k.ws << " row " << k.row << " change " << k.change;
  }
  // While custom rows are renumbered, notes from row 50 on stay.
  Erase_Notes();
  Int16 i = note(715, 50, 1, "x");
  Int16 j = note(715, 10, 1, "y");
  gRowsShifting = -1;
  Shift_Note_Rows(715, 5, 1);
  gRowsShifting = 0;
  EXPECT_EQ(gNotes(i).Row, 50);
  EXPECT_EQ(gNotes(j).Row, 11);
}

TEST_F(Notes, ColumnRemapMovesAndCopiesNotes) {
  plan(3);
  gOldColumnCount = 3;
  note(5, 1, 1, "col 1");
  note(5, 1, 2, "col 2");
  note(5, 1, 3, "col 3");
  basic::Array1<Int16> move{{0, 40}}, copy{{1, 40}};
  move(1) = 1, move(3) = 2;  // data column 2 deleted
  Remap_Note_Columns(move, copy);
  EXPECT_EQ(gNotes(1).Column, 1);
  EXPECT_EQ(gNotes(2).Column, 2);  // the caller frees the deleted column's notes first
  EXPECT_EQ(gNotes(3).Column, 2);
  EXPECT_EQ(gRemappingNotes, 0);

  // Years added: new column 4 copies old column 3 while old column 4 is dropped; new column 5
  // copies old column 4.
  Erase_Notes();
  plan(5);
  gOldColumnCount = 4;
  note(5, 1, 3, "col 3");
  note(5, 2, 4, "col 4");
  Int16 freed = note(5, 3, 1, "freed");
  Delete_Notes(0, 5, 3, 1);
  move.Erase(), copy.Erase();
  move(1) = 1, move(2) = 2, move(3) = 3;
  copy(4) = 3, copy(5) = 4;
  Remap_Note_Columns(move, copy);
  std::vector<std::string> found;
  for (Int16 k = 1; k <= Notes_Upper(); ++k)
    if (gNotes(k).In_Use == -1) found.push_back(gNotes(k).Text + "@" + std::to_string(gNotes(k).Column));
  std::sort(found.begin(), found.end());
  // The copy of column 3 (made into the freed record) is not copied on into column 5; the note of
  // the dropped old column 4 is freed after its own copy into column 5.
  EXPECT_EQ(found, (std::vector<std::string>{"col 3@3", "col 3@4", "col 4@5"}));
  EXPECT_EQ(gNotes(freed).Text, "col 3");
}

TEST_F(Notes, RenumberedActivityNotesAreMarkedOnlyWhereShown) {
  gItemActivity(2) = 1;  // item window 215 belongs to activity 1
  gItemActivity(3) = 1;
  gCurrentActivity = 2;
  Fake_Window& w = open_window(84);
  Int16 i = note(84, 8, 1, "item note", 215);
  Renumber_Activity_Notes(84, 215, 216);
  EXPECT_EQ(gNotes(i).Item, 216);
  EXPECT_FALSE(marked(w.grid(), 2, 9));
  gCurrentActivity = 1;
  Renumber_Activity_Notes(84, 216, 215);
  EXPECT_TRUE(marked(w.grid(), 2, 9));
  // Deleting a sub-item block frees only that block's notes.
  Int16 other = note(84, 18, 1, "next block", 215);
  Delete_Sub_Item_Notes(84, 215, 9);
  EXPECT_EQ(gNotes(i).In_Use, 0);
  EXPECT_EQ(gNotes(other).In_Use, -1);
  EXPECT_EQ(Note_On_Item_Row(84, 215, 20), basic::True);
  EXPECT_EQ(Note_On_Item_Row(84, 215, 9), basic::False);
}

}  // namespace
