// With LibreOffice: a Calc range pasted as a link into the wages row is widened by one column
// from the links dialog's Expand; the link then reads the wider range Calc names for it, the
// worksheet takes the new column's figure, and the range's blank cell takes 0. Skipped only when
// LibreOffice is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVPLCOMP.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/Links_Frm.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "platform/partners/partners.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/links/link_test_support.h"
#include "tests/kvwin/links_dialogs/expand_columns.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

using basic::Int16;

constexpr const char* kOffice = "/usr/bin/soffice";

// One sheet, Sheet1: A1 1000, B1 2000, A2 30 and B2 left blank.
const char* kWorkbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet><table:table table:name="Sheet1">
  <table:table-row><table:table-cell office:value-type="float" office:value="1000"><text:p>1000</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="2000"><text:p>2000</text:p></table:table-cell></table:table-row>
  <table:table-row><table:table-cell office:value-type="float" office:value="30"><text:p>30</text:p></table:table-cell></table:table-row>
 </table:table></office:spreadsheet></office:body></office:document>
)";

class LibreOffice_Expand : public Ws_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Ws_Fixture::SetUp();
    if (::access(kOffice, X_OK) != 0)
      GTEST_SKIP() << "LibreOffice is not installed (bash scripts/setup.sh installs it)";
    dir_ = std::filesystem::temp_directory_path() / ("kv_expand_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    book_ = (dir_ / "Book1.fods").string();
    std::ofstream(book_) << kWorkbook;
    saved_ini_ = gIniPath;
    gIniPath = (dir_ / "KV.INI").string();
    std::ofstream(gIniPath) << "[Partners]\nEXCEL=" << kOffice << "\n";
    dde::Reset_Links();
    dde::Set_Socket_Folder((dir_ / "links").string());
    Reset_Remote_Links();
    gExcelLinkFile.clear();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansOK;
    partners::Set_Bridge_Script(std::string(KV_TEST_BIN_DIR) + "/kvbridge.py");
    activate(open(3));
  }
  void TearDown() override {
    Paste_Link_Completion_Hook() = nullptr;
    Stop_DDE_Server();
    partners::Stop_All_Sessions();  // the LibreOffice this test started ends here
    Reset_Remote_Links();
    dde::Reset_Links();
    gExcelLinkFile.clear();
    gExpandLinkColumns = 0;
    Record_Shown_Messages(false);
    if (!saved_ini_.empty()) gIniPath = saved_ini_;
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    Ws_Fixture::TearDown();
  }
  // A cell of the sheet as Calc serves it.
  static std::string figure(const std::string& cell) {
    dde::Link link;
    link.LinkTopic = "EXCEL|[Book1.fods]Sheet1";
    link.LinkItem = cell;
    link.LinkTimeout = 100;
    link.set_LinkMode(2);
    link.LinkRequest();
    link.set_LinkMode(0);
    return link.Text.substr(0, link.Text.find('\r'));
  }
  std::filesystem::path dir_;
  std::string book_, saved_ini_;
};

TEST_F(LibreOffice_Expand, ACalcLinkWidenedByOneColumnReadsTheNextColumnAndItsBlankCellTakesZero) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  // The user copies A1:A2 in Calc and chooses Paste Link on wages, first column.
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1:R2C1", why)) << why;
  go(1, 1);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  const Int16 c1 = gColumnMap(1), c2 = gColumnMap(2);
  ASSERT_TRUE(Wait_For_Cell_Value(3, 1, c1, 1000));

  // Links dialog, Expand, one column.
  Links_Frm dialog(nullptr);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.To_Lst->setFocus();
  Shown_Message_Log().clear();
  ASSERT_TRUE(Expand_With_Columns(dialog, ""));
  EXPECT_EQ(Shown_Message_Log(), (std::vector<std::pair<Int16, std::string>>{{858, ""}}));
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R2C2");
  EXPECT_EQ(gRemoteLinks[1].Right_Col, c2);
  EXPECT_EQ(dialog.Range_Lbl[1]->text(), "R1C1:R2C2");
  // The worksheet takes B1 into the second column; the blank B2 now holds 0 in the workbook.
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c2, 2000));
  EXPECT_EQ(figure("R2C2"), "0");
  EXPECT_EQ(figure("R1C2"), "2000");
  QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_links_dialogs");
  EXPECT_TRUE(dialog.grab().save(KV_TEST_BIN_DIR "/../test-output/kvwin_links_dialogs/links_after_expand.png"));
}

}  // namespace
