// State-specifications mode on the sample plan: what entering puts in place of the plan's display
// settings and menus, what leaving brings back, the messages on leaving, and the mode's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
extern std::string gAmountSuffix;  // KVINIT.h (its colour helper clashes with the fixture's)
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/mainwindow/shell_fixture.h"

namespace {

class SpecMode : public Shell_Fixture {
 protected:
  void SetUp() override {
    Shell_Fixture::SetUp();
    Reset_Main_Modes();
    Reset_Menu_Items();
    Set_Menu_Key_Captions();  // as the main window gives them
    Reset_Spec_Mode();
    Reset_Recent_Menu();
    Initialize_Fed_Brackets();  // the rate schedules the calculation on leaving rebuilds
    read_sample();
    gSpecSlot = 0;
    gLeaveSpecModeMessage = 0;
    gSpecSaveAsMode = 0;
    gSpecMaintainerMode = 0;
    gSpecAltered.Erase();
    Spec_Mode_Ops& ops = Spec_Mode_Hooks();
    ops.show_choose_state = [this](const std::string& caption, int help) {
      dialogs_.push_back("choose:" + caption + ":" + std::to_string(help));
      if (on_choose_) on_choose_();
    };
    ops.show_schedules = [this] { dialogs_.push_back("schedules:" + std::to_string(gSpecSlot)); };
    ops.show_state_assumptions = [this] { dialogs_.push_back("assumptions"); };
  }
  void TearDown() override {
    if (gSpecMode != 0) Menu_Exit_States_Click();
    Reset_Spec_Mode();
    Reset_Main_Modes();
    Reset_Menu_Items();
    Shell_Fixture::TearDown();
  }
  // A resident specification in slot 1 with years and a first-schedule bracket, as a loaded one.
  void resident_spec(basic::Int16 years) {
    gSpecYears(1) = years;
    gSpecFirstYear(1) = 2016;
    gSpecDescription(1) = "Test State";
    gSpecFile(1) = "TS.ST";
    gSchedBracketCounts(1, 1) = 1;
  }
  std::vector<std::string> dialogs_;
  std::function<void()> on_choose_;
};

// Entering with 10 dollar digits and cents: amounts show 7 digits, no cents, no suffix; leaving
// gives back the plan's format, cents, suffix, width, windows and column layout exactly.
TEST_F(SpecMode, EnteringShowsSevenDigitsAndLeavingRestoresThePlansDisplayExactly) {
  resident_spec(3);
  gDollarDigits = 10;
  gCentsOption = 2;
  gNumberFormat = "#,###,###,##0.00";
  gEditMask = "#,###,###,###.##";
  gAmountSuffix = "  ";
  gCellTextWidth = 13;
  gCurrentColumn = 4;
  gActiveWindow = 2;
  gMainWindowState = 2;
  gCloseOrMinimize = 1;
  gUseSameWindow = basic::True;
  const basic::Int16 cases = gNumCases, years = gNumYears, count = gColumnCount;

  Enter_Spec_Mode(1);
  ASSERT_EQ(gSpecMode, -1);
  EXPECT_EQ(gSpecSlot, 1);
  EXPECT_EQ(gDollarDigits, 7);
  EXPECT_EQ(gCentsOption, 0);
  EXPECT_EQ(gNumberFormat, "#,###,##0");
  EXPECT_EQ(gEditMask, "#,###,###");
  EXPECT_EQ(gAmountSuffix, "");
  EXPECT_EQ(gCellTextWidth, 9);
  EXPECT_EQ(gActiveWindow, 0);
  EXPECT_EQ(gCloseOrMinimize, 0);
  EXPECT_EQ(gUseSameWindow, 0);
  EXPECT_EQ(gPendingColumn, 0);
  // One case of the specification's three years.
  EXPECT_EQ(gNumCases, 1);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gColumnCount, 3);

