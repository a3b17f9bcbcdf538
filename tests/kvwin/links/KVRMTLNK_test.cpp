// Remote links: a spreadsheet range feeding worksheet cells. A small partner made here speaks the
// link layer as a spreadsheet does (service "EXCEL", a workbook topic, a range item whose text is
// rows ended by CR LF and fields split by tabs); the plan is the sample plan.
#include "kvwin/links/KVRMTLNK.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/dde/dde.h"
#include "tests/kvwin/links/link_test_support.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

// A spreadsheet as the link layer sees it: one workbook topic, ranges it keeps as text.
struct Spreadsheet {
  long instance = 0;
  std::string topic = "[Book1.xls]Sheet1";
  std::map<std::string, std::string> ranges;
  std::vector<std::string> topics_asked;
  explicit Spreadsheet(const std::string& service = "EXCEL") {
    instance = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      switch (t.type) {
        case dde::XTYP_CONNECT:
          topics_asked.push_back(t.hsz1);
          r.result = dde::Same_Name(t.hsz1, topic) ? 1 : 0;
          break;
        case dde::XTYP_ADVSTART:
          r.result = ranges.count(basic::UCase(t.hsz2)) ? 1 : 0;
          break;
        case dde::XTYP_REQUEST:
        case dde::XTYP_ADVREQ:
          if (auto it = ranges.find(basic::UCase(t.hsz2)); it != ranges.end()) r.data = it->second;
          break;
      }
      return r;
    });
    std::string why;
    EXPECT_TRUE(dde::Name_Service_Register(instance, service, &why)) << why;
  }
  ~Spreadsheet() { Quit(); }
  void Quit() {
    if (instance != 0) dde::Uninitialize(instance);
    instance = 0;
  }
  // The range changes: the new text goes to every link that follows it.
  void Set(const std::string& range, const std::string& text) {
    ranges[range] = text;
    dde::Post_Advise(instance, topic, range);
    for (int i = 0; i < 20 && dde::Process_Pending(10);) ++i;
  }
};

class Remote_Links : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    Reset_Message_Ui();
    Start_Link_Test();
    gColorViruruzLinks = basic::True;
    // Two input rows of the federal wages worksheet.
    for (Int16 r = 1; r <= gWorksheetRowCount(kWs) && row2_ == 0; ++r)
      if (Row_Type_Of(kWs, r) == 0 && Is_Protected_Cell(kWs, r, gColumnMap(1)) == 0) (row_ == 0 ? row_ : row2_) = r;
    ASSERT_NE(row2_, 0);
    ASSERT_EQ(row2_, row_ + 1) << "the block tests want two adjacent input rows";
    for (Int16 d = 1; d <= 3; ++d) cell(row_, d) = cell(row2_, d) = 0;
  }
  void TearDown() override {
    Reset_Remote_Links();
    dde::Reset_Links();
    gPasteInProgress(1) = 0;
    gLoadingClientFile = 0;
    gMovingDdeLinks = 0;
    Record_Shown_Messages(false);
    Sample_Plan_Fixture::TearDown();
  }
  static double& cell(Int16 row, Int16 display) { return gCellValues(kWs, row, gColumnMap(display)); }
  // A link over display columns 1 to `right` of rows row_ to `bottom`.
  Int16 add(const std::string& range, Int16 bottom, Int16 right, const std::string& source = kSource) {
    Add_Remote_Link(kWs, 0, row_, gColumnMap(1), bottom, gColumnMap(right), source, range);
    return Remote_Link_Count();
  }
  static std::vector<Int16> shown() { return Shown_Link_Messages(); }
  static constexpr Int16 kWs = 2;
  static inline const std::string kSource = "EXCEL|/home/pat/Books/[Book1.xls]Sheet1";
  Int16 row_ = 0, row2_ = 0;
};

