// The graph control drawn into a recording device context: bar heights in proportion to the
// values, stacked and percent bars, the figures of the drawn graph against the bars they describe,
// the text flags, the 3-D depth, the palette, and the message of a graph with nothing to draw.
#include "platform/graph/graph.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using graph::Graph;

// A drawing of 800 by 600 units at one unit a point, on a recording context.
struct Drawing {
  draw::HDC dc = draw::CreateMetaFile(nullptr);
  ~Drawing() { draw::DeleteMetaFile(draw::CloseMetaFile(dc)); }
};

// Two sets (100, 300, 200) and (50, 50, 150) over three points.
void Fill(Graph& g) {
  g.DataReset(9);
  g.Set_NumPoints(3);
  g.Set_NumSets(2);
  const double values[2][3] = {{100, 300, 200}, {50, 50, 150}};
  for (int s = 1; s <= 2; ++s) {
    g.ThisSet = s;
    for (int p = 1; p <= 3; ++p) g.Data(p) = values[s - 1][p - 1];
  }
  for (int p = 1; p <= 3; ++p) g.Label(p) = "Case " + std::to_string(p);
  g.Legend(1) = "AGI";
  g.Legend(2) = "Tax";
}

int Height_Of(const draw::RECT& r) { return r.bottom - r.top; }
int Width_Of(const draw::RECT& r) { return r.right - r.left; }

TEST(Graph_Control, SideBySideBarsStandInProportionToTheirValues) {
  for (int type : {graph::kBar2D, graph::kBar3D}) {
    Graph g;
    Fill(g);
    g.GraphType = type;
    g.GraphStyle = graph::kBarVertical;
    Drawing d;
    g.Draw(d.dc, 800, 600, 1);
    ASSERT_EQ(g.Drawn_Bars().size(), 6u) << type;
    const double unit = Height_Of(g.Drawn_Bars()[0].rect) / 100.0;  // set 1, point 1: 100
    // 300, 200, 50, 50, 150 against 100; one unit of rounding either way.
    const double want[6] = {100, 300, 200, 50, 50, 150};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(Height_Of(g.Drawn_Bars()[k].rect), want[k] * unit, 1.0) << type << " " << k;
    // The figures of the drawing put a value on its bar's top: y = VS x V + Y0, y upwards.
    const double VS = g.SDKInfo(6) / (g.SDKInfo(3) - g.SDKInfo(4));
    for (const auto& b : g.Drawn_Bars()) {
      g.ThisSet = b.set;
      const double top_up = 600 - b.rect.top;
      EXPECT_NEAR(VS * g.Data(b.point) + g.SDKInfo(8), top_up, 1.0) << type;
      // And its middle across: x = ((p - F2) + (s - 0.5) / S x F1) x PW + X0.
      const double F1 = type == graph::kBar2D ? 8.0 / 9 : 0.8, F2 = type == graph::kBar2D ? 17.0 / 18 : 0.9;
      const double PW = g.SDKInfo(5) / 3;
      EXPECT_NEAR(((b.point - F2) + (b.set - 0.5) / 2 * F1) * PW + g.SDKInfo(7), (b.rect.left + b.rect.right) / 2.0, 1.0);
    }
  }
}

TEST(Graph_Control, StackedBarsAddUpAndPercentBarsFillThePlot) {
  Graph g;
  Fill(g);
  g.GraphType = graph::kBar2D;
  g.GraphStyle = graph::kBarStacked;
  Drawing d;
  g.Draw(d.dc, 800, 600, 1);
  ASSERT_EQ(g.Drawn_Bars().size(), 6u);
  // Point 2: 300 on the bottom, 50 on it, the second segment starting where the first ends.
  const auto& low = g.Drawn_Bars()[1].rect;
  const auto& high = g.Drawn_Bars()[4].rect;
  EXPECT_EQ(low.top, high.bottom);
  EXPECT_NEAR(Height_Of(low), 6.0 * Height_Of(high), 6.0);
  // To 100 %: every point's bar reaches the same height, the plot's top.
  g.GraphStyle = graph::kBarPercent;
  Drawing d2;
  g.Draw(d2.dc, 800, 600, 1);
  std::set<int> tops;
  for (const auto& b : g.Drawn_Bars())
    if (b.set == 2) tops.insert(b.rect.top);
  EXPECT_EQ(tops.size(), 1u);
  // Point 1 is 100 of 150: two thirds of the height.
  EXPECT_NEAR(Height_Of(g.Drawn_Bars()[0].rect), 2.0 * Height_Of(g.Drawn_Bars()[3].rect), 2.0);
}

