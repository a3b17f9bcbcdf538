// Window titles over the built title table, list positions, activity captions and the main
// window's captions.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/startup/startup_fixture.h"

namespace {

class Window_Titles : public Startup_Fixture {
 protected:
  void SetUp() override {
    Startup_Fixture::SetUp();
    Init_Cell_Store();
    Init_Model_Tables();
    Reset_Spec_Globals();
    Reset_Plan_Assumptions();
    Reset_Activity_State();
    Reset_Activity_Texts();
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Window_Titles();
    ASSERT_FALSE(gProgramEnded);
  }
  void TearDown() override {
    Reset_Spec_Globals();
    Reset_Plan_Assumptions();
    Reset_Activity_State();
    Reset_Activity_Texts();
    gCurrentCell = Cell_Address{};
    gClientFile.clear();
    gClientFileName.clear();
    gClientName.clear();
    Startup_Fixture::TearDown();
  }
  static std::string title(basic::Int16 n) { return Ws_Title(n); }
};

TEST_F(Window_Titles, ListPositions) {
  struct Case {
    basic::Int16 window, position;
  };
  const Case cases[] = {{-300, 300}, {300, 300}, {800, 800}, {-4, 1}, {-2, 3}, {0, 4}, {-7, 10}, {1, 12}, {713, 713}, {714, 714}};
  for (const auto& c : cases) {
    basic::Int16 w = c.window;
    EXPECT_EQ(Ws_List_Position(w), c.position) << c.window;
  }
  basic::Int16 summary = -1;
  EXPECT_EQ(gTitleSlotWs(Ws_List_Position(summary)), -1);
}

TEST_F(Window_Titles, ActivityCaptions) {
  EXPECT_EQ(Activity_Caption(5, ""), "Activity 005: ");
  EXPECT_EQ(Activity_Caption(42, "   "), "Activity 042: ");
  EXPECT_EQ(Activity_Caption(150, ""), "Activity 150: ");
  EXPECT_EQ(Activity_Caption(7, "  Rental on Elm St  "), "Rental on Elm St: ");
}

TEST_F(Window_Titles, TitlesOfSpecialAndStateWindows) {
  EXPECT_EQ(title(1), "Federal Main Worksheet");
  EXPECT_EQ(title(-1), "Summary Report");
  EXPECT_EQ(title(-5), "Watch Window");
  EXPECT_EQ(title(-6), "Undo List: Prior Entries - double-click entry to restore");
  EXPECT_EQ(title(89), "Security Transaction Analyzer");
  EXPECT_EQ(title(28), "Passive & MAPRRA Income/Loss");
  EXPECT_EQ(title(-4), "Client Letter");
  EXPECT_EQ(title(-2), "1040-ES Payment Vouchers");
  gCellValues(1, 1, 1) = 5;  // a trust: the vouchers are 1041-ES
  EXPECT_EQ(title(-2), "1041-ES Payment Vouchers");

  gSpecDescription(1) = " New York ";
  gSpecDescription(2) = "New Jersey";
  EXPECT_EQ(title(48), "Resident State Main Worksheet: New York");
  EXPECT_EQ(title(31), "Resident Spec: Main Switches (Resident Spec)");
  EXPECT_EQ(title(107), "Nonresident Spec: Other-State Credit (Nonresident Spec)");
  EXPECT_EQ(title(148), "Other Nonresident Main Worksheet: New Jersey");
  EXPECT_EQ(title(105), "Other-State Tax Credit - Res: New York  Nonres: New Jersey");
  EXPECT_EQ(title(110), "Nonresident California Minimum Tax Credit");  // no suffix for 109 and 110
  // While the worksheet list is rebuilt the list's own titles are used.
  gListUpdating = basic::True;
  EXPECT_EQ(title(31), "Resident Spec: Main Switches");
  EXPECT_EQ(title(89), "Security Transaction Analyzer");  // its list title is the same text
  gListUpdating = basic::False;
  gSpecDescription(2) = "";
  EXPECT_EQ(title(148), "Other Nonresident Main Worksheet: None");
  gSpecDescription(1) = "";
  EXPECT_EQ(title(105), "Other-State Tax Credit");
  gMultiNonresident = basic::True;
  gExtraNonresCount = 2;
  EXPECT_EQ(title(148), "Other Nonresident Main Worksheet");
}

TEST_F(Window_Titles, ActivityAndK1Windows) {
  gActivityItemCount = 3;
  gItemActivity(1) = 1;
  gItemActivity(2) = 2;
  gItemActivity(3) = 2;
  gCurrentActivity = 2;
  Set_Activity_Text(2, 1, "Rental");
  EXPECT_EQ(title(84), "Rental: Act #2");
  gCurrentCell.Row = 17;  // in the second item block of the activity
  EXPECT_EQ(title(84), "Rental: Act #2: Cumulative Item #3");
  gCurrentCell.Row = 25;  // past the activity's two blocks
  EXPECT_EQ(title(84), "Rental: Act #2");
  EXPECT_EQ(title(64), "Rental - Nonpassive Items: Act #2");
  gCurrentActivity = 9;  // no item of its own
  EXPECT_EQ(title(84), "");
}

TEST_F(Window_Titles, CustomSubworksheetsTakeTheirOpeningRowsCaption) {
  Init_Row_Starts();
  auto caption = [](basic::Int16 ws, basic::Int16 row) -> std::string& { return gRowCaptions(gRowStart(ws) + row - 1); };
  caption(3, 5) = "Taxable Interest";
  caption(48, 4) = "Additions";
  gRowCaptions(gRowStart(46) + 6) = "Depreciation";
  gWsFeedPairs(3).Append(5, 715);
  gCustomWsRecords(1).Caption(2) = "Bank A";
  gWsFeedPairs(715).Append(2, 716);
  gWsFeedPairs(48).Append(4, 717);
  gWsFeedPairs(215).Append(6, 718);
  gItemActivity(2) = 4;
  Set_Activity_Text(4, 1, "Rental");
  Set_Activity_Text(2, 2, " Elm St ");
  gWsFeedPairs(64).Append(3, 719);
  gItemPaths(7).Append(3, 719);
  gMessages(410) = "2,0,7,1,0,Ordinary business income";
  gSpecDescription(1) = "New York";
  gSpecDescription(2) = "Ohio";
  EXPECT_EQ(title(715), "Taxable Interest");
  EXPECT_EQ(title(716), "Bank A");
  EXPECT_EQ(title(717), "Additions: New York");
  EXPECT_EQ(title(718), "Rental Elm St: Depreciation");
  EXPECT_EQ(title(719), "Activity 007: Ordinary business income");
  // Below a custom subworksheet of a nonresident worksheet the state comes from the top.
  caption(148, 7) = "Source Income";
  gWsFeedPairs(148).Append(7, 720);
  gCustomWsRecords(6).Caption(1) = "Wages";
  gWsFeedPairs(720).Append(1, 721);
  EXPECT_EQ(title(721), "Wages: Ohio");
  gMultiNonresident = basic::True;
  gExtraNonresCount = 3;
  EXPECT_EQ(title(721), "Wages");
  // A subworksheet that no row opens any more (one being taken out of use) has its number.
  EXPECT_EQ(title(730), "Subworksheet 730");
  // An activity item window: the activity, then the item.
  EXPECT_EQ(title(215), "Rental: Elm St");
  gItemPaths(7).Clear();
  gItemActivity(2) = 0;
  Init_Model_Tables();
  Init_Cell_Store();
}

TEST_F(Window_Titles, MainCaptions) {
  std::vector<std::string> captions;
  Main_Caption_Sink() = [&](const std::string& c) { captions.push_back(c); };
  Set_Main_Caption(basic::False);
  EXPECT_EQ(gMainCaption, "Orv Karvel");

  gViewFilename = basic::True;
  gClientFile = "/home/pat/plans/2024/smith/SMITH.KV";
  gClientFileName = "SMITH.KV";
  gMainWindowWidth = gIconWidth + 3 * gCaptionButtonWidth + 2 * gFrameWidth + 120 * 40;  // 40 characters fit
  Set_Main_Caption(basic::False);
  EXPECT_EQ(gMainCaption, "Orv Karvel: /.../2024/smith/SMITH.KV");
  gMainWindowWidth = 30000;
  Set_Main_Caption(basic::True);
  EXPECT_EQ(gMainCaption, "Orv - Print Preview: /home/pat/plans/2024/smith/SMITH.KV");
  gOnlineMode = basic::True;
  Set_Main_Caption(basic::False);
  EXPECT_EQ(gMainCaption, "Orv Karvel: SMITH");
  gOnlineMode = basic::False;
  gClientFileName = std::string(150, 'n') + ".KV";
  Set_Main_Caption(basic::False);
  EXPECT_EQ(gMainCaption, "Orv Karvel: " + gClientFileName);
  // A path over 159 characters is shortened whatever the width.
  gClientFileName = "SMITH.KV";
  gClientFile = "/" + std::string(170, 'd') + "/plans/SMITH.KV";
  Set_Main_Caption(basic::False);
  EXPECT_LE(gMainCaption.size(), 159u);
  EXPECT_EQ(gMainCaption, "Orv Karvel: /.../plans/SMITH.KV");

  gViewFilename = basic::False;
  gClientName = "Pat Smith";
  Set_Main_Caption(basic::False);
  EXPECT_EQ(gMainCaption, "Orv Karvel: Pat Smith");
  EXPECT_EQ(captions.back(), "Orv Karvel: Pat Smith");

  gSpecSlot = 1;
  gSpecDescription(1) = "New York";
  Set_Spec_Mode_Caption();
  EXPECT_EQ(gMainCaption, "Orv - Resident State Specifications: New York");
  gSpecSlot = 2;
  gMultiNonresident = basic::True;
  gExtraNonresCount = 2;
  Set_Spec_Mode_Caption();
  EXPECT_EQ(gMainCaption, "Orv - Nonresident State Specifications");
}

}  // namespace
