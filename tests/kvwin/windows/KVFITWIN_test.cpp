// Fitting a worksheet window to its grid, figures worked by hand from the measures below.

#include <gtest/gtest.h>
#include "tests/common/case_name.h"

#include "kvwin/worksheet/KVFITWIN.h"

namespace {

// Frame 120 x 420; one value column 900; row numbers 300 + 1 px; captions 2400; 15 twips a pixel.
// Three value columns: grid width 3 x 900 + 15 + 2400 + 315 = 5430.
// Ten rows of 240 below a first row of 480: grid height 10 x 255 + 480 + 15 = 3045.
Fit_Inputs Base() {
  Fit_Inputs in;
  in.frame_w = 120, in.frame_h = 420;
  in.area = {12000, 8000};
  in.value_col = 900, in.number_col = 300, in.caption_col = 2400;
  in.max_cols = 4, in.max_rows = 11;
  in.first_row_height = 480, in.row_height = 240;
  in.v_scroll = 255, in.h_scroll = 255;
  in.left = 0, in.top = 0, in.width = 9000, in.height = 6000;
  return in;
}

struct Fit_Case {
  const char* name;
  void (*setup)(Fit_Inputs&);
  double form_w, form_h;
};

void PrintTo(const Fit_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class FitTest : public ::testing::TestWithParam<Fit_Case> {};

TEST_P(FitTest, FormSize) {
  Fit_Inputs in = Base();
  GetParam().setup(in);
  Fit_Result r = Fit_Window_Size(in);
  EXPECT_TRUE(r.resized);
  EXPECT_EQ(r.form_width, GetParam().form_w);
  EXPECT_EQ(r.form_height, GetParam().form_h);
  EXPECT_GE(r.grid_width, 0);
  EXPECT_GE(r.grid_height, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        // the window shrinks to hold exactly its grid
        Fit_Case{"shrinks_to_grid", [](Fit_Inputs&) {}, 5550, 3465},
        // 1580 high for 3045 of rows: a vertical scroll bar's width is added
        Fit_Case{"too_low_gets_scroll_bar_room", [](Fit_Inputs& i) { i.height = 2000; }, 5805, 2000},
        // one pixel short: no room added
        Fit_Case{"one_pixel_low_gets_none", [](Fit_Inputs& i) { i.height = 3450; }, 5550, 3450},
        // 3880 wide for 5430: the grid grows by a horizontal scroll bar, 3045 + 255
        Fit_Case{"too_narrow_grows_down", [](Fit_Inputs& i) { i.width = 4000; }, 4000, 3720},
        // ... unless that would pass the target height
        Fit_Case{"too_narrow_no_room_below", [](Fit_Inputs& i) { i.width = 4000, i.height = 3465; }, 4000, 3465},
        // the watch window: never above its panel, no horizontal scroll bar room
        Fit_Case{"watch_window", [](Fit_Inputs& i) { i.width = 4000, i.watch = true, i.watch_panel_height = 2000; },
                 4000, 2420},
        Fit_Case{"fill_takes_the_area", [](Fit_Inputs& i) { i.fill = true, i.max_cols = 20; }, 12000, 3720},
        // resize: grows from Left 1000 to the right edge (20 columns: 19 x 900 + 2730 = 19830 wide)
        Fit_Case{"resize_from_left", [](Fit_Inputs& i) { i.resize = true, i.left = 1000, i.max_cols = 20; }, 11000,
                 3720},
        Fit_Case{"resize_at_or_past_edge_takes_all",
                 [](Fit_Inputs& i) { i.resize = true, i.left = 12000, i.max_cols = 20; }, 12000, 3720},
        Fit_Case{"negative_target_becomes_zero", [](Fit_Inputs& i) { i.width = 50; }, 120, 3720},
        // opened in place: one value column, 120 + 900 + 15 + 2400 + 315 = 3750
        Fit_Case{"in_place_one_column",
                 [](Fit_Inputs& i) { i.resize = true, i.child_placement = 1, i.max_cols = 20; }, 3750, 3720},
        Fit_Case{"in_place_last_row_hidden",
                 [](Fit_Inputs& i) {
                   i.resize = true, i.child_placement = 1, i.max_cols = 20, i.last_row_visible = false;
                 },
                 4005, 3720},
        Fit_Case{"in_place_keeps_replaced_height",
                 [](Fit_Inputs& i) {
                   i.resize = true, i.child_placement = 1, i.max_cols = 20, i.last_child_height = 3000;
                 },
                 3750, 3000},
        // the case line: 600 above the grid
        Fit_Case{"case_line", [](Fit_Inputs& i) { i.case_line = true, i.case_line_height = 600; }, 5550, 4065},
        // maximized last time and another window sticks out downwards: a vertical scroll bar less
        // one pixel comes off the width (12000 - 240)
        Fit_Case{"room_for_main_scroll_bar",
                 [](Fit_Inputs& i) {
                   i.fill = true, i.max_cols = 20, i.record_window_state = 2;
                   i.window_outside = [](bool horizontal, double) { return !horizontal; };
                 },
                 11760, 3720}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitStateTest, MinimizedAndMaximizedWindowsAreNotSizedButAFitWaits) {
  Fit_Inputs in = Base();
  in.window_state = 1;
  in.resize = true;
  Fit_Result r = Fit_Window_Size(in);
  EXPECT_FALSE(r.resized);
  EXPECT_TRUE(r.pending_fit);
  EXPECT_EQ(r.form_width, 9000);
  in.window_state = 2;
  in.resize = false;
  r = Fit_Window_Size(in);
  EXPECT_FALSE(r.resized);
  EXPECT_FALSE(r.pending_fit);
}

TEST(FitStateTest, TileFittingRecordsTheNaturalSize) {
  Fit_Inputs in = Base();
  in.tile_fitting = true;
  in.width = 3000, in.height = 2000;  // whatever room the window has
  Fit_Result r = Fit_Window_Size(in);
  EXPECT_TRUE(r.record_size_set);
  EXPECT_EQ(r.record_width, 5550);
  EXPECT_EQ(r.record_height, 3465);
  in.case_line = true, in.case_line_height = 600;
  r = Fit_Window_Size(in);
  EXPECT_EQ(r.record_height, 4065);
}

struct Area_Case {
  const char* name;
  Fit_Area_Inputs in;
  double w, h;
};

void PrintTo(const Area_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class AreaTest : public ::testing::TestWithParam<Area_Case> {};

TEST_P(AreaTest, Room) {
  Fit_Area a = Fit_Available_Area(GetParam().in);
  EXPECT_EQ(a.width, GetParam().w);
  EXPECT_EQ(a.height, GetParam().h);
}

Fit_Area_Inputs Panels() {
  Fit_Area_Inputs i;
  i.scale_width = 12000, i.scale_height = 8000, i.h_scroll_height = 255;
  i.list_width = 2000, i.list_shown = true;
  i.toolbar_height = 400, i.toolbar_on = true;
  i.tab_bar_height = 300, i.tab_bar_on = true;
  i.watch_height = 1000, i.watch_shown = true;
  i.frame_width = 60, i.frame_height = 60;
  return i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaTest,
    ::testing::Values(
        Area_Case{"ordinary", Panels(), 12000, 8000},
        Area_Case{"activities_hid_the_panels", [] { auto i = Panels(); i.activities_open = true; return i; }(), 10000,
                  6300},
        Area_Case{"under_the_cover_panel",
                  [] {
                    auto i = Panels();
                    i.scale_height = 200, i.cover_panel_visible = true, i.cover_width = 12000, i.cover_height = 8000;
                    i.toolbar_panel_visible = false;  // its height comes off; the shown tab bar's does not
                    return i;
                  }(),
                  9940, 7540},
        Area_Case{"start_up_maximized",
                  [] {
                    auto i = Panels();
                    i.initialized = false, i.saved_main_state = 2, i.monitor_width = 19200, i.monitor_height = 14400;
                    i.caption_height = 330, i.menu_height = 300, i.tab_bar_on = false;
                    return i;
                  }(),
                  17140, 13370},
        Area_Case{"start_up_normal",
                  [] {
                    auto i = Panels();
                    i.initialized = false, i.own_width = 13000, i.own_height = 5000;
                    return i;
                  }(),
                  13000, 8000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
