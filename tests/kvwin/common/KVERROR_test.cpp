// The error reporter: its box, its five-line log entry and the steps that follow.
#include "common_fixture.h"
#include "tests/common/case_name.h"
#include "kvwin/common/KVMSG.h"

namespace {

using Reporter = Common_Fixture;

struct Line2_Case {
  const char* client_file;
  const char* file_path;
  basic::Int16 auto_mode;
  const char* expected;
};

void PrintTo(const Line2_Case& c, std::ostream* os) { Print_Case_Name(std::string(c.expected) + (c.auto_mode ? " automatic" : "") + (*c.client_file ? " loaded" : ""), os); }

class Reporter_Line2 : public Common_Fixture, public ::testing::WithParamInterface<Line2_Case> {};

TEST_P(Reporter_Line2, EntryHasFiveLinesWithTheFileLine) {
  const Line2_Case& c = GetParam();
  gClientFile = c.client_file;
  gFilePath = c.file_path;
  gAutoMode = c.auto_mode;
  std::string context;
  Report_Error(53, 120, context);
  EXPECT_EQ(log_text(),
            "Orv Karvel - [SMITH.KV] 2024.1 Error Log\r\n" + std::string(c.expected) +
                "\r\n"
                "Date: 03-07-2024 Time: 14:05:09\r\n"
                "Code 53: File not found on line 120\r\n"
                "\r\n");
  EXPECT_EQ(events_, (std::vector<std::string>{"save", "shutdown", "end"}));
}

INSTANTIATE_TEST_SUITE_P(
    FileLine, Reporter_Line2,
    ::testing::Values(Line2_Case{"/plans/SMITH.KV", "/plans/OTHER.KV", -1, "Client File Loaded: /plans/SMITH.KV"},
                      Line2_Case{"", "/plans/Jones.kv", -1, "Client File Loading: /plans/Jones.kv"},
                      Line2_Case{"", "/plans/Jones.kv", 0, "Client File Loaded: None"},
                      Line2_Case{"", "", -1, "Client File Loaded: None"}));

TEST_F(Reporter, ShowsTheBoxThenLogsSavesShutsDownAndEnds) {
  std::string context = "XCALCDATA.READ";
  Report_Error(4, 77, context);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0],
            "Unrecoverable Error|Please call 800.555.0142 and report the following error.\r\n"
            "Code 4: Out of DATA on line 77 XCALCDATA.READ.");
  EXPECT_NE(log_text().find("Code 4: Out of DATA on line 77 XCALCDATA.READ\r\n"), std::string::npos);
  EXPECT_EQ(gReportingError, -1);
}

TEST_F(Reporter, TheBoxIsTheStandardBoxWithTheExclamationIcon) {
  Reset_Message_Ui();
  std::vector<std::string> standard;
  Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string& title, basic::Int32 style) {
    standard.push_back(title + "|" + std::to_string(style) + "|" + text.substr(0, 11));
    return static_cast<basic::Int16>(ansOK);
  };
  // The reporter's own box, with the fixture's other hooks.
  const Error_Hooks fixture = Error_Reporter_Hooks();
  Reset_Error_Reporter();
  auto own_box = Error_Reporter_Hooks().show_box;
  Error_Reporter_Hooks() = fixture;
  Error_Reporter_Hooks().show_box = own_box;
  std::string context;
  Report_Error(11, 5, context);
  EXPECT_EQ(standard, (std::vector<std::string>{"Unrecoverable Error|48|Please call"}));
  Reset_Message_Ui();
}

TEST_F(Reporter, SecondReportEndsAtOnceWithoutBoxOrEntry) {
  std::string context;
  Report_Error(9, 10, context);
  std::string first = log_text();
  events_.clear();
  Report_Error(6, 20, context);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(log_text(), first);
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
}

TEST_F(Reporter, AutomaticModeShowsNoBoxButWritesTheEntry) {
  gAutoMode = -1;
  std::string context;
  Report_Error(11, 5, context);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(log_text().find("Code 11: Division by zero on line 5\r\n"), std::string::npos);
  EXPECT_EQ(events_, (std::vector<std::string>{"save", "shutdown", "end"}));
}

TEST_F(Reporter, ContextIsTrimmedToOneLeadingBlank) {
  std::string context = "  XKVCALCS.NOT_APPLICABLE_M ";
  Report_Error(9, 300, context);
  EXPECT_EQ(context, " XKVCALCS.NOT_APPLICABLE_M");
  EXPECT_NE(log_text().find("on line 300 XKVCALCS.NOT_APPLICABLE_M\r\n"), std::string::npos);
  EXPECT_NE(boxes_[0].find("on line 300 XKVCALCS.NOT_APPLICABLE_M."), std::string::npos);
}

