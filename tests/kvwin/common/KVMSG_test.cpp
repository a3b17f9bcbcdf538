// Numbered messages: markers, box types, automatic answers, the box chosen, missing numbers, the
// online parameter and the hourglass.
#include "tests/kvwin/startup/startup_fixture.h"

namespace {

class Numbered_Messages : public Startup_Fixture {
 protected:
  void SetUp() override {
    Startup_Fixture::SetUp();
    auto& ui = Message_Ui_Hooks();
    ui.message_window = [this](bool modal) {
      own_boxes_.push_back({gBoxMessageNumber, gBoxType, gBoxTitle, gBoxText, modal});
      gMessageAnswer = own_answer_;
    };
  }
  struct Own_Box {
    basic::Int16 number;
    float type;
    std::string title, text;
    bool modal;
  };
  std::vector<Own_Box> own_boxes_;
  basic::Int16 own_answer_ = ansOK;
};

TEST(Message_Markers, FillEveryMarkerFromItsPiece) {
  struct Case {
    const char* body;
    const char* parameter;
    const char* expected;
  };
  const Case cases[] = {
      {"The ^1 has ^2 ^3.", "^1Client letter^2s^3columns", "The Client letter has s columns."},
      {"Open ^1 and save ^1 again.", "^1SMITH.KV", "Open SMITH.KV and save SMITH.KV again."},   // repeated marker
      {"Pieces ^2 then ^1.", "^1one^2two", "Pieces two then one."},                           // any order
      {"No ^1 and no ^2.", "", "No  and no ."},                                               // empty parameter
      {"Given ^1, missing ^3.", "^1a^2b", "Given a, missing ."},                              // missing piece
      {"Trailing caret ^", "^1x", "Trailing caret "},
      {"First of two: ^1", "^1first^1second", "First of two: first"},
      {"No markers here.", "^1unused", "No markers here."},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill_Message_Markers(c.body, c.parameter), c.expected) << c.body;
}

TEST_F(Numbered_Messages, EntryShapesAndTheStandardBoxStyle) {
  struct Case {
    std::string entry;
    std::string box;  // title|text|style the standard box gets
  };
  const std::vector<Case> cases = {
      {"Just one line", "Orv Karvel|Just one line|0"},
      {"48\nType and body", "Orv Karvel|Type and body|48"},
      {"4+32+256\nConfirm\nDelete ^1?", "Confirm|Delete row 4?|292"},
      {" 16 + 1\n\nStop.", "Orv Karvel|Stop.|17"},
      {"64x+2\nInfo\nText", "Info|Text|66"},
  };
  for (const auto& c : cases) {
    gMessages(20) = c.entry;
    plain_boxes_.clear();
    Show_Message(20, "^1row 4");
    ASSERT_EQ(plain_boxes_.size(), 1u) << c.entry;
    EXPECT_EQ(plain_boxes_[0], c.box);
    EXPECT_TRUE(gMessageShown);
  }
  EXPECT_EQ(gModalCount, 0);
}

TEST_F(Numbered_Messages, AutomaticModeAnswersByTheFirstNumber) {
  struct Case {
    const char* type_line;
    basic::Int16 answer;
  };
  const Case cases[] = {{"0", 1}, {"", 1}, {"1", 1}, {"2", 5}, {"3", 6}, {"4+32+256", 6},
                        {"5", 2}, {"48", 0}, {"0+48", 1}, {"-5", 0}, {"16", 0}};
  gAutoMode = basic::True;
  for (const auto& c : cases) {
    gMessages(30) = std::string(c.type_line) + "\n\nBody";
    EXPECT_EQ(Show_Message(30), c.answer) << c.type_line;
    EXPECT_EQ(Show_Message(-30), c.answer) << "negative number, " << c.type_line;
  }
  EXPECT_TRUE(plain_boxes_.empty());
  EXPECT_TRUE(own_boxes_.empty());
  // The re-save switch alone answers 1 to every message, unseen.
  gAutoMode = basic::False;
  gExpandMode = basic::True;
  gMessages(30) = "48\n\nBody";
  EXPECT_EQ(Show_Message(30), 1);
  EXPECT_TRUE(plain_boxes_.empty());
}

TEST_F(Numbered_Messages, BatchConversionLogsMessages64_206_600) {
  gAutoMode = gPromoteMode = basic::True;
  gLogPath = path("PLAN.LOG");
  for (int n : {64, 206, 600, 65}) gMessages(n) = "0\n\nPlan ^1 converted (" + std::to_string(n) + ").";
  Show_Message(64, "^1A.KV");
  Show_Message(-64, "^1B.KV");
  Show_Message(206, "^1C.KV");
  Show_Message(65, "^1D.KV");
  std::string log = read_all(gLogPath);
  EXPECT_NE(log.find("Plan A.KV converted (64)."), std::string::npos) << log;
  EXPECT_NE(log.find("Plan C.KV converted (206)."), std::string::npos);
  EXPECT_EQ(log.find("B.KV"), std::string::npos);
  EXPECT_EQ(log.find("D.KV"), std::string::npos);
}

TEST_F(Numbered_Messages, NumbersWithoutTextShowTheirOwnBox) {
  for (basic::Int16 n : {0, 1001, -1001}) {
    plain_boxes_.clear();
    gMessageShown = basic::False;
    EXPECT_EQ(Show_Message(n), 0);
    ASSERT_EQ(plain_boxes_.size(), 1u);
    EXPECT_EQ(plain_boxes_[0], "No Message Generated|Unable to generate message #" + std::to_string(n < 0 ? -n : n) +
                                   " from KVWINMSG.RND file.|48");
    EXPECT_FALSE(gMessageShown);
    EXPECT_TRUE(gMessagesFailed);
  }
  // Message_Text leaves the caller's text alone then.
  std::string text = "kept";
  Message_Text(1001, text);
  EXPECT_EQ(text, "kept");
  // Automatic mode shows that box too.
  gAutoMode = basic::True;
  plain_boxes_.clear();
  Show_Message(0);
  EXPECT_EQ(plain_boxes_.size(), 1u);
}

TEST_F(Numbered_Messages, NegativeTypeOrNumberUsesTheOwnBox) {
  gMessages(37) = "48\nCheck\nRows of ^1 were changed.";
  own_answer_ = ansOK;
  EXPECT_EQ(Show_Message(-37, "^1worksheet 3"), ansOK);
  ASSERT_EQ(own_boxes_.size(), 1u);
  EXPECT_EQ(own_boxes_[0].number, -37);
  EXPECT_EQ(own_boxes_[0].type, -48.0f);
  EXPECT_EQ(own_boxes_[0].title, "Check");
  EXPECT_EQ(own_boxes_[0].text, "Rows of worksheet 3 were changed.");
  EXPECT_TRUE(own_boxes_[0].modal);
  EXPECT_TRUE(plain_boxes_.empty());

  gMessages(100) = "-5\n\nClosing soon.";
  own_answer_ = ansNone;
  EXPECT_EQ(Show_Message(100), ansNone);
  ASSERT_EQ(own_boxes_.size(), 2u);
  EXPECT_EQ(own_boxes_[1].number, 100);
  EXPECT_EQ(own_boxes_[1].type, 5.0f);
  EXPECT_EQ(gModalCount, 0);
}

TEST_F(Numbered_Messages, OnlineModeCutsDataFolderPaths) {
  gOnlineMode = basic::True;
  gDataDir = "/home/pat/Karvel Data/";
  gMessages(50) = "48\n\nCannot open ^1.";
  std::string parameter = "^1/HOME/pat/karvel data/{Plans 2024}/SMITH.KV";
  Show_Message(50, parameter);
  EXPECT_EQ(parameter, "^1SMITH.KV");
  EXPECT_EQ(plain_boxes_.back(), "Orv Karvel|Cannot open SMITH.KV.|48");
  // Two of them, and one without a file name after its folder: the removal ends.
  parameter = "^1/home/pat/Karvel Data/{A}/x.kv^2/home/pat/Karvel Data/{B}";
  Show_Message(50, parameter);
  EXPECT_EQ(parameter, "^1x.kv^2");
  // During start-up a message about specifications goes to the own box as a notice.
  gMainLoading = basic::True;
  gMessages(108) = "64\n\nNo state specifications are installed.^1";
  Show_Message(108, "^1");
  ASSERT_EQ(own_boxes_.size(), 1u);
  EXPECT_EQ(own_boxes_[0].number, -108);
  EXPECT_EQ(own_boxes_[0].type, 64.0f);
}

TEST_F(Numbered_Messages, TheHourglassComesBack) {
  gMessages(60) = "48\n\nBusy.";
  basic::Int16 during = kPointerHourglass;
  Message_Ui_Hooks().standard_box = [&](const std::string&, const std::string&, basic::Int32) {
    during = Mouse_Pointer();
    return static_cast<basic::Int16>(ansOK);
  };
  Busy_Cursor_On();
  Show_Message(60);
  EXPECT_EQ(during, kPointerDefault);
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  gAutoMode = basic::True;
  Show_Message(60);
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  Busy_Cursor_Off();
  gAutoMode = basic::False;
  Show_Message(60);
  EXPECT_EQ(Mouse_Pointer(), kPointerDefault);
}

}  // namespace
