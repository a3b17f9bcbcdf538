// Column, case and row labels; window lookup and the dialog helpers.
#include "common_fixture.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVOUT.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWINREG.h"

namespace {

class Labels : public Common_Fixture {
 protected:
  void SetUp() override {
    Common_Fixture::SetUp();
    Reset_Plan_Assumptions();
    gCaseTitles.Erase();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    Reset_Plan_Assumptions();
    gCaseTitles.Erase();
    Common_Fixture::TearDown();
  }
  void plan(basic::Int16 cases, basic::Int16 years, basic::Int16 layout = 0) {
    gNumCases = cases;
    gNumYears = years;
    gFirstYear = 2017;
    gDataLayout = layout;
    Set_Column_Numbering();
  }
};

TEST_F(Labels, ColumnHeadings) {
  plan(3, 1);
  EXPECT_EQ(Column_Heading(3, 0), "Case 3");
  gCaseTitles(2) = "Sell Stock";
  EXPECT_EQ(Column_Heading(2, 0), "Sell Stock");
  plan(1, 3, 1);
  EXPECT_EQ(Column_Heading(2, 0), "2018");
  gAnnualizationAnalysis = -1;
  EXPECT_EQ(Column_Heading(1, -1), "Cumulative Periodic Amounts");
  EXPECT_EQ(Column_Heading(1, 0), "Annualized Amounts");
}

TEST_F(Labels, CaseHeadingsByLayout) {
  std::string prefix = "Year ";
  basic::Int16 offset = 0;
  plan(1, 3);
  Column_Label_Base(prefix, offset, 0);
  EXPECT_EQ(offset, 2016);
  EXPECT_EQ(Case_Heading(2, prefix, offset, 0, true, 0), "Year 2018");
  plan(3, 1);
  Column_Label_Base(prefix, offset, 0);
  EXPECT_EQ(prefix, "Case ");
  EXPECT_EQ(Case_Heading(3, prefix, offset, 0, true, 0), "Case 3");
  gCaseTitles(3) = "Roth Conversion";
  EXPECT_EQ(Case_Heading(3, prefix, offset, 0, true, 0), "Roth Conversion");
  auto width = [](const std::string& t) { return static_cast<double>(t.size()); };
  EXPECT_EQ(Case_Heading(3, prefix, offset, 0, true, 6, width), "Roth");
  plan(2, 2);
  EXPECT_EQ(Case_Heading(3, prefix, offset, 0, true, 0), "2017");

  plan(3, 1, 2);
  gFieldWidth = 8;
  EXPECT_EQ(Case_Heading(2, "", 0, 0, true, 0), "Adjustment");
  EXPECT_EQ(Case_Heading(2, "", 0, 0, false, 0), "Adjustmnt");
  gFieldWidth = 12;
  EXPECT_EQ(Case_Heading(2, "", 0, 0, false, 0), "Adjustment");
  plan(3, 1, 3);
  EXPECT_EQ(Case_Heading(3, "", 0, 0, true, 0), "Combined");
  plan(3, 1, 4);
  EXPECT_EQ(Case_Heading(3, "", 0, 0, true, 0), "Difference");
  EXPECT_EQ(Case_Heading(4, "", 0, 0, true, 0), "Original");  // case within the year group
}

TEST_F(Labels, MultiNonresidentHeadings) {
  plan(3, 1);
  gMultiNonresident = -1;
  gMultiNonresSpecNames(0) = "New York";
  gMultiNonresSpecNames(1) = "Ohio";
  EXPECT_EQ(Case_Heading(1, "", 0, 0, true, 0), "Federal && New York Resident");
  EXPECT_EQ(Double_Occurrences(Case_Heading(1, "", 0, 0, true, 0), '&', 0), "Federal & New York Resident");
  EXPECT_EQ(Case_Heading(2, "", 0, 0, true, 0), "Ohio Nonresident");
  EXPECT_EQ(Case_Heading(3, "", 0, 0, true, 0), "Totals");
  EXPECT_EQ(Case_Heading(2, "", 0, -1, true, 0), "Ohio");
  EXPECT_EQ(Case_Heading(3, "", 0, -1, true, 0), "");
}

TEST_F(Labels, RowLabels) {
  std::string item = "i", name = "n";
  gRowStart(12) = 100;
  gRowCaptions(102) = "Wages" + std::string(31, ' ');
  gRowStart(84) = 200;
  gRowCaptions(201) = "Net Passive Income";
  EXPECT_EQ(Row_Label(12, 0, 0, item, name), "Column Headings");
  EXPECT_EQ(Row_Label(12, 0, 3, item, name), "Wages");
  EXPECT_EQ(Row_Label(12, 0, 4, item, name), " ");
  EXPECT_EQ(Row_Label(-1, 0, 2, item, name), "Net Passive Income");
  EXPECT_EQ(Row_Label(44, 0, 2, item, name), "");
  gMessages(409) = "1,2,3,4,5,Ordinary business income";
  EXPECT_EQ(Row_Label(64, 0, 2, item, name), "Ordinary business income");
  EXPECT_EQ(Row_Label(64, 0, 1, item, name), "NONPASSIVE ITEMS:");
  Init_Cell_Store();
  gCustomWsRecords(1).Caption(2) = "Rental A" + std::string(28, ' ');
  EXPECT_EQ(Row_Label(715, 0, 2, item, name), "Rental A");
  EXPECT_EQ(item, "i");
  EXPECT_EQ(name, "n");
}

TEST_F(Labels, Message175ListsTheMasksColumns) {
  plan(1, 3);
  Show_Message_With_Columns(175, 2 | 4);
  Show_Message_With_Columns(12, 2);
  using M = std::pair<basic::Int16, std::string>;
  EXPECT_EQ(Shown_Message_Log(), (std::vector<M>{{175, "^1Case 1:2017,2018\r\n"}, {12, ""}}));
}

class Windows : public Labels {
 protected:
  void SetUp() override {
    Labels::SetUp();
    Reset_Window_Registry();
    Reset_Main_Modes();
    Window_Lookup() = {};
  }
  void TearDown() override {
    Reset_Window_Registry();
    Reset_Main_Modes();
    Window_Lookup() = {};
    Labels::TearDown();
  }
};

TEST_F(Windows, FindWsWindow) {
  basic::Int16 slot = 9;
  Find_Ws_Window(1, slot);
  EXPECT_EQ(slot, 0);
  Register_Ws_Window(1, 1);
  Register_Ws_Window(2, 12);
  Register_Ws_Window(3, 12);
  Find_Ws_Window(12, slot);
  EXPECT_EQ(slot, 2);
  gWindowRecords(2).Hidden = -1;
  Find_Ws_Window(12, slot);
  EXPECT_EQ(slot, 3);
  gWindowRecords(3).Free = -1;
  Find_Ws_Window(12, slot);
  EXPECT_EQ(slot, 0);
  gPreviewToolbarVisible = -1;
  Find_Ws_Window(12, slot);
  EXPECT_EQ(slot, 2);
  Register_Ws_Window(4, 64);
  gWindowRecords(4).Kind = 2;
  gWindowRecords(4).Activity_Item = 55;
  Find_Ws_Window(55, slot);
  EXPECT_EQ(slot, 4);
}

TEST_F(Windows, FindParentWindowClimbsAndFallsBack) {
  Register_Ws_Window(1, 1);
  Register_Ws_Window(2, 20);
  Window_Lookup().parent_row = [](basic::Int16 ws, basic::Int16& pw, basic::Int16& pr) {
    pw = ws == 716 ? 715 : 19;
    pr = 3;
  };
  Window_Lookup().access_path = [](basic::Int16 ws) {
    return ws == 19 ? std::vector<std::pair<basic::Int16, basic::Int16>>{{1, 4}, {20, 0}, {19, 0}}
                    : std::vector<std::pair<basic::Int16, basic::Int16>>{};
  };
  basic::Int16 ws = 716, parent = 0, slot = 0;
  Find_Parent_Window(ws, parent, slot);
  EXPECT_EQ(ws, 19);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(parent, 20);
  ws = 33;
  Find_Parent_Window(ws, parent, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(parent, 1);
  EXPECT_TRUE(Shown_Message_Log().empty());
  gWindowRecords(1).Free = -1;
  Find_Parent_Window(ws, parent, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(Shown_Message_Log().back().first, 680);
}

class Fake_Form : public Dialog_Form {
 public:
  double iw = 0, ih = 0, w = 0, h = 0, left = -1, top = -1;
  std::string tag;
  std::vector<std::string> menu;
  double Inner_Width() const override { return iw; }
  double Inner_Height() const override { return ih; }
  double Width() const override { return w; }
  double Height() const override { return h; }
  void Move(double l, double t) override {
    left = l;
    top = t;
  }
  std::string Tag() const override { return tag; }
  int System_Menu_Count() const override { return static_cast<int>(menu.size()); }
  void Remove_System_Menu_Entry(int p) override { menu.erase(menu.begin() + p); }
};

TEST_F(Windows, CenterAndTrimDialogs) {
  Fake_Form main_window, dialog;
  main_window.iw = 1000;
  main_window.ih = 600;
  dialog.w = 400;
  dialog.h = 200;
  Center_Form(main_window, dialog);
  EXPECT_EQ(dialog.left, 300);
  EXPECT_EQ(dialog.top, 200);
  dialog.w = 1200;
  dialog.h = 700;
  Center_Form(main_window, dialog);
  EXPECT_EQ(dialog.left, 0);
  EXPECT_EQ(dialog.top, 0);

  dialog.menu = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  Trim_System_Menu(dialog);
  EXPECT_EQ(dialog.menu, (std::vector<std::string>{"0", "1", "2", "3", "4", "6"}));
  dialog.tag = "Assets";
  dialog.menu = {"0", "1", "2", "3", "4", "5"};
  Trim_System_Menu(dialog);
  EXPECT_EQ(dialog.menu, (std::vector<std::string>{"0", "2", "3", "4"}));
}

}  // namespace
