// Window rectangles kept on the monitors, and the floating tip placed on them. Two monitors side
// by side: a primary 1920 x 1080 with a task bar of 40 pixels at its bottom, and a 1280 x 1024
// one to its right.
#include <gtest/gtest.h>

#include "kvwin/mainwindow/KVMONITOR.h"

namespace {

using basic::Int32;

class Monitors : public ::testing::Test {
 protected:
  void SetUp() override {
    Monitor_Layout& l = Monitors_In_Use();
    l = Monitor_Layout{};
    l.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 0}};
    l.screen_width = 1920 * 15;
    l.screen_height = 1080 * 15;
    gTip = Floating_Tip{};
    Tip_Desktop& d = Tip_Desktop_In_Use();
    d = Tip_Desktop{};
    d.program_active = [this] { return active; };
    d.pointer = [this](Int32& x, Int32& y) {
      x = px;
      y = py;
    };
    d.label_size = [](const std::string&, Int32& w, Int32& h) {
      w = 1500;
      h = 225;
    };
    d.beep = [this] { ++beeps; };
  }
  void TearDown() override {
    Monitors_In_Use() = Monitor_Layout{};
    Tip_Desktop_In_Use() = Tip_Desktop{};
    gTip = Floating_Tip{};
  }
  bool active = true;
  Int32 px = 100, py = 100;
  int beeps = 0;
};

TEST_F(Monitors, RectanglesAreMovedOntoAMonitorAndCutOnlyWithClip) {
  struct Case {
    const char* what;
    Int32 l, t, r, b;
    bool clip;
    Int32 want_l, want_t, want_r, want_b;
  } cases[] = {
      {"across both monitors: unchanged", 27000, 1500, 31500, 6000, false, 27000, 1500, 31500, 6000},
      {"off the right edge of the second: slides left",
       45000, 1500, 51000, 6000, false, 42000, 1500, 48000, 6000},
      {"wider than the second, no clip: the left edge wins",
       30000, 1500, 52000, 6000, false, 28800, 1500, 50800, 6000},
      {"wider than the second, clip: cut", 30000, 1500, 52000, 6000, true, 28800, 1500, 48000, 6000},
      {"right before left: swapped first", 9000, 1500, 3000, 6000, false, 3000, 1500, 9000, 6000},
      {"entirely below every monitor: onto the nearest, task bar included",
       3000, 20000, 9000, 22000, false, 3000, 14200, 9000, 16200},
  };
  for (const Case& c : cases) {
    Int32 l = c.l, t = c.t, r = c.r, b = c.b;
    Fit_Rect_To_Monitor_Twips(l, t, r, b, c.clip);
    EXPECT_EQ(l, c.want_l) << c.what;
    EXPECT_EQ(t, c.want_t) << c.what;
    EXPECT_EQ(r, c.want_r) << c.what;
    EXPECT_EQ(b, c.want_b) << c.what;
  }
  // One pixel wide when right equals left.
  Int32 l = 3000, t = 1500, r = 3000, b = 6000;
  Fit_Rect_To_Monitor_Twips(l, t, r, b, false);
  EXPECT_EQ(r, 3015);
}

TEST_F(Monitors, ExtentOfTheMonitorOrItsWorkAreaNearARectangle) {
  // On the second monitor: its width, or its right edge past the primary screen's width.
  EXPECT_EQ(Monitor_Work_Width(30000, 1500, 31500, 3000, false, false), 1280 * 15);
  EXPECT_EQ(Monitor_Work_Width(30000, 1500, 31500, 3000, false, true), 3200 * 15);
  // On the primary: the work area ends above the task bar.
  EXPECT_EQ(Monitor_Work_Height(1500, 1500, 3000, 3000, true, true), 1040 * 15);
  EXPECT_EQ(Monitor_Work_Height(1500, 1500, 3000, 3000, false, false), 1080 * 15);
}

TEST_F(Monitors, TheTipStaysInsideTheWorkAreaAndABeepTipSitsInItsCorner) {
  Show_Floating_Tip("Left Margin");
  ASSERT_TRUE(gTip.Visible);
  EXPECT_EQ(gTip.Left, 1500);
  EXPECT_EQ(gTip.Top, 120 * 15);                // 20 pixels below the pointer
  EXPECT_EQ(gTip.Width, 1500 + 60);              // the label and 4 pixels
  px = 1900;                                     // near the right and bottom edges of the primary
  py = 1030;
  Show_Floating_Tip("Left Margin");
  EXPECT_EQ(gTip.Left + gTip.Width, 1920 * 15);  // moved left onto the work area's edge
  EXPECT_EQ(gTip.Top + gTip.Height, 1040 * 15);  // and up above the task bar
  // Another program active: nothing changes, not even for an empty text.
  active = false;
  Show_Floating_Tip("");
  EXPECT_TRUE(gTip.Visible);
  // A beep tip shows all the same, in the bottom-right corner, and runs down by halves.
  px = 100;
  py = 100;
  Show_Tip_With_Beep("Update available.  Download the latest version.", 16000);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(gTip.Left + gTip.Width, 1920 * 15);
  EXPECT_EQ(gTip.Top + gTip.Height, 1040 * 15);
  int ticks = 0;
  while (gTip.Visible && ticks < 20) {
    Beep_Tip_Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 7);  // 8000, 4000, 2000, 1000, 500, 250, then hidden
  EXPECT_EQ(gTip.Interval, 250);
  Show_Tip_With_Beep("x", 250);  // too short: nothing
  EXPECT_EQ(beeps, 1);
}

// A click on the tip sends a beep tip away at once; a normal tip stays until the pointer moves.
TEST_F(Monitors, ClickOnABeepTipHidesIt) {
  Show_Floating_Tip("Left Margin");
  Floating_Tip_Click();
  EXPECT_TRUE(gTip.Visible);
  Show_Tip_With_Beep("Update available.  Download the latest version.", 16000);
  ASSERT_TRUE(gTip.Visible);
  Floating_Tip_Click();
  EXPECT_FALSE(gTip.Visible);
  EXPECT_EQ(gTip.Interval, 250);
}

}  // namespace
