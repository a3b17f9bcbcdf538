// Paragraph formatting of the letter's active editor (the indent, alignment and tab-step commands
// and the paragraph bracket), the visible paragraph marks, and the format toolbar's rules.
//
// Figures: a text width of 6.5 inches is 9360 twips; the default tab step of half an inch is 720.
#include "kvwin/letter/KVLETPAR.h"

#include "tests/kvwin/letter_bars/bars_fixture.h"

namespace {

using Stop_List = std::vector<std::pair<int, int>>;

class Paragraph_Test : public Bars_Fixture {
 protected:
  Paragraph_Bracket b;
  // A worksheet link of two rows, its runs in paragraphs 1 and 2, between two plain paragraphs.
  basic::Int32 Letter_With_Table() {
    Letter({"Dear client", "x", "x", "Yours"});
    basic::Int16 tag = 0, failed = 0;
    Add_Letter_Link(1, 0, 10, 1, 11, 1, tag, failed);
    EXPECT_EQ(failed, 0);
    const std::string run = "\\ATXht" + std::to_string(tag) + " 1,000\\ATXht0 ";
    E().FText("\\pard Dear client\\par\r\n\\pard " + run + "\\par\r\n\\pard " + run + "\\par\r\n\\pard Yours");
    return tag;
  }
};

TEST_F(Paragraph_Test, IndentButtonsStepToTheNextMultipleOfTheTabStep) {
  const struct {
    int left, right, tab_step, index;
    int new_left, new_right, new_stop;
  } cases[] = {
      {1000, 0, 720, 1, 1440, 0, 2440},  // Increase Left: 720 - 1000 Mod 720 = 440
      {1000, 0, 720, 0, 720, 0, 1720},   // Decrease Left: 1000 Mod 720 = 280
      {1440, 0, 720, 0, 720, 0, 1280},   // on a multiple: one whole step
      {0, 0, 720, 0, 0, 0, 2000},        // nothing left of 0
      {8640, 0, 720, 1, 8640, 0, 2000},  // would reach DocWidth - RightIndent
      {0, 8640, 720, 3, 0, 8640, 2000},  // would reach DocWidth - LeftIndent
      {100, 0, 0, 1, 720, 0, 2620},      // a tab step of 0 counts as 720
      {0, 100, 1440, 3, 0, 1440, 2000},  // the right indent moves no stop
      {0, 1440, 1440, 2, 0, 0, 2000},
  };
  for (const auto& c : cases) {
    Letter({"\\li" + std::to_string(c.left) + "\\ri" + std::to_string(c.right) + "\\tx2000 a"});
    E().TabStep(c.tab_step);
    Step_Indent(E(), c.index, b);
    EXPECT_EQ(E().LeftIndent(), c.new_left) << c.left << " " << c.index;
    EXPECT_EQ(E().RightIndent(), c.new_right) << c.right << " " << c.index;
    EXPECT_EQ(Stops(0), (Stop_List{{c.new_stop, 0}})) << c.left << " " << c.index;
  }
}

TEST_F(Paragraph_Test, MixedIndentsAreSteppedParagraphByParagraph) {
  Letter({"\\li1000\\tx2000 one", "\\li100\\tx2000 two"});
  Select_Paragraphs(0, 1);
  const int start = E().SelStart(), length = E().SelLength();
  E().ScrollVert = 300;
  Step_Indent(E(), 1, b);
  EXPECT_EQ(E().Para_Format_Of(0).left, 1440);
  EXPECT_EQ(E().Para_Format_Of(1).left, 720);
  EXPECT_EQ(Stops(0), (Stop_List{{2440, 0}}));
  EXPECT_EQ(Stops(1), (Stop_List{{2620, 0}}));
  EXPECT_EQ(E().SelStart(), start);
  EXPECT_EQ(E().SelLength(), length);
  EXPECT_EQ(E().ScrollVert, 300);
}

TEST_F(Paragraph_Test, ChangeInsideALinkAppliesToEveryRowAndTheCaretComesBack) {
  Letter_With_Table();
  E().CurPar(1);
  E().SelStart(E().SelStart() + 2);  // inside the first row's run
  const int caret = E().SelStart();
  Align_Paragraphs(E(), 2, true, b);
  EXPECT_NE(b.link_tag, 0);
  EXPECT_EQ(E().Para_Format_Of(0).align, 0);
  EXPECT_EQ(E().Para_Format_Of(1).align, 2);
  EXPECT_EQ(E().Para_Format_Of(2).align, 2);
  EXPECT_EQ(E().Para_Format_Of(3).align, 0);
  EXPECT_EQ(E().SelStart(), caret);
  EXPECT_EQ(E().SelLength(), 0);
  EXPECT_EQ(E().ChangeEventMask & kParagraphChangeBit, kParagraphChangeBit);
  // In plain text the bracket leaves the selection alone and its end does nothing.
  E().CurPar(3);
  E().SelLength(3);
  Step_Indent(E(), 1, b);
  EXPECT_EQ(b.link_tag, 0);
  EXPECT_EQ(E().Para_Format_Of(3).left, 720);
  EXPECT_EQ(E().Para_Format_Of(2).left, 0);
  EXPECT_EQ(E().SelLength(), 3);
}

TEST_F(Paragraph_Test, AlignmentButtonActsOnlyWhenPushedDownByTheUser) {
  Letter({"a"});
  Align_Paragraphs(E(), 1, false, b);  // popped up
  EXPECT_EQ(E().Alignment(), 0);
  gEventGuards(1) = basic::True;  // the bar is being set from the selection
  Align_Paragraphs(E(), 1, true, b);
  EXPECT_EQ(E().Alignment(), 0);
  gEventGuards(1) = basic::False;
  E().WriteProtect = -1;
  Align_Paragraphs(E(), 3, true, b);
  EXPECT_EQ(E().Alignment(), 3);
  EXPECT_EQ(E().WriteProtect, -1);
  EXPECT_TRUE(E().TextFormatted);
}

TEST_F(Paragraph_Test, TabStepPicturesChangeTheStepByOnePixel) {
  Letter({"a"});
  Change_Tab_Step(E(), 1, b);
  EXPECT_EQ(E().TabStep(), 735);
  Change_Tab_Step(E(), -1, b);
  Change_Tab_Step(E(), -1, b);
  EXPECT_EQ(E().TabStep(), 705);
}

TEST_F(Paragraph_Test, ShiftOfZeroTouchesNothing) {
  Letter({"\\tx1440 one", "\\tx2880 two"});
  Select_Paragraphs(0, 1);
  const int length = E().SelLength();
  E().TextFormatted = false;
  Shift_Paragraph_Tabs(E(), 0);
  EXPECT_FALSE(E().TextFormatted);
  EXPECT_EQ(E().SelLength(), length);
  Shift_Paragraph_Tabs(E(), -360);
  EXPECT_EQ(Stops(0), (Stop_List{{1080, 0}}));
  EXPECT_EQ(Stops(1), (Stop_List{{2520, 0}}));
  EXPECT_EQ(E().SelLength(), length);
}

TEST_F(Paragraph_Test, ParagraphMarksGoInAndOutAroundTheSelection) {
  const std::string pm = "\xB6";
  // Hiding with the caret in the third paragraph: back by one for each mark before it.
  Letter({"one", "two", "three"});
  E().SelStart(10);  // "one\r\ntwo\r\n" is 10 characters: the caret before "three"
  Show_Paragraph_Marks(E(), basic::True);
  EXPECT_EQ(E().Text(), "one" + pm + "\r\ntwo" + pm + "\r\nthree" + pm);
  EXPECT_EQ(E().SelStart(), 12);
  Show_Paragraph_Marks(E(), basic::False);
  EXPECT_EQ(E().Text(), "one\r\ntwo\r\nthree");
  EXPECT_EQ(E().SelStart(), 10);
  // Asked again while shown: the stray marks go, the closing one is made again; the selection of
  // "t", a stray mark and "wo" moves back by the stray mark before it and loses the one inside it.
  E().FText("\\pard o" + std::string("\\'b6") + "ne\\'b6\\par\r\n\\pard t\\'b6wo\\'b6\\par\r\n\\pard x\\'b6");
  E().SelStart(7);
  E().SelLength(4);
  Show_Paragraph_Marks(E(), basic::True);
  EXPECT_EQ(E().Text(), "one" + pm + "\r\ntwo" + pm + "\r\nx" + pm);
  EXPECT_EQ(E().SelStart(), 6);
  EXPECT_EQ(E().SelLength(), 3);
  // An empty editor gets the mark alone, or stays empty.
  Letter({""});
  Show_Paragraph_Marks(E(), basic::True);
  EXPECT_EQ(E().Text(), pm);
  Show_Paragraph_Marks(E(), basic::False);
  EXPECT_EQ(E().Text(), "");
}

TEST_F(Paragraph_Test, MarksNeverJoinALinkRunNorCutALongLetter) {
  const basic::Int32 tag = Letter_With_Table();
  Show_Paragraph_Marks(E(), basic::True);
  E().CurPar(1);
  E().CurChar(richtext::kParEnd);
  E().SelStart(E().SelStart() - 1);  // before the mark of the first row
  EXPECT_EQ(E().Format_At(E().SelStart()).htag, 0);
  EXPECT_EQ(E().Format_At(E().SelStart() - 1).htag, tag);
  // A letter whose formatted text passes 32,000 characters keeps every character.
  std::vector<std::string> pars(700, std::string(60, 'a'));
  Letter(pars);
  Show_Paragraph_Marks(E(), basic::True);
  Show_Paragraph_Marks(E(), basic::False);
  EXPECT_EQ(E().TextLength(), 700 * 60 + 699 * 2);
  EXPECT_FALSE(E().Can_Undo());
}

TEST_F(Paragraph_Test, FormatBarShowsTheSelectionAndLeavesMixedValues) {
  const std::vector<std::string> fonts{"Arial", "Courier New", "Times New Roman"};
  E().FText("\\pard\\qc {\\fs24\\b bold}{\\fs24 plain}");
  E().SelStart(0);
  E().SelLength(4);
  Format_Bar_State s = Letter_Format_Bar_State(E(), fonts);
  EXPECT_EQ(s.font_index, 2);
  EXPECT_EQ(s.size_text, "12");
  EXPECT_EQ(s.bold, -1);
  EXPECT_EQ(s.italic, 0);
  EXPECT_EQ(s.align, 2);
  E().SelLength(9);  // partly bold
  s = Letter_Format_Bar_State(E(), fonts);
  EXPECT_EQ(s.bold, richtext::kMixed);
  // Sizes of 0 and of 100 and more, and a font not listed, show empty boxes.
  for (int half_points : {0, 200, 24}) {  // 0, 100 and 12 points
    E().Change_Format([&](richtext::Char_Format& f) {
      f.size_half_points = half_points;
      f.font = "Zapf Chancery";
    });
    s = Letter_Format_Bar_State(E(), fonts);
    EXPECT_EQ(s.size_text, half_points == 24 ? "12" : "") << half_points;
    EXPECT_EQ(s.font_index, -1);
  }
}

TEST(FormatBoxes, SizeBoxTakesAtMostTwoDigits) {
  const struct {
    const char* text;
    int sel_start, sel_length, key;
    bool swallow, focus, cut;
  } cases[] = {
      {"", 0, 0, '1', false, false, false},  {"1", 1, 0, '2', false, false, false},
      {"12", 2, 0, '5', false, false, true},  // "15": the third digit replaces the second
      {"12", 0, 2, '9', false, false, false},  // typed over a selection of both
      {"12", 2, 0, 8, false, false, false},    {"12", 1, 0, 'a', true, false, false},
      {"12", 2, 0, 13, true, true, false},
  };
  for (const auto& c : cases) {
    const Size_Key_Effect e = Size_Box_Key(c.text, c.sel_start, c.sel_length, c.key);
    EXPECT_EQ(e.swallow, c.swallow) << c.text << " " << c.key;
    EXPECT_EQ(e.focus_editor, c.focus) << c.text << " " << c.key;
    EXPECT_EQ(e.cut_to_first, c.cut) << c.text << " " << c.key;
  }
  EXPECT_EQ(Size_Box_Value(""), 0);
  EXPECT_EQ(Size_Box_Value("12pt"), 12);
  EXPECT_EQ(Size_Box_Value("10.5"), 10);  // halves to the even neighbour
  EXPECT_EQ(Size_Box_Value("99999999"), 0);
}

TEST(FormatBoxes, FontBoxFindsTypedNamesOrFallsBackToTheSelection) {
  const std::vector<std::string> fonts = Letter_Font_List({"Times New Roman", "Arial"}, {"Arial", "Courier New", "bitstream"});
  EXPECT_EQ(fonts, (std::vector<std::string>{"Arial", "bitstream", "Courier New", "Times New Roman"}));
  EXPECT_EQ(Find_Font_Entry(fonts, "COURIER NEW"), 2);
  EXPECT_EQ(Font_Box_Leave_Entry(fonts, "  courier new ", "Arial"), 2);
  EXPECT_EQ(Font_Box_Leave_Entry(fonts, "Comic", "Times New Roman"), 3);
  EXPECT_EQ(Font_Box_Leave_Entry(fonts, "Comic", "Zapf Chancery"), -1);
}

TEST_F(Paragraph_Test, StylesAndKeptFormatApplyToTheSelection) {
  E().FText("\\pard {\\fs24\\b bold}{\\fs20 small}");
  E().SelStart(1);
  Keep_Char_Format(basic::True);  // bold 12 at the caret
  E().SelStart(6);               // into the 10-point text
  Keep_Char_Format(basic::False);
  E().SelText("x");
  EXPECT_TRUE(E().Format_At(6).bold);
  EXPECT_EQ(E().Format_At(6).size_half_points, 24);
  // A kept mixed value is not put back.
  E().SelStart(0);
  E().SelLength(9);
  Keep_Char_Format(basic::True);
  E().SelStart(9);
  E().Change_Format([](richtext::Char_Format& f) { f.bold = false; });
  Keep_Char_Format(basic::False);
  EXPECT_EQ(Read_Selection_Char_Format(E()).bold, 0);
  // Bold pressed while the bar is being set changes nothing.
  E().SelStart(7);
  E().SelLength(3);
  gEventGuards(1) = basic::True;
  Apply_Font_Style(E(), 0, true);
  EXPECT_EQ(Read_Selection_Char_Format(E()).bold, 0);
  gEventGuards(1) = basic::False;
  Apply_Font_Style(E(), 0, true);
  EXPECT_EQ(Read_Selection_Char_Format(E()).bold, -1);
  Apply_Font_Style(E(), 0, false);
  EXPECT_EQ(Read_Selection_Char_Format(E()).bold, 0);
}

}  // namespace