TEST_F(Reporter, BlankContextAddsNothing) {
  std::string context = "   ";
  Report_Error(9, 300, context);
  EXPECT_EQ(context, "   ");
  EXPECT_NE(log_text().find("Code 9: Subscript out of range on line 300\r\n"), std::string::npos);
  EXPECT_EQ(boxes_[0].substr(boxes_[0].size() - 5), " 300.");
}

TEST_F(Reporter, PromoteModeWritesThePlansLogOnly) {
  gPromoteMode = -1;
  gAutoMode = -1;
  gLogPath = path("CLIENT.LOG");
  std::string context;
  Report_Error(62, 8, context);
  EXPECT_NE(read_all(gLogPath).find("Code 62: Input past end of file on line 8\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Error_Log_Path()));
}

TEST_F(Reporter, ErrorDuringPrintingGoesToTheLogAndClosesFileOne) {
  gOutToPrinter = -1;
  gPdfMode = -1;
  File_Open_Output(1, path("PRINT.TXT"));
  ASSERT_EQ(gLastDevError, 0);
  gPdfMode = 0;
  gOutToPreview = -1;
  std::string context;
  Report_Error(482, 40, context);
  EXPECT_EQ(gOutToPrinter, 0);
  EXPECT_EQ(gOutToPreview, 0);
  EXPECT_FALSE(File_Is_Open(1));
  EXPECT_EQ(read_all(path("PRINT.TXT")), "");
  EXPECT_NE(log_text().find("Code 482: Printer error on line 40\r\n"), std::string::npos);
}

TEST_F(Reporter, LogThatCannotBeOpenedCostsOnlyTheEntry) {
  gDataDir = path("missing/");
  std::string context;
  Report_Error(53, 1, context);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(events_, (std::vector<std::string>{"save", "shutdown", "end"}));
}

TEST_F(Reporter, OwnFailureShowsItsOwnErrorWithoutContextAndEnds) {
  Error_Reporter_Hooks().main_caption = []() -> std::string { basic::Raise(basic::errOutOfStringSpace); };
  std::string context = "XKVCALCS.MAIN_LOOP";
  Report_Error(9, 12, context);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].find("\r\nCode 14: Out of string space on line"), std::string::npos);
  EXPECT_EQ(boxes_[1].find("XKVCALCS"), std::string::npos);
  EXPECT_EQ(boxes_[1].back(), '.');
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
}

TEST_F(Reporter, FailingEmergencySaveEndsThroughTheGuard) {
  Error_Reporter_Hooks().emergency_save = [this] {
    events_.push_back("save");
    basic::Raise(basic::errDiskFull);
  };
  std::string context;
  Report_Error(9, 1, context);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(events_.front(), "save");
  EXPECT_EQ(events_[1], "end");
}

TEST_F(Reporter, DefaultEmergencySaveIsTheForcedBackup) {
  Reset_Error_Reporter();
  std::vector<basic::Int16> forced;
  Backup_Writer() = [&](basic::Int16 force) { forced.push_back(force); };
  gAutoMode = -1;
  int before = Program_End_Requests();
  std::string context;
  Report_Error(9, 1, context);
  EXPECT_EQ(forced, (std::vector<basic::Int16>{-1}));
  EXPECT_EQ(gShutDownCalls, 1);
  EXPECT_FALSE(Is_Shipped_Program());
  EXPECT_EQ(Program_End_Requests(), before + 1);
}

TEST_F(Reporter, GuardsHandRuntimeErrorsToTheReporter) {
  bool ok = Guard_Entry([] {
    basic::RoutineScope scope("XKVCALCS.MAIN_LOOP");
    basic::Raise(basic::errOverflow);
  });
  EXPECT_FALSE(ok);
  EXPECT_NE(log_text().find("Code 6: Overflow on line"), std::string::npos);
  EXPECT_NE(log_text().find(" XKVCALCS.MAIN_LOOP\r\n"), std::string::npos);

  gReportingError = 0;
  int r = Trap(-1, []() -> int { throw std::bad_alloc(); });
  EXPECT_EQ(r, -1);
  EXPECT_NE(log_text().find("Code 7: Out of memory"), std::string::npos);
  EXPECT_TRUE(Guard_Entry([] {}));
}

TEST_F(Reporter, AppendLogLineAddsOneLine) {
  gLogPath = path("PLAN.LOG");
  Append_Log_Line("first");
  Append_Log_Line("second");
  EXPECT_EQ(read_all(gLogPath), "first\r\nsecond\r\n");
  gLogPath = path("nowhere/PLAN.LOG");
  Append_Log_Line("lost");
  EXPECT_EQ(gLastDevError, 0);  // the close at the end clears the failed open
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