TEST(Graph_Control, HorizontalBarsLieWithTheFirstPointAtTheTop) {
  Graph g;
  Fill(g);
  g.GraphType = graph::kBar2D;
  g.GraphStyle = graph::kBarHorizontal;
  Drawing d;
  g.Draw(d.dc, 800, 600, 1);
  ASSERT_EQ(g.Drawn_Bars().size(), 6u);
  const auto& first = g.Drawn_Bars()[0].rect;   // set 1, point 1: 100
  const auto& second = g.Drawn_Bars()[1].rect;  // set 1, point 2: 300
  EXPECT_LT(first.top, second.top);
  EXPECT_NEAR(Width_Of(second), 3.0 * Width_Of(first), 3.0);
}

TEST(Graph_Control, AGraphWithNothingToDrawShowsItsMessage) {
  struct Case {
    const char* what;
    int sets, points;
    double value;
    std::string caption;
    int mode;
    std::string want;
  };
  const Case cases[] = {
      {"no sets", 0, 3, 0, "", graph::kDrawGraph, "No Graph Data"},
      {"no points", 2, 0, 0, "", graph::kDrawGraph, "No Graph Data"},
      {"a flat scale", 2, 3, 0, "", graph::kDrawGraph, "All Values Are Zero"},
      {"the caption asked for", 2, 3, 5, "No Graph Data Specified", graph::kDrawCaption, "No Graph Data Specified"},
  };
  for (const Case& c : cases) {
    for (int type : {graph::kBar2D, graph::kBar3D, graph::kLine, graph::kArea}) {
      Graph g;
      g.Set_NumPoints(c.points);
      g.Set_NumSets(c.sets);
      for (int s = 1; s <= c.sets; ++s) {
        g.ThisSet = s;
        for (int p = 1; p <= c.points; ++p) g.Data(p) = c.value;
      }
      g.GraphType = type;
      g.GraphCaption = c.caption;
      g.DrawMode = c.mode;
      bool after = false;
      g.After_Draw = [&] { after = true; };
      Drawing d;
      g.Draw(d.dc, 400, 300, 1);
      EXPECT_EQ(g.Drawn_Message(), c.want) << c.what << " type " << type;
      EXPECT_TRUE(g.Drawn_Bars().empty()) << c.what;
      EXPECT_TRUE(after) << "the after-drawing event follows every drawing";
    }
  }
}

TEST(Graph_Control, LinesAndAreasPlaceEveryPoint) {
  for (int type : {graph::kLine, graph::kArea}) {
    for (int style : {0, 1, 2, 4, 5}) {
      Graph g;
      Fill(g);
      g.GraphType = type;
      g.GraphStyle = style;
      Drawing d;
      g.Draw(d.dc, 800, 600, 1);
      EXPECT_TRUE(g.Drawn_Message().empty()) << type << "/" << style;
      EXPECT_EQ(g.Drawn_Bars().size(), 6u) << type << "/" << style;
    }
  }
  // A stacked area's second layer lies on the first: its lower edge is the first's upper edge.
  Graph g;
  Fill(g);
  g.GraphType = graph::kArea;
  g.GraphStyle = graph::kAreaStacked;
  Drawing d;
  g.Draw(d.dc, 800, 600, 1);
  const auto& bars = g.Drawn_Bars();
  for (int p = 0; p < 3; ++p) EXPECT_EQ(bars[static_cast<std::size_t>(3 + p)].rect.bottom, bars[static_cast<std::size_t>(p)].rect.top);
}

