// A plan the program saved opens again as the same plan: saved with the program's own save and
// opened with its own Open command after New Client File. The plans here carry what once kept a
// saved plan from opening or opened it as another plan: a link that begins at the row captions,
// line ends changed by a copy through another tool; and lots whose dates are not valid are named
// when the file is opened instead of going at the next save.
#include <gtest/gtest.h>

#include <sodium.h>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

class Saved_Plan_Reopens : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    gProgramVersion = gVersionNumber + "S";  // as the start-up names the program's version
    Reset_File_Commands();
    Install_File_Command_Services();
    Header_Key_Source() = [] { return basic::Int32{2718281}; };
    Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    gInitialized = -1;
    File_Name_Dialog_Hook() = [this](basic::Int16, File_Dialog_Settings& s, basic::Int16, std::string&,
                                     basic::Int16& cancelled) -> basic::Int32 {
      s.file_name = chosen_;
      cancelled = chosen_.empty() ? basic::Int16{-1} : basic::Int16{0};
      return 0;
    };
  }
  void TearDown() override {
    Reset_Save_Commands();
    Header_Key_Source() = Draw_Header_Key;
    Reset_Plan_Key_Limits();
    Reset_File_Commands();
    gInitialized = 0;
    Sample_Plan_Fixture::TearDown();
  }
  // The open plan saved as the program saves it; the file's text.
  std::string save_as(const std::string& name) {
    gFilePath = path(name);
    gSavingUserFile = -1;
    Write_Client_File();
    gSavingUserFile = 0;
    EXPECT_EQ(gLastDevError, 0);
    return read_all(path(name));
  }
  // New Client File, then the file opened with the Open command, the answer to a question on a
  // line of the file given.
  void new_then_open(const std::string& name, basic::Int16 line_answer = ansYes) {
    Shown_Message_Answer() = ansNo;  // no save of the plan before New
    New_Client_File();
    Reset_Security_Lots();
    Reset_Letter_Document();
    Reset_Link_Tables();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = line_answer;
    chosen_ = path(name);
    Open_Client_File_Command();
  }
  // The open plan as its next save writes it.
  std::string resaved() {
    gFilePath = path("AGAIN.KV");
    return Client_File_Text();
  }
  // The first line where two files differ, for a readable failure.
  static std::string first_difference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string lx, ly;
    for (int n = 1;; ++n) {
      const bool more_x = static_cast<bool>(std::getline(x, lx)), more_y = static_cast<bool>(std::getline(y, ly));
      if (!more_x && !more_y) return "";
      if (!more_x || !more_y || lx != ly) return "line " + std::to_string(n) + ": [" + lx + "] then [" + ly + "]";
    }
  }
  // A custom subworksheet as W leaves it on the parent row, with rows typed into it: each row a
  // type, a caption and an amount per column (column c gets amount x c).
  struct Custom_Row {
    basic::Int16 type;
    const char* caption;
    double amount;
  };
  static void add_custom(basic::Int16 n, basic::Int16 parent, basic::Int16 parent_row, const std::vector<Custom_Row>& rows) {
    Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(n - gFirstCustomWs + 1));
    rec.InUse = -1;
    gWsFeedPairs(parent).Append(parent_row, n);
    gWorksheetRowCount(n) = static_cast<basic::Int16>(rows.size());
    gWorksheetInUse(n) = -1;
    if (parent >= gFirstCustomWs) {
      Custom_Ws_Record& up = gCustomWsRecords(static_cast<basic::Int16>(parent - gFirstCustomWs + 1));
      up.RowType(parent_row) = rtFed;
    } else {
      Put_Row_Type(parent, parent_row, rtFed);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const basic::Int16 r = static_cast<basic::Int16>(i + 1);
      rec.RowType(r) = rows[i].type;
      rec.Caption(r) = rows[i].caption;
      rec.Caption(r).resize(36, ' ');
      for (basic::Int16 c = 1; c <= gColumnCount; ++c) rec.Value(r, c) = rows[i].amount * c;
    }
  }
  std::string chosen_;
};

