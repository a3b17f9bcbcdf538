#include "platform/forms/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using forms::Key_Stroke;

namespace {

struct FormsRuntime : ::testing::Test {
  void SetUp() override { forms::Reset_Forms_Runtime(); }
  void TearDown() override { forms::Reset_Forms_Runtime(); }
};

std::string Names(const std::vector<Key_Stroke>& keys) {
  std::string out;
  for (const Key_Stroke& k : keys) out += std::to_string(k.vk) + "/" + std::to_string(k.shift) + "/" + std::to_string(k.ch) + " ";
  return out;
}

}  // namespace

// The key strings the worksheet window sends, with what each stroke must be.
TEST_F(FormsRuntime, KeyNotationGivesTheStrokesTheHandlersExpect) {
  struct Case {
    const char* keys;
    std::vector<Key_Stroke> strokes;
  } cases[] = {
      {"{ENTER}", {{13, 0, 13}}},
      {"~", {{13, 0, 13}}},
      {"^{BS}", {{8, 2, 127}}},
      {"{ESC}cc", {{27, 0, 27}, {67, 0, 'c'}, {67, 0, 'c'}}},
      {"{HOME}{RIGHT 2}", {{36, 0, 0}, {39, 0, 0}, {39, 0, 0}}},
      {"{RIGHT 0}", {}},
      {"+a", {{65, 1, 'A'}}},
      {"^a", {{65, 2, 1}}},
      {"%{C}", {{67, 5, 0}}},  // a capital letter is typed with Shift
      {"%c", {{67, 4, 0}}},
      {"+({RIGHT 2})", {{39, 1, 0}, {39, 1, 0}}},
      {" %{DOWN}", {{32, 0, 32}, {40, 4, 0}}},
      {"{F1}", {{112, 0, 0}}},
      {"I=5{%}", {{73, 1, 'I'}, {187, 0, '='}, {53, 0, '5'}, {53, 1, '%'}}},
      {"{+}", {{187, 1, '+'}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(forms::Parse_Keys(c.keys)), Names(c.strokes)) << c.keys;
}

TEST_F(FormsRuntime, BadNotationIsAnError) {
  for (const char* bad : {"{NOSUCHKEY}", "{ENTER", "+(ab", "a)"}) EXPECT_THROW(forms::Parse_Keys(bad), basic::RuntimeError) << bad;
}

// Keys sent without waiting arrive after the sending handler has returned, in the order sent; keys
// sent with waiting are handled before Send_Keys returns, ahead of those queued earlier.
TEST_F(FormsRuntime, QueuedKeysRunAfterTheHandlerAndWaitedKeysAtOnce) {
  std::string log;
  forms::Set_Key_Target([&](const Key_Stroke& k) {
    log += static_cast<char>(k.ch);
    if (k.ch == 'a') {
      forms::Send_Keys("bc", 0);  // after this handler
      log += "[";
      forms::Send_Keys("x", -1);  // now
      log += "]";
    }
  });
  {
    forms::Input_Scope scope;
    forms::Send_Keys("a", 0);
    log += "!";
    EXPECT_EQ(forms::Queued_Key_Count(), 1u);
  }
  EXPECT_EQ(log, "!a[x]bc");
  EXPECT_EQ(forms::Queued_Key_Count(), 0u);
}

TEST_F(FormsRuntime, KeysOutsideAnyHandlerWaitForThePumpOrThePostedDrain) {
  int posted = 0;
  std::string log;
  forms::Set_Post_Hook([&] { ++posted; });
  forms::Set_Key_Target([&](const Key_Stroke& k) { log += static_cast<char>(k.ch); });
  forms::Send_Keys("ab", 0);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(log, "");
  forms::Do_Events();
  EXPECT_EQ(log, "ab");
  forms::Set_Key_Target(nullptr);
  forms::Send_Keys("c", 0);
  forms::Do_Events();  // no target: the key is dropped, nothing else receives it
  EXPECT_EQ(forms::Queued_Key_Count(), 0u);
}

// Windows that take the keys sent while they are open (the letter, the analyzer, a dialog's grid)
// close in any order: the keys go to the newest window still open, and a window that passes a key
// on passes it to the one beneath it that is still open, never to one already closed.
TEST_F(FormsRuntime, KeyTargetScopesClosedOutOfOrderLeaveTheKeysWithTheWindowsStillOpen) {
  std::string log;
  auto to = [&log](char who) { return [&log, who](const Key_Stroke& k) { log += std::string(1, who) + char(k.ch) + " "; }; };
  forms::Set_Key_Target(to('w'));  // the worksheets
  auto send = [](const char* keys) {
    forms::Send_Keys(keys, 0);
    forms::Do_Events();
  };
  auto letter = std::make_unique<forms::Key_Target_Scope>(to('l'));
  std::unique_ptr<forms::Key_Target_Scope> analyzer;
  analyzer = std::make_unique<forms::Key_Target_Scope>([&](const Key_Stroke& k) {
    if (k.ch == 'p') analyzer->Pass_On(k);
    else log += std::string("a") + char(k.ch) + " ";
  });
  send("xp");
  EXPECT_EQ(log, "ax lp ");
  log.clear();
  // The letter closes first; the analyzer keeps its keys and passes on to the worksheets.
  letter.reset();
  send("yp");
  EXPECT_EQ(log, "ay wp ");
  log.clear();
  analyzer.reset();
  send("z");
  EXPECT_EQ(log, "wz ");
  log.clear();
  // A target installed while a window is open lies beneath it.
  auto dialog = std::make_unique<forms::Key_Target_Scope>(to('d'));
  forms::Set_Key_Target(to('g'));
  send("q");
  dialog.reset();
  send("r");
  EXPECT_EQ(log, "dq gr ");
}

TEST_F(FormsRuntime, PopupMenuIsRecordedAndAnsweredWithoutAScreen) {
  forms::Menu_Item menu{"Menu_Popup_Right_Click", "Right_Click", true, false,
                        {{"Menu_Popup_Copy", "&Copy"}, {"Menu_Popup_Paste", "&Paste", false}}};
  forms::Popup_Answer() = "Menu_Popup_Copy";
  EXPECT_EQ(forms::Popup_Menu(menu), "Menu_Popup_Copy");
  EXPECT_EQ(forms::Popup_Count(), 1);
  ASSERT_EQ(forms::Last_Popup_Menu().items.size(), 2u);
  EXPECT_FALSE(forms::Last_Popup_Menu().items[1].enabled);
}

TEST_F(FormsRuntime, TextMeasuresAreTwipsAndFollowTheInstalledMetrics) {
  forms::Font_Spec font{"Arial", 10};
  double w1 = forms::Text_Width(font, "9"), w3 = forms::Text_Width(font, "999");
  EXPECT_GT(w1, 0);
  EXPECT_DOUBLE_EQ(w3, 3 * w1);
  EXPECT_GT(forms::Text_Height(font, "9\n9"), forms::Text_Height(font, "9"));
  forms::Set_Text_Measure({[](const forms::Font_Spec&, const std::string& t) { return 90.0 * static_cast<double>(t.size()); },
                           [](const forms::Font_Spec&, const std::string&) { return 195.0; }});
  EXPECT_DOUBLE_EQ(forms::Text_Width(font, "ab"), 180);
  EXPECT_DOUBLE_EQ(forms::Text_Height(font, "x"), 195);
}

// A range copied in the office suite's spreadsheet is pasted as a link of the spreadsheet partner:
// its "Link" format (program, document, sheet and range, each ended by a NUL; as LibreOffice Calc
// 7.4 puts it on the X11 clipboard) becomes the partner's reference. Anything else gives no link.
TEST_F(FormsRuntime, ARangeCopiedInTheOfficeSpreadsheetIsThePartnersLinkReference) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string data, want;
  } cases[] = {
      {"a column of three cells", "soffice\0/tmp/plans/Book1.fods\0Book1.A1:A3\0calc:extref\0\0"s,
       "EXCEL|/tmp/plans/[Book1.fods]Book1!R1C1:R3C1"},
      {"one cell, absolute", "soffice\0/home/pat/Wages 2018.ods\0Sheet1.$B$12\0\0"s,
       "EXCEL|/home/pat/[Wages 2018.ods]Sheet1!R12C2"},
      {"a file URL and a quoted sheet", "soffice\0file:///home/pat/Kuhn%20Plan.ods\0'Q1.Data'.AA10:AB11\0\0"s,
       "EXCEL|/home/pat/[Kuhn Plan.ods]Q1.Data!R10C27:R11C28"},
      {"the sheet named again at the second corner", "soffice\0/tmp/B.ods\0S.A1:S.B2\0\0"s, "EXCEL|/tmp/[B.ods]S!R1C1:R2C2"},
      {"another program", "othercalc\0/tmp/B.ods\0S.A1\0\0"s, ""},
      {"no range", "soffice\0/tmp/B.odt\0Bookmark1\0\0"s, ""},
      {"a relative document", "soffice\0B.ods\0S.A1\0\0"s, ""},
      {"a bracket in the path", "soffice\0/tmp/[x]/B.ods\0S.A1\0\0"s, ""},
      {"a row too far", "soffice\0/tmp/B.ods\0S.A12345678\0\0"s, ""},
      {"fields not ended", "soffice/tmp/B.ods S.A1"s, ""},
      {"a bad escape", "soffice\0file:///tmp/B%zz.ods\0S.A1\0\0"s, ""},
      {"empty", ""s, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(forms::Office_Range_Link(c.data), c.want) << c.what;

  // Through the clipboard: the program's own link first, the office suite's when there is none.
  std::string own, office = "soffice\0/tmp/plans/Book1.fods\0Book1.A1:A3\0\0"s;
  forms::Set_Clipboard_Backend(forms::Clipboard_Backend{[] {}, [](const std::string&) {}, [] { return std::string(); },
                                                        [&own](const std::string& l) { own = l; }, [&own] { return own; },
                                                        [&office] { return office; }});
  EXPECT_EQ(forms::Clipboard_Link(), "EXCEL|/tmp/plans/[Book1.fods]Book1!R1C1:R3C1");
  forms::Clipboard_Set_Link("KVWIN|/tmp/plans/A.KV!LINK(1)");
  EXPECT_EQ(forms::Clipboard_Link(), "KVWIN|/tmp/plans/A.KV!LINK(1)");
}