// The text flags, drawn during the after-drawing event at (200, 100) in the text calls' units
// (y upwards on a drawing 600 high, so device row 500): where each puts the text's box.
TEST(Graph_Control, TextFlagsPlaceTheTextAsTheirNamesSay) {
  Graph g;
  Fill(g);
  g.GraphType = graph::kBar2D;
  struct Case {
    int flags;
    const char* what;
  };
  const Case cases[] = {
      {graph::kTextLeft, "left end on the point, standing on it"},
      {graph::kTextCentred, "middle on the point, standing on it"},
      {graph::kTextTurned, "turned about the point: its foot, the right side, on the point, starting there"},
      {graph::kTextTurnedCentred | graph::kTextCentred, "turned, centred on the point's y"},
  };
  for (const Case& c : cases) {
    g.After_Draw = [&] {
      g.Load_Rotated_Font(2, 0, 100);
      g.Rotated_Text(200, 100, c.flags | graph::kTextTransparent, 0, "12,345");
    };
    Drawing d;
    g.Draw(d.dc, 800, 600, 1);
    ASSERT_EQ(g.Drawn_Texts().size(), 1u) << c.what;
    const draw::RECT b = g.Drawn_Texts()[0].box;
    const int along = std::max(b.right - b.left, b.bottom - b.top), across = std::min(b.right - b.left, b.bottom - b.top);
    EXPECT_GT(along, across) << c.what;
    switch (c.flags) {
      case graph::kTextLeft:
        EXPECT_EQ(b.left, 200) << c.what;
        EXPECT_EQ(b.bottom, 500) << c.what;
        break;
      case graph::kTextCentred:
        EXPECT_NEAR((b.left + b.right) / 2.0, 200, 1) << c.what;
        EXPECT_EQ(b.bottom, 500) << c.what;
        break;
      case graph::kTextTurned:
        EXPECT_EQ(b.right, 200) << c.what;
        EXPECT_EQ(b.bottom, 500) << c.what;
        EXPECT_GT(b.bottom - b.top, b.right - b.left) << c.what;
        break;
      default:
        EXPECT_EQ(b.left, 200) << c.what;
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 500, 1) << c.what;
        break;
    }
  }
}

TEST(Graph_Control, TheDepthOfA3DBarIsHalfItsWidth) {
  Graph g;
  Fill(g);
  g.GraphType = graph::kBar3D;
  g.GraphStyle = graph::kBarVertical;
  Drawing d;
  g.Draw(d.dc, 800, 600, 1);
  const int w = Width_Of(g.Drawn_Bars()[0].rect);
  // The plot gives up the depth at its top and right: W is the front faces' room only.
  const double band = g.SDKInfo(5) / 3;
  EXPECT_NEAR(w, band * 0.8 / 2, 1.5);
  EXPECT_NEAR(graph::kDepthShare, 0.5, 0);
}

TEST(Graph_Control, ThePaletteKeepsItsColoursApartAndReadableInPrint) {
  // The sixteen standard colours, by index.
  struct Case {
    int index, r, g, b;
  };
  const Case standard[] = {{0, 0, 0, 0},     {1, 0, 0, 128},   {4, 128, 0, 0},     {7, 192, 192, 192},
                           {8, 128, 128, 128}, {9, 0, 0, 255}, {12, 255, 0, 0},    {14, 255, 255, 0},
                           {15, 255, 255, 255}};
  for (const Case& c : standard) EXPECT_EQ(graph::Palette_Colour(c.index), draw::RGB(c.r, c.g, c.b)) << c.index;
  // Past 15: distinct from each other and from the standard ones, none near white paper.
  std::set<draw::COLORREF> seen;
  for (int i = 0; i < 16; ++i) seen.insert(graph::Palette_Colour(i));
  for (int i = 16; i < 32; ++i) {
    const draw::COLORREF c = graph::Palette_Colour(i);
    EXPECT_TRUE(seen.insert(c).second) << i;
    EXPECT_LT(draw::GetRValue(c) + draw::GetGValue(c) + draw::GetBValue(c), 3 * 200) << i;
  }
  EXPECT_EQ(graph::Palette_Colour(32), graph::Palette_Colour(16));
  // The patterns: solid, the six hatches, solid again; then round.
  const int hatches[9] = {-1, draw::HS_BDIAGONAL, draw::HS_FDIAGONAL, draw::HS_CROSS, draw::HS_DIAGCROSS,
                          draw::HS_HORIZONTAL, draw::HS_VERTICAL, -1, -1};
  for (int p = 0; p < 9; ++p) EXPECT_EQ(graph::Pattern_Hatch(p), hatches[p]) << p;
}

