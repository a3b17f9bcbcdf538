// The recent-files list, sign-out and the per-plan state reset.
#include "common_fixture.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVRECENT.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

namespace {

class Recent : public Common_Fixture {
 protected:
  void SetUp() override {
    Common_Fixture::SetUp();
    Reset_Recent_Menu();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
  }
  void fill(std::initializer_list<const char*> paths) {
    basic::Int16 n = 1;
    for (const char* p : paths) {
      Menu_File(n).Caption = "&" + std::to_string(n) + " " + p;
      Menu_File(n).Visible = true;
      ++n;
    }
    hyphen2.Visible = true;
  }
  std::vector<std::string> captions() {
    std::vector<std::string> v;
    for (basic::Int16 n = 1; n <= 4; ++n) v.push_back(Menu_File(n).Visible ? Menu_File(n).Caption : "-");
    return v;
  }
};

TEST_F(Recent, AddingAKnownPathMovesItToTheTop) {
  fill({"/p/a.kv", "/p/b.kv", "/p/c.kv", "/p/d.kv"});
  Add_Recent_File("/P/C.KV");
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /P/C.KV", "&2 /p/a.kv", "&3 /p/b.kv", "&4 /p/d.kv"}));
  Add_Recent_File("/p/c.kv");  // already entry 1 (another case): nothing changes
  EXPECT_EQ(Menu_File(1).Caption, "&1 /P/C.KV");
}

TEST_F(Recent, AddingANewPathPushesTheOthersDown) {
  Add_Recent_File("/p/a.kv");
  EXPECT_TRUE(hyphen2.Visible);
  Add_Recent_File("/p/b.kv");
  Add_Recent_File("/p/c.kv");
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/c.kv", "&2 /p/b.kv", "&3 /p/a.kv", "-"}));
  Add_Recent_File("/p/d.kv");
  Add_Recent_File("/p/e.kv");
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/e.kv", "&2 /p/d.kv", "&3 /p/c.kv", "&4 /p/b.kv"}));
}

TEST_F(Recent, RemovingEntriesMovesTheRestUp) {
  fill({"/p/a.kv", "/p/b.kv", "/p/c.kv"});
  Remove_Recent_File(2);
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/a.kv", "&2 /p/c.kv", "-", "-"}));
  EXPECT_TRUE(hyphen2.Visible);
  Remove_Recent_File(9);  // treated as 1
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/c.kv", "-", "-", "-"}));
  Remove_Recent_File(1);
  EXPECT_EQ(captions(), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_FALSE(hyphen2.Visible);
  fill({"/p/a.kv", "/p/b.kv", "/p/c.kv", "/p/d.kv"});
  Remove_Recent_File(4);
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/a.kv", "&2 /p/b.kv", "&3 /p/c.kv", "-"}));
}

TEST_F(Recent, SignOutDeletesTheBackupAndItsEntry) {
  gBackupFile = "KV.KVB";
  write_all(path("KV.KVB"), "backup");
  fill({"/p/a.kv", (dir_ + "/kv.kvb").c_str(), "/p/c.kv"});
  Web_Sign_Out();
  EXPECT_FALSE(std::filesystem::exists(path("KV.KVB")));
  EXPECT_EQ(captions(), (std::vector<std::string>{"&1 /p/a.kv", "&2 /p/c.kv", "-", "-"}));
  Reset_Recent_Menu();
  fill({(dir_ + "/KV.KVB").c_str()});
  Web_Sign_Out();  // no file on disk: the entry still goes
  EXPECT_FALSE(Menu_File(1).Visible);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Recent, RefundAdjustmentWarnings) {
  Init_Cell_Store();
  gNumYears = 3;
  Set_Column_Numbering();
  Warn_Refund_Adjustments();
  EXPECT_TRUE(Shown_Message_Log().empty());
  gCellValues(7, 11, 1) = 100;
  Warn_Refund_Adjustments();
  gCellValues(5, 5, 3) = 50;
  Warn_Refund_Adjustments();
  gCellValues(7, 11, 1) = 0;
  Warn_Refund_Adjustments();
  using M = std::pair<basic::Int16, std::string>;
  EXPECT_EQ(Shown_Message_Log(),
            (std::vector<M>{{193, "^1Adjustment to State Income Taxes ^2Itemized Deductions"},
                            {192, ""},
                            {193, "^1Adjustment to Tax Refunds ^2Other Ordinary Income"}}));
  Reset_Plan_Assumptions();
}

TEST_F(Recent, StatesDialogCountsAsModal) {
  basic::Int16 seen = 0;
  States_Dialog_Hook() = [&] { seen = gModalCount; };
  Show_States_Dialog();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(gModalCount, 0);
  States_Dialog_Hook() = [] { basic::Raise(basic::errOutOfMemory); };
  Show_States_Dialog();
  EXPECT_EQ(gModalCount, 0);
  EXPECT_EQ(Shown_Message_Log().back().first, 609);
  States_Dialog_Hook() = [] { basic::Raise(364); };
  Show_States_Dialog();
  EXPECT_TRUE(boxes_.empty());
  States_Dialog_Hook() = nullptr;
}

TEST_F(Recent, ResetPlanStateKeepsTheOldProtection) {
  Init_Cell_Store();
  plan_state::Capture_New_Plan();
  gColumnProtected(2) = -1;
  gColumnHidden(3) = -1;
  gCaseTitles(1) = "Base";
  gWatchList(1) = 5 * 256 + 1;
  gWatchCount = 1;
  gClientFile = "/p/a.kv";
  gClientName = "Smith";
  gLoadingClientFile = -1;
  gFileFirstLine = "2024.1";
  gWorksheetInUse(-8) = -1;
  int loads = 0;
  Load_Print_Settings_Hook() = [&] { ++loads; };
  Reset_Plan_State();
  EXPECT_EQ(gColumnProtectedSnapshot(2), -1);
  EXPECT_EQ(gColumnProtected(2), 0);
  EXPECT_EQ(gColumnHidden(3), 0);
  EXPECT_EQ(gCaseTitles(1), "");
  EXPECT_EQ(gWatchList(1), 0);
  EXPECT_EQ(gWatchCount, 0);
  EXPECT_EQ(gClientFile, "");
  EXPECT_EQ(gClientName, "");
  EXPECT_EQ(gLoadedFileVersionLine, "2024.1");
  EXPECT_EQ(gWorksheetInUse(-8), 1);
  EXPECT_EQ(gWsDesktopFlags.UBound(), 814);
  EXPECT_EQ(loads, 1);
  gLoadingClientFile = 0;
  Reset_Plan_State();
  EXPECT_EQ(gLoadedFileVersionLine, "");
  EXPECT_EQ(gColumnProtectedSnapshot(2), 0);
}

}  // namespace
