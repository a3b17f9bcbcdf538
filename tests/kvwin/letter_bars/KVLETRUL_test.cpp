// The letter ruler without its widgets: snapping, the routing of a drag, the indent markers' drag
// and drop, the drag watch at the ruler's edges, and the tab stops set with the mouse.
//
// Figures: a letter page 8.5 inches wide with 1-inch margins gives a text width of 6.5 inches,
// 9360 twips (1440 twips to the inch); a screen pixel is 15 twips at 96 pixels to the inch, so a
// 9-pixel marker is 135 twips wide and its half (whole-number division) 67.
#include "kvwin/letter/KVLETRUL.h"

#include "tests/kvwin/letter_bars/bars_fixture.h"

namespace {


class Ruler_Test : public Bars_Fixture {
 protected:
  Letter_Ruler_Model m;
  // Presses a marker at its centre, takes it by its upper or lower half and moves it to x.
  void Take(Ruler_Mark mark, bool upper, double x) {
    Place_Indent_Markers(m, E());
    Ruler_Mouse_Down(m, E(), mark, 1, Marker_Left(m, mark, 1) + 67);
    m.hanging = upper;
    Begin_Ruler_Drag(m, mark);
    Ruler_Drag_Over(m, E(), x);
  }
  // Presses the tab band at the mark of a stop and takes the mark.
  void Take_Tab(int stop_pos) {
    Draw_Ruler_Tabs(m, E());
    ASSERT_TRUE(Ruler_Tab_Mouse_Down(m, E(), 1, stop_pos + 60, 200));
    ASSERT_TRUE(m.tabs[0].visible);
    Begin_Ruler_Drag(m, Ruler_Mark::Tab);
  }
};

TEST(RulerSnap, PointerPositionsSnapToTheSixteenthInchGrid) {
  const struct {
    double x, snapped;
  } cases[] = {{0, 60}, {89, 60}, {89.4, 60}, {89.5, 150}, {88.5, 60}, {90, 150}, {179, 150}, {1000, 1050}, {-50, 60}, {-100, -30}};
  for (const auto& c : cases) EXPECT_EQ(Snap_Ruler_X(c.x), c.snapped) << c.x;
}

// The pointer moving over the ruler without a drag: which tip each place asks for. The left
// marker is 15 pixels (225 twips) high; its upper half, above 112 twips, is the hanging indent.
TEST(RulerHoverTips, EachPlaceOfTheRulerNamesItsTarget) {
  struct Case {
    Ruler_Mark mark;
    double y;
    basic::Int16 target;
  };
  const Case cases[] = {{Ruler_Mark::First, 60, 5},  {Ruler_Mark::Left, 0, 6},    {Ruler_Mark::Left, 111.9, 6},
                        {Ruler_Mark::Left, 112, 7},  {Ruler_Mark::Left, 210, 7},  {Ruler_Mark::Right, 60, 8},
                        {Ruler_Mark::None, 60, 4},   {Ruler_Mark::Tab, 60, 4}};
  for (const Case& c : cases) EXPECT_EQ(Ruler_Hover_Target(c.mark, c.y, 225), c.target) << static_cast<int>(c.mark) << " " << c.y;
}

// The ticks of the hover-tip timer one after the other: a marker's tip shows once the pointer is
// on the scale, stays while it rests, and goes on the rest of the ruler, elsewhere, or when the
// ruler is off the screen.
TEST(RulerHoverTips, TheTimerShowsKeepsAndHidesTheMarkerTips) {
  const int scale = 1, other = 2;
  struct Tick {
    basic::Int16 target;
    bool on_screen;
    const int* window;
    Ruler_Tip tip;
    std::string text;
  };
  const Tick ticks[] = {
      {0, true, &scale, Ruler_Tip::Other, ""},       {5, true, &scale, Ruler_Tip::Show, "First Line Indent"},
      {5, true, &scale, Ruler_Tip::Keep, ""},        {6, true, &scale, Ruler_Tip::Show, "Hanging Indent"},
      {7, true, &scale, Ruler_Tip::Show, "Left Indent"}, {8, true, &scale, Ruler_Tip::Show, "Right Indent"},
      {8, true, &other, Ruler_Tip::Hide, ""},        {8, true, &other, Ruler_Tip::Keep, ""},
      {4, true, &scale, Ruler_Tip::Hide, ""},        {5, true, &scale, Ruler_Tip::Show, "First Line Indent"},
      {6, false, &scale, Ruler_Tip::Hide, ""},       {9, true, &scale, Ruler_Tip::Other, ""},
  };
  Ruler_Hover_Memory last;
  int n = 0;
  for (const Tick& t : ticks) {
    gHoverTipTarget = t.target;
    Ruler_Hover_Scene scene;
    scene.ruler_on_screen = t.on_screen;
    scene.window = t.window;
    scene.over_scale = t.window == &scale;
    std::string text = "left over";
    EXPECT_EQ(Ruler_Hover_Tip(scene, last, text), t.tip) << "tick " << n;
    EXPECT_EQ(text, t.text) << "tick " << n;
    ++n;
  }
  gHoverTipTarget = 0;
}

TEST(RulerRouting, EachControlFollowsCancelsOrTakesTheDrop) {
  using C = Ruler_Control;
  using S = Ruler_Drag_Step;
  const struct {
    C control;
    bool left_of_scale, watch;
    S over, drop;
  } cases[] = {
      {C::Marker, false, true, S::Follow, S::Drop},
      {C::Scroll_Pic, false, true, S::Follow, S::Drop},
      // The part of the fixed picture that the scale does not cover ends as a drop too.
      {C::Non_Scroll_Pic, false, true, S::Follow, S::Drop},
      {C::Ruler_Pic, false, true, S::Follow, S::Drop},
      {C::Ruler_Pic, true, true, S::Nothing, S::Cancel},
      {C::Ruler_Pic, true, false, S::Cancel, S::Cancel},
      {C::Follower, false, true, S::Follow, S::Drop},
      {C::Window, false, true, S::Nothing, S::Cancel},
      {C::Window, false, false, S::Cancel, S::Cancel},
      {C::Small_Box, false, true, S::Nothing, S::Cancel},
      {C::Small_Box, false, false, S::Cancel, S::Cancel},
      {C::Toolbar, false, true, S::Cancel, S::Cancel},
      {C::Outside, false, true, S::Nothing, S::Cancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Route_Ruler_Drag_Over(c.control, c.left_of_scale, c.watch), c.over) << static_cast<int>(c.control);
    EXPECT_EQ(Route_Ruler_Drop(c.control, c.left_of_scale), c.drop) << static_cast<int>(c.control);
  }
}

TEST_F(Ruler_Test, LeftMarkerDroppedAtThePointerMovesTheIndentAndTheStops) {
  // The pointer at 1000 snaps to 1050; the marker's centre stands there: 1050 - 67 = 983.
  for (bool upper : {false, true}) {
    Letter({"\\li720\\tx1440 Dear client"});
    Take(Ruler_Mark::Left, upper, 1000);
    ASSERT_TRUE(m.drag_running);
    Ruler_Drag_Drop(m, E(), 1000);
    EXPECT_FALSE(m.drag_running);
    EXPECT_EQ(E().LeftIndent(), 983) << upper;
    // By its upper half (hanging indent) the first line stays where it was, at 720.
    EXPECT_EQ(E().FirstLineIndent(), upper ? -263 : 0) << upper;
    EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{1703, 0}})) << upper;
    EXPECT_EQ(m.left[0], 983);
    EXPECT_EQ(m.left[1], 983);
    EXPECT_EQ(m.guide_px, 0);
  }
}