TEST_F(Remote_Links, ALinkTakesTheRangeAtOnceAndFollowsEveryChangeWithItsSigns) {
  Spreadsheet book;
  book.ranges["R1C1:R1C3"] = "1,200\t(500)\t$300-\r\n";
  const Int16 i = add("R1C1:R1C3", row_, 3);
  ASSERT_EQ(i, 1);
  // The workbook is asked for without its folder.
  ASSERT_FALSE(book.topics_asked.empty());
  EXPECT_EQ(book.topics_asked.back(), "[Book1.xls]Sheet1");
  EXPECT_EQ(gRemoteLinks[i].Live, -1);
  EXPECT_EQ(gPlanChanged, -1);
  // Every negative form keeps its sign.
  EXPECT_EQ(cell(row_, 1), 1200);
  EXPECT_EQ(cell(row_, 2), -500);
  EXPECT_EQ(cell(row_, 3), -300);

  // The partner's own error value leaves its cell as it was, without a message.
  book.Set("R1C1:R1C3", "2,000\t-50\t#N/A\r\n");
  EXPECT_EQ(cell(row_, 1), 2000);
  EXPECT_EQ(cell(row_, 2), -50);
  EXPECT_EQ(cell(row_, 3), -300);
  EXPECT_TRUE(shown().empty());

  // Any other text that is no number is refused with a message.
  book.Set("R1C1:R1C3", "2,000\t-50\tabout 9\r\n");
  EXPECT_EQ(cell(row_, 3), -300);
  EXPECT_EQ(shown(), std::vector<Int16>{692});

  // The cells are the link's, shown and described as such.
  std::string description;
  Int16 link = 0;
  EXPECT_EQ(Cell_Link_Info(0, kWs, row_, gColumnDisplayPos(gColumnMap(2)), 7, 0, description, link), gColorInputLinkTo);
  EXPECT_EQ(description, "To Viruruz: " + kSource + " R1C1:R1C3");
  EXPECT_EQ(link, i);
}

TEST_F(Remote_Links, ShortTextsRepeatTheirLinesAndFieldsOverTheBlock) {
  struct Case {
    const char* text;
    double expected[2][3];
  } cases[] = {
      // One cell fills the whole block.
      {"7", {{7, 7, 7}, {7, 7, 7}}},
      // Two fields over three columns: field 1, field 2, field 1; the one line serves both rows.
      {"1\t2\r\n", {{1, 2, 1}, {1, 2, 1}}},
      // Lines beyond the block are not read.
      {"1\t2\t3\r\n4\t5\t6\r\n8\t8\t8\r\n", {{1, 2, 3}, {4, 5, 6}}},
  };
  Spreadsheet book;
  book.ranges["R1C1:R2C3"] = "0";
  const Int16 i = add("R1C1:R2C3", row2_, 3);
  for (const Case& k : cases) {
    book.Set("R1C1:R2C3", k.text);
    for (int r = 0; r < 2; ++r)
      for (Int16 d = 1; d <= 3; ++d)
        EXPECT_EQ(cell(static_cast<Int16>(row_ + r), d), k.expected[r][d - 1]) << k.text << " row " << r << " col " << d;
  }
  EXPECT_EQ(gRemoteLinks[i].Live, -1);
}

TEST_F(Remote_Links, ALinkWhoseConversationFailsOrEndsKeepsItsBlockAndStoresNothing) {
  // No partner answers: the link stays, inactive, and still owns and describes its block.
  const Int16 i = add("R1C1", row_, 1);
  ASSERT_EQ(i, 1);
  EXPECT_EQ(gRemoteLinks[i].Live, 0);
  Int16 w = kWs, item = 0, r = row_, c = gColumnMap(1);
  EXPECT_EQ(Find_Remote_Link_At(w, item, r, c), i);
  EXPECT_NE(Any_DDE_Links(), 0);
  EXPECT_TRUE(shown().empty());

  // A partner that quits ends the link: later data is not stored.
  Spreadsheet book;
  book.ranges["R1C1"] = "10";
  const Int16 j = add("R1C1", row_, 1);
  ASSERT_EQ(j, 2);
  EXPECT_EQ(cell(row_, 1), 10);
  book.Quit();
  for (int k = 0; k < 20 && dde::Process_Pending(10);) ++k;
  EXPECT_EQ(gRemoteLinks[j].Live, 0);
  Remote_Link_Conversation(j)->Text = "99";
  Dispatch_Remote_Link_Data(j);
  EXPECT_EQ(cell(row_, 1), 10);

  // Deleting frees the record without marking its own close; the next link reuses it.
  Int16 gone = j;
  Delete_Remote_Link(gone);
  EXPECT_EQ(gRemoteLinks[j].Deleted, -1);
  EXPECT_EQ(Remote_Link_Conversation(j), nullptr);
  EXPECT_EQ(add("R1C1", row_, 1), 2) << "the table does not grow while a record is free";
}

