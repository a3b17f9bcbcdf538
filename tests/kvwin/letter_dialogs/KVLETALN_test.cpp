// The Paragraph Alignment dialog's rules: reading the selected paragraphs, checking each field as
// it is left, the linked fields, the tab-stop group, OK and Cancel.
#include "kvwin/letter/KVLETALN.h"

#include <gtest/gtest.h>

#include "platform/richtext/richtext.h"
#include "tests/kvwin/letter_dialogs/letter_dialogs_fixture.h"

namespace {

using basic::Int16;

class Paragraph_Alignment : public Letter_Dialogs_Fixture {
 protected:
  // The editor's text, all of it selected, and the dialog loaded on a usable width of 6.5
  // inches and a page 9 inches (648 points) high.
  void Open(const std::string& ftext) {
    Fill(e, ftext);
    e.SelLength(e.TextLength());
    Alignment_Load(f, &e);
    f.width = 9360;
    f.height = 12960;
    Shown_Message_Log().clear();
  }
  // A text typed into a field and the field left.
  void Enter(int field, const std::string& text) {
    Alignment_Got_Focus(f, field);
    Alignment_Typed(f, field, text);
    Alignment_Check(f, field);
  }
  std::vector<richtext::Para_Format> Paras() {
    const int s = e.SelStart(), n = e.SelLength();
    e.SelStart(0);
    e.SelLength(e.TextLength());
    auto p = e.Selected_Para_Formats();
    e.SelStart(s);
    e.SelLength(n);
    return p;
  }
  richtext::Editor e;
  Alignment_Form f;
};

TEST(Paragraph_Alignment_Heights, HeightsSnapToWholeScreenPixels) {
  // 15 twips to the pixel: 200 twips are 13.33 pixels, so 195; 240 are 16 pixels.
  EXPECT_EQ(Snap_To_Screen_Pixels(200), 195);
  EXPECT_EQ(Snap_To_Screen_Pixels(240), 240);
  EXPECT_EQ(Snap_To_Screen_Pixels(367.5), 375) << "24.5 pixels, halves away from zero";
}

TEST_F(Paragraph_Alignment, MixedValuesShowEmptyAndStayUntouched) {
  Open("\\li720\\sb240 One\\par\r\n\\pard\\li1440\\sb240 Two");
  EXPECT_EQ(f.text[fLeft], "") << "the paragraphs differ";
  EXPECT_EQ(f.text[fBefore], "12 pt");
  EXPECT_EQ(f.list_index[fBefore], -1) << "12 points is no list entry";
  EXPECT_EQ(f.text[fRight], "0\"");
  EXPECT_EQ(f.list_index[fRight], 0);
  // Left left empty is never written; Right emptied becomes 0.
  Enter(fLeft, "");
  EXPECT_EQ(f.text[fLeft], "");
  EXPECT_TRUE(messages().empty());
  Enter(fBefore, "");
  EXPECT_EQ(f.text[fBefore], "0 pt") << "a shared value emptied becomes 0";
  Alignment_OK(f);
  const auto p = Paras();
  EXPECT_EQ(p[0].left, 720);
  EXPECT_EQ(p[1].left, 1440);
  EXPECT_EQ(p[0].top, 0);
  EXPECT_EQ(p[1].top, 0);
  EXPECT_TRUE(f.closed);
}

TEST_F(Paragraph_Alignment, FieldsAreCheckedAgainstTheUsableWidthAndPage) {
  struct Step {
    int field;
    const char* typed;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int field;              // the field looked at afterwards
    const char* shown;
    std::vector<Int16> messages;
    int special;            // Special's choice afterwards
  };
  // A usable width of 6.5 inches and a page of 648 points; the paragraph starts with no indents.
  const Case cases[] = {
      {"left 1 and right 1 fit", {{fLeft, "1"}, {fRight, "1"}}, fRight, "1\"", {}, spNone},
      {"left 4 and right 3 do not", {{fLeft, "4"}, {fRight, "3"}}, fRight, "0\"", {640}, spNone},
      {"a hanging line longer than the indent",
       {{fLeft, "0.5"}, {fSpecial, ""}, {fBy, "0.75"}}, fBy, "0\"", {640}, spHanging},
      {"a hanging line cut back to a smaller indent",
       {{fLeft, "1"}, {fSpecial, ""}, {fBy, "0.75"}, {fLeft, "0.5"}}, fBy, "0.5\"", {}, spHanging},
      {"a first line cut back to the width that is left",
       {{fLeft, "1"}, {fBy, "2"}, {fRight, "4"}}, fBy, "1.5\"", {}, spFirstLine},
      {"a typed first line switches Special on", {{fBy, "0.25"}}, fBy, "0.25\"", {}, spFirstLine},
      {"before and after fill the page exactly", {{fBefore, "600"}, {fAfter, "48"}}, fAfter, "48 pt", {}, spNone},
      {"after beyond the page", {{fBefore, "600"}, {fAfter, "49"}}, fAfter, "0 pt", {640}, spNone},
      {"a default step of 0", {{fDefault, "0"}}, fDefault, "0.5\"", {571}, spNone},
      {"a position of 0 is emptied silently", {{fPosition, "0"}}, fPosition, "", {}, spNone},
      {"a position beyond the width", {{fPosition, "7"}}, fPosition, "", {640}, spNone},
  };
  for (const Case& c : cases) {
    Open("Text");
    for (const Step& s : c.steps) {
      if (s.field == fSpecial) {
        Alignment_Chosen(f, fSpecial, spHanging);
        continue;
      }
      Enter(s.field, s.typed);
    }
    EXPECT_EQ(f.text[c.field], c.shown) << c.what;
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_EQ(f.special, c.special) << c.what;
  }
  // A zero typed into a first line switches Special back to none.
  Open("\\fi360 Text");
  EXPECT_EQ(f.special, spFirstLine);
  Enter(fBy, "0");
  EXPECT_EQ(f.special, spNone);
}

TEST_F(Paragraph_Alignment, LineSpacingChoicesFollowTheAtValue) {
  // 12-point text: a single line is 240 twips, one and a half 360.
  struct Case {
    int line;      // Line chosen first
    const char* at;
    int after;     // Line afterwards
    const char* at_after;
  };
  const Case cases[] = {
      {lnMultiple, "2", lnDouble, ""},      {lnMultiple, "1.5", lnOneAndAHalf, ""},
      {lnMultiple, "1", lnSingle, ""},      {lnMultiple, "0", lnSingle, ""},
      {lnMultiple, "3", lnMultiple, "3"},   {lnAtLeast, "12", lnSingle, ""},
      {lnAtLeast, "18", lnOneAndAHalf, ""}, {lnAtLeast, "14", lnAtLeast, "14 pt"},
  };
  for (const Case& c : cases) {
    Open("Text");
    EXPECT_EQ(f.single_height, 240);
    EXPECT_EQ(f.half_height, 360);
    Alignment_Chosen(f, fLine, c.line);
    Enter(fAt, c.at);
    EXPECT_EQ(f.line, c.after) << c.line << " at " << c.at;
    EXPECT_EQ(f.text[fAt], c.at_after) << c.line << " at " << c.at;
  }
  // Typing 3 while Line is Single makes it Multiple and keeps the 3.
  Open("Text");
  EXPECT_EQ(f.line, lnSingle);
  Alignment_Got_Focus(f, fAt);
  Alignment_Typed(f, fAt, "3");
  EXPECT_EQ(f.line, lnMultiple);
  EXPECT_EQ(f.text[fAt], "3");
  // The 10-point entry of the at list makes Line "At least" and stays.
  Alignment_Chosen(f, fAt, 2);
  EXPECT_EQ(f.line, lnAtLeast);
  EXPECT_EQ(f.text[fAt], "10 pt");
  Alignment_OK(f);
  EXPECT_EQ(Paras()[0].line, 195) << "200 twips snapped to 13 pixels of 15";
  // A paragraph spaced 480 twips opens as Double.
  Open("\\sl480 Text");
  EXPECT_EQ(f.line, lnDouble);
}

TEST_F(Paragraph_Alignment, TheTabGroupListsTheCommonStopsAndOkWritesTheList) {
  // Stops at 1 inch in both paragraphs; 1.5 only in the first.
  Open("\\tx1440\\tx2160 One\\par\r\n\\pard\\tx1440 Two");
  EXPECT_EQ(f.position_list, (std::vector<std::string>{"1\""}));
  EXPECT_EQ(f.text[fPosition], "1\"");
  EXPECT_TRUE(f.all_enabled);
  // Set 2, 1 and 1.5: 1 is already there; the list stays in order.
  for (const char* p : {"2", "1", "1.5"}) {
    Enter(fPosition, p);
    Alignment_Set(f);
  }
  EXPECT_EQ(f.position_list, (std::vector<std::string>{"1\"", "1.5\"", "2\""}));
  // 1.5 centred, 2 right.
  Alignment_Chosen(f, fPosition, 1);
  Alignment_Tab_Option(f, 1);
  Alignment_Chosen(f, fPosition, 2);
  Alignment_Tab_Option(f, 2);
  // Clear with 1.5 chosen leaves 1 and 2 and chooses 2, its option right.
  Alignment_Chosen(f, fPosition, 1);
  Alignment_Clear(f);
  EXPECT_EQ(f.position_list, (std::vector<std::string>{"1\"", "2\""}));
  EXPECT_EQ(f.list_index[fPosition], 1);
  EXPECT_EQ(f.tab_option, 2);
  // Clear with a typed position that is not listed removes nothing and chooses the first.
  Enter(fPosition, "3");
  Alignment_Clear(f);
  EXPECT_EQ(f.position_list.size(), 2u);
  EXPECT_EQ(f.list_index[fPosition], 0);
  Alignment_OK(f);
  for (const auto& p : Paras())
    EXPECT_EQ(p.tabs, (std::vector<richtext::Tab_Stop>{{1440, richtext::tabLeft}, {2880, richtext::tabRight}}));
}

TEST_F(Paragraph_Alignment, TabStopsMoveWithTheLeftIndentUnlessTheListChanged) {
  struct Case {
    const char* what;
    bool add_stop;
    std::vector<richtext::Tab_Stop> after;
  };
  const Case cases[] = {
      {"only Left changed: the stops move by 720", false, {{2160, 0}, {2880, 0}}},
      {"Left and the list changed: the list as entered", true, {{1440, 0}, {2160, 0}, {3600, 0}}},
  };
  for (const Case& c : cases) {
    Open("\\li720\\tx1440\\tx2160 Text");
    Enter(fLeft, "1");
    if (c.add_stop) {
      Enter(fPosition, "2.5");
      Alignment_Set(f);
    }
    Alignment_OK(f);
    EXPECT_EQ(Paras()[0].left, 1440) << c.what;
    EXPECT_EQ(Paras()[0].tabs, c.after) << c.what;
  }
  // Clear All then OK leaves no stops; on paragraphs without stops it turns itself off.
  Open("\\tx1440 Text");
  Alignment_Clear_All(f);
  EXPECT_TRUE(f.all_enabled);
  Alignment_OK(f);
  EXPECT_TRUE(Paras()[0].tabs.empty());
  Open("Text");
  Alignment_Clear_All(f);
  EXPECT_FALSE(f.all_enabled);
  // Center chosen while Default has the focus is the default alignment OK writes.
  Open("Text");
  Alignment_Got_Focus(f, fDefault);
  EXPECT_EQ(f.Tab_Group_Caption(), "&Default Alignment");
  Alignment_Tab_Option(f, 1);
  Alignment_OK(f);
  EXPECT_EQ(e.TabAlignment(-1), 1);
}

TEST_F(Paragraph_Alignment, CancelWritesNothingAndSaysSoOnlyAfterAChange) {
  Open("\\li720 One\\par\r\n\\li720 Two");
  e.SelStart(2);
  e.SelLength(3);
  Alignment_Load(f, &e);
  Alignment_Cancel(f);
  EXPECT_TRUE(messages().empty()) << "nothing changed";
  Alignment_Load(f, &e);
  Enter(fLeft, "1");
  Alignment_Option(f, 2);
  Alignment_Cancel(f);
  EXPECT_EQ(messages(), std::vector<Int16>{666});
  EXPECT_EQ(parameter_of(666), "^1paragraph alignment");
  Alignment_Unload(f);
  EXPECT_EQ(Paras()[0].left, 720);
  EXPECT_EQ(Paras()[0].align, 0);
  EXPECT_EQ(e.SelStart(), 2) << "the selection comes back";
  EXPECT_EQ(e.SelLength(), 3);
}

}  // namespace
