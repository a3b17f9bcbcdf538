// The window table, opening and unloading, the activation history and the first placement.

#include "kvwin/startup/KVGLOBAL.h"
#include "tests/common/case_name.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/windows/fake_screen.h"

using basic::Int16;

namespace {

class WindowTableTest : public ChildWindowsTest {
 protected:
  void SetUp() override {
    ChildWindowsTest::SetUp();
    gInitialized = -1;
  }
  void TearDown() override {
    gInitialized = 0;
    ChildWindowsTest::TearDown();
  }
};

TEST_F(WindowTableTest, SlotsAreReusedLowestFirstWithEveryFieldReset) {
  EXPECT_EQ(New_Window_Slot(), 1);
  EXPECT_EQ(gWsWindows.UBound(), 1);
  EXPECT_EQ(gWindowRecords.UBound(), 1);
  EXPECT_EQ(New_Window_Slot(), 2);
  EXPECT_EQ(New_Window_Slot(), 3);
  Window_Record& r = gWindowRecords(2);
  r.Free = -1, r.Hidden = -1, r.Worksheet = 44, r.Kind = 2, r.Return_Worksheet = 7, r.Left = 90;
  r.Saved_Width = 5, r.Size_Rank = 3, r.Position_Rank = 2, r.Row_Marks(127) = 1;
  EXPECT_EQ(New_Window_Slot(), 2);
  const Window_Record& z = gWindowRecords(2);
  EXPECT_EQ(z.Free, 0);
  EXPECT_EQ(z.Hidden, 0);
  EXPECT_EQ(z.Worksheet + z.Kind + z.Return_Worksheet + z.Size_Rank + z.Position_Rank + z.Row_Marks(127), 0);
  EXPECT_EQ(z.Left + z.Saved_Width, 0);
  EXPECT_EQ(gWsWindows.UBound(), 3);
}

TEST_F(WindowTableTest, KeptSlotsAreNotHandedOut) {
  for (int i = 0; i < 3; ++i) New_Window_Slot();
  gWindowRecords(2).Free = -1;
  gKeptWindowSlots.ReDim({{1, 2}});
  gKeptWindowSlots(1) = 1, gKeptWindowSlots(2) = 3;
  EXPECT_EQ(New_Window_Slot(), 4);  // slot 2 lies within the first two
  gWindowRecords(3).Free = -1;
  EXPECT_EQ(New_Window_Slot(), 3);
}

TEST_F(WindowTableTest, ThirtyWindowsOpenedClosedAndReopenedLeaveNothingBehind) {
  std::vector<Int16> opened;
  // Worksheets 131 to 160, then 171 to 200: none of them a form, a mode or a refusal.
  for (Int16 ws = 131; ws <= 160; ++ws) opened.push_back(Open_Window_By_Number(ws));
  for (int k = 0; k < 30; ++k) EXPECT_EQ(opened[k], k + 1);
  EXPECT_EQ(Count_Visible_Child_Windows(-1), 30);
  EXPECT_EQ(gActiveWindow, 30);
  for (Int16 s = 30; s >= 2; --s) Unload_Child_Slot(s);
  Unload_Child_Slot(1);
  EXPECT_EQ(Count_Visible_Child_Windows(-1), 0);
  EXPECT_EQ(gActiveWindow, 0);
  EXPECT_EQ(Window_History_Text(), "");
  for (Int16 ws = 171; ws <= 200; ++ws) Open_Window_By_Number(ws);
  EXPECT_EQ(gWsWindows.UBound(), 30);  // every slot was reused
  EXPECT_EQ(Slot_Window_Objects(), 30);  // and its window object with it
  for (Int16 s = 1; s <= 30; ++s) {
    EXPECT_EQ(gWindowRecords(s).Worksheet, 170 + s);
    EXPECT_EQ(screen.at(s).loads, 2);
    EXPECT_EQ(screen.at(s).unloads, 1);
  }
  for (Int16 s = 1; s <= 30; ++s) Unload_Child_Slot(s);
  for (Int16 s = 1; s <= 30; ++s) EXPECT_EQ(gWindowRecords(s).Free, -1);
  EXPECT_EQ(Window_History_Text(), "");
}

TEST_F(WindowTableTest, OpeningAnOpenNumberBringsItsWindowForward) {
  Open_Window_By_Number(1);
  Int16 s = Open_Window_By_Number(12);
  Open_Window_By_Number(13);
  gWindowRecords(s).Return_Worksheet = 1;
  EXPECT_EQ(Open_Window_By_Number(12), s);
  EXPECT_EQ(gActiveWindow, s);
  EXPECT_EQ(gWindowRecords(s).Return_Worksheet, 0);
  EXPECT_EQ(gWsWindows.UBound(), 3);
  EXPECT_EQ(Window_History_Text(), "1,2,3,2");
}

TEST_F(WindowTableTest, UseSameWindowPutsTheNewWindowOnTheActiveNormalWindow) {
  Open_Window_By_Number(1);
  screen.at(1).l = 300.4, screen.at(1).t = 150, screen.at(1).w = 5000, screen.at(1).h = 4000;
  gUseSameWindow = -1;
  Int16 s = Open_Window_By_Number(20);
  EXPECT_EQ(screen.at(s).l, 300);
  EXPECT_EQ(screen.at(s).w, 5000);
  EXPECT_EQ(gLastChildHeight, 4000);
  EXPECT_EQ(gChildPlacement, 0);  // taken for one open only
  EXPECT_EQ(gOpeningWindow, 0);
  // a minimized active window gives no rectangle: the cascade places the next one
  screen.at(s).state = 1;
  Int16 t = Open_Window_By_Number(21);
  EXPECT_NE(screen.at(t).w, 5000);
  // without the option the cascade places it too
  gUseSameWindow = 0;
  Int16 u = Open_Window_By_Number(22);
  EXPECT_NE(screen.at(u).l, screen.at(t).l);
}

// Use Same Window: a new window that does not show its first value column whole on the old
// rectangle is refitted; a wider fit widens every window stacked on that rectangle, and a window
// elsewhere stays as it is.
TEST_F(WindowTableTest, AWindowOpenedInPlaceIsRefittedAndTheStackTakesItsWidth) {
  Int16 beside = Open_Window_By_Number(2);
  screen.at(beside).l = 7000, screen.at(beside).t = 0, screen.at(beside).w = 4000;
  Int16 first = Open_Window_By_Number(1);
  ASSERT_EQ(gActiveWindow, first);
  screen.at(first).l = 300, screen.at(first).t = 150, screen.at(first).w = 5000, screen.at(first).h = 4000;
  gUseSameWindow = -1;
  Int16 heading_asked = 0, fitted = 0, placement_at_fit = 0;
  Left_Heading_In_View_Test() = [&](Int16 slot) {
    heading_asked = slot;
    return false;  // the first value column is cut by the window's edge
  };
  Tile_Services_In_Use().fit_window = [&](Int16 slot, Int16 resize, Int16 fill) {
    fitted = slot;
    placement_at_fit = gChildPlacement;
    EXPECT_EQ(resize, basic::True);
    EXPECT_EQ(fill, 0);
    screen.at(slot).w = 6200, screen.at(slot).h = 3000;  // the fit: wider, lower
  };
  Int16 s = Open_Window_By_Number(20);
  EXPECT_EQ(heading_asked, s);
  EXPECT_EQ(fitted, s);
  EXPECT_EQ(placement_at_fit, 1);  // narrowed to one value column
  EXPECT_EQ(gLastChildWidth, 6200);
  for (Int16 k : {first, s}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(screen.at(k).l, 300);
    EXPECT_EQ(screen.at(k).w, 6200);
    EXPECT_EQ(screen.at(k).h, 4000);  // the stack keeps the old height
  }
  EXPECT_EQ(screen.at(beside).w, 4000);
  // A window that shows its first column whole on the rectangle is not refitted.
  fitted = 0;
  Left_Heading_In_View_Test() = [](Int16) { return true; };
  Int16 t = Open_Window_By_Number(21);
  EXPECT_EQ(fitted, 0);
  EXPECT_EQ(screen.at(t).w, 6200);
  Tile_Services_In_Use() = Tile_Services{};
}

TEST_F(WindowTableTest, AMinimizedWindowOpenedAgainIsRestored) {
  Open_Window_By_Number(1);
  Int16 s = Open_Window_By_Number(12);
  screen.at(s).state = 1;
  Open_Window_By_Number(1);
  EXPECT_EQ(Open_Window_By_Number(12), s);
  EXPECT_EQ(screen.at(s).state, 0);
}

TEST_F(WindowTableTest, SpecialWindowsTrackTheirStateAndTheActiveWindowFallsBack) {
  Open_Window_By_Number(1);
  Open_Window_By_Number(-2);
  EXPECT_EQ(g1040esWindowState, 1);
  EXPECT_EQ(gActiveWindow, -2);
  Open_Window_By_Number(-8);
  EXPECT_EQ(g4868WindowState, 1);
  EXPECT_EQ(Window_History_Text(), "1,1040-ES,X4868");
  Unload_Special_Window(k4868Window);
  EXPECT_EQ(g4868WindowState, 0);
  EXPECT_EQ(gActiveWindow, 1);
  EXPECT_EQ(Window_History_Text(), "1,1040-ES");
}

// Each row: the keys activated, the Back/Forward steps, then the keys unloaded; the history after.
struct History_Case {
  const char* name;
  std::vector<std::string> activate;
  std::vector<int> steps;
  std::vector<std::string> after_steps;  // activated after the steps
  std::vector<std::string> unload;
  const char* history;
  Int16 pos;
};

void PrintTo(const History_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class HistoryTest : public WindowTableTest, public ::testing::WithParamInterface<History_Case> {};

TEST_P(HistoryTest, KeysAndPosition) {
  const History_Case& c = GetParam();
  gWindowHistory.ReDim({{1, 1}});
  gWindowHistory(1) = "1";
  gWindowHistoryPos = 1;
  for (auto& k : c.activate) Register_Window_Activation(k);
  for (int s : c.steps) {
    gWindowHistoryPos = static_cast<Int16>(gWindowHistoryPos + s);  // Back/Forward without windows
    if (gWindowHistoryPos < 1) gWindowHistoryPos = 1;
    if (gWindowHistoryPos > gWindowHistory.UBound()) gWindowHistoryPos = static_cast<Int16>(gWindowHistory.UBound());
  }
  for (auto& k : c.after_steps) Register_Window_Activation(k);
  for (auto& k : c.unload) Unregister_Window(k);
  EXPECT_EQ(Window_History_Text(), c.history);
  EXPECT_EQ(gWindowHistoryPos, c.pos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTest,
    ::testing::Values(History_Case{"back_twice_then_new", {"2", "3"}, {-1, -1}, {"5"}, {}, "1,5,2,3", 2},
                      History_Case{"next_entry_moves_only", {"2", "3"}, {-2}, {"2"}, {}, "1,2,3", 2},
                      History_Case{"same_key_twice", {"2", "2"}, {}, {}, {}, "1,2", 2},
                      History_Case{"unload_middle", {"2", "3"}, {}, {}, {"2"}, "1,3", 2},
                      History_Case{"unload_joins_neighbours", {"2", "1"}, {}, {}, {"2"}, "1", 1},
                      History_Case{"unload_all", {"2"}, {}, {}, {"1", "2"}, "", 0},
                      History_Case{"back_at_start_stays", {"2"}, {-5, 9}, {}, {}, "1,2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTableTest, AnEmptiedHistoryStartsAgainWithTheNextKey) {
  Register_Window_Activation("1");
  Unregister_Window("1");
  EXPECT_EQ(gWindowHistoryPos, 0);
  Register_Window_Activation("4");
  EXPECT_EQ(Window_History_Text(), "4");
  EXPECT_EQ(gWindowHistoryPos, 1);
}

TEST_F(WindowTableTest, BackAndForwardActivateTheWindowWithoutRecordingIt) {
  Open_Window_By_Number(1);
  Open_Window_By_Number(20);
  Open_Window_By_Number(21);
  Go_Back_Forward(-1);
  EXPECT_EQ(gActiveWindow, 2);
  EXPECT_EQ(screen.at(2).focuses, 1);
  Go_Back_Forward(-1);
  Go_Back_Forward(-1);  // already at the start: activates window 1 again
  EXPECT_EQ(gActiveWindow, 1);
  EXPECT_EQ(gWindowHistoryPos, 1);
  Go_Back_Forward(1);
  Go_Back_Forward(1);
  Go_Back_Forward(1);
  EXPECT_EQ(gActiveWindow, 3);
  EXPECT_EQ(Window_History_Text(), "1,2,3");
  EXPECT_EQ(gNoActivate, 0);
}

// The cascade: half a caption per visible window, wrapping inside the client area.
struct Place_Case {
  int visible;       // windows already shown
  double w, h;       // the size the new window asks for
  double left, top;  // where it goes
};
void PrintTo(const Place_Case& c, std::ostream* os) { *os << c.visible << "shown_" << c.w << "x" << c.h; }

class PlacementTest : public WindowTableTest, public ::testing::WithParamInterface<Place_Case> {};

TEST_P(PlacementTest, CascadeStep) {
  const Place_Case& c = GetParam();
  gCaptionHeight = 270;  // 18 px at 15 twips a pixel: step 135
  for (int i = 0; i < c.visible; ++i) Open_Window_By_Number(static_cast<Int16>(i + 1));
  Fake_Window fresh;
  Place_New_Child_Window(fresh, c.w, c.h);
  EXPECT_EQ(fresh.l, c.left);
  EXPECT_EQ(fresh.t, c.top);
  EXPECT_EQ(fresh.w, 12000 - c.left - 135);
  EXPECT_EQ(fresh.h, 8000 - c.top - 135);
}

// columns = (12000 - w + 135) \ 135, rows = (8000 - h + 135) \ 135; step 135, put on 15-twip pixels.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(Place_Case{0, 6000, 4000, 0, 0},
                                           Place_Case{1, 6000, 4000, 135, 135},
                                           Place_Case{3, 6000, 4000, 405, 405},
                                           // rows = (8000-7600+135)\135 = 3: the fourth wraps to 0
                                           Place_Case{3, 6000, 7600, 405, 0},
                                           // one column only: always at the left edge
                                           Place_Case{2, 11990, 4000, 0, 270}));

// A new window gets the room from its cascade place to the client's edges, then the fit gives it
// what its grid needs of that room; the watch window is neither placed nor fitted.
TEST_F(WindowTableTest, ACascadedWindowIsFittedFromItsPlace) {
  gCaptionHeight = 270;
  std::vector<std::pair<Int16, double>> fits;  // slot, the width it had at its fit
  Tile_Services_In_Use().fit_window = [&](Int16 slot, Int16 resize, Int16 fill) {
    EXPECT_EQ(resize, basic::True);
    EXPECT_EQ(fill, 0);
    fits.push_back({slot, screen.at(slot).w});
    screen.at(slot).w = 4000, screen.at(slot).h = 3000;
  };
  Open_Window_By_Number(1);
  Int16 s = Open_Window_By_Number(20);
  Open_Window_By_Number(-5);
  ASSERT_EQ(fits.size(), 2u);
  EXPECT_EQ(fits[1].first, s);
  EXPECT_EQ(fits[1].second, 12000 - 135 - 135);  // the cascade's room, one step in
  EXPECT_EQ(screen.at(s).l, 135);
  EXPECT_EQ(screen.at(s).w, 4000);
  Tile_Services_In_Use() = Tile_Services{};
}

TEST_F(WindowTableTest, CensusLeavesOutWatchAndMinimizedAndAsksEdges) {
  Open_Window_By_Number(1);
  Int16 watch = Open_Window_By_Number(-5);
  Int16 s3 = Open_Window_By_Number(30);
  screen.at(s3).state = 1;
  screen.specials[kGraphWindow].visible = true;
  gGraphWindowState = 1;
  EXPECT_EQ(Count_Visible_Child_Windows(0), 2);  // window 1 and the graph
  EXPECT_EQ(Count_Visible_Child_Windows(-1), 3);
  screen.at(watch).l = -900;  // the watch window never counts as outside
  screen.at(1).l = 0, screen.at(1).w = 12000;
  screen.at(s3).l = 11000, screen.at(s3).w = 1500;  // minimized windows are tested
  EXPECT_EQ(Any_Window_Outside(-1, 12000, 0), -1);
  EXPECT_EQ(Any_Window_Outside(-1, 12000, s3), 0);
  screen.at(s3).state = 2;  // maximized ones are not
  EXPECT_EQ(Any_Window_Outside(-1, 12000, 0), 0);
  screen.at(1).t = 100, screen.at(1).h = 7901;
  EXPECT_EQ(Any_Window_Outside(0, 8000, 0), -1);
  gInitialized = 0;
  EXPECT_EQ(Count_Visible_Child_Windows(-1), 0);
}

TEST_F(WindowTableTest, WindowsAFewPixelsLeftOfTheEdgeArePulledBack) {
  // Each: Left, state; Left afterwards (eight pixels of 15 twips: -120 is the limit).
  struct Row {
    double left;
    Int16 state;
    double after;
  } rows[] = {{-120, 0, 0}, {-15, 0, 0}, {-135, 0, -135}, {-60, 2, -60}, {-60, 1, -60}, {30, 0, 30}};
  for (auto& r : rows) {
    Int16 s = Open_Window_By_Number(static_cast<Int16>(40 + (&r - rows)));
    screen.at(s).l = r.left, screen.at(s).state = r.state;
  }
  screen.specials[kGraphWindow].l = -30;
  gGraphWindowState = 1;
  Hide_Special_Windows_For_Form();
  for (auto& r : rows) EXPECT_EQ(screen.at(static_cast<int>(&r - rows) + 1).l, r.after) << (&r - rows);
  EXPECT_EQ(screen.specials[kGraphWindow].l, 0);
}

TEST_F(WindowTableTest, ArrangeHidesOnlyMinimizedWindowsAndShowsThemAgain) {
  for (Int16 ws = 1; ws <= 4; ++ws) Open_Window_By_Number(ws);
  screen.at(2).state = 1;
  screen.at(4).state = 1;
  gWindowRecords(3).Free = -1;  // a free slot is never hidden
  screen.at(3).state = 1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  EXPECT_EQ(hidden, -1);
  ASSERT_EQ(gHiddenSlots.UBound(), 2);
  EXPECT_EQ(gHiddenSlots(1), 2);
  EXPECT_EQ(gHiddenSlots(2), 4);
  EXPECT_FALSE(screen.at(2).visible);
  EXPECT_FALSE(screen.at(2).enabled);
  EXPECT_TRUE(screen.at(1).visible);
  EXPECT_EQ(gPlanChanged, -1);
  Hide_Windows_For_Arrange(hidden);  // hidden ones are not hidden twice
  EXPECT_EQ(gHiddenSlots.size(), 0u);
  // the hide above emptied the list; put it back as the first hide left it
  gHiddenSlots.ReDim({{1, 2}});
  gHiddenSlots(1) = 2, gHiddenSlots(2) = 4;
  Show_Hidden_Windows(-1, 0);
  EXPECT_TRUE(screen.at(2).visible && screen.at(2).enabled && screen.at(4).visible);
  EXPECT_EQ(gWindowRecords(2).Hidden + gWindowRecords(4).Hidden, 0);
  EXPECT_EQ(gHiddenSlots.size(), 0u);
  EXPECT_EQ(gHidingWindows, 0);
}

TEST_F(WindowTableTest, OnlyAMinimizedSpecialWindowIsHiddenAndReshown) {
  Open_Window_By_Number(1);
  Open_Window_By_Number(-7);
  screen.specials[kW4Window].state = 1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  EXPECT_EQ(hidden, -1);
  EXPECT_EQ(gHiddenSlots.size(), 0u);
  EXPECT_EQ(gW4WindowState, 2);
  Show_Hidden_Windows(-1, 0);
  EXPECT_EQ(gW4WindowState, 1);
  EXPECT_TRUE(screen.specials[kW4Window].visible);
}

TEST_F(WindowTableTest, RestoreModePutsKeptNormalWindowsBackInPlace) {
  for (Int16 ws = 1; ws <= 3; ++ws) Open_Window_By_Number(ws);
  for (Int16 s = 2; s <= 3; ++s) {
    gWindowRecords(s).Hidden = -1;
    screen.at(s).visible = false;
    gWindowRecords(s).Left = 100 * s, gWindowRecords(s).Top = 50, gWindowRecords(s).Width = 4000,
    gWindowRecords(s).Height = 3000;
  }
  screen.at(3).state = 2;  // maximized: shown, not moved
  gKeptWindowSlots.ReDim({{1, 2}});
  gKeptWindowSlots(1) = 2, gKeptWindowSlots(2) = 3;
  Show_Hidden_Windows(0, 0);
  EXPECT_EQ(screen.at(2).l, 200);
  EXPECT_EQ(screen.at(2).w, 4000);
  EXPECT_NE(screen.at(3).l, 300);
  EXPECT_TRUE(screen.at(3).visible);
  EXPECT_EQ(gKeptWindowSlots.size(), 0u);
  EXPECT_EQ(gOpenWorksheet, 3);
}

TEST_F(WindowTableTest, KillingALowerActivityShiftsTheKeptActivityWindows) {
  Open_Window_By_Number(1);
  Int16 k1 = Open_Window_By_Number(218);  // activity 5's K-1 window
  Int16 item = Open_Window_By_Number(230);  // an item window of passive activity 6
  gWindowRecords(k1).Kind = 2, gWindowRecords(k1).K1_Item = 5;
  gWindowRecords(item).Kind = 1, gWindowRecords(item).K1_Item = 6;
  // activity 5 (formerly 6) is passive: its first item sits in item slot 12
  Activity_Window_Number_Rule() = [](Int16 a) { return static_cast<Int16>(a == 5 ? 213 + 12 : 213 + a); };
  gKeptWindowSlots.ReDim({{1, 3}});
  gKeptWindowSlots(1) = 1, gKeptWindowSlots(2) = k1, gKeptWindowSlots(3) = item;
  Show_Hidden_Windows(0, -1);
  EXPECT_EQ(gWindowRecords(k1).K1_Item, 4);
  EXPECT_EQ(gWindowRecords(k1).Worksheet, 217);
  EXPECT_EQ(gWindowRecords(item).K1_Item, 5);
  EXPECT_EQ(gWindowRecords(item).Worksheet, 225);
  EXPECT_EQ(gWindowRecords(1).Worksheet, 1);  // ordinary windows keep theirs
}

}  // namespace