// A link served to another program from a row selected up to its caption (Shift+Left to the
// caption column, copied, followed by the other program) begins at column 0: the plan opens
// with the link, which the next save writes as before.
TEST_F(Saved_Plan_Reopens, ALinkThatBeginsAtTheCaptionColumn) {
  read_sample_file();
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  // Row 3 of worksheet 3, from its caption to the last column, followed by a spreadsheet.
  gViruruzLinks = {Viruruz_Link{}, Viruruz_Link{3, 0, 3, 0, 3, gColumnCount, 1, "SCALC|plan.ods", -1}};
  gLastLinkNumber = 1;
  const std::string saved = save_as("LINKED.KV");
  ASSERT_NE(saved.find("\r\nSL 3 0 3 0 3 "), std::string::npos) << "the link is written from column 0";
  new_then_open("LINKED.KV", ansOK);  // the link question: not Yes, no partner is asked
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_FALSE(shown(528)) << gBadLineText;
  EXPECT_EQ(gClientName, "Jordan and Casey Whitlock");
  ASSERT_EQ(gViruruzLinks.size(), 2u);
  EXPECT_EQ(gViruruzLinks[1].Left_Col, 0);
  EXPECT_EQ(gViruruzLinks[1].Right_Col, gColumnCount);
  EXPECT_NE(resaved().find("\r\nSL 3 0 3 0 3 6 1 SCALC|plan.ods\r\n"), std::string::npos);
}

// A plan with custom subworksheets (named rows with amounts, a blank heading row, the total; a
// subworksheet under a row of another; links served and taken on its rows) opens with them as
// they were saved.
TEST_F(Saved_Plan_Reopens, CustomSubworksheetsWithTheirRowsAndLinks) {
  const struct {
    const char* what;
    bool nested, linked, new_plan, password = false;
  } cases[] = {{"plain captions", false, false, false},
               {"links on its rows", false, true, false},
               {"a subworksheet under its row", true, false, false},
               {"in a new client's plan", false, false, true},
               {"saved with a password", true, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Answer() = ansNo;
    New_Client_File();
    if (!c.new_plan) read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    gWorksheetInUse(6) = -1;
    const basic::Int16 first = gFirstCustomWs, second = static_cast<basic::Int16>(gFirstCustomWs + 1);
    // Other Taxable Interest (worksheet 6, row 2) split by bank, as W and the typing leave it.
    add_custom(first, 6, 2, {{rtInput, "Bank A", 1000}, {c.nested ? rtFed : rtInput, "Bank B", 250}, {rtHeading, "", 0},
                             {rtCalculated, "Total", 1250}});
    if (c.nested) add_custom(second, first, 2, {{rtInput, "Savings", 200}, {rtInput, "Checking", 50}, {rtCalculated, "Total", 250}});
    if (c.linked) {
      gViruruzLinks = {Viruruz_Link{}, Viruruz_Link{first, 0, 1, 0, 2, gColumnCount, 1, "SCALC|banks.ods", -1}};
      gRemoteLinks = {Remote_Link{}, Remote_Link{first, 0, 2, 1, 2, 3, "SCALC|banks.ods", "Sheet1.B2:D2", 0, 0}};
      gLastLinkNumber = 1;
    }
    if (c.password) gFilePassword = "Larkspur&41";
    const std::string saved = save_as("CUSTOM.KV");
    if (c.password) EXPECT_EQ(saved.find("Bank A"), std::string::npos) << "saved in the protected form";
    Client_Reader_Hooks().ask_password = [] { return std::string("Larkspur&41"); };
    new_then_open("CUSTOM.KV", ansOK);
    Client_Reader_Hooks().ask_password = nullptr;
    ASSERT_EQ(gLoadFailed, 0) << gBadFileText << " " << gBadLineText;
    EXPECT_FALSE(shown(528)) << gBadLineText;
    EXPECT_EQ(gWsFeedPairs(6).Find_Second(2), first);
    EXPECT_EQ(Row_Type_Of(6, 2), rtFed);
    ASSERT_EQ(gWorksheetRowCount(first), 4);
    const Custom_Ws_Record& rec = gCustomWsRecords(1);
    EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Bank A");
    EXPECT_EQ(basic::RTrim(rec.Caption(2)), "Bank B");
    EXPECT_EQ(basic::RTrim(rec.Caption(4)), "Total");
    EXPECT_EQ(rec.Value(1, 3), 3000);
    if (!c.nested) EXPECT_EQ(rec.Value(2, 6), 1500);
    if (c.nested) {
      EXPECT_EQ(gWsFeedPairs(first).Find_Second(2), second);
      ASSERT_EQ(gWorksheetRowCount(second), 3);
      EXPECT_EQ(basic::RTrim(gCustomWsRecords(2).Caption(2)), "Checking");
      EXPECT_EQ(gCustomWsRecords(2).Value(1, 2), 400);
    }
    if (c.linked) {
      ASSERT_EQ(gViruruzLinks.size(), 2u);
      EXPECT_EQ(gViruruzLinks[1].Worksheet, first);
      ASSERT_EQ(gRemoteLinks.size(), 2u);
      EXPECT_EQ(gRemoteLinks[1].Worksheet, first);
    }
  }
}

// A saved plan copied through a tool that changed its line ends (LF alone as on Linux, CR alone)
// opens as the plan it is: the sample's two cases over three years, its two-line address, and
// the same file at the next save. Before, the address record's character count ran one short
// for each line break and swallowed the cases-and-years record: the plan opened as one case over
// six years.
TEST_F(Saved_Plan_Reopens, APlanWhoseLineEndsWereChanged) {
  read_sample_file();
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gNumCases, 2);
  ASSERT_EQ(gNumYears, 3);
  const std::string address = gClientAddress;
  ASSERT_NE(address.find("\r\n"), std::string::npos);
  const std::string saved = save_as("PLAN.KV");
  auto replaced = [&](const std::string& line_end) {
    std::string t;
    for (size_t pos = 0;;) {
      const size_t e = saved.find("\r\n", pos);
      if (e == std::string::npos) return t + saved.substr(pos);
      t += saved.substr(pos, e - pos) + line_end;
      pos = e + 2;
    }
  };
  const struct {
    const char* what;
    std::string text;
  } copies[] = {{"CR LF", saved}, {"LF", replaced("\n")}, {"CR", replaced("\r")}};
  std::string as_saved;  // the plan opened from the file as the program wrote it, saved again
  for (const auto& c : copies) {
    SCOPED_TRACE(c.what);
    write_all(path("COPIED.KV"), c.text);
    new_then_open("COPIED.KV");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_FALSE(shown(528)) << gBadLineText;
    EXPECT_EQ(gNumCases, 2);
    EXPECT_EQ(gNumYears, 3);
    EXPECT_EQ(gClientAddress, address);
    if (as_saved.empty()) as_saved = resaved();
    EXPECT_EQ(resaved(), as_saved) << first_difference(as_saved, resaved());
  }
}