TEST_F(Ruler_Test, LowerHalfDragCarriesTheFirstLineMarkerAlong) {
  Letter({"\\li720\\fi360 a"});
  Take(Ruler_Mark::Left, false, 1000);
  EXPECT_EQ(m.left[1], 983);
  EXPECT_EQ(m.first[1], 983 + 360);
  EXPECT_EQ(m.first[0], 1080);  // the ghosts stay behind
  EXPECT_EQ(m.guide_px, 1050 / 15);
  // Below 4 pixels the guide line stays where it was, and follows again when the pointer is back.
  Ruler_Drag_Over(m, E(), -500);
  EXPECT_EQ(m.guide_px, 1050 / 15);
  Ruler_Drag_Over(m, E(), 2000);
  EXPECT_EQ(m.guide_px, 2040 / 15);
  End_Ruler_Drag(m, E(), 0);
  Take(Ruler_Mark::Left, true, 1000);
  EXPECT_EQ(m.first[1], 1080);
}

TEST_F(Ruler_Test, DroppedMarkersAreBoundedByThePageAndTheOtherIndents) {
  const struct {
    const char* par;
    int tab_step;
    Ruler_Mark mark;
    bool hanging;
    double ghost;
    int left, first, right;
  } cases[] = {
      {"\\li720 a", 720, Ruler_Mark::Left, false, -457, 0, 0, 0},
      {"\\li720 a", 720, Ruler_Mark::First, false, -457, 720, -720, 0},
      // Beyond the text width less one tab step: the left indent stops there and the first line,
      // 2000 further right, is cut back to it.
      {"\\li720\\fi2000 a", 720, Ruler_Mark::Left, false, 8993, kW - 720, 0, 0},
      {"\\li720\\ri1440 a", 720, Ruler_Mark::Right, false, 9300, 720, 0, 0},
      // Left of the left indent plus a tab step: the text between the indents is one step wide.
      {"\\li720\\ri1440 a", 720, Ruler_Mark::Right, false, 1000, 720, 0, kW - 720 - 720},
      // A tab step of 0 counts as 720.
      {"\\li720 a", 0, Ruler_Mark::Left, false, 9000, kW - 720, 0, 0},
  };
  for (const auto& c : cases) {
    Letter({c.par});
    E().TabStep(c.tab_step);
    m.hanging = c.hanging;
    Marker_Left(m, c.mark, 0) = c.ghost;
    E().WriteProtect = -1;
    Apply_Ruler_Indent(m, E(), c.mark);
    EXPECT_EQ(E().LeftIndent(), c.left) << c.par << " " << c.ghost;
    EXPECT_EQ(E().FirstLineIndent(), c.first) << c.par << " " << c.ghost;
    EXPECT_EQ(E().RightIndent(), c.right) << c.par << " " << c.ghost;
    EXPECT_EQ(E().WriteProtect, -1);
  }
}