TEST(Graph_Control, ItsRecordingPlaysAgainWithTheSameTexts) {
  Graph g;
  Fill(g);
  g.GraphTitle = "Income Distribution";
  g.Width = 9000;
  g.Height = 6000;
  draw::HMETAFILE mf = g.Get_Meta_File();
  ASSERT_NE(mf, nullptr);
  const std::string trace = draw::Trace_Meta_File(mf);
  EXPECT_NE(trace.find("\"Income Distribution\""), std::string::npos);
  EXPECT_NE(trace.find("\"Case 3\""), std::string::npos);
  EXPECT_NE(trace.find("\"Tax\""), std::string::npos);
  draw::TraceSurface s;
  draw::HDC dc = draw::CreateSurfaceDC(&s, 96, 96);
  EXPECT_TRUE(draw::PlayMetaFile(dc, mf));
  EXPECT_NE(s.trace.find("Income Distribution"), std::string::npos);
  draw::DeleteDC(dc);
  draw::DeleteMetaFile(mf);
}

// A surface that keeps the straight texts drawn on it with the room each takes across.
struct Text_Extent_Surface : draw::TraceSurface {
  struct Run {
    std::string text;
    int left = 0, right = 0, y = 0;
  };
  std::vector<Run> runs;
  void Text(const draw::DevText& t) override {
    draw::TraceSurface::Text(t);
    if (t.font.lfEscapement != 0) return;
    const int w = MeasureText(t.font, t.text).cx;
    const unsigned h = t.align & (draw::TA_CENTER | draw::TA_RIGHT);
    const int left = h == draw::TA_CENTER ? t.at.x - w / 2 : h == draw::TA_RIGHT ? t.at.x - w : t.at.x;
    runs.push_back({t.text, left, left + w, t.at.y});
  }
};

TEST(Graph_Control, ALongSetNameGoesOnMoreLinesWithinTheDrawing) {
  // The legend takes at most a third of a narrow drawing; a name longer than that room is broken
  // at its blanks, and no text runs past the drawing's right edge.
  struct Case {
    int width;
  };
  for (const Case c : {Case{450}, Case{600}, Case{900}}) {
    Graph g;
    Fill(g);
    g.Legend(2) = "Total Fed & State Income & S/E Taxes";
    Text_Extent_Surface s;
    draw::HDC dc = draw::CreateSurfaceDC(&s, 72, 72);
    g.Draw(dc, c.width, 400, 1);
    draw::DeleteDC(dc);
    std::string legend;
    for (const auto& r : s.runs) {
      EXPECT_LE(r.right, c.width) << '"' << r.text << "\" in a drawing " << c.width << " wide";
      if (r.text.find("Total") != std::string::npos || r.text.find("Taxes") != std::string::npos ||
          r.text.find("State") != std::string::npos)
        legend += (legend.empty() ? "" : " ") + r.text;
    }
    EXPECT_NE(legend.find("Taxes"), std::string::npos) << c.width;
  }
}

TEST(Graph_Control, ThePointLabelsOfNeighbouringPointsKeepApart) {
  // Six long point labels under stacked 2-D and 3-D bars in drawings of several widths: broken
  // into lines, no two texts on one line of the drawing overlap (the 3-D bars' depth included).
  struct Case {
    int type, width;
  };
  std::vector<Case> cases;
  for (const int type : {graph::kBar2D, graph::kBar3D})
    for (const int width : {420, 520, 640, 760}) cases.push_back({type, width});
  for (const auto& [type, width] : cases) {
    Graph g;
    g.DataReset(9);
    g.Set_NumPoints(6);
    g.Set_NumSets(2);
    for (int s = 1; s <= 2; ++s) {
      g.ThisSet = s;
      for (int p = 1; p <= 6; ++p) g.Data(p) = 1000.0 * p * s;
    }
    for (int p = 1; p <= 6; ++p) g.Label(p) = "Sell Fund Shares in 2017: " + std::to_string(2015 + p);
    g.Legend(1) = "Taxable Income";
    g.Legend(2) = "Total Tax";
    g.GraphType = type;
    g.GraphStyle = graph::kBarStacked;
    Text_Extent_Surface s;
    draw::HDC dc = draw::CreateSurfaceDC(&s, 72, 72);
    g.Draw(dc, width, 400, 1);
    draw::DeleteDC(dc);
    for (size_t i = 0; i < s.runs.size(); ++i)
      for (size_t j = i + 1; j < s.runs.size(); ++j) {
        const auto &a = s.runs[i], &b = s.runs[j];
        if (a.y != b.y) continue;
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left)
            << '"' << a.text << "\" and \"" << b.text << "\" overlap, type " << type << ", " << width << " wide";
      }
  }
}

}  // namespace