  Menu_Exit_States_Click();
  EXPECT_EQ(gSpecMode, 0);
  EXPECT_EQ(gSpecSlot, 0);
  EXPECT_EQ(gDollarDigits, 10);
  EXPECT_EQ(gCentsOption, 2);
  EXPECT_EQ(gNumberFormat, "#,###,###,##0.00");
  EXPECT_EQ(gEditMask, "#,###,###,###.##");
  EXPECT_EQ(gAmountSuffix, "  ");
  EXPECT_EQ(gCellTextWidth, 13);
  EXPECT_EQ(gActiveWindow, 2);
  EXPECT_EQ(gMainWindowState, 2);
  EXPECT_EQ(gCloseOrMinimize, 1);
  EXPECT_EQ(gUseSameWindow, basic::True);
  // The grid that next takes the focus goes to the column active on entering.
  EXPECT_EQ(gPendingColumn, 4);
  EXPECT_EQ(gNumCases, cases);
  EXPECT_EQ(gNumYears, years);
  EXPECT_EQ(gColumnCount, count);
}

TEST_F(SpecMode, TheNonresidentModeNeedsAResidentSpecificationWithYears) {
  gSpecYears(1) = 0;
  gDollarDigits = 9;
  Enter_Spec_Mode(2);
  EXPECT_EQ(gSpecMode, 0);
  EXPECT_EQ(gSpecSlot, 0);
  EXPECT_EQ(gDollarDigits, 9);
  EXPECT_EQ(parameter_of(162), "^1^2^3edit the nonresident state specifications");
  EXPECT_EQ(Menu("Menu_File").Caption, "&File");
}

// The menus of the two modes: what the specification mode shows and hides, its help numbers
// (1000 higher in the nonresident mode), and all of it back on leaving.
TEST_F(SpecMode, TheMenuSetsOfTheModeAndTheWayBack) {
  resident_spec(2);
  struct Item_Case {
    const char* name;
    bool spec_visible;
    const char* spec_caption;  // "" not checked
    basic::Int32 resident_help;
  };
  const Item_Case items[] = {
      {"Menu_File", true, "Spec &File", 13100},
      {"Menu_Choose_State", true, "", 13102},
      {"Menu_File_Altered_State", true, "", 13106},
      {"Menu_Exit_States", true, "", 13114},
      {"Menu_Save_File", false, "", 0},
      {"Menu_Quit", false, "", 0},
      {"Menu_Erase", false, "", 0},
      {"Menu_Edit", false, "", 0},
      {"Menu_Assumptions", false, "", 0},
      {"Menu_Schedules", true, "", 13200},
      {"Menu_State_Assumptions", true, "", 13300},
      {"Menu_Window", true, "Spec &Worksheets", 13400},
      {"Menu_Select_Worksheet", true, "Show Spec Wo&rksheet List", 13402},
      {"Menu_Open_Worksheet", true, "&Open Spec Worksheet", 13442},
      {"Menu_Zap_Worksheet", false, "", 0},
      {"Menu_Goto_Subworksheet", true, "&Go to Spec Subworksheet\tW", 13406},
      {"Menu_Batch_Input", false, "", 0},
      {"Menu_Watch_Window", false, "", 0},
      {"Menu_Close_All_Subworksheets", true, "&Close All Spec Worksheets", 13418},
      {"Menu_Graph", false, "", 0},
      {"Menu_Options", false, "", 0},
      {"Menu_Close_States", true, "", 13450},
      {"Menu_Help_Contents", true, "", 13502},
      {"Menu_Web_Update", false, "", 0},
  };
  std::vector<Menu_Item> before;
  for (const Item_Case& c : items) before.push_back(Menu(c.name));
  for (basic::Int16 kind : {1, 2}) {
    const basic::Int32 offset = kind == 2 ? 1000 : 0;
    Enter_Spec_Mode(kind);
    ASSERT_EQ(gSpecMode, -1);
    for (const Item_Case& c : items) {
      const Menu_Item& m = Menu(c.name);
      EXPECT_EQ(m.Visible, c.spec_visible) << c.name << " kind " << kind;
      if (c.spec_caption[0] != '\0') EXPECT_EQ(m.Caption, c.spec_caption) << c.name;
      if (c.resident_help != 0) EXPECT_EQ(m.HelpContextID, c.resident_help + offset) << c.name << " kind " << kind;
    }
    EXPECT_EQ(Menu("Menu_Assign_Default_State").Visible, kind == 1);
    EXPECT_FALSE(Menu("Menu_Cascade").Enabled);
    EXPECT_FALSE(Menu("Menu_Close_All_Subworksheets").Enabled);
    EXPECT_EQ(Menu("Menu_Choose_State").Caption,
              kind == 1 ? "&Choose New Resident State Spec..." : "&Choose Nonresident State Spec...");
    Menu_Exit_States_Click();
    for (size_t i = 0; i < std::size(items); ++i) {
      EXPECT_EQ(Menu(items[i].name).Visible, before[i].Visible) << items[i].name << " after kind " << kind;
      if (items[i].spec_caption[0] != '\0')
        EXPECT_EQ(Menu(items[i].name).Caption, before[i].Caption) << items[i].name << " after kind " << kind;
    }
    EXPECT_TRUE(Menu("Menu_Cascade").Enabled);
    EXPECT_FALSE(Menu("Menu_Choose_State").Visible);
  }
}