TEST_F(Remote_Links, DataArrivingWhileLinksMoveWaitsAndIsStoredOnceTheyAreFree) {
  Spreadsheet book;
  book.ranges["R1C1"] = "5";
  add("R1C1", row_, 1);
  EXPECT_EQ(cell(row_, 1), 5);
  gMovingDdeLinks = basic::True;
  book.Set("R1C1", "6");
  EXPECT_EQ(cell(row_, 1), 5) << "nothing is stored into a table being changed";
  gMovingDdeLinks = 0;
  Deliver_Held_Remote_Data();
  EXPECT_EQ(cell(row_, 1), 6);
}

// Data held for a link of one plan is the plan's: when another plan is read before the tables are
// free, none of it goes to the link of the same number in the plan read, whose cells keep what the
// preparer typed.
TEST_F(Remote_Links, DataHeldForTheOpenPlanIsNotStoredIntoThePlanReadAfterIt) {
  Spreadsheet book;
  book.ranges["R1C1"] = "5";
  book.ranges["R2C1"] = "7";
  add("R1C1", row_, 1);
  gMovingDdeLinks = basic::True;
  book.Set("R1C1", "6");
  gMovingDdeLinks = 0;
  // File Open: the sample again. Its own link 1 follows another range; the preparer types over
  // the amount it brought.
  read_sample();
  for (Int16 d = 1; d <= 3; ++d) cell(row_, d) = cell(row2_, d) = 0;
  ASSERT_EQ(add("R2C1", row2_, 1), 1);
  EXPECT_EQ(cell(row2_, 1), 7);
  cell(row2_, 1) = 8;
  Deliver_Held_Remote_Data();
  EXPECT_EQ(cell(row2_, 1), 8) << "the other plan's data stored through this plan's link";
}

// A file read in the plan's place and refused after a link of its own: the plan's link follows its
// own range all along (what the range brought while the file was read is stored once the read is
// over), and the refused file's range reaches none of the plan's cells.
TEST_F(Remote_Links, AFileRefusedAfterALinkOfItsOwnLeavesThePlansLinkFollowingItsOwnRange) {
  Spreadsheet book;
  book.ranges["R1C1"] = "5";
  book.ranges["R2C1"] = "9";
  ASSERT_EQ(add("R1C1", row_, 1), 1);
  ASSERT_EQ(cell(row_, 1), 5);
  // The plan's range changes as the file is opened: the news waits in the link layer until the
  // read hears its partners.
  book.ranges["R1C1"] = "6";
  dde::Post_Advise(book.instance, book.topic, "R1C1");
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind("EF\r\n");
  ASSERT_NE(end, std::string::npos);
  const std::string row = std::to_string(row_);
  text.insert(end, "DL 2 0 " + row + " 1 " + row + " 1 " + kSource + " R2C1\r\nZZ 1\r\n");
  Shown_Message_Answer() = ansYes;  // the file's links connected again
  read(text, "OTHER.KV");
  Shown_Message_Answer() = ansOK;
  ASSERT_EQ(gLoadFailed, 1) << parameter_of(600);
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(cell(row_, 1), 6) << "what the plan's range brought while the file was read";
  book.Set("R2C1", "10");
  EXPECT_EQ(cell(row_, 1), 6) << "the refused file's range stored through the plan's link";
  book.Set("R1C1", "7");
  EXPECT_EQ(cell(row_, 1), 7);
}

TEST_F(Remote_Links, LinkErrorsShowTheirMessages) {
  const struct {
    Int16 code;
    std::vector<Int16> messages;
    const char* parameter;
  } cases[] = {{1, {}, ""}, {6, {723}, ""}, {7, {722}, ""}, {8, {668}, ""}, {11, {647}, ""}, {42, {724}, "^142"}};
  for (const auto& k : cases) {
    Shown_Message_Log().clear();
    Report_DDE_Link_Error(k.code);
    EXPECT_EQ(shown(), k.messages) << k.code;
    if (!k.messages.empty()) {
      EXPECT_EQ(Shown_Message_Log()[0].second, k.parameter) << k.code;
    }
  }
}