TEST_F(Ruler_Test, PressAndReleaseWithoutAMoveShowsTheGuideOnlyWhileDown) {
  Letter({"\\li720\\tx1440 a"});
  Place_Indent_Markers(m, E());
  Ruler_Mouse_Down(m, E(), Ruler_Mark::Left, 1, 720 + 67);
  EXPECT_EQ(m.guide_px, 780 / 15);
  Ruler_Mouse_Up(m, E(), 1);
  EXPECT_EQ(m.guide_px, 0);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(E().LeftIndent(), 720);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{1440, 0}}));
}

TEST_F(Ruler_Test, MixedSelectionIsChangedParagraphByParagraph) {
  Letter({"\\li0\\tx720 one", "\\li1440\\tx2160 two"});
  Select_Paragraphs(0, 1);
  const int start = E().SelStart(), length = E().SelLength();
  m.hanging = true;
  m.left[0] = 720;
  Apply_Ruler_Indent(m, E(), Ruler_Mark::Left);
  for (int p : {0, 1}) EXPECT_EQ(E().Para_Format_Of(p).left, 720);
  // Each keeps its own first line and moves its own stops by its own shift.
  EXPECT_EQ(E().Para_Format_Of(0).first, -720);
  EXPECT_EQ(E().Para_Format_Of(1).first, 720);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{1440, 0}}));
  EXPECT_EQ(Stops(1), (std::vector<std::pair<int, int>>{{1440, 0}}));
  EXPECT_EQ(E().SelStart(), start);
  EXPECT_EQ(E().SelLength(), length);
}

TEST_F(Ruler_Test, DragReachingTheOtherMarkerEndsThere) {
  // The right marker onto the left one: one tab step of text remains.
  Letter({"\\li720 a"});
  Take(Ruler_Mark::Right, false, 800);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(kW - E().LeftIndent() - E().RightIndent(), 720);
  // The first-line marker onto the right one: DocWidth - RightIndent - t + 4 px - 67.
  Letter({"\\ri1440 a"});
  Take(Ruler_Mark::First, false, 8000);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(E().FirstLineIndent(), kW - 1440 - 720 + 60 - 67);
}

