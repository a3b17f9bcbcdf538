// The letter's Find dialog rules: Find Next, Replace and Replace All on an editor.
#include "kvwin/letter/KVLETFND.h"

#include <gtest/gtest.h>

#include "kvwin/letter/KVLETDLG.h"
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/letter_dialogs/letter_dialogs_fixture.h"

namespace {

using basic::Int16;

class Letter_Find : public Letter_Dialogs_Fixture {
 protected:
  void SetUp() override {
    Letter_Dialogs_Fixture::SetUp();
    gFindBackward = 0;
    gFindMatchCase = 0;
    gFindText.clear();
  }
  richtext::Editor e;
  Find_Form f;
  void Open(const std::string& find, const std::string& replace, bool backward = false, bool match_case = false) {
    Find_Load(f, &e, true);
    f.find_text = find;
    f.replace_text = replace;
    f.backward = backward;
    f.match_case = match_case;
  }
};

TEST_F(Letter_Find, ReplaceAllEndsAndNeverTakesItsOwnReplacement) {
  struct Case {
    const char* text;
    const char* find;
    const char* replace;
    bool backward;
    int caret;
    const char* after;
    long count;
  };
  // Worked by hand: each hit replaced once, the search going on past the text put in.
  const Case cases[] = {
      {"banana", "a", "aa", false, 0, "baanaanaa", 3},
      {"banana", "a", "aa", true, 6, "baanaanaa", 3},
      {"aaa", "aa", "a", false, 0, "aa", 1},
      {"a-b-c", "-", "", false, 0, "abc", 2},
      {"Tax, tax and TAX", "tax", "levy", false, 0, "levy, levy and levy", 3},
      {"tax tax tax", "tax", "tax tax", true, 11, "tax tax tax tax tax tax", 3},
      // Only the hits from the caret on in the chosen direction.
      {"one two one two", "one", "1", false, 4, "one two 1 two", 1},
      {"one two one two", "one", "1", true, 4, "1 two one two", 1},
      {"nothing here", "tax", "levy", false, 0, "nothing here", 0},
  };
  for (const Case& c : cases) {
    Fill(e, c.text, c.caret);
    Open(c.find, c.replace, c.backward);
    Shown_Message_Log().clear();
    Find_Replace_All(f);
    EXPECT_EQ(e.Text(), c.after) << c.text << " " << c.find << " -> " << c.replace;
    EXPECT_EQ(messages(), std::vector<Int16>{490}) << c.text;
    EXPECT_EQ(parameter_of(490), "^1" + std::to_string(c.count)) << c.text;
    EXPECT_EQ(e.SelLength(), 0) << c.text << ": the selection is empty afterwards";
    EXPECT_FALSE(f.replace_all);
  }
}

// The report that ends Replace All reads true whichever way the search ran and whatever the count:
// the message file's text with the count the dialog passes.
TEST_F(Letter_Find, TheReplaceAllReportFitsEitherDirectionAndAnyCount) {
  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
  struct Case {
    const char* text;
    bool backward;
    int caret;
    const char* count;
  };
  const Case cases[] = {{"banana", true, 6, "3"}, {"banana", false, 0, "3"}, {"band", true, 4, "1"},
                        {"bend", false, 0, "0"}};
  for (const Case& c : cases) {
    Fill(e, c.text, c.caret);
    Open("a", "o", c.backward);
    Shown_Message_Log().clear();
    Find_Replace_All(f);
    ASSERT_EQ(messages(), std::vector<Int16>{490}) << c.text;
    std::string entry, type_line, title, body;
    Message_Text(490, entry);
    Split_Message_Entry(entry, type_line, title, body);
    const std::string shown = Fill_Message_Markers(body, parameter_of(490));
    EXPECT_NE(shown.find(c.count), std::string::npos) << shown;
    for (const char* claim : {"end", "beginning", "start", "top", "bottom", " replacements were"})
      EXPECT_EQ(shown.find(claim), std::string::npos) << (c.backward ? "backward: " : "forward: ") << shown;
  }
  Reset_Message_File();
}

// With the marks shown, Replace All ends with a mark before every paragraph end and at the end
// again, whatever the replacements did to the marks; with them hidden the text stays as replaced.
TEST_F(Letter_Find, ReplaceAllWithTheMarksShownMakesThemAgain) {
  struct Case {
    Int16 shown;
    const char* find;
    const char* replace;
    const char* after;
  };
  const Case cases[] = {
      {basic::True, "\xb6", "", "One\xb6\r\nTwo\xb6"},
      {basic::True, "One", "\xb6One", "One\xb6\r\nTwo\xb6"},
      {0, "\xb6", "", "One\r\nTwo"},
  };
  for (const Case& c : cases) {
    Fill(e, "{\\rtf1 One\\'b6\\par Two\\'b6}", 0);
    gShowParagraphMarks = c.shown;
    Open(c.find, c.replace);
    Find_Replace_All(f);
    EXPECT_EQ(e.Text(), c.after) << c.find << " -> " << c.replace;
  }
  gShowParagraphMarks = 0;
}

TEST_F(Letter_Find, ReplaceMatchesTheSelectionThenFindsTheNext) {
  struct Case {
    bool match_case;
    const char* after;
    int next_start;  // the hit selected afterwards
  };
  // "Tax" selected, searching "tax": without Match case it is replaced; with it, only the next
  // hit is found.
  const Case cases[] = {{false, "levy and tax", 9}, {true, "Tax and tax", 8}};
  for (const Case& c : cases) {
    Fill(e, "Tax and tax", 0, 3);
    Open("tax", "levy", false, c.match_case);
    Find_Replace(f);
    EXPECT_EQ(e.Text(), c.after) << c.match_case;
    EXPECT_EQ(e.SelStart(), c.next_start) << c.match_case;
    EXPECT_EQ(e.SelLength(), 3) << c.match_case;
    EXPECT_EQ(f.last_found, basic::True);
  }
}

TEST_F(Letter_Find, TextOfALinkIsNeverReplaced) {
  // "tax" twice as plain text and once as the text of link 5.
  const std::string ftext = "tax \\ATXht5 tax\\ATXht0  tax";
  // Replace with the link's text selected: message 489, nothing replaced, the next hit selected.
  Fill(e, ftext, 4, 3);
  Open("tax", "levy");
  Find_Replace(f);
  EXPECT_EQ(e.Text(), "tax tax tax");
  EXPECT_EQ(messages(), std::vector<Int16>{489});
  EXPECT_EQ(e.SelStart(), 8);
  // Replace All passes over it silently and does not count it.
  Fill(e, ftext, 0);
  Open("tax", "levy");
  Shown_Message_Log().clear();
  Find_Replace_All(f);
  EXPECT_EQ(e.Text(), "levy tax levy");
  EXPECT_EQ(messages(), std::vector<Int16>{490});
  EXPECT_EQ(parameter_of(490), "^12");
  e.SelStart(5);
  e.TagReadSelect = 0;
  EXPECT_EQ(e.HTag(), 5) << "the link keeps its text and tag";
}

TEST_F(Letter_Find, AReplacementBesideALinkIsNoPartOfIt) {
  // The selected word follows link 7's run directly; the text put in takes no tag.
  Fill(e, "\\ATXht7 $1,200\\ATXht0 due", 6, 3);
  Open("due", "owed");
  Find_Replace(f);
  ASSERT_EQ(e.Text(), "$1,200owed");
  e.TagReadSelect = 0;
  e.SelStart(6);
  e.SelLength(4);
  EXPECT_EQ(e.HTag(), 0);
  e.SelStart(0);
  e.SelLength(6);
  EXPECT_EQ(e.HTag(), 7);
}

TEST_F(Letter_Find, TheDialogRemembersTheChoicesOfItsLastSearch) {
  Fill(e, "Capital gain and capital loss", 0, 7);
  Find_Load(f, &e, false);
  EXPECT_EQ(f.find_text, "Capital") << "the selected text";
  EXPECT_FALSE(f.backward);
  EXPECT_FALSE(f.match_case);
  f.find_text = "capital";
  f.match_case = true;
  Find_Next(f);
  EXPECT_EQ(e.SelStart(), 17);
  EXPECT_EQ(gFindText, "capital");
  // Choices changed without a search are not kept.
  f.backward = true;
  Find_Load(f, &e, false);
  EXPECT_TRUE(f.match_case);
  EXPECT_FALSE(f.backward);
  EXPECT_EQ(f.find_text, "capital") << "the hit selected";
  // Nothing selected: an empty search text and the buttons off.
  e.SelStart(3);
  Find_Load(f, &e, true);
  EXPECT_EQ(f.find_text, "");
  EXPECT_FALSE(f.Buttons_Enabled());
  EXPECT_EQ(f.Caption(), "Find & Replace");
  EXPECT_EQ(f.Help_Topic(), 15019);
  Find_Load(f, &e, false);
  EXPECT_EQ(f.Caption(), "Find");
  EXPECT_EQ(f.Help_Topic(), 15016);
}

TEST_F(Letter_Find, FindNextAndPreviousSearchAgainInTheActiveEditor) {
  Fill(e, "Tax due, tax paid, TAX owed", 0);
  Find_Load(f, &e, false);
  f.find_text = "tax";
  Find_Next(f);
  ASSERT_EQ(e.SelStart(), 0);
  // F3 and Shift+F3 in the letter window's active editor, with the last text and case choice.
  Active_Letter_Editor_Source() = [this] { return &e; };
  Letter_Find_Again(false);
  EXPECT_EQ(e.SelStart(), 9);
  Letter_Find_Again(false);
  EXPECT_EQ(e.SelStart(), 19);
  Letter_Find_Again(true);
  EXPECT_EQ(e.SelStart(), 9);
  // Without the letter window there is nothing to search.
  Active_Letter_Editor_Source() = nullptr;
  Shown_Message_Log().clear();
  Letter_Find_Again(false);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(e.SelStart(), 9);
}

}  // namespace