TEST_F(Remote_Links, DuringPasteLinkRefusalsWaitAndAreShownOnceAtTheEnd) {
  Spreadsheet book;
  book.ranges["R1C1:R1C2"] = "0\t2\r\n";
  add("R1C1:R1C2", row_, 2);
  gPasteInProgress(1) = basic::True;
  // A text that is no number but reads as the cell's own 0 changes nothing and is not refused.
  book.Set("R1C1:R1C2", "x\t2\r\n");
  EXPECT_EQ(gDeferredLinkMessages[kDeferNonNumeric], 0);
  book.Set("R1C1:R1C2", "x\tz\r\n");
  EXPECT_TRUE(shown().empty()) << "nothing is shown in the middle of the paste";
  EXPECT_NE(gDeferredLinkMessages[kDeferNonNumeric], 0);
  // The paste refuses a fed row of its own: 687 and the held 692, each once, in the table's order.
  std::array<bool, kDeferredLinkMessageCount> own{};
  own[kDeferFedRow] = true;
  Show_Deferred_Link_Messages(own);
  EXPECT_EQ(shown(), (std::vector<Int16>{687, 692}));
  EXPECT_EQ(gDeferredLinkMessages[kDeferNonNumeric], 0);
  gPasteInProgress(1) = 0;

  // While a plan is read a text that is no number asks for a retry of the links instead.
  Shown_Message_Log().clear();
  gLoadingClientFile = basic::True;
  book.Set("R1C1:R1C2", "x\tq\r\n");
  EXPECT_EQ(cell(row_, 2), 2);
  gLoadingClientFile = 0;
  EXPECT_NE(gRemoteLinkRetryPending, 0);
  EXPECT_TRUE(shown().empty());
}

// In an annualization a whole-year row holds one amount for the whole year: a linked amount goes
// into every period that holds no marker, with the notice of it (378), once per arming during a
// paste.
TEST_F(Remote_Links, AWholeYearRowOfAnAnnualizationTakesTheLinkedAmountInEveryPeriod) {
  ASSERT_GE(gColumnCount, 3);
  const Int16 saved_code = gWholeYearRowCodes(1), saved_analysis = gAnnualizationAnalysis;
  gWholeYearRowCodes(1) = static_cast<Int16>(kWs * 100 + row_);
  gAnnualizationAnalysis = basic::True;
  cell(row_, 3) = basic::NotApplicableMark;
  Spreadsheet book;
  book.ranges["R1C1"] = "900\r\n";
  add("R1C1", row_, 1);
  EXPECT_EQ(cell(row_, 1), 900);
  EXPECT_EQ(cell(row_, 2), 900);
  EXPECT_TRUE(basic::Is_NA(cell(row_, 3))) << "a period marked not applicable keeps its mark";
  EXPECT_EQ(shown(), std::vector<Int16>{378});
  for (const auto& m : Shown_Message_Log())
    if (m.first == 378) EXPECT_EQ(m.second, "^1" + basic::Trim(gRowCaptions(gRowStart(kWs) + row_ - 1)));

  // During a paste the notice comes once while it is armed.
  Shown_Message_Log().clear();
  gPasteInProgress(1) = basic::True;
  gPasteLinkNotices = {basic::True, basic::True};
  book.Set("R1C1", "950\r\n");
  book.Set("R1C1", "960\r\n");
  EXPECT_EQ(cell(row_, 2), 960);
  EXPECT_EQ(shown(), std::vector<Int16>{378});
  gPasteInProgress(1) = 0;
  gWholeYearRowCodes(1) = saved_code;
  gAnnualizationAnalysis = saved_analysis;
}

// A date row of the plan takes the source's month/day/year date; when the source no longer holds
// a date, the linked cell is cleared rather than left holding a date the source gave up.
TEST_F(Remote_Links, ADateRowTakesTheSourcesDateAndATextThatIsNoDateClearsIt) {
  // The estimated-tax worksheet's first payment date.
  const Int16 ws = 32;
  Int16 row = 0;
  for (Int16 r = 1; r <= gWorksheetRowCount(ws) && row == 0; ++r)
    if (basic::Trim(gRowCaptions(gRowStart(ws) + r - 1)) == "Payment Date 1") row = r;
  ASSERT_NE(row, 0);
  ASSERT_EQ(Row_Type_Of(ws, row), 8);
  const Int16 c = gColumnMap(1);
  Spreadsheet book;
  // A date is held as yyyy.mmdd: 15 June 2016 is 2016.0615.
  book.ranges["R1C1"] = "06/15/2016\r\n";
  Add_Remote_Link(ws, 0, row, c, row, c, kSource, "R1C1");
  EXPECT_DOUBLE_EQ(Cell_Value(ws, row, c), 2016.0615);
  // No date: the cell is cleared, and the calculation then gives the payment its own due date
  // (15 April of the plan's year); the source's old date is not kept.
  book.Set("R1C1", "sometime in spring\r\n");
  EXPECT_NE(Cell_Value(ws, row, c), 2016.0615);
  EXPECT_TRUE(shown().empty()) << "a cleared date is no refusal";
}