TEST_F(Ruler_Test, DragWatchEndsAtTheVisibleEdgeOrCancels) {
  // With the start of the scale in view, out to the left: the marker at 4 px - 67, raised to 0.
  Letter({"\\li720 a"});
  Take(Ruler_Mark::Left, false, 600);
  Ruler_Drag_Watch(m, E(), true, -1, 0, 8070);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(E().LeftIndent(), 0);
  // With the ruler scrolled by 1500: the marker ends on the visible left edge.
  Letter({"\\li3000 a"});
  Take(Ruler_Mark::Left, false, 2000);
  Ruler_Drag_Watch(m, E(), true, -1, 1500, 8070);
  EXPECT_EQ(E().LeftIndent(), 1500);
  // Within the ruler's width the drag goes on; above or below the window it is cancelled.
  Letter({"\\li720 a"});
  Take(Ruler_Mark::Left, false, 2000);
  Ruler_Drag_Watch(m, E(), true, 0, 0, 8070);
  EXPECT_TRUE(m.drag_running);
  Ruler_Drag_Watch(m, E(), false, 0, 0, 8070);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(E().LeftIndent(), 720);
  EXPECT_EQ(m.left[1], 720);
  // A tab taken out to the left ends as a stop at 4 pixels + 30 twips.
  Letter({"\\tqr\\tx1440 a"});
  Take_Tab(1440);
  Ruler_Drag_Watch(m, E(), true, -1, 0, 8070);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{90, 2}}));
}

TEST_F(Ruler_Test, TabMarkDragMovesTheStopWithItsAlignmentOrGoesBack) {
  Letter({"\\tqr\\tx1440 a"});
  Take_Tab(1440);
  Ruler_Drag_Over(m, E(), 3000);
  EXPECT_EQ(m.tabs[1].vert, 3030);
  Ruler_Drag_Drop(m, E(), 3000);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{2970, 2}}));
  EXPECT_FALSE(m.tabs[0].visible);
  // Carried over a toolbar: cancelled, the mark back on its stop, the stop unchanged.
  Take_Tab(2970);
  Ruler_Drag_Over(m, E(), 5000);
  End_Ruler_Drag(m, E(), 0);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{2970, 2}}));
  EXPECT_EQ(m.tabs[1].vert, 3030);
  // Past the right end of the ruler: the stop moves to the limit less 60.
  Take_Tab(2970);
  Ruler_Drag_Over(m, E(), 9350);
  EXPECT_FALSE(m.drag_running);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{kW - 15 - 90 - 60, 2}}));
}

TEST_F(Ruler_Test, ClicksInTheTabBandAddAndRemoveStops) {
  using Stop_List = std::vector<std::pair<int, int>>;
  const struct {
    const char* par;
    int tab_type, button;
    double x, y;
    Stop_List after;
  } cases[] = {
      // The current tab type (centre) at the click's grid position: 90 x (1000 \ 90) = 990.
      {"a", 1, 1, 1000, 200, {{990, 1}}},
      // Within 16 pixels (240 twips) of a right stop: right-aligned, whatever the current type.
      {"\\tqr\\tx2880 a", 0, 1, 3140, 200, {{2880, 2}, {3060, 2}}},
      {"\\tx1440 a", 0, 2, 1490, 200, {}},
      {"\\tx1440 a", 0, 2, 1540, 200, {{1440, 0}}},
      // Outside the horizontal range or above or below the band: nothing.
      {"a", 0, 1, 140, 200, {}},
      {"a", 0, 1, kW - 15 - 90 + 10, 200, {}},
      {"a", 0, 1, 1000, 156, {}},
      {"a", 0, 1, 1000, 312, {}},
  };
  for (const auto& c : cases) {
    Letter({c.par});
    E().TabAlignment(-1, c.tab_type);
    Ruler_Tab_Mouse_Down(m, E(), c.button, c.x, c.y);
    Ruler_Tab_Mouse_Up(m, E(), c.button);
    EXPECT_EQ(Stops(0), c.after) << c.par << " " << c.x;
    EXPECT_EQ(E().TabAlignment(-1), c.tab_type) << "the tab type shown does not change";
    EXPECT_FALSE(m.ruler_busy);
  }
}

TEST_F(Ruler_Test, SelectedParagraphsKeepOnlyTheStopsTheyShare) {
  // 2880 is left in one paragraph and right in the other: not common, so removed from both.
  Letter({"\\tx1440\\tx2880 one", "\\tx1440\\tqr\\tx2880 two", "\\tx1440\\tx4320 three"});
  Select_Paragraphs(0, 2);
  Ruler_Tab_Mouse_Down(m, E(), 2, 6000, 200);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Stops(p), (std::vector<std::pair<int, int>>{{1440, 0}})) << p;
  EXPECT_EQ(Min_Selection_Tab_Count(E()), 1);
}

