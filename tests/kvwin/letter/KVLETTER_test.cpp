// The letter's link table and the links kept valid when the plan's rows and columns change: a
// deleted link takes its text out of the letter, in the editors and in the stored texts alike.
#include "kvwin/letter/KVLETTER.h"

#include <gtest/gtest.h>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

class Letter_Table : public Letter_Fixture {};

TEST_F(Letter_Table, NewLinksTakeTheLowestFreeRecordThenGrowTheTable) {
  for (int i = 0; i < 4; ++i) Link(1, 0, 10, 1, 10, 1);
  ASSERT_EQ(Letter_Link_Count(), 4);
  Delete_Letter_Link(2);
  Delete_Letter_Link(3);
  gLetterChanged = 0;
  gPlanChanged = gChangedSinceBackup = gPlanHasData = 0;
  Int16 tag = 0, failed = 0;
  Add_Letter_Link(1, 0, 6, 1, 6, 1, tag, failed);
  EXPECT_EQ(gLetterLinks[2].Top_Row, 6);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  Add_Letter_Link(1, 0, 7, 1, 7, 1, tag, failed);
  EXPECT_EQ(gLetterLinks[3].Top_Row, 7);
  Add_Letter_Link(1, 0, 8, 1, 8, 1, tag, failed);
  EXPECT_EQ(Letter_Link_Count(), 5);
  EXPECT_EQ(failed, 0);
  // A new link marks the plan changed and holding data, never the letter.
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gChangedSinceBackup, -1);
  EXPECT_EQ(gPlanHasData, -1);
  EXPECT_EQ(gLetterChanged, 0);
  // Every link deleted at once empties the table: the next one is number 1.
  Delete_Letter_Links_In_Column(-2);
  EXPECT_EQ(Letter_Link_Count(), 0);
  Add_Letter_Link(1, 0, 6, 1, 6, 1, tag, failed);
  EXPECT_EQ(Letter_Link_Count(), 1);
}

TEST_F(Letter_Table, ALinkIsFoundByItsEditorAndTag) {
  gActiveLetterEditor = 0;
  const Int16 body = Link(1, 0, 10, 1, 10, 1);
  gActiveLetterEditor = 3;
  const Int16 header = Link(1, 0, 6, 1, 6, 1);
  gActiveLetterEditor = 0;
  ASSERT_EQ(body, header) << "tags count per editor";
  EXPECT_EQ(Find_Letter_Link(0, body), 1);
  EXPECT_EQ(Find_Letter_Link(3, header), 2);
  EXPECT_EQ(Find_Letter_Link(0, 0), 0);
  EXPECT_EQ(Find_Letter_Link(0, -1), 0);
  EXPECT_EQ(Find_Letter_Link(2, body), 0);
  Delete_Letter_Link(1);
  EXPECT_EQ(Find_Letter_Link(0, body), 0) << "a deleted record is not found";
}

TEST_F(Letter_Table, FieldsAreNoLinksToTheWorksheets) {
  EXPECT_EQ(Any_Letter_Links(), 0) << "an empty table";
  Link(0, 1, 1, 1, 1, 1);  // date
  Link(0, 6, 1, 1, 1, 1);  // address
  EXPECT_EQ(Any_Letter_Links(), 0);
  Link(1, 0, 10, 1, 10, 1);
  EXPECT_EQ(Any_Letter_Links(), -1);
}

TEST_F(Letter_Table, ALetterExistsByItsEditorsOrItsStoredTexts) {
  EXPECT_EQ(Letter_Exists(), 0);
  gLetterTexts(2) = "\\b\\b0 ";  // formatting alone counts while the window is closed
  EXPECT_EQ(Letter_Exists(), -1);
  gLetterWindowState = 1;
  EXPECT_EQ(Letter_Exists(), 0) << "the editors are the letter while the window is loaded";
  Letter_Atx(4).FText("\\'b6");
  EXPECT_EQ(Letter_Exists(), 0) << "a lone paragraph mark is no text";
  Letter_Atx(4).FText("Page");
  EXPECT_EQ(Letter_Exists(), -1);
}

TEST_F(Letter_Table, EditorBracketsKeepTheSelectionAndDropTheUndoBuffer) {
  richtext::Editor& e = Letter_Atx(0);
  e.FText("Dear Mr. and Mrs. Whitlock,");
  e.SelStart(10);
  e.SelLength(3);
  e.ScrollVert = 240;
  e.WriteProtect = -1;
  const std::string text = Get_Letter_FText(e);
  Set_Letter_FText(e, text + "\\par\r\nThank you.");
  EXPECT_EQ(e.SelStart(), 10);
  EXPECT_EQ(e.SelLength(), 3);
  EXPECT_EQ(e.ScrollVert, 240);
  EXPECT_EQ(e.WriteProtect, -1);
  EXPECT_FALSE(e.Can_Undo());
  // A tag without a run leaves no selection after both searches.
  Select_Letter_Tag(e, 9, basic::True);
  EXPECT_FALSE(e.Select());
}