TEST_F(Remote_Links, APartnerInAnotherProcessFeedsTheCellsUntilItEnds) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvrmtlnk_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  dde::Use_Transport(dde::Socket_Transport());
  dde::Set_Socket_Folder(folder.string());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The spreadsheet's own process: it offers the range, changes it once the link follows it, then
    // ends after a while.
    Spreadsheet book;
    book.ranges["R1C1"] = "321";
    bool changed = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      dde::Process_Pending(20);
      if (!changed && dde::Conversation_Count(book.instance) > 0) {
        for (int i = 0; i < 10; ++i) dde::Process_Pending(10);
        book.Set("R1C1", "654");
        changed = true;
        end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      }
    }
    book.Quit();
    ::_exit(0);
  }
  // Wait for the spreadsheet to offer its service, then link to it.
  Int16 i = 0;
  for (int tries = 0; tries < 200 && i == 0; ++tries) {
    Reset_Remote_Links();
    i = add("R1C1", row_, 1);
    if (gRemoteLinks[i].Live == 0) {
      i = 0;
      ::usleep(20000);
    }
  }
  ASSERT_NE(i, 0) << "the spreadsheet never answered";
  EXPECT_EQ(cell(row_, 1), 321);
  for (int tries = 0; tries < 300 && cell(row_, 1) != 654; ++tries) dde::Process_Pending(20);
  EXPECT_EQ(cell(row_, 1), 654);
  // The spreadsheet ends: the link is inactive and keeps its block.
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int tries = 0; tries < 50 && gRemoteLinks[i].Live != 0; ++tries) dde::Process_Pending(20);
  EXPECT_EQ(gRemoteLinks[i].Live, 0);
  EXPECT_EQ(gRemoteLinks[i].Deleted, 0);
  Reset_Remote_Links();
  dde::Reset_Links();
  std::filesystem::remove_all(folder);
}

TEST_F(Remote_Links, AnActivityFieldGoesToItsItemLineAndOnlyWhereTheTablesHaveOne) {
  // Item 214 is the window whose first item block is slot 1; each item takes ten rows, of which
  // lines 1 to 4 hold amounts: row r is slot (r + 2) \ 10 and line (r + 2) mod 10.
  const struct {
    Int16 row;
    int slot, line;  // 0: the field has no place
  } cases[] = {{9, 1, 1}, {12, 1, 4}, {19, 2, 1}, {8, 0, 0}, {13, 0, 0}, {-3, 0, 0}, {5119, 0, 0}};
  Int16 column = gColumnMap(1);
  for (const auto& k : cases) {
    gActivityValues.Erase();
    for (Int16 s : {1, 2})
      for (Int16 line = 1; line <= 4; ++line) gItemColumnStates(s, line) = 0;
    Int16 link = 0;
    Store_Remote_Activity_Data("-1,250", 214, k.row, column, link);
    if (k.slot == 0) {
      for (Int16 s : {1, 2})
        for (Int16 line = 1; line <= 4; ++line) EXPECT_EQ(gActivityValues(s, line, column), 0) << k.row;
      continue;
    }
    EXPECT_EQ(gActivityValues(static_cast<Int16>(k.slot), static_cast<Int16>(k.line), column), -1250) << k.row;
  }
  // A line whose amounts come from elsewhere takes none.
  gActivityValues.Erase();
  gItemColumnStates(1, 1) = 2;
  Int16 link = 0;
  Store_Remote_Activity_Data("70", 214, 9, column, link);
  EXPECT_EQ(gActivityValues(1, 1, column), 0);
  EXPECT_EQ(shown(), std::vector<Int16>{687});
  gItemColumnStates(1, 1) = 0;
}

