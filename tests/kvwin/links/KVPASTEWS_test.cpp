// Paste Link of a spreadsheet range into worksheet cells, with a small spreadsheet partner made
// here on the link layer's in-process transport: the pasted block becomes a remote link whose data
// reaches the cells at once and at every change; a block the link may not cover stores nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVPASTELNK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/links/KVRELINK.h"
#include "platform/dde/dde.h"
#include "tests/kvwin/links/link_test_support.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

using basic::Int16;

class Paste_Link_Cells : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Start_Link_Test();
    // The spreadsheet: service EXCEL, the workbook's topic without its folder.
    partner_ = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT)
        r.result = dde::Same_Name(t.hsz1, "[Book1.xls]Sheet1") || (answers_workbook_ && dde::Same_Name(t.hsz1, "Book1.xls"));
      if (t.type == dde::XTYP_ADVSTART) {
        r.result = ranges_.count(t.hsz2) && refused_advises_ == 0 ? 1 : 0;
        if (refused_advises_ > 0) --refused_advises_;
      }
      if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ)
        if (auto it = ranges_.find(t.hsz2); it != ranges_.end()) r.data = it->second;
      return r;
    });
    ASSERT_TRUE(dde::Name_Service_Register(partner_, "EXCEL"));
    form_ = &open(3);
    activate(*form_);
  }
  void TearDown() override {
    Reset_Remote_Links();
    dde::Reset_Links();
    gExcelLinkFile.clear();
    Record_Shown_Messages(false);
    Ws_Fixture::TearDown();
  }
  // The user copied `range` in the workbook and chose Paste Link.
  void paste(const std::string& range) {
    forms::Clipboard_Set_Link("EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!" + range);
    Paste_Link_Command();
  }
  void change(const std::string& range, const std::string& text) {
    ranges_[range] = text;
    dde::Post_Advise(partner_, "[Book1.xls]Sheet1", range);
    for (int i = 0; i < 20 && dde::Process_Pending(10);) ++i;
  }
  static double value(Int16 row, Int16 display) { return Cell_Value(3, row, gColumnMap(display)); }
  static std::vector<Int16> shown() { return Shown_Link_Messages(); }
  Saved_Workbook workbook_{"kvpastews_"};
  const std::filesystem::path& dir_ = workbook_.dir;
  const std::string& book_ = workbook_.book;
  long partner_ = 0;
  std::map<std::string, std::string> ranges_;
  bool answers_workbook_ = false;  // the workbook answers under its file name too
  int refused_advises_ = 0;        // the workbook refuses that many links to its ranges first
  frmWsTemplate* form_ = nullptr;
};

TEST_F(Paste_Link_Cells, ARangeBecomesALinkOverTheBlockAtTheActiveCellAndFollowsItsChanges) {
  ranges_["R1C1:R2C2"] = "1,000\t2,000\r\n(30)\t40\r\n";
  go(1, 1);
  paste("R1C1:R2C2");
  ASSERT_EQ(Remote_Link_Count(), 1);
  const Remote_Link& l = gRemoteLinks[1];
  EXPECT_EQ(l.Worksheet, 3);
  EXPECT_EQ(l.Top_Row, 1);
  EXPECT_EQ(l.Bottom_Row, 2);
  EXPECT_EQ(l.Left_Col, gColumnMap(1));
  EXPECT_EQ(l.Right_Col, gColumnMap(2));
  EXPECT_EQ(l.Source, "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1");
  EXPECT_EQ(l.Remote_Item, "R1C1:R2C2");
  EXPECT_EQ(l.Live, -1);
  EXPECT_EQ(gExcelLinkFile, book_) << "the path keeps its letters' case";
  EXPECT_EQ(value(1, 1), 1000);
  EXPECT_EQ(value(1, 2), 2000);
  EXPECT_EQ(value(2, 1), -30);
  EXPECT_EQ(value(2, 2), 40);
  EXPECT_TRUE(shown().empty());

  change("R1C1:R2C2", "1,500\t2,000\r\n(30)\t40\r\n");
  EXPECT_EQ(value(1, 1), 1500);
  EXPECT_EQ(value(2, 2), 40);
}