// A letter with a three-row link between two paragraphs. Deleting the link takes its rows and
// the line breaks between them out; the same comes out of the editor and of the stored text.
TEST_F(Letter_Table, DeletingALinkTakesItsRowsOutOfTheLetter) {
  for (const Int16 window : {Int16(0), Int16(1)}) {
    Reset_Letter_Document();
    Type("Dear Jane,\r\n");
    Link(1, 0, 6, 1, 8, 1);
    Type("\r\nRegards");
    ASSERT_EQ(Letter_Atx(0).Text(), "Dear Jane,\r\n_\r\n_\r\n_\r\nRegards");
    Store();
    gLetterWindowState = window;
    gLetterChanged = 0;
    Delete_Letter_Link(1);
    gLetterWindowState = 0;
    if (window) Store();
    EXPECT_EQ(Plain(0), "Dear Jane,\r\n\r\nRegards") << "window loaded: " << window;
    EXPECT_EQ(gLetterLinks[1].Deleted, -1);
    EXPECT_EQ(gLetterChanged, -1);
  }
}

// Which links a column change deletes: each column code against a table of links (display
// position = data column in the sample plan's layout).
TEST_F(Letter_Table, ColumnChangesDeleteTheLinksTheyBreak) {
  Read_Sample();
  struct Case {
    const char* what;
    Int16 code;
    std::vector<Int16> kept;  // of the links below, 1-based
  };
  // Links: 1 columns 2-3; 2 caption column and data column 1; 3 column 1 alone; 4 a date field.
  const Case cases[] = {
      {"a column inside the block", 3, {2, 3, 4}},
      {"a column right of it", 4, {1, 2, 3, 4}},
      {"the caption column", 0, {1, 3, 4}},
      {"column 1", 1, {1, 4}},
      {"every worksheet link", -1, {4}},
  };
  for (const Case& c : cases) {
    Reset_Letter_Document();
    Link(1, 0, 10, 2, 10, 3);
    Link(1, 0, 10, 0, 10, 1);
    Link(1, 0, 10, 1, 10, 1);
    Link(0, 1, 1, 1, 1, 1);
    EXPECT_EQ(Delete_Letter_Links_Test_Column(c.code), c.kept.size() < 4 ? -1 : 0) << c.what;
    Delete_Letter_Links_In_Column(c.code);
    std::vector<Int16> kept;
    for (Int16 i = 1; i <= 4; ++i)
      if (gLetterLinks[i].Deleted == 0) kept.push_back(i);
    EXPECT_EQ(kept, c.kept) << c.what;
  }
  // Blocks of several columns go, except the caption column with data column 1.
  Reset_Letter_Document();
  Link(1, 0, 10, 2, 10, 3);
  Link(1, 0, 10, 0, 10, 1);
  Link(0, 4, 1, 1, 1, 1);
  EXPECT_EQ(Delete_Multi_Column_Test(), -1);
  Delete_Multi_Column_Letter_Links();
  EXPECT_EQ(gLetterLinks[1].Deleted, -1);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  EXPECT_EQ(gLetterLinks[3].Deleted, 0);
  // While a plan-wide remap does their work the column adjusters leave the links alone.
  gLinkRemapFlags(1) = -1;
  Delete_Letter_Links_In_Column(-1);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  gLinkRemapFlags(1) = 0;
}

TEST_F(Letter_Table, RowChangesMoveOrDeleteTheLinksOfTheirWorksheet) {
  Read_Sample();
  Link(5, 0, 3, 1, 4, 1);  // 1: rows 3-4
  Link(5, 0, 1, 1, 1, 1);  // 2: row 1, above the change
  Link(6, 0, 3, 1, 3, 1);  // 3: another worksheet
  Link(5, 0, 0, 0, 2, 1);  // 4: from the heading row
  Shift_Letter_Link_Rows(5, 3, 1);
  EXPECT_EQ(gLetterLinks[1].Top_Row, 4);
  EXPECT_EQ(gLetterLinks[1].Bottom_Row, 5);
  EXPECT_EQ(gLetterLinks[2].Top_Row, 1);
  EXPECT_EQ(gLetterLinks[3].Top_Row, 3);
  EXPECT_EQ(gLetterLinks[4].Top_Row, 0) << "the heading row never moves";
  // A row inserted inside a block (mode -1) breaks it; one inserted at its top does not.
  EXPECT_EQ(Delete_Letter_Links_Test_Rows(5, 4, -1), 0);
  EXPECT_EQ(Delete_Letter_Links_Test_Rows(5, 5, -1), -1);
  Delete_Letter_Links_In_Rows_Of(5, 5, 0);
  EXPECT_EQ(gLetterLinks[1].Deleted, -1);
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  // Columns follow a column map; the caption column stays.
  basic::Array1<Int16> map{{0, 40}};
  for (Int16 c = 0; c <= 40; ++c) map(c) = c;
  map(1) = 4;
  Remap_Letter_Link_Columns(map);
  EXPECT_EQ(gLetterLinks[2].Left_Col, 4);
  EXPECT_EQ(gLetterLinks[4].Left_Col, 0);
  EXPECT_EQ(gLetterLinks[4].Right_Col, 4);
}

}  // namespace