// The recent files after leaving: each entry shows only while every one before it has a name.
TEST_F(SpecMode, LeavingShowsTheRecentFilesUpToTheFirstEmptyEntry) {
  resident_spec(2);
  Menu_File(1).Caption = "&1 /plans/A.KV";
  Menu_File(2).Caption = "";
  Menu_File(3).Caption = "&3 /plans/C.KV";
  Enter_Spec_Mode(1);
  EXPECT_FALSE(Menu("Menu_File1").Visible);
  EXPECT_FALSE(Menu("hyphen2").Visible);
  Menu_Exit_States_Click();
  EXPECT_TRUE(Menu("hyphen2").Visible);
  EXPECT_TRUE(Menu("Menu_File1").Visible);
  EXPECT_FALSE(Menu("Menu_File2").Visible);
  EXPECT_FALSE(Menu("Menu_File3").Visible);
}

// The messages on leaving: the altered-specification message only the first time a specification
// is altered, and then instead of the message the state chooser left; a file name without a "."
// drops that message silently.
TEST_F(SpecMode, LeavingSaysOnceThatTheSpecificationWasAltered) {
  struct Leave_Case {
    const char* name;
    bool altered_before, altered_now;
    basic::Int16 pending;
    const char* file;
    std::vector<basic::Int16> shown;
  };
  const Leave_Case cases[] = {
      {"altered now for the first time", false, true, 106, "TS.ST", {105}},
      {"altered before and again", true, true, 106, "TS.ST", {106}},
      {"not altered, a specification chosen", false, false, 106, "TS.ST", {106}},
      {"file name without a dot", false, false, 106, "TS", {}},
      {"nothing to say", false, false, 0, "TS.ST", {}},
  };
  for (const Leave_Case& c : cases) {
    resident_spec(2);
    gSpecFile(1) = c.file;
    gSpecAltered(1) = c.altered_before ? basic::True : basic::Int16{0};
    Enter_Spec_Mode(1);
    if (c.altered_now) gSpecAltered(1) = basic::True;
    gLeaveSpecModeMessage = c.pending;
    Shown_Message_Log().clear();
    Menu_Exit_States_Click();
    std::vector<basic::Int16> shown;
    for (auto& m : Shown_Message_Log()) shown.push_back(m.first);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(gLeaveSpecModeMessage, 0) << c.name;
    if (c.altered_now && !c.altered_before) EXPECT_EQ(parameter_of(105), "^1resident^2Resident");
    // Message 106 is filled as the state chooser fills it outside the mode, so that it reads
    // "The TS Resident state specification is loaded." and not the kind twice.
    if (c.pending == 106 && !c.shown.empty() && c.shown[0] == 106)
      EXPECT_EQ(parameter_of(106).rfind("^1TS^2Resident^3", 0), 0u) << parameter_of(106);
  }
}

// A specification left without brackets in its first schedule and without an active worksheet is
// discarded: no years, no file, no description.
TEST_F(SpecMode, AnEmptySpecificationIsDiscardedOnLeaving) {
  resident_spec(2);
  gSchedBracketCounts(1, 1) = 0;
  for (long i = 1; i <= gResSpecWsList.Count(); ++i) gWorksheetInUse(gResSpecWsList.At(i)) = 1;
  Enter_Spec_Mode(1);
  gSpecAltered(1) = basic::True;
  Menu_Exit_States_Click();
  EXPECT_EQ(gSpecYears(1), 0);
  EXPECT_EQ(gSpecFirstYear(1), 0);
  // The header is reset too: no file, no description.
  EXPECT_EQ(gSpecFile(1), "none");
  EXPECT_EQ(gSpecDescription(1), "");
  EXPECT_EQ(gWorksheetInUse(66), 1);
  EXPECT_FALSE(shown(105));
}