TEST_F(Ruler_Test, TabTypeStepsLeftCentreRight) {
  Letter({"a"});
  E().TabAlignment(-1, 7);  // out of range counts as left
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Next_Tab_Type(E());
    seen.push_back(E().TabAlignment(-1));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(Ruler_Test, TabMarksShowTheSharedStopsAndHideTheRest) {
  Letter({"\\tx1440\\tqc\\tx2880\\tqr\\tx4320 one", "\\tx1440\\tqc\\tx2880\\tqr\\tx4320\\tx5760\\tx7200 two"});
  Select_Paragraphs(0, 1);
  Draw_Ruler_Tabs(m, E());
  ASSERT_GE(m.tabs.size(), 4u);
  EXPECT_EQ(m.tabs[1].vert, 1500);
  EXPECT_EQ(m.tabs[1].horiz, 1500);  // left: the foot runs right from the bar
  EXPECT_EQ(m.tabs[2].horiz, 2940 - 30);
  EXPECT_EQ(m.tabs[3].horiz, 4380 - 60);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(m.tabs[k].visible) << k;
  Letter({"\\tx1440 one"});
  Draw_Ruler_Tabs(m, E());
  EXPECT_TRUE(m.tabs[1].visible);
  EXPECT_FALSE(m.tabs[2].visible);
  EXPECT_FALSE(m.tabs[3].visible);
}

TEST_F(Ruler_Test, InconsistentIndentsLeaveTheMarkersClampedIntoTheRuler) {
  Letter({"\\li720\\fi-1440 a"});  // a first line left of 0
  m.first[1] = -200;
  m.left[1] = 500;
  m.right[1] = 9500;
  Place_Indent_Markers(m, E());
  EXPECT_EQ(m.first[1], 0);
  EXPECT_EQ(m.left[1], 500);
  EXPECT_EQ(m.right[1], kW - 75);
  EXPECT_EQ(m.first[0], 0);
  Letter({"\\li720\\ri1440\\fi360 a"});
  Place_Indent_Markers(m, E());
  EXPECT_EQ(m.first[1], 1080);
  EXPECT_EQ(m.left[1], 720);
  EXPECT_EQ(m.right[1], kW - 1440 - 75);
}

// A selection over paragraphs whose indents differ has no one set of indents to show: the markers
// stay where they were; over paragraphs that share them they show them.
TEST_F(Ruler_Test, ParagraphsOfDifferentIndentsLeaveTheMarkersWhereTheyWere) {
  Letter({"\\li720\\fi360 one", "\\li1440\\ri720 two"});
  m.first[1] = 300;
  m.left[1] = 300;
  m.right[1] = 5000;
  E().SelStart(0);
  E().SelLength(6);  // "one", the paragraph end and "t"
  Place_Indent_Markers(m, E());
  EXPECT_EQ(m.first[1], 300);
  EXPECT_EQ(m.left[1], 300);
  EXPECT_EQ(m.right[1], 5000);
  E().SelLength(0);  // the first paragraph alone
  Place_Indent_Markers(m, E());
  EXPECT_EQ(m.first[1], 1080);
  EXPECT_EQ(m.left[1], 720);
  EXPECT_EQ(m.right[1], kW - 75);
}

TEST(RulerScale, SixAndAHalfInchLetterShowsInchesEighthsAndTabSteps) {
  // Length 9360 - 90 = 9270 twips from the origin at 60: inches 1 to 6, 7 eighths in each of the
  // first six inches and 3 in the seventh (8700 + 3 x 180 < 9330), half-inch tab steps 1 to 12.
  const auto ticks = Letter_Ruler_Scale(kW, 720);
  int numbers = 0, eighths = 0, steps = 0;
  for (const auto& t : ticks) {
    numbers += t.number > 0;
    eighths += t.depth > 0;
    steps += t.tab_step;
  }
  EXPECT_EQ(numbers, 6);
  EXPECT_EQ(eighths, 45);
  EXPECT_EQ(steps, 12);
  EXPECT_TRUE(Letter_Ruler_Scale(kW, 0).size() == ticks.size() - 12);
  EXPECT_TRUE(Letter_Ruler_Scale(80, 720).empty());
}

}  // namespace
