// Tile Horizontally / Vertically and Tile Optimally on a fake screen.

#include "kvwin/mainwindow/KVMDI.h"
#include "tests/common/case_name.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/windows/fake_screen.h"

using basic::Int16;

namespace {

struct Rect {
  double l, t, w, h;
};

class TileTest : public ChildWindowsTest {
 protected:
  int fits = 0;
  void SetUp() override {
    ChildWindowsTest::SetUp();
    Reset_Tile_State();
    gInitialized = -1;
    gVScrollWidth = 255, gHScrollHeight = 255, gGridRowHeight = 255;
    // The fit: the window shrinks to its grid within the target (the whole area when filling).
    Tile_Services_In_Use().fit_window = [this](Int16 slot, Int16 resize, Int16 fill) {
      ++fits;
      Fake_Window& w = screen.at(slot);
      Window_Record& rec = gWindowRecords(slot);
      if (w.state != 0) {
        if (resize) rec.Fitted = -1;
        return;
      }
      if (gTileFitting) rec.Width = w.natural_w, rec.Height = w.natural_h;
      double tw = fill ? screen.sw : w.w, th = fill ? screen.sh : w.h;
      w.w = std::min(tw, w.natural_w);
      w.h = std::min(th, w.natural_h);
    };
  }
  void TearDown() override {
    Reset_Tile_State();
    gInitialized = 0;
    ChildWindowsTest::TearDown();
  }
  // Opens one window per natural size (width, height).
  void Open(const std::vector<std::pair<double, double>>& sizes) {
    Int16 ws = 1;
    for (auto [w, h] : sizes) {
      Int16 s = Open_Window_By_Number(ws++);
      screen.at(s).natural_w = w;
      screen.at(s).natural_h = h;
      gWindowRecords(s).Width = w;  // what the command's fitting pass records
      gWindowRecords(s).Height = h;
    }
    fits = 0;  // the opening fits are not the arrangement's
  }
  Rect At(int slot) {
    Fake_Window& w = screen.at(slot);
    return {w.l, w.t, w.w, w.h};
  }
};

// minW = frame 120 + numbers 315 + captions 2415 + one value column 900 + scroll bar 255 = 4005;
// minH = frame 420 + two rows 510 + scroll bar 255 = 1185.
struct Grid_Case {
  const char* name;
  double sw, sh, tppx;
  int windows;
  Int16 mode, mode_after;
  int probe;        // the window placed at this position (slots in size order: probe)
  Rect expected;    // its cell
};

void PrintTo(const Grid_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class TileGridTest : public TileTest, public ::testing::WithParamInterface<Grid_Case> {};

TEST_P(TileGridTest, CellsAndPositions) {
  const Grid_Case& c = GetParam();
  screen.sw = c.sw, screen.sh = c.sh, screen.tppx = screen.tppy = c.tppx;
  // Equal natural sizes: the size order is the slot order, so the position is the slot.
  Open(std::vector<std::pair<double, double>>(c.windows, {3000, 2000}));
  Int16 mode = c.mode;
  Tile_Windows(mode);
  EXPECT_EQ(mode, c.mode_after);
  Rect r = At(c.probe);
  EXPECT_EQ(r.l, c.expected.l);
  EXPECT_EQ(r.t, c.expected.t);
  EXPECT_EQ(r.w, c.expected.w);
  EXPECT_EQ(r.h, c.expected.h);
  EXPECT_EQ(gArranging, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileGridTest,
    ::testing::Values(
        // one column of three: 8000 \ 3 = 2666 high; the bottom cell is row 3
        Grid_Case{"three_stacked", 12000, 8000, 15, 3, 1, 1, 3, {0, 5332, 12000, 2666}},
        // twelve: one column gives 666 < 1185, two columns give 8000 \ 6 = 1333
        Grid_Case{"twelve_two_columns", 12000, 8000, 15, 12, 1, 1, 7, {6000, 0, 6000, 1333}},
        // too narrow when high enough (1500 < 4005): the layout turns vertical, twelve rows of 333
        Grid_Case{"twelve_turns_vertical", 6000, 4000, 15, 12, 1, 2, 5, {0, 1332, 6000, 333}},
        // vertical three: one row gives 4000 < 4005 wide, two rows give 6000 by 4000
        Grid_Case{"three_side_by_side", 12000, 8000, 15, 3, 2, 2, 2, {6000, 0, 6000, 4000}},
        Grid_Case{"three_side_by_side_wrap", 12000, 8000, 15, 3, 2, 2, 3, {0, 4000, 6000, 4000}},
        // one window fills the area; at 12 twips a pixel it ends a pixel inside both edges
        Grid_Case{"one_at_96_dpi", 12000, 8000, 15, 1, 1, 1, 1, {0, 0, 12000, 8000}},
        Grid_Case{"one_at_120_dpi", 12000, 8000, 12, 1, 1, 1, 1, {0, 0, 11988, 7988}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileTest, TilingOrdersByNaturalSizeAndPutsShownSpecialWindowsLast) {
  Open({{5000, 900}, {3000, 1800}, {4000, 1200}});
  gGraphWindowState = 1;
  gLetterWindowState = 1;
  g4868WindowState = 2;  // hidden by the program: not placed
  screen.specials[k4868Window].l = 77;
  Int16 mode = 1;
  Tile_Windows(mode);
  // five cells of 8000 \ 5 = 1600 in one column, narrowest first: slots 2, 3, 1, graph, letter
  EXPECT_EQ(At(2).t, 0);
  EXPECT_EQ(At(3).t, 1600);
  EXPECT_EQ(At(1).t, 3200);
  EXPECT_EQ(screen.specials[kGraphWindow].t, 4800);
  EXPECT_EQ(screen.specials[kLetterWindow].t, 6400);
  EXPECT_EQ(screen.specials[k4868Window].l, 77);
  mode = 2;  // vertical orders by natural height: 1, 3, 2
  Tile_Windows(mode);
  EXPECT_EQ(At(1).l, 0);
  EXPECT_EQ(At(3).l, 6000);
  EXPECT_EQ(At(2).t, 2666);
}

TEST_F(TileTest, NothingMovesWhenNoWorksheetWindowTakesPart) {
  Open({{3000, 2000}});
  Int16 watch = Open_Window_By_Number(-5);
  screen.at(1).state = 1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  screen.at(watch).l = 33;
  gGraphWindowState = 1;
  screen.specials[kGraphWindow].l = 55;
  Int16 mode = 1;
  Tile_Windows(mode);
  EXPECT_EQ(screen.at(watch).l, 33);
  EXPECT_EQ(screen.specials[kGraphWindow].l, 55);
}

struct Mode_Case {
  double sw, sh;
  std::vector<std::pair<double, double>> sizes;
  Int16 last_mode, expected;
};
// Stable names for the test runner (the vector's storage address would differ from run to run).
void PrintTo(const Mode_Case& c, std::ostream* os) {
  *os << c.sw << "x" << c.sh;
  for (const auto& [w, h] : c.sizes) *os << "_" << w << "x" << h;
  *os << "_last" << c.last_mode;
}

class FitModeTest : public TileTest, public ::testing::WithParamInterface<Mode_Case> {};

TEST_P(FitModeTest, SpareRoomDecides) {
  const Mode_Case& c = GetParam();
  screen.sw = c.sw, screen.sh = c.sh;
  Open(c.sizes);
  gLastTileMode = c.last_mode;
  Int16 mode = 0;
  Tile_Optimally_Fit(mode);
  EXPECT_EQ(mode, c.expected);
  EXPECT_EQ(gTileFitting, 0);
  EXPECT_EQ(fits, static_cast<int>(c.sizes.size()));  // refitted also when the last mode decides
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitModeTest,
    ::testing::Values(Mode_Case{12000, 8000, {}, 0, 2},                           // wider than high
                      Mode_Case{8000, 12000, {}, 0, 1},                           // higher than wide
                      Mode_Case{10000, 10000, {}, 0, 1},                          // equal: stacked
                      Mode_Case{12000, 8000, {{4000, 1000}, {4000, 1000}}, 0, 1}, // 6000 high >= 4000 wide
                      Mode_Case{12000, 8000, {{1000, 3000}, {1000, 3000}}, 0, 2}, // 2000 < 10000
                      Mode_Case{12000, 8000, {{1000, 3000}}, 1, 1}));

TEST_F(TileTest, RanksFollowKeysThenSlotsAndSkipTheWatchWindow) {
  Open({{3000, 2000}, {2000, 2500}, {3000, 1000}, {2000, 2500}});
  Int16 watch = Open_Window_By_Number(-5);
  gWindowRecords(watch).Size_Rank = 99;
  Tile_Optimally_Next(-1);  // by width, then height
  std::vector<Int16> ranks;
  for (Int16 s = 1; s <= 4; ++s) ranks.push_back(gWindowRecords(s).Size_Rank);
  EXPECT_EQ(ranks, (std::vector<Int16>{4, 1, 3, 2}));
  Tile_Optimally_Next(0);  // by height, then width
  ranks.clear();
  for (Int16 s = 1; s <= 4; ++s) ranks.push_back(gWindowRecords(s).Size_Rank);
  EXPECT_EQ(ranks, (std::vector<Int16>{2, 3, 1, 4}));
  EXPECT_EQ(gWindowRecords(watch).Size_Rank, 99);
  // positions: rows first (top, left), then columns first (left, top)
  Rect p[4] = {{6000, 0, 1, 1}, {0, 4000, 1, 1}, {0, 0, 1, 1}, {6000, 4000, 1, 1}};
  for (int s = 1; s <= 4; ++s) screen.at(s).l = p[s - 1].l, screen.at(s).t = p[s - 1].t;
  Tile_Optimally_Start(-1);
  ranks.clear();
  for (Int16 s = 1; s <= 4; ++s) ranks.push_back(gWindowRecords(s).Position_Rank);
  EXPECT_EQ(ranks, (std::vector<Int16>{2, 3, 1, 4}));
  Tile_Optimally_Start(0);
  ranks.clear();
  for (Int16 s = 1; s <= 4; ++s) ranks.push_back(gWindowRecords(s).Position_Rank);
  EXPECT_EQ(ranks, (std::vector<Int16>{3, 2, 1, 4}));
}

TEST_F(TileTest, PackLetsASmallerWindowTakeAnEarlierEqualTile) {
  Open({{5000, 3000}, {2000, 3000}, {3000, 3000}});
  double lefts[3] = {0, 4000, 8000};
  for (int s = 1; s <= 3; ++s) {
    screen.at(s).l = lefts[s - 1], screen.at(s).t = 0;
    gWindowRecords(s).Saved_Width = 4000, gWindowRecords(s).Saved_Height = 8000;
  }
  gWindowRecords(3).Saved_Width = 4001;  // one twip off: never exchanged
  Tile_Optimally_Next(-1);   // sizes: 2, 3, 1
  Tile_Optimally_Start(-1);  // positions: 1, 2, 3
  Tile_Optimally_Pack();
  EXPECT_EQ(At(2).l, 0);  // the smallest takes the first tile
  EXPECT_EQ(At(1).l, 4000);
  EXPECT_EQ(At(3).l, 8000);
  EXPECT_EQ(gWindowRecords(2).Position_Rank, 1);
  EXPECT_EQ(gWindowRecords(1).Position_Rank, 2);
}

TEST_F(TileTest, LimitTrimsOnlyWindowsThatNeedNoScrollBar) {
  Open({{3000, 2000}, {3000, 2000}, {3000, 2000}});
  screen.at(1).w = 5000, screen.at(1).h = 1985;  // one pixel low: still trimmed in width
  screen.at(2).w = 5000, screen.at(2).h = 1984;  // lower: keeps its width for a scroll bar
  screen.at(3).w = 3000, screen.at(3).h = 2000;
  Int16 changed = 0;
  Tile_Optimally_Limit(changed);
  EXPECT_EQ(changed, -1);
  EXPECT_EQ(At(1).w, 3000);
  EXPECT_EQ(At(2).w, 5000);
  changed = 0;
  screen.at(1).h = 1985;
  Tile_Optimally_Limit(changed);
  EXPECT_EQ(changed, 0);
}

struct Overlap_Case {
  double a, a_len, b, b_len;
  bool overlap;
};
void PrintTo(const Overlap_Case& c, std::ostream* os) { *os << c.a << "+" << c.a_len << "_" << c.b << "+" << c.b_len; }

class OverlapTest : public TileTest, public ::testing::WithParamInterface<Overlap_Case> {};

TEST_P(OverlapTest, BothDirections) {
  const Overlap_Case& c = GetParam();
  Fake_Window a, b;
  a.t = a.l = c.a, a.h = a.w = c.a_len;
  b.t = b.l = c.b, b.h = b.w = c.b_len;
  EXPECT_EQ(Windows_Overlap_Vertically(a, b) != 0, c.overlap);
  EXPECT_EQ(Windows_Overlap_Horizontally(a, b) != 0, c.overlap);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         ::testing::Values(Overlap_Case{0, 100, 50, 100, true},    // B starts inside
                                           Overlap_Case{50, 100, 0, 100, true},    // B ends inside
                                           Overlap_Case{50, 10, 0, 100, true},     // B spans A
                                           Overlap_Case{0, 100, 100, 50, false},   // touching below
                                           Overlap_Case{100, 50, 0, 100, false},   // touching above
                                           Overlap_Case{0, 100, 300, 50, false}));

TEST_F(TileTest, OneWindowIsSizedToItsFitAndNeverMoved) {
  Open({{5000, 3000}});
  screen.at(1).l = 600, screen.at(1).t = 300;
  screen.at(1).w = 9000, screen.at(1).h = 2000;  // too low: room for a vertical scroll bar
  Tile_Optimally_Start(-1);
  Int16 row_wise = -1;
  Tile_Optimally(row_wise, 1, -1);
  EXPECT_EQ(At(1).l, 600);
  EXPECT_EQ(At(1).w, 5000 + 255);
  EXPECT_EQ(row_wise, -1);
}

TEST_F(TileTest, ARowPassClosesTheGapOnABand) {
  Open({{3000, 2000}, {3000, 2000}});
  screen.at(1).l = 0, screen.at(1).t = 0, screen.at(1).w = 3000, screen.at(1).h = 2000;
  screen.at(2).l = 5000, screen.at(2).t = 500, screen.at(2).w = 3000, screen.at(2).h = 2000;
  Tile_Optimally_Start(-1);
  Int16 row_wise = -1;
  Tile_Optimally(row_wise, 1, 0);
  EXPECT_EQ(At(2).l, 3000);
  EXPECT_EQ(At(2).t, 500);
}

TEST_F(TileTest, AWindowThatDoesNotFitBesideItsReferenceWrapsBelow) {
  Open({{3000, 2000}, {3000, 2000}});
  screen.at(1).l = 0, screen.at(1).t = 0, screen.at(1).w = 11000, screen.at(1).h = 2000;
  screen.at(2).l = 4000, screen.at(2).t = 2500, screen.at(2).w = 3000, screen.at(2).h = 2000;
  Tile_Optimally_Start(-1);
  Int16 row_wise = -1;
  Tile_Optimally(row_wise, 2, 0);
  EXPECT_EQ(At(2).l, 0);
  EXPECT_EQ(At(2).t, 2000);
}

// The whole command on 2 to 12 windows of mixed sizes on two screens.
struct Opt_Case {
  double sw, sh;
  int windows;
};
void PrintTo(const Opt_Case& c, std::ostream* os) { *os << c.sw << "x" << c.sh << "_" << c.windows << "windows"; }

class TileOptimallyTest : public TileTest, public ::testing::WithParamInterface<Opt_Case> {};

TEST_P(TileOptimallyTest, EveryWindowGetsNoMoreThanItNeedsAndTheRecordsHoldTheLayout) {
  const Opt_Case& c = GetParam();
  screen.sw = c.sw, screen.sh = c.sh;
  std::vector<std::pair<double, double>> sizes;
  for (int k = 0; k < c.windows; ++k) sizes.push_back({2400.0 + 600 * (k % 4), 1500.0 + 500 * (k % 3)});
  Open(sizes);
  Int16 watch = Open_Window_By_Number(-5);
  screen.at(watch).l = 17;
  int cell_moves = 0;
  Tile_Services_In_Use().go_to_active_cell = [&] { ++cell_moves; };
  Tile_Optimally_Command();
  EXPECT_EQ(screen.tiles, 1);
  EXPECT_EQ(screen.freezes, 1);
  EXPECT_EQ(screen.unfreezes, 1);
  EXPECT_EQ(cell_moves, 1);
  EXPECT_EQ(gTilingOptimally, 0);
  EXPECT_EQ(gArranging, 0);
  EXPECT_EQ(screen.at(watch).l, 17);  // never moved
  bool at_origin = false;
  for (int s = 1; s <= c.windows; ++s) {
    const Fake_Window& w = screen.at(s);
    const Window_Record& rec = gWindowRecords(s);
    SCOPED_TRACE(s);
    EXPECT_GT(w.w, 0);
    EXPECT_GT(w.h, 0);
    EXPECT_LE(w.w, w.natural_w + gVScrollWidth);
    EXPECT_LE(w.h, w.natural_h + gHScrollHeight);
    EXPECT_GE(w.l, 0);
    EXPECT_GE(w.t, 0);
    EXPECT_LE(w.l + w.w, c.sw);  // inside the client area
    EXPECT_LE(w.t + w.h, c.sh);
    EXPECT_EQ(rec.Left, w.l);
    EXPECT_EQ(rec.Top, w.t);
    EXPECT_EQ(rec.Width, w.w);
    EXPECT_EQ(rec.Height, w.h);
    at_origin = at_origin || (w.l == 0 && w.t == 0);
  }
  EXPECT_TRUE(at_origin);
  // The passes pack the windows side by side: no two cover each other.
  for (int a = 1; a <= c.windows; ++a)
    for (int b = a + 1; b <= c.windows; ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      EXPECT_FALSE(Windows_Overlap_Vertically(screen.at(a), screen.at(b)) &&
                   Windows_Overlap_Horizontally(screen.at(a), screen.at(b)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TileOptimallyTest, ::testing::ValuesIn([] {
                           std::vector<Opt_Case> v;
                           for (int n = 2; n <= 12; ++n) {
                             v.push_back({12000, 8000, n});
                             v.push_back({19200, 14400, n});
                           }
                           return v;
                         }()));

TEST_F(TileTest, TileOptimallyFallsBackToAPlainTileWhileASpecialWindowShows) {
  Open({{3000, 2000}, {3000, 2000}});
  gW4WindowState = 1;
  gLastTileMode = 1;
  Tile_Optimally_Command();
  EXPECT_EQ(gLastTileMode, 1);
  EXPECT_EQ(At(1).w, 3000);  // fitted after a stack of three cells of 12000 by 2666
  EXPECT_EQ(At(2).t, 2666);
  EXPECT_EQ(screen.specials[kW4Window].t, 5332);
}

// Cascade: the client's cascade, then every shown window fitted from its new place with room to
// grow (resize), the places kept in the records, a minimized window left out and shown again.
TEST_F(TileTest, CascadeFitsEachWindowFromItsNewPlaceAndRecordsIt) {
  Open({{3000, 2000}, {9500, 7000}, {3000, 2000}});
  screen.at(3).state = 1;
  std::vector<Int16> resized;
  auto fit = Tile_Services_In_Use().fit_window;
  Tile_Services_In_Use().fit_window = [&](Int16 slot, Int16 resize, Int16 fill) {
    if (resize) resized.push_back(slot);
    fit(slot, 0, fill);
  };
  Cascade_Command();
  EXPECT_EQ(screen.cascades, 1);
  EXPECT_EQ(screen.freezes, 1);
  EXPECT_EQ(screen.unfreezes, 1);
  EXPECT_EQ(resized, (std::vector<Int16>{1, 2}));
  EXPECT_EQ(At(2).l, 270);
  EXPECT_EQ(At(2).w, 9000);  // three quarters of 12000: the grid needs more, the room is kept
  EXPECT_EQ(At(1).w, 3000);  // its grid needs less
  EXPECT_EQ(gWindowRecords(2).Left, 270);
  EXPECT_EQ(gWindowRecords(2).Saved_Width, 9000);
  EXPECT_EQ(gWindowRecords(1).Width, 3000);
  EXPECT_TRUE(screen.at(3).visible);
  EXPECT_EQ(gArranging, 0);
}

TEST_F(TileTest, PlainTileRecordsTheModeChosenAndShowsMinimizedWindowsAgain) {
  Open({{3000, 2000}, {3000, 2000}, {3000, 2000}});
  screen.at(3).state = 1;
  Tile_Vertically_Command();
  EXPECT_EQ(gLastTileMode, 2);
  EXPECT_TRUE(screen.at(3).visible);
  EXPECT_EQ(gWindowRecords(3).Hidden, 0);
  EXPECT_EQ(At(2).l, 6000);  // two cells side by side
  EXPECT_EQ(gWindowRecords(2).Saved_Width, 6000);
  EXPECT_EQ(gWindowRecords(2).Left, 6000);
}

}  // namespace
