// The worksheet double-click that makes a custom subworksheet active again connects the remote
// links on its rows: their workbook is opened in the running spreadsheet once for the pass (a
// document opened in an earlier pass does not count), and links whose workbook is gone are
// retried and left inactive when the user stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/partners/fake_partner.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

using basic::Int16;

class Double_Click_Links : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    partners_ = std::make_unique<Fake_Partners>();
    Reset_Remote_Links();
    gColorRemoteLinks = 0;
    Record_Shown_Messages(true);
    // The spreadsheet runs; the workbook answers once it was opened.
    partners_->items["R1C1"] = "5\r\n";
    partners_->on_execute = [this](const std::string&, const std::string& command) {
      if (command.find("[Open(") != std::string::npos) partners_->documents = {"BOOK1.FODS", "[BOOK1.FODS]SHEET1"};
    };
  }
  void TearDown() override {
    Reset_Remote_Links();
    gOpenedDocuments.Erase();
    gRemoteLinkRetryPending = 0;
    Shown_Message_Answer() = ansOK;
    Record_Shown_Messages(false);
    partners_.reset();
    Ws_Fixture::TearDown();
  }
  static std::vector<Int16> link_messages() {
    std::vector<Int16> n;
    for (const auto& m : Shown_Message_Log())
      if (m.first == 707 || m.first == 733 || m.first == 736 || m.first == 738 || m.first == 749 || m.first == 751 ||
          m.first == 757)
        n.push_back(m.first);
    return n;
  }
  std::unique_ptr<Fake_Partners> partners_;
};

TEST_F(Double_Click_Links, ReactivatingACustomSubworksheetReconnectsTheRemoteLinksOnItsRows) {
  // A custom subworksheet made from an input row of the federal main worksheet: the number of
  // exemptions, which no subworksheet feeds.
  frmWsTemplate& main = open(1);
  activate(main);
  const Int16 row = 2;
  ASSERT_EQ(Row_Type_Of(1, row), rtInput);
  ASSERT_EQ(gWsFeedPairs(1).Find_Second(row), 0);
  main.Double_Click_Grid_Cell(2, row + 1);
  const Int16 w = Active_Ws_Form()->Worksheet();
  ASSERT_TRUE(w >= gFirstCustomWs && w <= gLastCustomWs);
  ASSERT_EQ(gWorksheetRowCount(w), 3);  // two rows and the total
  // The user names its two rows, which makes them input rows.
  Type_Into_Active_Window("rent{ENTER}");
  Type_Into_Active_Window("royalties{ENTER}");
  ASSERT_EQ(basic::Trim(gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1)).Caption(2)), "royalties");

  struct Case {
    const char* what;
    const char* book;  // the workbook the links read from
    bool on_disk;
    size_t opens;
    Int16 live;
    std::vector<Int16> shown;
  } cases[] = {
      // Opened in an earlier pass: opened again now, once for both links, then 751.
      {"closed workbook", "Book1.fods", true, 1, -1, {751}},
      // Gone from disk: nothing opened; the retry asks again (738) and the user stops (707).
      {"workbook gone", "Gone.fods", false, 0, 0, {738, 707}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string book = (partners_->dir / k.book).string();
    if (k.on_disk) std::ofstream(book) << "x";
    partners_->documents.clear();
    partners_->taken.clear();
    Reset_Remote_Links();
    gColorRemoteLinks = 0;
    // The subworksheet is not in use; its first two rows read from the workbook.
    gWorksheetInUse(w) = 0;
    gNewCustomWs = 0;
    gRemoteLinks.resize(1);
    const std::string source = "EXCEL|" + partners_->dir.string() + "/[" + k.book + "]Sheet1";
    for (Int16 r = 1; r <= 2; ++r) {
      gRemoteLinks.push_back({w, 0, r, 1, r, 1, source, "R1C1", 0, 0});
      Load_Remote_Link_Box(Remote_Link_Count());
    }
    gOpenedDocuments.Erase();
    gOpenedDocuments(1) = basic::UCase(book);
    gRemoteLinkRetryPending = 0;
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansOK;

    activate(main);
    main.Double_Click_Grid_Cell(2, row + 1);
    EXPECT_EQ(gWorksheetInUse(w), -1);
    EXPECT_EQ(partners_->Taken_With("[Open(").size(), k.opens);
    EXPECT_EQ(gRemoteLinks[1].Live, k.live);
    EXPECT_EQ(gRemoteLinks[2].Live, k.live);
    EXPECT_EQ(link_messages(), k.shown);
    EXPECT_EQ(gRemoteLinkRetryPending, 0);
    if (k.live == -1) EXPECT_EQ(Cell_Value(w, 1, gColumnMap(1)), 5);  // the workbook's figure arrived
  }
}

}  // namespace