// A lot whose date acquired or date sold is not a valid date ("0", as a backup writes an empty
// date, or a day the month does not have) is named when the plan is opened, and the plan opens
// without it on Yes; No keeps the open plan. Before, such a lot was taken silently and went at
// the next save, which writes only lots with valid dates.
TEST_F(Saved_Plan_Reopens, ALotWithADateThatIsNotValidIsNamedAtOpen) {
  read_sample_file();
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  auto lot = [](const char* acquired, const char* sold, double price, const char* what) {
    SecurityLot l;
    l.DateAcquired = acquired;
    l.DateSold = sold;
    l.SalesPrice = price;
    l.CostBasis = 1000;
    l.Owner = 1;
    l.IncludeInCase = -1;
    l.Description = what;
    l.Description.resize(36, ' ');
    return l;
  };
  gSecurityLots = {SecurityLot{}, lot("01/15/2015", "06/30/2016", 5000, "100 sh Alder Corp"),
                   lot("03/01/2014", "09/15/2016", 2500, "50 sh Birch Inc")};
  for (int k = 1; k <= 2; ++k) Classify_Holding_Period(static_cast<basic::Int16>(k));
  gWorksheetInUse(89) = -1;
  const std::string saved = save_as("LOTS.KV");
  const size_t at = saved.find("AT 03/01/2014 09/15/2016");
  ASSERT_NE(at, std::string::npos);
  const struct {
    const char* what;
    const char* acquired;  // the second lot's date acquired as the file holds it
  } cases[] = {{"a date of 0", "0"}, {"February 30", "02/30/2016"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = saved;
    text.replace(at + 3, 10, c.acquired);
    write_all(path("DATED.KV"), text);
    new_then_open("DATED.KV");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_TRUE(shown(528));
    EXPECT_NE(parameter_of(528).find(reader::Message_Body(496)), std::string::npos) << parameter_of(528);
    ASSERT_EQ(Security_Lot_Count(), 1);
    EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "100 sh Alder Corp");
    // What the preparer saw at open is the plan the next save writes.
    save_as("LOTS2.KV");
    new_then_open("LOTS2.KV");
    EXPECT_FALSE(shown(528)) << gBadLineText;
    ASSERT_EQ(Security_Lot_Count(), 1);
    EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "100 sh Alder Corp");
    // No at the question: the plan is not opened, the open plan stays.
    gClientName = "The open plan";
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansNo;
    chosen_ = path("DATED.KV");
    Open_Client_File_Command();
    EXPECT_TRUE(shown(528));
    EXPECT_EQ(gClientName, "The open plan");
  }
}

}  // namespace
