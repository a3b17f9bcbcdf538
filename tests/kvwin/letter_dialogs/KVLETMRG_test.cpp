// The Margins dialog's rules and the texts and keys of the letter dialogs' number entries.
#include "kvwin/letter/KVLETMRG.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/kvwin/letter_dialogs/letter_dialogs_fixture.h"

namespace {

using basic::Int16;

TEST(Letter_Number_Texts, LengthsShowInTheirUnitRoundedAndCut) {
  struct Case {
    double value, unit;
    const char* shown;
  };
  // 1000 / 1440 = 0.69444... to four decimals 0.6944; 20000 / 1440 = 13.8889, cut to six
  // characters 13.888; 240 twips at 20 to the point are 12 points.
  const Case cases[] = {{1000, 1440, "0.6944"}, {1080, 1440, "0.75"}, {1440, 1440, "1"}, {720, 1440, "0.5"},
                        {20000, 1440, "13.888"}, {240, 20, "12"},     {0, 1440, "0"}};
  for (const Case& c : cases) EXPECT_EQ(Unit_Text(c.value, c.unit), c.shown) << c.value;
  struct Single {
    float value;
    const char* shown;
  };
  const Single singles[] = {{0.1f, "0.1"}, {1440.0f, "1440"}, {0.6944f, "0.6944"}, {2.5f, "2.5"}, {0.0f, "0"}};
  for (const Single& s : singles) EXPECT_EQ(Single_Text(s.value), s.shown) << s.value;
}

TEST(Letter_Number_Texts, TheEntryKeyFilterKeepsANumberOfSixCharacters) {
  struct Case {
    const char* text;
    int caret, selection;
    char key;
    bool strip;
    const char* after;
    int caret_after;
  };
  const Case cases[] = {
      {"1.5", 1, 0, '2', false, "12.5", 2},
      // A second point is swallowed and the caret goes behind the first.
      {"0.75", 4, 0, '.', false, "0.75", 2},
      // A point over a selection that covers the first point goes in.
      {"0.75", 1, 2, '.', false, "0.5", 2},
      // Letters and the minus sign never go in.
      {"0.75", 4, 0, 'a', false, "0.75", 4},
      {"0.75", 0, 0, '-', false, "0.75", 0},
      // Behind a text of seven characters: its first five, then the digit.
      {"0.6944\"", 7, 0, '5', false, "0.6945", 6},
      // A text of six with nothing selected is cut even with the caret inside it.
      {"123456", 2, 0, '7', false, "123457", 6},
      // A points text loses its unit before the cut.
      {"12.5 pt", 7, 0, '1', true, "12.51", 5},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int caret = c.caret, selection = c.selection;
    EXPECT_TRUE(Number_Entry_Key(text, caret, selection, c.key, c.strip)) << c.text << " " << c.key;
    EXPECT_EQ(text, c.after) << c.text << " " << c.key;
    EXPECT_EQ(caret, c.caret_after) << c.text << " " << c.key;
  }
  std::string text = "0.5";
  int caret = 3, selection = 0;
  EXPECT_FALSE(Number_Entry_Key(text, caret, selection, 8, false)) << "Backspace is the entry's own";
}

class Letter_Margins : public Letter_Dialogs_Fixture {
 protected:
  void SetUp() override {
    Letter_Dialogs_Fixture::SetUp();
    gLeftMargin = gRightMargin = 1440;
    gTopMargin = gBottomMargin = 720;
    gLetterTopMargin = 2880;
    gPlanChanged = gChangedSinceBackup = gPreviewStale = 0;
    Margins_Load(f);
    // A printable area of 8 by 10.5 inches.
    f.width = 8;
    f.height = 10.5;
  }
  Margins_Form f;
  void Enter(int index, const std::string& text) {
    f.current = index;
    f.text[index] = text;
    Margins_Check(f, index);
  }
};

TEST_F(Letter_Margins, TheDialogOpensInInchesWithTheMatchingListItem) {
  gLeftMargin = 1000;
  gRightMargin = 1080;
  Margins_Load(f);
  EXPECT_EQ(f.text[0], "0.6944\"");
  EXPECT_EQ(f.list_index[0], -1);
  EXPECT_EQ(f.text[1], "0.75\"");
  EXPECT_EQ(f.list_index[1], 3);
  EXPECT_EQ(f.text[4], "2\"");
  EXPECT_EQ(f.list_index[4], 8);
  EXPECT_EQ(Margin_List_Item(5), "1.25\"");
}

TEST_F(Letter_Margins, EachMarginIsCheckedAgainstThePage) {
  struct Case {
    const char* what;
    int index;
    const char* typed;
    const char* shown;        // the combo's text afterwards
    const char* first_page;   // combo 4's text afterwards
    std::vector<Int16> messages;
  };
  // Left and right 1 inch on 8 inches, top and bottom 0.5 on 10.5, the first page's top 2.
  const Case cases[] = {
      {"left and right fill the width exactly", 0, "7", "7\"", "2\"", {}},
      {"0.01 inch more does not fit", 0, "7.01", "1\"", "2\"", {640}},
      {"the top moves the first page's top along", 2, "1", "1\"", "2.5\"", {}},
      {"the bottom leaves no room for the first page's top", 3, "9", "9\"", "0.5\"", {}},
      {"the first page's top under the top", 4, "0.25", "0.5\"", "0.5\"", {573}},
      {"the first page's top too low", 4, "10.01", "2\"", "2\"", {640}},
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(c.index, c.typed);
    EXPECT_EQ(f.text[c.index], c.shown) << c.what;
    EXPECT_EQ(f.text[4], c.first_page) << c.what;
    EXPECT_EQ(messages(), c.messages) << c.what;
    if (!c.messages.empty()) EXPECT_EQ(f.focus_to, c.index) << c.what << ": the focus goes back";
  }
  // Raising the top when the first page's top would no longer fit makes it the top.
  SetUp();
  Enter(4, "9.5");
  Enter(2, "1");
  EXPECT_EQ(f.text[4], "10\"") << "10 and the bottom's 0.5 fill the 10.5 exactly";
  SetUp();
  Enter(4, "9.75");
  Enter(2, "1");
  EXPECT_EQ(f.text[4], "1\"") << "9.75 + 0.5 and the bottom's 0.5 are above 10.5";
  EXPECT_EQ(f.list_index[4], 4);
}

TEST_F(Letter_Margins, OkAppliesChangesInTwipsAndCancelKeepsTheMargins) {
  // OK with nothing changed changes no flag.
  Margins_OK(f);
  EXPECT_TRUE(f.closed);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gPreviewStale, 0);
  // Cancel with nothing changed says nothing.
  Margins_Load(f);
  Margins_Cancel(f);
  EXPECT_TRUE(messages().empty());
  // A change cancelled: message 666 and the margins as they were.
  Margins_Load(f);
  f.width = 8;
  f.height = 10.5;
  Enter(0, "1.25");
  Margins_Cancel(f);
  EXPECT_EQ(messages(), std::vector<Int16>{666});
  EXPECT_EQ(gLeftMargin, 1440);
  // The same change through OK.
  Margins_Load(f);
  f.width = 8;
  f.height = 10.5;
  Enter(0, "1.25");
  Margins_OK(f);
  EXPECT_EQ(gLeftMargin, 1800);
  EXPECT_EQ(gRightMargin, 1440);
  EXPECT_EQ(gPlanChanged, basic::True);
  EXPECT_EQ(gChangedSinceBackup, basic::True);
  EXPECT_EQ(gPreviewStale, basic::True);
  // OK with a value that does not fit stays open.
  Margins_Load(f);
  f.width = 8;
  f.height = 10.5;
  f.current = 1;
  f.text[1] = "7";
  Margins_OK(f);
  EXPECT_FALSE(f.closed);
  EXPECT_EQ(gRightMargin, 1440);
}

TEST_F(Letter_Margins, SaveAsDefaultWritesTwips) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_margins_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string saved_ini = gIniPath;
  gIniPath = (dir / "KV.INI").string();
  Enter(2, "1");
  Margins_Save_Default(f);
  EXPECT_TRUE(f.closed);
  EXPECT_FALSE(f.saving);
  EXPECT_EQ(messages().back(), 610);
  EXPECT_EQ(parameter_of(610), "^1margins");
  EXPECT_EQ(Ini_String("Margins", "Top_Margin", ""), "1440");
  EXPECT_EQ(Ini_String("Margins", "Letter_1st_Page_Top_Margin", ""), "3600") << "2.5 inches";
  EXPECT_EQ(Ini_String("Margins", "Left_Margin", ""), "1440");
  EXPECT_NE(Ini_String("Margins", "Width_Was_ScaleWidth", ""), "");
  EXPECT_EQ(gTopMargin, 1440);
  gIniPath = saved_ini;
  std::filesystem::remove_all(dir);
}

}  // namespace