// An amount for the activity the item worksheet shows recalculates it and fills the worksheet's
// header rows from the activity's stores again (row 3: the column's sold-this-year answer).
TEST_F(Remote_Links, AnAmountForTheShownActivityFillsItsItemWorksheetAgain) {
  const Int16 saved_ws = gCurrentCell.Worksheet, saved_activity = gCurrentActivity, saved_count = gActivityItemCount;
  const Int16 saved_owner = gItemActivity(1);
  Int16 column = gColumnMap(1);
  gActivityValues.Erase();
  for (Int16 line = 1; line <= 4; ++line) gItemColumnStates(1, line) = 0;
  gItemActivity(1) = 1;
  gActivityItemCount = std::max<Int16>(gActivityItemCount, 1);
  gCurrentActivity = 1;
  gCurrentCell.Worksheet = 84;
  gItemColumnCodes(1, column) = 2;
  gCellValues(84, 3, column) = 0;
  Int16 link = 0;
  Store_Remote_Activity_Data("500", 214, 9, column, link);
  EXPECT_EQ(gActivityValues(1, 1, column), 500);
  EXPECT_EQ(gCellValues(84, 3, column), 2);
  gCurrentCell.Worksheet = saved_ws;
  gCurrentActivity = saved_activity;
  gActivityItemCount = saved_count;
  gItemActivity(1) = saved_owner;
}

TEST_F(Remote_Links, ACustomRowTakesItsCaptionWithoutTheMarkAndNoCellOutsideTheTablesIsWritten) {
  Custom_Ws_Record& record = gCustomWsRecords(1);  // worksheet 715
  record.RowType(3) = 0;
  record.Caption(3) = std::string(36, ' ');
  Store_Remote_Custom_Caption(gRowBulletDot + "Rental income", 715, 3);
  EXPECT_EQ(basic::RTrim(record.Caption(3)), "Rental income");
  EXPECT_EQ(record.Caption(3).size(), 36u);
  gPlanChanged = 0;
  Store_Remote_Custom_Caption("Rental income", 715, 3);
  EXPECT_EQ(gPlanChanged, 0) << "the caption the row has changes nothing";
  // Rows and columns beyond a worksheet or a custom record have no cell: nothing is written and no
  // error is reported.
  Store_Remote_Worksheet_Data("5", 715, 53, 1, 0);
  Store_Remote_Worksheet_Data("5", 715, 1, 21, 0);
  Store_Remote_Worksheet_Data("5", kWs, static_cast<Int16>(gWorksheetRowCount(kWs) + 1), 1, 0);
  Store_Remote_Custom_Caption("x", 715, 53);
  EXPECT_TRUE(Shown_Message_Log().empty());
}

TEST_F(Remote_Links, AK1FieldTakesOnlyTheLinesOfTheWorksheetAndNoneASubworksheetFeeds) {
  // Rows 2 to 63 hold K-1 lines 1 to 62; rows 1 and 64 have no line.
  Int16 column = gColumnMap(1), link = 0;
  gItemPaths(1).Clear();
  for (Int16 row : {1, 64, 0}) {
    Store_Remote_K1_Data("900", 1, row, column, link);
    if (row >= 1) EXPECT_EQ(Cell_Value(64, row, column), 0) << row;
  }
  EXPECT_TRUE(Shown_Message_Log().empty());
  // Line 4 (row 5) opens worksheet 8 for activity 1; while that worksheet is in use it feeds the
  // line, which refuses the field.
  gItemPaths(1).Append(5, 8);
  const Int16 in_use = gWorksheetInUse(8);
  gWorksheetInUse(8) = -1;
  Store_Remote_K1_Data("900", 1, 5, column, link);
  EXPECT_EQ(Cell_Value(64, 5, column), 0);
  EXPECT_EQ(shown(), std::vector<Int16>{687});
  gWorksheetInUse(8) = in_use;
  gItemPaths(1).Clear();
}

TEST(Remote_Fields, NumbersAreReadWithTheirSignWhereverItStands) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"1,234", true, 1234},   {"-500", true, -500},   {"500-", true, -500}, {"+12.5", true, 12.5},
      {"1.5E3", true, 1500},   {"", false, 0},         {"#N/A", false, 0},   {"12 apples", false, 12},
      {"E5", false, 0},        {"1.2.3", false, 1.2},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Is_Remote_Number(k.text), k.number) << k.text;
    EXPECT_DOUBLE_EQ(Read_Remote_Number(k.text), k.value) << k.text;
  }
  EXPECT_EQ(Trim_Remote_Field(" 12\t\r\n"), "12");
  EXPECT_EQ(Link_Topic_Without_Folder("EXCEL|/home/pat/[B.xls]S1"), "EXCEL|[B.xls]S1");
  EXPECT_EQ(Link_Topic_Without_Folder("123W|/home/pat/book.wk4"), "123W|/home/pat/book.wk4");
}

}  // namespace