// Schedules in the nonresident mode of a plan with three further nonresident states lists them;
// the third edits slot 4; leaving takes the list away again.
TEST_F(SpecMode, SchedulesListsTheNonresidentStatesOfAMultiNonresidentPlan) {
  resident_spec(2);
  gMultiNonresident = basic::True;
  gExtraNonresCount = 3;
  gMultiNonresSpecNames(1) = "CO.NR";
  gMultiNonresSpecNames(2) = "DE.NR";
  gMultiNonresSpecNames(3) = "NY.NR";
  gSpecYears(2) = 1;
  Enter_Spec_Mode(2);
  ASSERT_EQ(gSpecMode, -1);
  ASSERT_TRUE(Schedules_Has_List());
  std::vector<std::string> captions;
  for (const Menu_Item& m : Menu_Nonresident_List()) captions.push_back(m.Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&CO.NR...", "&DE.NR...", "&NY.NR..."}));
  Menu_Schedules_Click();
  EXPECT_TRUE(dialogs_.empty()) << "the list drops down instead";
  Menu_Nonresident_List_Click(2);
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"schedules:4"}));
  // The commands that do not apply to such a plan.
  Shown_Message_Log().clear();
  Menu_Choose_State_Click();
  Menu_File_Altered_State_Click();
  EXPECT_EQ(count_of(763), 2);
  EXPECT_EQ(gSpecSaveAsMode, 0);
  Menu_Exit_States_Click();
  EXPECT_FALSE(Schedules_Has_List());
  EXPECT_EQ(Menu_Nonresident_List().size(), 1u);
  gMultiNonresident = 0;
  gExtraNonresCount = 0;
}

TEST_F(SpecMode, TheCommandsOfTheResidentMode) {
  resident_spec(2);
  Enter_Spec_Mode(1);
  // Schedules opens the schedules dialog at once; Choose and Spec Assumptions their dialogs.
  Menu_Schedules_Click();
  Menu_Choose_State_Click();
  Menu_State_Assumptions_Click();
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"schedules:1", "choose::13104", "assumptions"}));
  // File Altered shows the chooser in its filing mode, and the mode ends with the dialog.
  dialogs_.clear();
  basic::Int16 filing = 0;
  on_choose_ = [&] { filing = gSpecSaveAsMode; };
  Menu_File_Altered_State_Click();
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"choose:File Altered Resident State Spec:13108"}));
  EXPECT_NE(filing, 0);
  EXPECT_EQ(gSpecSaveAsMode, 0);
  // File Altered on a specification without years is refused.
  dialogs_.clear();
  gSpecYears(1) = 0;
  Menu_File_Altered_State_Click();
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(parameter_of(162), "^1^2^3save a resident state spec file");
  EXPECT_EQ(gSpecSaveAsMode, 0);
  gSpecYears(1) = 2;
  // Assign Default leaves the mode whatever closed the dialog, except for a maintainer.
  gSpecMaintainerMode = basic::True;
  Menu_Assign_Default_State_Click();
  EXPECT_EQ(gSpecMode, -1);
  gSpecMaintainerMode = 0;
  Menu_Assign_Default_State_Click();
  EXPECT_EQ(gSpecMode, 0);
  EXPECT_EQ(dialogs_.back(), "choose:Assign Default Resident State Spec:13112");
}

}  // namespace

#include "kvwin/startup/KVGLOBAL.h"

namespace {

// The online client: leaving the mode keeps Send To and Web Update hidden.
TEST_F(SpecMode, TheOnlineClientKeepsSendToAndWebUpdateHiddenAfterTheMode) {
  resident_spec(2);
  gOnlineMode = basic::True;
  Enter_Spec_Mode(1);
  Menu_Exit_States_Click();
  EXPECT_FALSE(Menu("Menu_Send").Visible);
  EXPECT_FALSE(Menu("Menu_Web_Update").Visible);
  gOnlineMode = 0;
  Enter_Spec_Mode(1);
  Menu_Exit_States_Click();
  EXPECT_TRUE(Menu("Menu_Send").Visible);
  EXPECT_TRUE(Menu("Menu_Web_Update").Visible);
}

}  // namespace