// The workbook answers but does not take the link to its range at first (busy, say): the link is
// tried again at once and brings its figure. A workbook that never takes it leaves the link
// inactive with the user told (asked to retry, then that the link stays inactive), never a link
// that brings nothing without a word.
TEST_F(Paste_Link_Cells, ARangeTheWorkbookDoesNotTakeAtOnceIsTriedAgainOrTheUserIsTold) {
  struct Case {
    const char* name;
    int refused;
    double figure;
    Int16 live;
    std::vector<Int16> messages;
  };
  const Case cases[] = {
      {"taken at the third attempt", 2, 1000, -1, {}},
      {"never taken", 1000, 0, 0, {738, 707}},
  };
  answers_workbook_ = true;
  ranges_["R1C1"] = "1,000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Remote_Links();
    Put_Cell_Value(3, 1, gColumnMap(1), 0);
    refused_advises_ = c.refused;
    Shown_Message_Log().clear();
    const Int16 answer = std::exchange(Shown_Message_Answer(), Int16(ansCancel));
    go(1, 1);
    paste("R1C1");
    Shown_Message_Answer() = answer;
    ASSERT_EQ(Remote_Link_Count(), 1);
    EXPECT_EQ(value(1, 1), c.figure);
    EXPECT_EQ(gRemoteLinks[1].Live, c.live);
    std::vector<Int16> messages;
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    EXPECT_EQ(messages, c.messages);
  }
}

TEST_F(Paste_Link_Cells, ABlockTheLinkMayNotCoverIsRefusedWholeOrCut) {
  struct Case {
    const char* name;
    Int16 row, display;
    const char* range;
    std::vector<Int16> messages;
    Int16 links;  // links made
    Int16 right;  // the link's last display column when one is made
  } cases[] = {
      // The caption column takes a link only on a custom subworksheet.
      {"caption column", 1, 0, "R1C1", {690}, 0, 0},
      // Row 3 is a heading: the whole paste is refused and row 2 keeps its amount.
      {"heading row", 2, 1, "R1C1:R2C1", {689}, 0, 0},
      // From the last year a two-column range is cut to one column.
      {"last column", 1, 3, "R1C1:R1C2", {694}, 1, 3},
  };
  for (const Case& k : cases) {
    Reset_Remote_Links();
    gExcelLinkFile.clear();
    Shown_Message_Log().clear();
    ranges_[k.range] = "7\t8\r\n9\t9\r\n";
    go(k.row, k.display);
    paste(k.range);
    EXPECT_EQ(shown(), k.messages) << k.name;
    ASSERT_EQ(Remote_Link_Count(), k.links) << k.name;
    if (k.links == 0) {
      EXPECT_EQ(value(2, 1), 500) << k.name;
      continue;
    }
    EXPECT_EQ(gRemoteLinks[1].Right_Col, gColumnMap(k.right)) << k.name;
    EXPECT_EQ(value(k.row, k.display), 7) << k.name;
  }
}

TEST_F(Paste_Link_Cells, OverwritingALinkedCellAsksFirstAndYesDeletesTheLink) {
  // A one-cell link on wages of the first year, a block link on interest of the first two years.
  Add_Remote_Link(3, 0, 1, gColumnMap(1), 1, gColumnMap(1), "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1", "R1C1");
  Add_Remote_Link(3, 0, 2, gColumnMap(1), 2, gColumnMap(2), "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1",
                  "R2C1:R2C2");
  const struct {
    Int16 row, display, answer;
    Int16 message;  // asked, 0 none
    Int16 links_left;
  } cases[] = {
      {1, 2, 6, 0, 2},    // outside every link: no question, the answer 0
      {1, 1, 7, 727, 2},  // the one-cell link, kept
      {2, 2, 7, 734, 2},  // the block link, kept
      {2, 1, 6, 734, 1},  // the block link, deleted
  };
  for (const auto& k : cases) {
    Shown_Message_Log().clear();
    Shown_Message_Answer() = k.answer;
    go(1, 3);
    const Int16 got = Confirm_Overwrite_Remote_Link(*form_, 3, k.row, gColumnMap(k.display));
    EXPECT_EQ(got, k.message == 0 ? 0 : k.answer) << k.row << "," << k.display;
    EXPECT_EQ(shown(), k.message == 0 ? std::vector<Int16>{} : std::vector<Int16>{k.message}) << k.row;
    // The question names the spreadsheet program as the user sees it, then the link's workbook.
    for (const auto& [number, text] : Shown_Message_Log()) {
      EXPECT_EQ(text.find("EXCEL"), std::string::npos) << number << ": " << text;
      EXPECT_NE(text.find(": " + dir_.string() + "/[Book1.xls]Sheet1[R"), std::string::npos) << number << ": " << text;
    }
    Int16 live = 0;
    for (Int16 i = 1; i <= Remote_Link_Count(); ++i) live += Remote_Link_Live(i) ? 1 : 0;
    EXPECT_EQ(live, k.links_left) << k.row << "," << k.display;
    EXPECT_EQ(gCurrentCell.Row, 1) << "the active cell stays where it was";
    EXPECT_EQ(gCurrentColumn, 3);
  }
  EXPECT_FALSE(Remote_Link_Live(2));
  Shown_Message_Answer() = 1;
}

