// Freezing and restoring the screen around bulk window work.

#include "kvwin/mainwindow/KVMDI.h"
#include "tests/common/case_name.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "tests/kvwin/windows/fake_screen.h"

using basic::Int16;

namespace {

// Each row: the active window, its state, whether the File menu shows (not in print preview);
// its state under the panel cover, after the unfreeze, and whether the grid fix-ups ran.
struct Panel_Case {
  const char* name;
  Int16 active;  // 1 a worksheet window, 0 the graph, -2 the 1040-ES (state 1 unless noted)
  Int16 state;
  bool menu_file;
  bool special_shown;
  Int16 during, after;
  int fix_ups;
};

void PrintTo(const Panel_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class PanelFreezeTest : public ChildWindowsTest, public ::testing::WithParamInterface<Panel_Case> {
 protected:
  int fix_ups = 0, busy = 0;
  basic::Int32 panel_height = 0;
  bool menu_file = true;
  void SetUp() override {
    ChildWindowsTest::SetUp();
    gInitialized = -1;
    gHScrollHeight = 255;
    Freeze_Services& s = Freeze_Services_In_Use();
    s.grid_fix_ups = [this](Int16) { ++fix_ups; };
    s.busy_on = [this] { ++busy; };
    s.busy_off = [this] { --busy; };
    s.menu_file_visible = [this] { return menu_file; };
    s.cover_panel = [this](basic::Int32 h) { panel_height = h; };
  }
  void TearDown() override {
    gInitialized = 0;
    ChildWindowsTest::TearDown();
  }
};

TEST_P(PanelFreezeTest, ActiveWindowStates) {
  const Panel_Case& c = GetParam();
  menu_file = c.menu_file;
  Open_Window_By_Number(1);
  Fake_Window* w = &screen.at(1);
  if (c.active != 1) {
    Open_Window_By_Number(c.active);
    int kind = c.active == 0 ? kGraphWindow : k1040esWindow;
    w = &screen.specials[kind];
    if (!c.special_shown) Special_Window_State(kind) = 2;
  }
  w->state = c.state;
  Freeze_Screen(0);
  EXPECT_EQ(w->state, c.during);
  EXPECT_EQ(gArranging, 0);
  Unfreeze_Screen(0);
  EXPECT_EQ(w->state, c.after);
  EXPECT_EQ(fix_ups, c.fix_ups);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(screen.unfreezes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelFreezeTest,
    ::testing::Values(Panel_Case{"maximized_worksheet", 1, 2, true, true, 0, 2, 1},
                      Panel_Case{"minimized_worksheet_no_fix_ups", 1, 1, true, true, 0, 1, 0},
                      Panel_Case{"normal_worksheet", 1, 0, true, true, 0, 0, 1},
                      Panel_Case{"in_print_preview_untouched", 1, 2, false, true, 2, 2, 0},
                      Panel_Case{"maximized_graph", 0, 2, true, true, 0, 2, 0},
                      Panel_Case{"special_not_shown_untouched", -2, 2, true, false, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFreezeTest, TheCoverPanelGrowsByAScrollBarWhenAWindowSticksOutSideways) {
  Open_Window_By_Number(1);
  screen.at(1).l = 0, screen.at(1).w = 12000;
  Freeze_Screen(0);
  EXPECT_EQ(panel_height, 4 * 15 + 8000);
  Unfreeze_Screen(0);
  screen.at(1).l = 100;
  Freeze_Screen(0);
  EXPECT_EQ(panel_height, 4 * 15 + 8000 + 255);
  Unfreeze_Screen(0);
}

TEST_F(PanelFreezeTest, TheCoverFormRefocusesTheActiveWindowWithoutChangingItsState) {
  Open_Window_By_Number(1);
  screen.at(1).state = 2;
  int focuses = screen.at(1).focuses;
  Freeze_Screen(-1);
  EXPECT_EQ(screen.at(1).state, 2);
  EXPECT_EQ(busy, 1);
  Unfreeze_Screen(-1);
  EXPECT_EQ(screen.at(1).focuses, focuses + 1);
  EXPECT_EQ(fix_ups, 1);
  EXPECT_EQ(busy, 0);
  screen.at(1).state = 1;  // minimized: focused, no grid fix-ups
  Freeze_Screen(-1);
  Unfreeze_Screen(-1);
  EXPECT_EQ(fix_ups, 1);
}

TEST_F(PanelFreezeTest, TheAnalyzerWindowStandsInForTheActiveWindow) {
  Open_Window_By_Number(1);
  screen.at(1).state = 2;
  Fake_Window analyzer;
  analyzer.state = 1;
  analyzer.visible = true;
  Freeze_Services_In_Use().analyzer_window = [&] { return &analyzer; };
  Freeze_Screen(0);
  EXPECT_EQ(analyzer.state, 0);
  EXPECT_EQ(screen.at(1).state, 2);
  Unfreeze_Screen(0);
  EXPECT_EQ(analyzer.state, 1);
  EXPECT_EQ(fix_ups, 0);
}

}  // namespace
