// The letter editor control through its members: positions with a paragraph end counted as two,
// tag runs found and selected in text order, the selection's formatted text, tab stops.
#include "platform/richtext/richtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace richtext;

namespace {

TEST(LetterEditor, CountsAParagraphEndAsTwoPositions) {
  Editor e;
  e.FText("ab\\par\r\ncd\\par\r\n\\par\r\nef");
  EXPECT_EQ(e.Text(), "ab\r\ncd\r\n\r\nef");
  EXPECT_EQ(e.TextLength(), 12);
  e.SelStart(4);
  EXPECT_EQ(e.CurPar(), 1);
  EXPECT_EQ(e.CurChar(), 0);
  e.CurChar(kParEnd);
  EXPECT_EQ(e.SelStart(), 6);
  e.SelStart(1);
  e.SelLength(4);
  EXPECT_EQ(e.SelText(), "b\r\nc");
  // Taking the paragraph end away joins the paragraphs; half of it goes with the other half.
  e.SelText("");
  EXPECT_EQ(e.Text(), "ad\r\n\r\nef");
  e.SelStart(3);
  e.SelLength(1);
  e.SelText("");
  EXPECT_EQ(e.Text(), "ad\r\nef");
  EXPECT_EQ(e.Paragraph_Count(), 2);
  e.SelStart(2);
  e.SelText("X\r\nY");
  EXPECT_EQ(e.Text(), "adX\r\nY\r\nef");
  EXPECT_EQ(e.SelStart(), 6);  // after the text put in
}

TEST(LetterEditor, FindsTheRunsOfATagOneAfterAnother) {
  Editor e;
  e.FText("Start \\ATXht3 one\\ATXht0  mid \\ATXht4 x\\ATXht0 \\par\r\n\\ATXht3 two\\ATXht0 \\par\r\n\\ATXht3 three\\ATXht0  end");
  e.SelStart(0);
  ASSERT_EQ(e.FIND_HTAG(3, 0), 1);
  EXPECT_EQ(e.SelText(), "one");
  EXPECT_EQ(e.HTag(), 3);
  EXPECT_EQ(e.FIND_HTAG(3, 1), 1);
  EXPECT_EQ(e.SelText(), "two");
  e.Select(1);  // past the run: the next search finds the next run
  EXPECT_EQ(e.FIND_HTAG(3, 1), 1);
  EXPECT_EQ(e.SelText(), "three");
  EXPECT_EQ(e.FIND_HTAG(3, 1), 0);
  EXPECT_FALSE(e.Select());
  // Mode 0 takes the run that holds the caret.
  e.SelStart(8);
  ASSERT_EQ(e.FIND_HTAG(3, 0), 1);
  EXPECT_EQ(e.SelStart(), 6);
  EXPECT_EQ(e.SelText(), "one");
  // A tag nobody uses, and tag 0, select nothing.
  e.SelStart(0);
  EXPECT_EQ(e.FIND_HTAG(9, 0), 0);
  EXPECT_EQ(e.FIND_HTAG(0, 0), 0);
  EXPECT_FALSE(e.Select());
  // A selection over two runs reads -1, over plain text 0.
  e.SelStart(6);
  e.SelLength(13);
  EXPECT_EQ(e.HTag(), -1);
  e.SelStart(0);
  e.SelLength(5);
  EXPECT_EQ(e.HTag(), 0);
  EXPECT_EQ(e.New_Tag(), 5);
}

TEST(LetterEditor, TagAtTheCaretAndTheTextTypedNext) {
  Editor e;
  e.FText("ab\\ATXht2 cd\\ATXht0 ef");
  // The caret before a run reads its tag; after a run too; the character left of it apart.
  const struct {
    int pos, htag, htagl;
  } at[] = {{1, 0, 0}, {2, 2, 0}, {3, 2, 2}, {4, 2, 2}, {5, 0, 0}};
  for (const auto& c : at) {
    e.SelStart(c.pos);
    EXPECT_EQ(e.HTag(), c.htag) << c.pos;
    EXPECT_EQ(e.HTagL(), c.htagl) << c.pos;
  }
  // Text typed at the run's end joins the run unless the tag is cleared first.
  e.SelStart(4);
  e.SelText("X");
  EXPECT_EQ(e.Format_At(4).htag, 2);
  e.HTag(0);
  e.SelText("Y");
  EXPECT_EQ(e.Format_At(5).htag, 0);
  EXPECT_EQ(e.Text(), "abcdXYef");
}

TEST(LetterEditor, SelectionFormattedTextLeadsWithTheRunsOpener) {
  Editor e;
  e.FText("Tax \\b due\\b0  \\ATXht5 \\tab\\b 10\\b0\\tab 20\\ATXht0  end");
  e.SelStart(0);
  ASSERT_EQ(e.FIND_HTAG(5, 0), 1);
  const std::string sel = e.SelFText();
  EXPECT_EQ(sel, "\\ATXht5 \\tab\\b 10\\b0\\tab 20");
  // Writing it back with a new value replaces the run and leaves the rest.
  e.SelFText("\\ATXht5 \\tab\\b 11\\b0\\tab 21\\ATXht0 ");
  EXPECT_EQ(e.Text(), "Tax due \t11\t21 end");
  EXPECT_EQ(e.FText(), "Tax \\b due\\b0  \\ATXht5 \\tab\\b 11\\b0\\tab 21\\ATXht0  end");
  // Writing an empty text removes the selection; the caret stays where it was.
  e.SelStart(0);
  e.FIND_HTAG(5, 0);
  e.HTag(0);
  e.SelFText("");
  EXPECT_EQ(e.Text(), "Tax due  end");
  EXPECT_EQ(e.SelStart(), 8);
}

TEST(LetterEditor, SelectionFormattedTextAcrossParagraphsKeepsTheirFormats) {
  Editor e;
  e.FText("\\pard\\tx720 a\\par\r\n\\pard\\qc b\\par\r\nc");
  e.SelStart(0);
  e.SelLength(e.TextLength());
  const std::string piece = e.SelFText();
  Editor f;
  f.SelFText(piece);
  EXPECT_EQ(f.Text(), "a\r\nb\r\nc");
  f.SelStart(0);
  EXPECT_EQ(f.TabCount(), 1);
  f.SelStart(3);
  EXPECT_EQ(f.Alignment(), 2);
}

TEST(LetterEditor, TabStopsOfTheSelectedParagraphs) {
  Editor e;
  e.FText("a\\par\r\nb\\par\r\nc");
  e.SelStart(0);
  e.SelLength(4);  // paragraphs 0 and 1
  e.TabAlignment(-1, tabRight);
  e.TabAdd(2880);
  e.TabAlignment(-1, tabLeft);
  e.TabAdd(720);
  e.SelStart(3);
  ASSERT_EQ(e.TabCount(), 2);
  EXPECT_EQ(e.TabLocations(0), 720);
  EXPECT_EQ(e.TabAlignment(0), tabLeft);
  EXPECT_EQ(e.TabLocations(1), 2880);
  EXPECT_EQ(e.TabAlignment(1), tabRight);
  e.SelStart(6);
  EXPECT_EQ(e.TabCount(), 0);
  e.SelStart(0);
  e.TabCount(0);
  EXPECT_EQ(e.TabCount(), 0);
  e.SelStart(3);
  EXPECT_EQ(e.TabCount(), 2);
}

TEST(LetterEditor, ReplacingTheTextCanDropTheUndoBuffer) {
  Editor e;
  e.FText("one");
  e.SelStart(3);
  e.SelText(" two");
  ASSERT_TRUE(e.Can_Undo());
  e.Undo();
  EXPECT_EQ(e.Text(), "one");
  e.UnDoAction(0);
  EXPECT_FALSE(e.Can_Undo());
}

// A chain of edits of every kind (typing, a paragraph split and join, a selection over several
// paragraphs replaced, formatted text put in, the whole text replaced), each undone in turn:
// every earlier text comes back exactly, formats and paragraph formats with it.
// Typed text in overtype mode takes the place of as many characters after the caret, up to the
// paragraph's end; a selection is replaced whole; in insert mode it goes in. One undo puts the
// characters typed over back.
TEST(LetterEditor, TextTypedOverStopsAtTheParagraphEnd) {
  struct Case {
    const char* what;
    bool overtype;
    int start, length;
    const char* typed;
    const char* text_after;
  };
  const Case cases[] = {
      {"over the middle", true, 1, 0, "XY", "aXYd\r\nef"},
      {"over the paragraph end", true, 2, 0, "XYZ", "abXYZ\r\nef"},
      {"over the text's end", true, 7, 0, "XY", "abcd\r\neXY"},
      {"a selection", true, 1, 2, "X", "aXd\r\nef"},
      {"inserting", false, 1, 0, "XY", "aXYbcd\r\nef"},
  };
  for (const Case& c : cases) {
    Editor e;
    e.FText("abcd\\par\r\nef");
    e.UnDoAction(0);
    e.Overtype = c.overtype;
    e.SelStart(c.start);
    e.SelLength(c.length);
    e.Type_Text(c.typed);
    EXPECT_EQ(e.Text(), c.text_after) << c.what;
    EXPECT_EQ(e.SelStart(), c.start + static_cast<int>(std::string(c.typed).size())) << c.what;
    e.Undo();
    EXPECT_EQ(e.Text(), "abcd\r\nef") << c.what;
  }
}

TEST(LetterEditor, UndoPutsBackEachEarlierTextInTurn) {
  Editor e;
  e.FText("\\pard\\qc Dear \\b client\\b0 ,\\par\r\n\\pard\\li720 second\\par\r\n\\pard third");
  e.UnDoAction(0);
  struct Edit {
    const char* what;
    int start, length;
    const char* text;
    bool formatted;
  } edits[] = {
      {"a character typed", 5, 0, "x", false},
      {"a paragraph split", 9, 0, "\r\n", false},
      {"a paragraph end taken away", 9, 2, "", false},
      {"a selection over three paragraphs replaced", 3, 20, "new", false},
      {"formatted text of two paragraphs put in", 0, 0, "\\pard\\qr one\\par\r\n\\pard\\i two\\i0  ", true},
      {"the last character deleted", -1, 1, "", false},
  };
  std::vector<std::string> before;
  for (const Edit& x : edits) {
    before.push_back(e.FText());
    e.SelStart(x.start < 0 ? e.TextLength() - 1 : x.start);
    e.SelLength(x.length);
    if (x.formatted) e.SelFText(x.text);
    else e.SelText(x.text);
    ASSERT_NE(e.FText(), before.back()) << x.what;
  }
  before.push_back(e.FText());
  e.FText("all new");
  e.SelStart(7);
  e.SelText("!");
  e.Undo();
  EXPECT_EQ(e.Text(), "all new");
  e.Undo();
  EXPECT_EQ(e.FText(), before.back()) << "the whole text replaced";
  for (size_t k = std::size(edits); k-- > 0;) {
    ASSERT_TRUE(e.Can_Undo()) << edits[k].what;
    e.Undo();
    EXPECT_EQ(e.FText(), before[k]) << edits[k].what;
  }
  EXPECT_FALSE(e.Can_Undo());
}

TEST(LetterEditor, FindsAPhraseForwardAndBackward) {
  Editor e;
  e.FText("Tax and TAX and tax");
  e.SelStart(0);
  EXPECT_EQ(e.find_phrase("tax", -1, true), 16);
  EXPECT_EQ(e.find_phrase("tax", -1, false), 0);
  e.SelStart(10);
  EXPECT_EQ(e.find_phrase("TAX", 0, true), 8);
  EXPECT_EQ(e.find_phrase("none", -1, false), -1);
}

// The character and paragraph members read the selection's one value, or the mixed value where its
// characters or paragraphs differ; written, they change every selected character or paragraph.
TEST(LetterEditor, FormatMembersReadTheSelectionsValueOrMixed) {
  Editor e;
  e.FText("\\pard\\sb120\\sa240 plain \\i\\ul\\fs20 small\\i0\\ul0\\fs24  text\\par\r\n\\pard\\sl360 two");
  struct Case {
    int start, length;
    int italic, under;
    double size;
    int top, bottom, line;
  };
  const Case cases[] = {
      {0, 5, 0, 0, 12, 120, 240, 0},                        // "plain"
      {6, 5, -1, -1, 10, 120, 240, 0},                      // "small"
      {0, 11, kMixed, kMixed, kMixed, 120, 240, 0},         // "plain small"
      {0, 20, kMixed, kMixed, kMixed, kMixed, kMixed, kMixed},  // into the second paragraph
  };
  for (const Case& c : cases) {
    e.SelStart(c.start);
    e.SelLength(c.length);
    EXPECT_EQ(e.FontItalic(), c.italic) << c.start << "+" << c.length;
    EXPECT_EQ(e.FontUnder(), c.under) << c.start << "+" << c.length;
    EXPECT_EQ(e.FontSize(), c.size) << c.start << "+" << c.length;
    EXPECT_EQ(e.TopIndent(), c.top) << c.start << "+" << c.length;
    EXPECT_EQ(e.BottomIndent(), c.bottom) << c.start << "+" << c.length;
    EXPECT_EQ(e.LineSpacing(), c.line) << c.start << "+" << c.length;
  }
  e.SelStart(0);
  e.SelLength(20);
  e.FontItalic(-1);
  e.FontSize(9.5);
  e.LineSpacing(480);
  EXPECT_EQ(e.FontItalic(), -1);
  EXPECT_EQ(e.FontSize(), 9.5);
  EXPECT_EQ(e.LineSpacing(), 480);
  EXPECT_EQ(e.FontUnder(), kMixed);
  // Written and read back through the formatted text.
  Editor back;
  back.FText(e.FText());
  back.SelStart(0);
  back.SelLength(20);
  EXPECT_EQ(back.FontSize(), 9.5);
  EXPECT_EQ(back.LineSpacing(), 480);
}

}  // namespace
