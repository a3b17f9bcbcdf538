// The Client Letter Links dialog's rules on the sample plan's letter.
#include "kvwin/letter/KVLETLKD.h"

#include <gtest/gtest.h>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

class Letter_Links_Dialog : public Letter_Fixture {
 protected:
  // A field (link 1), then three links to the sample's taxable income (worksheet 1, row 10) for
  // 2016, 2017 and both years; the texts laid into the editors as the loaded window has them.
  void Three_Links_And_A_Field() {
    Read_Sample();
    Type("Dear ");
    Link(0, 4, 1, 1, 1, 1);
    Type(": ");
    Link(1, 0, 10, 1, 10, 1);
    Type(" and ");
    Link(1, 0, 10, 2, 10, 2);
    Type(" or ");
    Link(1, 0, 10, 1, 10, 2);
    Type(".");
    Store();
    Refresh_Letter_Links();
    Letter_Texts_To_Editors();
    gLetterWindowState = 1;
  }
  Letter_Links_Form f;
};

TEST_F(Letter_Links_Dialog, TheListNumbersWorksheetLinksOnlyAndPreselectsTheOneAtTheCaret) {
  Three_Links_And_A_Field();
  // Link 3 deleted: the list numbers the links that are left from 1.
  Delete_Letter_Link(3);
  struct Case {
    Int16 preselect;
    int line;
  };
  const Case cases[] = {{0, 0}, {4, 1}, {2, 0}, {3, 0}};
  for (const Case& c : cases) {
    gSelectedLinkIndex = c.preselect;
    Letter_Links_Load(f);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f.links, (std::vector<Int16>{2, 4}));
    EXPECT_EQ(f.selected, c.line) << c.preselect;
  }
  // The link at the caret in the letter is the one preselected.
  richtext::Editor& e = Letter_Atx(0);
  const std::string text = e.Text();
  e.SelStart(static_cast<int>(text.find(" or ")) + 5);
  Prepare_Letter_Links_Dialog();
  EXPECT_EQ(gSelectedLinkIndex, 4);
  e.SelStart(0);
  Prepare_Letter_Links_Dialog();
  EXPECT_EQ(gSelectedLinkIndex, 0) << "the caret outside any link";
}

TEST_F(Letter_Links_Dialog, AChosenLinkShowsItsSourceAndIsSelectedInTheLetter) {
  Three_Links_And_A_Field();
  gSelectedLinkIndex = 0;
  Letter_Links_Load(f);
  Letter_Links_Click(f, 2);
  EXPECT_EQ(f.left_col, Letter_Link_Column_Label(1));
  EXPECT_EQ(f.right_col, Letter_Link_Column_Label(2));
  EXPECT_EQ(f.top_row, f.bottom_row);
  EXPECT_FALSE(f.worksheet.empty());
  EXPECT_EQ(Letter_Link_Column_Label(0), "Captions");
  // The link's text selected whole: "149,278\t156,426" or as the block writes it.
  richtext::Editor& e = Letter_Atx(0);
  e.TagReadSelect = 0;
  EXPECT_EQ(e.HTag(), gLetterLinks[4].Tag);
  EXPECT_GT(e.SelLength(), 0);
  e.TagReadSelect = 1;
}

TEST_F(Letter_Links_Dialog, DeleteAsksThenRemovesTheLinkAndItsText) {
  Three_Links_And_A_Field();
  gSelectedLinkIndex = 0;
  Letter_Links_Load(f);
  const std::string before = Letter_Atx(0).Text();
  // Cancel on message 725 changes nothing.
  Shown_Message_Answer() = 2;
  Letter_Links_Delete(f);
  EXPECT_EQ(parameter_of(725), "^1 #1 to Client Letter?");
  EXPECT_EQ(f.lines.size(), 3u);
  EXPECT_EQ(Letter_Atx(0).Text(), before);
  // OK: line "1" goes, the others keep their numbers, the line now first is selected.
  Shown_Message_Answer() = 1;
  gPlanChanged = 0;
  Letter_Links_Delete(f);
  EXPECT_EQ(f.lines, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(f.selected, 0);
  EXPECT_NE(gLetterLinks[2].Deleted, 0);
  EXPECT_EQ(Letter_Atx(0).Text().find("149,278 and"), std::string::npos) << "its text left the letter";
  EXPECT_EQ(gPlanChanged, basic::True);
  // Deleting the last line turns the list and its buttons off and empties the labels.
  Letter_Links_Click(f, 1);
  Letter_Links_Delete(f);
  EXPECT_EQ(f.selected, 0) << "the last line when the place is gone";
  Letter_Links_Delete(f);
  EXPECT_TRUE(f.lines.empty());
  EXPECT_FALSE(f.enabled);
  EXPECT_EQ(f.worksheet, "");
  EXPECT_EQ(f.right_col, "");
  EXPECT_EQ(gLetterLinks[1].Deleted, 0) << "the field is no worksheet link and stays";
}

}  // namespace
