// Editing beside and inside a letter link: what each key does at each place of the caret or the
// selection, and what the user is asked.
#include "kvwin/letter/KVLETEDT.h"

#include <gtest/gtest.h>

#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETPAR.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

class Letter_Edit : public Letter_Fixture {
 protected:
  // The fixture's one-link letter, in an open window.
  void One_Link_Letter_Open() {
    One_Link_Letter();
    gLetterWindowState = 1;
    ASSERT_EQ(Letter_Atx(0).Text(), "Tax: 149,278 due.");
  }
  struct Outcome {
    Int16 answer = 0, key = 0, message = 0;
  };
  Outcome Edit(int start, int length, Int16 key, Int16 reply, bool overtype = false) {
    richtext::Editor& e = Letter_Atx(0);
    e.Overtype = overtype;
    e.SelStart(start);
    e.SelLength(length);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = reply;
    Outcome o;
    o.key = key;
    Check_Letter_Edit(start, length, o.answer, o.key);
    const auto shown = messages();
    o.message = shown.empty() ? Int16(0) : shown.back();
    e.Overtype = false;
    return o;
  }
};

TEST_F(Letter_Edit, KeysAtAndInsideAOneCellLink) {
  struct Case {
    const char* what;
    int start, length;
    Int16 key;
    bool overtype;
    Int16 reply;
    Int16 message, answer, key_after;
    const char* text_after_typing;  // nullptr: the key is refused, the letter unchanged
  };
  const Case cases[] = {
      {"a character typed at the run's start", 5, 0, 0, false, 7, 0, 0, 0, "Tax: X149,278 due."},
      {"Enter at the run's start", 5, 0, 13, false, 7, 0, 0, 13, "Tax: X149,278 due."},
      {"Delete at the run's start", 5, 0, 46, false, 7, 576, 7, 0, nullptr},
      {"overtype at the run's start", 5, 0, 0, true, 7, 576, 7, 0, nullptr},
      {"a character typed at the run's end", 12, 0, 0, false, 7, 0, 0, 0, "Tax: 149,278X due."},
      {"Backspace at the run's end (the caret moved one left first)", 11, 0, 8, false, 7, 576, 7, 0, nullptr},
      {"a character typed inside the run", 8, 0, 0, false, 7, 576, 7, 0, nullptr},
      {"a selection of plain text and the run", 2, 12, 46, false, 7, 576, 7, 0, nullptr},
      {"plain text away from the run", 1, 0, 0, false, 7, 0, 0, 0, "TXax: 149,278 due."},
  };
  for (const Case& c : cases) {
    One_Link_Letter_Open();
    const Outcome o = Edit(c.start, c.length, c.key, c.reply, c.overtype);
    EXPECT_EQ(o.message, c.message) << c.what;
    EXPECT_EQ(o.answer, c.answer) << c.what;
    EXPECT_EQ(o.key, c.key_after) << c.what;
    richtext::Editor& e = Letter_Atx(0);
    if (c.text_after_typing) {
      e.SelText("X");  // the edit the guard let through
      EXPECT_EQ(e.Text(), c.text_after_typing) << c.what;
      // The typed text is no part of the link: the next refresh leaves it standing.
      gLetterWindowState = 0;
      Store();
      gCellValues(1, 2, 1) = 3;
      Run_Calculation();
      EXPECT_NE(Plain(0).find("153,328"), std::string::npos) << c.what;
      EXPECT_NE(Plain(0).find("X"), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(e.Text(), "Tax: 149,278 due.") << c.what;
      EXPECT_EQ(gLetterLinks[1].Deleted, 0) << c.what;
    }
    Reset_Letter_Document();
    gLetterWindowState = 0;
  }
}

TEST_F(Letter_Edit, YesToTheQuestionRemovesTheWholeLink) {
  One_Link_Letter_Open();
  const Outcome o = Edit(8, 0, 0, 6);
  EXPECT_EQ(o.message, 576);
  EXPECT_EQ(o.answer, 6);
  EXPECT_EQ(o.key, 0);
  // The caption of the linked cell names it in the question.
  EXPECT_NE(parameter_of(576).find("Taxable Income"), std::string::npos) << parameter_of(576);
  EXPECT_EQ(parameter_of(576).substr(0, 4), "^1^2");
  EXPECT_EQ(Letter_Atx(0).Text(), "Tax:  due.");
  EXPECT_EQ(gLetterLinks[1].Deleted, -1);
  EXPECT_EQ(gLetterChanged, -1);
}

TEST_F(Letter_Edit, ASelectionOverSeveralLinksAsksOnceForAll) {
  Read_Sample();
  Type("A ");
  Link(1, 0, 10, 1, 10, 1);
  Type(" and ");
  Link(1, 0, 10, 2, 10, 2);
  Type(" end");
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  gLetterWindowState = 1;
  ASSERT_EQ(Letter_Atx(0).Text(), "A 149,278 and 156,426 end");
  Outcome o = Edit(0, 25, 46, 7);
  EXPECT_EQ(o.message, 576);
  EXPECT_EQ(parameter_of(576), "^1part of ^2a link");
  EXPECT_EQ(o.key, 0);
  EXPECT_EQ(Letter_Atx(0).Text(), "A 149,278 and 156,426 end");
  // Yes: both links go and the key acts on what is left of the selection.
  o = Edit(0, 25, 46, 6);
  EXPECT_EQ(o.answer, 6);
  EXPECT_EQ(o.key, 46);
  EXPECT_EQ(gLetterLinks[1].Deleted, -1);
  EXPECT_EQ(gLetterLinks[2].Deleted, -1);
  EXPECT_EQ(Letter_Atx(0).SelStart(), 0);
  EXPECT_EQ(Letter_Atx(0).SelLength(), 11);
  EXPECT_EQ(Letter_Atx(0).SelText(), "A  and  end");
}

TEST_F(Letter_Edit, FieldsAskTheirOwnQuestion) {
  Read_Sample();
  gClientName = "Whitlock";
  Type("Dear ");
  Link(0, 4, 1, 1, 1, 1);
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  gLetterWindowState = 1;
  const Outcome o = Edit(7, 0, 0, 6);
  EXPECT_EQ(o.message, 257);
  EXPECT_EQ(parameter_of(257), "^1");
  EXPECT_EQ(Letter_Atx(0).Text(), "Dear ");
}

TEST_F(Letter_Edit, NamedRunsAreEditedFreelyAndKeepTheirEdges) {
  Read_Sample();
  Letter_Atx(0).FText("Pasted \\ATXnt1 1,000\\tab 2,000\\ATXnt0  end");
  gLetterWindowState = 1;
  Outcome o = Edit(9, 0, 0, 7);
  EXPECT_EQ(o.message, 0);
  EXPECT_EQ(Letter_Atx(0).SelStart(), 9) << "the user's place as it was";
  Letter_Atx(0).SelText("5");
  EXPECT_EQ(Letter_Atx(0).Format_At(9).ntag, 1);
  // Typed at its end, the text is not added to it.
  const int end = 7 + 12;  // "1,000", a tab, "2,000" and the 5 typed
  o = Edit(end, 0, 0, 7);
  EXPECT_EQ(o.message, 0);
  Letter_Atx(0).SelText("Y");
  EXPECT_EQ(Letter_Atx(0).Format_At(end).ntag, 0);
}

TEST_F(Letter_Edit, EnterBesideABlockMarksWhichSideItIsOn) {
  Read_Sample();
  Type("A ");
  Link(1, 0, 10, 1, 10, 2);  // two columns
  Type(" B ");
  Link(1, 0, 10, 1, 10, 1);  // one cell
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  gLetterWindowState = 1;
  const std::string t = Letter_Atx(0).Text();
  const int block = 2, block_end = static_cast<int>(t.find(" B "));
  const int cell = block_end + 3;
  gEnterBesideLink = 5;
  Edit(block_end, 0, 13, 7);
  EXPECT_EQ(gEnterBesideLink, -1) << "after a block";
  gEnterBesideLink = 5;
  Edit(block, 0, 13, 7);
  EXPECT_EQ(gEnterBesideLink, 1) << "before a block";
  gEnterBesideLink = 5;
  Edit(cell, 0, 13, 7);
  EXPECT_EQ(gEnterBesideLink, 0) << "before a one-cell link";
}

// Cut asks as every edit does: plain text goes to the clipboard at once; a selection that takes part
// of a link is, after Yes, the link's whole run taken out of the letter with the link (no piece of
// its figure reaches the clipboard, and the text beside it stays); after No nothing changes.
TEST_F(Letter_Edit, CutTakesALinkOnlyWithConsent) {
  struct Case {
    const char* what;
    int start, length;
    Int16 reply;
    Int16 message;
    const char* text_after, *clipboard;
    bool link_kept;
  };
  const Case cases[] = {
      {"plain text before the link", 0, 5, 6, 0, "149,278 due.", "Tax: ", true},
      {"text and part of the link, Yes", 0, 8, 6, 576, "Tax:  due.", "", false},
      {"text and part of the link, No", 0, 8, 7, 576, "Tax: 149,278 due.", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLetterWindowState = 0;
    Reset_Letter_Document();
    gLetterLinks.clear();
    One_Link_Letter_Open();
    forms::Clipboard_Clear();
    richtext::Editor& e = Letter_Atx(0);
    e.SelStart(c.start);
    e.SelLength(c.length);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.reply;
    Cut_Letter_Selection();
    const auto shown = messages();
    EXPECT_EQ(shown.empty() ? Int16(0) : shown.back(), c.message);
    EXPECT_EQ(e.Text(), c.text_after);
    EXPECT_EQ(forms::Clipboard_Text(), c.clipboard);
    EXPECT_EQ(gLetterLinks[1].Deleted == 0, c.link_kept);
    EXPECT_EQ(e.WriteProtect, 0);
  }
}

// With the paragraph marks shown, the clipboard takes the cut text as the user reads it, without
// the marks, and the letter keeps its marks.
TEST_F(Letter_Edit, CutWithTheMarksShownLeavesThemOutOfTheClipboard) {
  One_Link_Letter_Open();
  richtext::Editor& e = Letter_Atx(0);
  e.FText("Dear Jane\\par\r\nand John\\par\r\nYours");
  gShowParagraphMarks = -1;
  Show_Paragraph_Marks(e, -1);
  ASSERT_EQ(e.Text(), "Dear Jane\xb6\r\nand John\xb6\r\nYours\xb6");
  forms::Clipboard_Clear();
  e.SelStart(5);
  e.SelLength(15);  // "Jane", its mark and line end, "and John"
  Cut_Letter_Selection();
  gShowParagraphMarks = 0;
  EXPECT_EQ(forms::Clipboard_Text(), "Jane\r\nand John");
  EXPECT_EQ(e.Text(), "Dear \xb6\r\nYours\xb6");
  EXPECT_EQ(e.SelStart(), 5);
}

// With the paragraph marks shown the caret can stand on the mark that ends a paragraph whose text
// ends with a link: that is right after the link. What each key may do there and at the run's
// other edge.
TEST_F(Letter_Edit, KeysBesideALinkThatEndsItsParagraphWithTheMarksShown) {
  struct Case {
    const char* what;
    int start;
    Int16 key;
    Int16 message, key_after;
    const char* text_after_typing;  // nullptr: refused
  };
  const Case cases[] = {
      {"a character typed on the mark after the run", 12, 0, 0, 0, "Tax: 149,278X\xb6"},
      {"Enter on the mark after the run", 12, 13, 0, 13, "Tax: 149,278X\xb6"},
      {"Backspace on the mark (the caret moved one left first)", 11, 8, 576, 0, nullptr},
      {"a character typed before the run", 5, 0, 0, 0, "Tax: X149,278\xb6"},
      {"a character typed inside the run", 7, 0, 576, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read_Sample();
    Type("Tax: ");
    Link(1, 0, 10, 1, 10, 1);
    Store();
    Refresh_Letter_Links();
    Letter_Texts_To_Editors();
    gLetterWindowState = 1;
    gShowParagraphMarks = -1;
    richtext::Editor& e = Letter_Atx(0);
    Show_Paragraph_Marks(e, -1);
    ASSERT_EQ(e.Text(), "Tax: 149,278\xb6");
    const Outcome o = Edit(c.start, 0, c.key, 7);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.key, c.key_after);
    if (c.text_after_typing) {
      e.SelText("X");
      EXPECT_EQ(e.Text(), c.text_after_typing);
      const int x = static_cast<int>(e.Text().find('X'));
      EXPECT_EQ(e.Format_At(x).htag, 0) << "the typed text is no part of the link";
    } else {
      EXPECT_EQ(e.Text(), "Tax: 149,278\xb6");
      EXPECT_EQ(gLetterLinks[1].Deleted, 0);
    }
    gShowParagraphMarks = 0;
    Reset_Letter_Document();
    gLetterWindowState = 0;
  }
}

}  // namespace
