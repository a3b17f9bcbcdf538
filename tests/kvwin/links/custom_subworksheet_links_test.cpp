// Links of custom subworksheets with the small spreadsheet program in its own process, on the small
// plan of the worksheet windows: a subworksheet's cell copied with link serves that subworksheet's
// own value, and a range pasted as a link into a subworksheet's entry row carries every new value
// through the subworksheet's total into the row it feeds, while the preparer works elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/links/link_test_support.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

using basic::Int16;

class Custom_Subworksheet_Links : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Start_Link_Test();
    workbook_ = std::make_unique<Saved_Workbook>("kvcustom_");
    sockets_ = workbook_->dir / "sockets";
    std::filesystem::create_directories(sockets_);
    std::filesystem::permissions(sockets_, std::filesystem::perms::owner_all);
    gClientFile = (workbook_->dir / "SMITH.KV").string();
    Register_DDE_Topic(gClientFile);
    income_ = &open(3);
    activate(*income_);
  }
  void TearDown() override {
    Stop_DDE_Server();
    Reset_Remote_Links();
    dde::Reset_Links();
    Record_Shown_Messages(false);
    workbook_.reset();
    Ws_Fixture::TearDown();
  }
  // A custom subworksheet opened under a row that holds an amount (of the income worksheet, or of
  // another custom subworksheet): the row's amount moves into the subworksheet's first row, where
  // the preparer then types another.
  Int16 subworksheet_under(Int16 ws, Int16 row, const std::string& amount) {
    frmWsTemplate& parent = ws == 3 ? *income_ : *forms_[ws];
    activate(parent);
    go(row, 1);
    if (ws == 3) keys("1{ENTER}");
    const Int16 n = Create_Custom_Subworksheet(parent, ws, row);
    EXPECT_NE(n, 0);
    frmWsTemplate& custom = open(n);
    activate(custom);
    go(1, 1);
    keys(amount + "{ENTER}");
    forms_[n] = &custom;
    return n;
  }
  std::unique_ptr<Saved_Workbook> workbook_;
  std::filesystem::path sockets_;
  frmWsTemplate* income_ = nullptr;
  std::map<Int16, frmWsTemplate*> forms_;
};

// Each subworksheet's copied cell serves its own value: the first custom subworksheet as well as a
// later one.
TEST_F(Custom_Subworksheet_Links, ACopiedCellOfACustomSubworksheetServesThatSubworksheetsValue) {
  const Int16 first = subworksheet_under(3, 2, "100");
  const Int16 second = subworksheet_under(3, 1, "700");
  ASSERT_EQ(first, gFirstCustomWs);
  ASSERT_EQ(second, gFirstCustomWs + 1);
  ASSERT_EQ(Cell_Value(first, 1, gColumnMap(1)), 100);
  ASSERT_EQ(Cell_Value(second, 1, gColumnMap(1)), 700);
  Spreadsheet_Program book(sockets_);
  ASSERT_TRUE(book.started());
  Start_DDE_Server();
  ASSERT_NE(gDdeInstance, 0);
  struct Case {
    Int16 ws;
    const char* heard;
  } cases[] = {{first, "value 100"}, {second, "value 700"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ws);
    frmWsTemplate& custom = *forms_[c.ws];
    activate(custom);
    custom.Grid().SelectBlock(2, 2, 2, 2);  // row 1, first year
    Copy_To_Clipboard(custom);
    const std::string reference = forms::Clipboard_Link();
    ASSERT_EQ(reference.rfind("KVWIN|" + gClientFile + "!Link(", 0), 0u) << reference;
    const std::string item = reference.substr(reference.find('!') + 1);
    book.heard.clear();
    ASSERT_EQ(book.command("follow KVWIN|" + gClientFile + "!" + item), "ok");
    EXPECT_TRUE(book.heard_line(c.heard)) << testing::PrintToString(book.heard);
  }
  EXPECT_TRUE(book.quit());
}

