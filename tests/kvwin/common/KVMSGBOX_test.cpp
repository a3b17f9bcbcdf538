// The program's own message box: what each kind of box offers, what its close records, the one-box
// rule and the suppressed messages, and the line wrapping of its text.
#include "tests/kvwin/startup/startup_fixture.h"

#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/startup/KVMSGFILE.h"

namespace {

class Message_Box : public Startup_Fixture {
 protected:
  void SetUp() override {
    Startup_Fixture::SetUp();
    gLinkRemapOnLoad = 0;
    gWsPosition(37) = 20;
    gWsTitles(20) = "New York City Tax";
    Message_Ui_Hooks().write_setting = [this](const std::string& s, const std::string& k, const std::string& v) {
      settings_.push_back(s + "|" + k + "|" + v);
    };
    Message_Ui_Hooks().request_open_window = [this](basic::Int16 w) { opened_.push_back(w); };
  }
  void TearDown() override {
    gLinkRemapOnLoad = 0;
    Startup_Fixture::TearDown();
  }
  Message_Box_Plan plan(basic::Int16 number, float type, const std::string& title = "Orv Karvel",
                        const std::string& text = "Body text.") {
    gBoxMessageNumber = number;
    gBoxType = type;
    gBoxTitle = title;
    gBoxText = text;
    return Plan_Message_Box();
  }
  static std::string captions(const Message_Box_Plan& p) {
    std::string s;
    for (const auto& b : p.buttons) s += (s.empty() ? "" : " ") + b.caption;
    return s;
  }
  std::vector<std::string> settings_;
  std::vector<basic::Int16> opened_;
};

TEST_F(Message_Box, WhatEachBoxOffers) {
  struct Case {
    basic::Int16 number;
    float type;
    std::string title;
    Box_Kind kind;
    std::string buttons;
    bool option0, option1;
    basic::Int32 timer_ms;
  };
  const std::vector<Case> cases = {
      {100, 5, "Orv Karvel", bkPlain, "&OK", false, false, 5000},
      {100, 70, "Orv Karvel", bkPlain, "&OK", false, false, 65535},
      {100, 0, "Orv Karvel", bkPlain, "&OK", false, false, 0},
      {100, 100, "Orv Karvel", bkPlain, "&OK", false, false, 65535},  // not one with options
      {-37, 48, "Orv Karvel", bkDontRepeat, "&OK", true, false, 0},
      {147, 147, "Print", bkDontRepeat, "&Style", true, true, 0},
      {518, 518, "Orv Karvel", bkDontRepeat, "&OK", true, true, 0},
      {559, 559, "Orv Karvel", bkDontRepeat, "&Yes &No", false, true, 0},
      {849, 849, "Orv Karvel", bkDontRepeat, "&OK", false, true, 0},
      {241, 241, "Orv Karvel", bkDontRepeat, "&Redesignate &Close", true, false, 0},
      {279, 279, "Orv Karvel", bkLinks, "&OK &Help", true, true, 0},
      {255, 255, "Orv Karvel", bkLinks, "&OK &Cancel &Help", true, true, 0},
      {865, 865, "37", bkGoToWorksheet, "&Close", true, true, 0},
      {865, 865, "-37", bkGoToWorksheet, "&Close", true, true, 0},
  };
  for (const auto& c : cases) {
    Message_Box_Plan p = plan(c.number, c.type, c.title);
    SCOPED_TRACE(std::to_string(c.number) + " type " + std::to_string(c.type));
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(captions(p), c.buttons);
    EXPECT_EQ(p.option_visible[0], c.option0);
    EXPECT_EQ(p.option_visible[1], c.option1);
    EXPECT_EQ(p.timer_ms, c.timer_ms);
  }
  // The this-analysis caption of a box that suppresses its message.
  EXPECT_EQ(plan(-37, 48).option_caption[0], "&Don't repeat this message during this analysis.");
  EXPECT_EQ(plan(241, 241).option_caption[0], "&Don't repeat this message during this analysis.");
  EXPECT_EQ(plan(147, 147).option_caption[0], "Don't repeat this message during &this session.");
  // Cancel buttons: Esc answers 2 for the pairs with a Close button, 1 elsewhere.
  EXPECT_EQ(plan(559, 559).cancel_button, bbClose);
  EXPECT_EQ(plan(279, 279).cancel_button, bbOK);
  EXPECT_EQ(plan(100, 5).cancel_button, bbOK);
}

TEST_F(Message_Box, LinkAndGoToBoxes) {
  Message_Box_Plan p = plan(279, 279);
  EXPECT_EQ(p.option_selected, 1);
  EXPECT_EQ(p.option_caption[1], "Delete all letter lin&ks.");
  EXPECT_EQ(p.help_context, 12277);
  p = plan(280, 280, "Orv Karvel", "The worksheet contains DDE links.  What should happen to them?");
  EXPECT_EQ(p.option_caption[1], "Delete all DDE lin&ks.");
  p = plan(255, 255);
  EXPECT_EQ(p.option_selected, -1);
  gLinkRemapOnLoad = -1;
  EXPECT_EQ(captions(plan(255, 255)), "&OK &Help");
  EXPECT_EQ(plan(255, 255).layout, blPairRemap);
  gLinkRemapOnLoad = 0;
  p = plan(846, 846, "Orv Karvel", "Row 4 of worksheet 3 holds link #12 to SMITH.XLS");
  EXPECT_EQ(p.option_caption[0], "Row 4 of worksheet 3 holds link #12 to SMITH.XLS");
  EXPECT_EQ(p.option_caption[1], "Delete all Links to SMITH.XLS");
  EXPECT_EQ(p.body, "");
  EXPECT_EQ(p.help_context, 12291);
  EXPECT_EQ(captions(p), "&OK &Cancel &Help");

  p = plan(865, 865, "37");
  EXPECT_EQ(p.caption, "Go To Worksheet");
  EXPECT_EQ(p.go_to_worksheet, 37);
  EXPECT_EQ(p.option_caption[1], "New York City Tax");
  EXPECT_TRUE(p.session_check_visible);
  EXPECT_EQ(p.option_rows, 2);
  EXPECT_EQ(p.default_button, bbClose);
  p = plan(865, 865, "-37");
  EXPECT_FALSE(p.session_check_visible);
  EXPECT_EQ(p.option_rows, 1);
  EXPECT_EQ(p.option_caption[1], "New York City Tax");
}

// The shipped message file sends message 241 to the Redesignate/Close box with its check box and
// message 865 to the go-to-worksheet box of the making-work-pay worksheet.
TEST_F(Message_Box, TheShippedMessagesReachTheirBoxes) {
  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
  ASSERT_FALSE(gProgramEnded);
  std::vector<Message_Box_Plan> shown;
  int standard = 0;
  Message_Ui_Hooks().standard_box = [&](const std::string&, const std::string&, basic::Int32) -> basic::Int16 {
    ++standard;
    return ansOK;
  };
  Message_Ui_Hooks().message_window = [&](bool) {
    shown.push_back(Plan_Message_Box());
    gMessageAnswer = ansOK;
  };
  EXPECT_EQ(Show_Message(241), ansOK);  // Redesignate
  EXPECT_EQ(Show_Message(865), ansOK);
  EXPECT_EQ(standard, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, bkDontRepeat);
  EXPECT_EQ(captions(shown[0]), "&Redesignate &Close");
  EXPECT_TRUE(shown[0].option_visible[0]);
  EXPECT_EQ(shown[1].kind, bkGoToWorksheet);
  EXPECT_EQ(shown[1].go_to_worksheet, 176);
  EXPECT_EQ(shown[1].caption, "Go To Worksheet");
  EXPECT_TRUE(shown[1].session_check_visible);
}

TEST_F(Message_Box, TheCloseRecordsChoicesAndAnswers) {
  auto finish = [&](basic::Int16 number, float type, basic::Int16 answer, Box_Choices ch, const std::string& title = "Orv Karvel",
                    const std::string& text = "Body") {
    Message_Box_Plan p = plan(number, type, title, text);
    return Finish_Message_Box(p, answer, ch);
  };
  Box_Choices first, second, none;
  first.session_checked[0] = true;
  second.session_checked[1] = true;

  // The close box records nothing; OK records the first check box.
  EXPECT_EQ(finish(-37, 48, ansNone, first), ansNone);
  EXPECT_EQ(gSuppressedMessages(1), 0);
  EXPECT_EQ(finish(-37, 48, ansOK, first), ansOK);
  EXPECT_EQ(gSuppressedMessages(1), -37);
  EXPECT_EQ(Show_Message_Form("x", "t", -37, 48, basic::True), ansNone) << "suppressed for this analysis";
  Reset_Analysis_Message_Flags();
  EXPECT_EQ(gSuppressedMessages(1), 0);

  EXPECT_EQ(finish(147, 147, ansOK, second), ansOK);
  EXPECT_TRUE(gDontRepeatPrintStyleMsg);
  ASSERT_EQ(settings_.size(), 1u);
  EXPECT_EQ(settings_[0], "Setup|Dont_Repeat_Print_Style_Msg|-1");
  finish(559, 559, ansCancel, second);
  EXPECT_TRUE(gDontRepeatWebupdateMsg);
  EXPECT_EQ(settings_.back(), "Setup|Dont_Repeat_Webupdate_Msg|-1");
  finish(241, 241, ansOK, first);
  EXPECT_TRUE(gDontRepeatMsg241);

  Box_Choices opt0, opt1;
  opt0.option_selected = 0;
  opt1.option_selected = 1;
  EXPECT_EQ(finish(279, 279, ansOK, opt1), ansYes);
  EXPECT_EQ(finish(279, 279, ansOK, opt0), ansNo);
  EXPECT_EQ(finish(255, 255, ansOK, none), ansNo);
  EXPECT_EQ(finish(255, 255, ansOK, opt0), ansYes);
  EXPECT_EQ(finish(255, 255, ansCancel, opt0), ansCancel);
  EXPECT_EQ(finish(846, 846, ansOK, opt1, "Orv Karvel", "Link #3 to A.XLS"), ansDeleteAll);
  EXPECT_EQ(finish(846, 846, ansOK, opt0, "Orv Karvel", "Link #3 to A.XLS"), ansOK);

  Box_Choices clicked;
  clicked.worksheet_clicked = true;
  clicked.session_checked[0] = true;
  EXPECT_EQ(finish(865, 865, ansCancel, clicked, "-37"), ansNone);
  EXPECT_EQ(opened_, std::vector<basic::Int16>{37});
  EXPECT_TRUE(gDontRepeatMsg865);
}

TEST_F(Message_Box, OneBoxAtATimeAndTheSuppressedSlots) {
  int windows = 0;
  Message_Ui_Hooks().message_window = [&](bool) {
    ++windows;
    // A second request while the box is up is refused.
    EXPECT_EQ(Show_Message_Form("again", "t", 100, 0, basic::True), ansNone);
    Box_Choices ch;
    ch.session_checked[0] = true;
    Finish_Message_Box(Plan_Message_Box(), ansOK, ch);
  };
  EXPECT_EQ(Show_Message_Form("first", "t", -40, -48, basic::True), ansOK);
  EXPECT_EQ(windows, 1);
  EXPECT_FALSE(gMessageBoxUp);
  EXPECT_TRUE(gGridFocusGuard);
  EXPECT_EQ(gModalCount, 0);
  // All 20 slots taken: a further choice is not kept.
  for (int n = 41; n <= 60; ++n) Show_Message_Form("m", "t", static_cast<basic::Int16>(-n), -48, basic::True);
  EXPECT_EQ(gSuppressedMessages(20), -59);
  EXPECT_EQ(Show_Message_Form("m", "t", -60, -48, basic::True), ansOK) << "not suppressed: no slot was free";

  // A window that runs out of memory: message 609, answer 0.
  Record_Shown_Messages(true);
  Message_Ui_Hooks().message_window = [](bool) { basic::Raise(basic::errOutOfMemory); };
  EXPECT_EQ(Show_Message_Form("m", "t", 100, 0, basic::True), ansNone);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0].first, 609);
  EXPECT_FALSE(gMessageBoxUp);
  EXPECT_EQ(gModalCount, 0);
}