// The fill pass prepares each cell that will take the link's data, so that the next change marks
// every column: a not-applicable cell of worksheets 32, 87 and 88, and line 11 of worksheet 87 in
// a year before 1994, never take data and are skipped (a blank cell is protected: the check pass
// refuses it). A plan of 1992 to 1994.
TEST_F(Paste_Link_Cells, CellsThatNeverTakeTheDataAreNotPreparedForIt) {
  plan(1, 3, 1992);
  Apply_Cases_Years_Layout();
  struct Case {
    const char* name;
    Int16 ws, row, display;
    double held;        // the cell's value before the paste
    Int16 auto_copy;    // gAutoCopyAll after the paste
  } cases[] = {
      {"an amount on worksheet 32", 32, 1, 2, 5, -1},
      {"not applicable on worksheet 32", 32, 1, 2, basic::NotApplicableMark, 0},
      {"not applicable on worksheet 87", 87, 10, 3, basic::NotApplicableMark, 0},
      {"not applicable on worksheet 3", 3, 1, 2, basic::NotApplicableMark, -1},  // the markers rule is for three worksheets
      {"worksheet 87 line 11 in 1993", 87, 11, 2, 0, 0},
      {"worksheet 87 line 11 in 1994", 87, 11, 3, 0, -1},
      {"worksheet 87 line 10 in 1993", 87, 10, 2, 0, -1},
  };
  Int16 position = 6;
  for (Int16 ws : {32, 87}) {
    gWorksheetRowCount(ws) = 11;
    for (Int16 r = 1; r <= 11; ++r) caption(ws, r, "Amount " + std::to_string(r), 0, 0);
    gWorksheetInUse(ws) = -1;
    title(position++, ws, "Worksheet " + std::to_string(ws));
  }
  ranges_["R1C1"] = "7\r\n";
  for (const Case& k : cases) {
    Reset_Remote_Links();
    gExcelLinkFile.clear();
    Shown_Message_Log().clear();
    Put_Cell_Value(k.ws, k.row, gColumnMap(k.display), k.held);
    frmWsTemplate& f = k.ws == 3 ? *form_ : open(k.ws);
    activate(f);
    go(k.row, k.display);
    gAutoCopyAll = 0;
    paste("R1C1");
    EXPECT_EQ(Remote_Link_Count(), 1) << k.name << ": " << testing::PrintToString(shown());
    EXPECT_EQ(gAutoCopyAll, k.auto_copy) << k.name;
    gAutoCopyAll = 0;
  }
}

// The spreadsheet as a program of its own: the preparer copies a range there and pastes it as a
// link into the wages cell; the range's text reaches the cell and the calculation at once and after
// every change the spreadsheet makes; when the spreadsheet ends, the link goes inactive, keeps its
// block and tells nothing (the source closed the conversation), and later changes are not stored.
TEST_F(Paste_Link_Cells, ARangeOfASpreadsheetProgramFeedsTheCellAndTheCalculationUntilItEnds) {
  dde::Uninitialize(partner_);  // the in-process spreadsheet steps aside for the program
  const std::filesystem::path sockets = dir_ / "sockets";
  std::filesystem::create_directories(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
  Spreadsheet_Program book(sockets);
  ASSERT_TRUE(book.started());
  ASSERT_EQ(book.command("offer EXCEL [Book1.xls]Sheet1"), "ok");
  ASSERT_EQ(book.command("set R1C1 40,000"), "ok");
  go(1, 1);
  paste("R1C1");
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  EXPECT_EQ(value(1, 1), 40000);
  EXPECT_EQ(Cell_Value(1, 3, gColumnMap(1)), 40500);  // income less adjustments: wages and interest 500
  EXPECT_NE(book.command("count"), "conversations 0") << "the link goes to the spreadsheet's own process";

  ASSERT_EQ(book.command("set R1C1 (2,500)"), "ok");
  EXPECT_TRUE(book.wait([] { return value(1, 1) == -2500; })) << value(1, 1);
  EXPECT_EQ(Cell_Value(1, 3, gColumnMap(1)), -2000);

  ASSERT_TRUE(book.quit());
  EXPECT_TRUE(book.wait([] { return gRemoteLinks[1].Live == 0; }));
  EXPECT_EQ(gRemoteLinks[1].Deleted, 0);
  EXPECT_EQ(gRemoteLinks[1].Top_Row, 1);
  EXPECT_EQ(value(1, 1), -2500);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