// A range pasted as a link into the entry row of a subworksheet that itself feeds a row of another
// custom subworksheet: each value the spreadsheet sends reaches the subworksheet's total, the row it
// feeds and that subworksheet's total, with the preparer in the income worksheet, as a value typed
// there does.
TEST_F(Custom_Subworksheet_Links, RemoteDataIntoACustomSubworksheetReachesItsTotalAndItsParentRow) {
  const Int16 outer = subworksheet_under(3, 2, "100");
  const Int16 inner = subworksheet_under(outer, 1, "150");  // the outer row's 100 moves in; 150 typed over it
  const Int16 c1 = gColumnMap(1);
  ASSERT_EQ(Cell_Value(inner, 3, c1), 150) << "the inner subworksheet's total";
  ASSERT_EQ(Cell_Value(outer, 1, c1), 150) << "the row it feeds";
  ASSERT_EQ(Cell_Value(outer, 3, c1), 150) << "the outer subworksheet's total";
  Spreadsheet_Program book(sockets_);
  ASSERT_TRUE(book.started());
  ASSERT_EQ(book.command("offer EXCEL [Book1.xls]Sheet1"), "ok");
  ASSERT_EQ(book.command("set R1C1 250"), "ok");
  activate(*forms_[inner]);
  go(1, 1);
  forms::Clipboard_Set_Link("EXCEL|" + workbook_->dir.string() + "/[Book1.xls]Sheet1!R1C1");
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  EXPECT_EQ(Cell_Value(inner, 1, c1), 250);
  EXPECT_EQ(Cell_Value(outer, 1, c1), 250) << "the paste recalculates once";

  // The preparer works in the income worksheet; the spreadsheet's value changes.
  activate(*income_);
  go(1, 1);
  ASSERT_EQ(gCurrentCell.Worksheet, 3);
  ASSERT_EQ(book.command("set R1C1 400"), "ok");
  EXPECT_TRUE(book.wait([&] { return Cell_Value(inner, 1, c1) == 400; }));
  EXPECT_TRUE(book.wait([&] { return Cell_Value(outer, 1, c1) == 400; })) << Cell_Value(outer, 1, c1);
  EXPECT_EQ(Cell_Value(inner, 3, c1), 400) << "the inner subworksheet's total";
  EXPECT_EQ(Cell_Value(outer, 3, c1), 400) << "the outer subworksheet's total";
  EXPECT_EQ(gCurrentCell.Worksheet, 3) << "the preparer stays where he was";
  EXPECT_EQ(gCurrentWorksheet, 3);
  EXPECT_EQ(gGridRowCount, gWorksheetRowCount(3));
  EXPECT_TRUE(Shown_Link_Messages().empty());
  EXPECT_TRUE(book.quit());
}

// A range pasted as a link into a custom subworksheet stores its value without the worksheet
// entry's input checks and notices: the calculation's notice (a negative amount on worksheet 14
// row 19 that the input checks clear, message 833) comes once, with the paste's recalculation,
// after the paste's own notice that the range was cut to the last column (694).
TEST_F(Custom_Subworksheet_Links, APasteIntoACustomSubworksheetShowsTheCalculationsNoticesWithItsRecalculation) {
  const Int16 n = subworksheet_under(3, 2, "100");
  Spreadsheet_Program book(sockets_);
  ASSERT_TRUE(book.started());
  ASSERT_EQ(book.command("offer EXCEL [Book1.xls]Sheet1"), "ok");
  ASSERT_EQ(book.command("set R1C1:R1C2 250\\t300"), "ok");
  activate(*forms_[n]);
  go(1, gColumnCount);
  gPlanTouched = basic::True;
  gCellValues(14, 19, 1) = -100;
  Shown_Message_Log().clear();
  forms::Clipboard_Set_Link("EXCEL|" + workbook_->dir.string() + "/[Book1.xls]Sheet1!R1C1:R1C2");
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(Cell_Value(n, 1, gColumnMap(gColumnCount)), 250);
  EXPECT_EQ(gCellValues(14, 19, 1), 0) << "the input checks ran";
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log())
    if (m.first == 694 || m.first == 833) shown.push_back(m.first);
  EXPECT_EQ(shown, (std::vector<Int16>{694, 833}));
  EXPECT_TRUE(book.quit());
}

}  // namespace