TEST(Message_Box_Text, WrapsAtBlanksAndLineBreaks) {
  auto measure = [](const std::string& s) { return static_cast<long>(s.size()) * 10; };
  EXPECT_EQ(Wrap_Text_Lines("The quick brown fox jumps over the lazy dog", 100, measure),
            (std::vector<std::string>{"The quick", "brown fox", "jumps over", "the lazy", "dog"}));
  EXPECT_EQ(Wrap_Text_Lines("abcdefghijklmnop", 100, measure), (std::vector<std::string>{"abcdefghij", "klmnop"}));
  EXPECT_EQ(Wrap_Text_Lines("One.\r\n\r\n  Two.  ", 100, measure), (std::vector<std::string>{"One.", "", "Two."}));
}

// The standard box shows the message's own text on lines of its own choosing: a path goes whole
// onto a line where it fits, blanks in its folder names and all, and a path wider than a line
// breaks before a "/" near the limit, not after its first one. (Widths are counted in characters
// here.)
TEST(Message_Box_Text, LinesBreakAtBlanksAndKeepAPathWholeWhereItFits) {
  auto measure = [](const std::string& s) { return static_cast<long>(s.size()); };
  struct Case {
    const char* text;
    long width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the default letter template /home/kv/DEFAULT.KVL was opened", 30,
       {"the default letter template", "/home/kv/DEFAULT.KVL was", "opened"}},
      {"see /a/bb/ccc/dddd/eeeee.kv now", 12, {"see /a/bb", "/ccc/dddd", "/eeeee.kv", "now"}},
      // No "/" that fits on the line it starts: the path starts the next line.
      {"ab /xxxxxxxxxxxx/y", 8, {"ab", "/xxxxxxx", "xxxxx/y"}},
      // A path with blanks in its folder names is one piece; two paths are two.
      {"opened /a/my docs/b.kvl here", 20, {"opened", "/a/my docs/b.kvl", "here"}},
      {"copy /a/b and /c/d", 12, {"copy /a/b", "and /c/d"}},
      // Too wide: before the "/" nearest the limit rather than at a nearer blank.
      {"in /my docs/letters of the firm/a.kvl", 28, {"in /my docs", "/letters of the firm/a.kvl"}},
      {"abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}},
      {"The quick brown fox jumps over the lazy dog", 10,
       {"The quick", "brown fox", "jumps over", "the lazy", "dog"}},
      {"One.\r\n\r\n  Two.  ", 10, {"One.", "", "Two."}},
      {"a  b", 1, {"a", "b"}},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    std::vector<std::string> shown;
    for (const Text_Line& l : Message_Line_Breaks(text, c.width, measure)) {
      ASSERT_LE(l.start + l.length, text.size()) << text;
      shown.push_back(text.substr(l.start, l.length));
    }
    EXPECT_EQ(shown, c.lines) << text;
  }
}

}  // namespace
