// The graph built from the sample plan and the graph settings: the bar styles the control gets, the
// title of a graph of one series, the colours of many sets, the value labels over 3-D bars, and the
// rules of the three graph dialogs (what OK stores, what Cancel says).
#include <gtest/gtest.h>

#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

class Graph_Build : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Run_Calculation();
    Graph_Window_Hooks() = Graph_Window_Ui();
    Graph_Window_Hooks().set_caption = [this](const std::string& c) { caption = c; };
    gGraphSeries = 16 + 256;
    gGraphType = 4;
    gGraphStyle(0) = 2;
    gGraphStyle(1) = -1;
    gGraphPatterns = 0;
    gGraphTitle = "Income Distribution";
    gGraphLeftTitle = "Amount";
    gGraphRightTitle.clear();
    gGraphBottomTitle.clear();
    for (Int16 n = 1; n <= 4; ++n) gGraphWsNums(n) = gGraphRows(n) = 0;
    gPlanChanged = gChangedSinceBackup = gGraphChanged = 0;
  }
  void TearDown() override {
    Graph_Window_Hooks() = Graph_Window_Ui();
    Sample_Plan_Fixture::TearDown();
  }
  std::string caption;
};

TEST_F(Graph_Build, BarStylesReachTheControlAsItCountsThem) {
  struct Case {
    Int16 type, style;
    int sent;
    Int16 stored;
  };
  const Case cases[] = {{4, 0, 0, 0}, {4, 1, 1, 1}, {4, 2, 4, 2}, {4, 3, 5, 3}, {4, 4, 8, 4},
                        {4, 5, 9, 5}, {4, 7, 1, 1}, {3, 6, 0, 0}, {6, 5, 5, 5}, {8, 2, 2, 2}};
  for (const Case& c : cases) {
    gGraphType = c.type;
    gGraphStyle(0) = c.style;
    Build_Graph();
    EXPECT_EQ(Graph_Grf().GraphStyle, c.sent) << c.type << "/" << c.style;
    EXPECT_EQ(gGraphStyle(0), c.stored) << c.type << "/" << c.style;
  }
}

TEST_F(Graph_Build, OneSeriesNamesTheGraph) {
  struct Case {
    std::string title, want;
  };
  const Case cases[] = {{"Income Distribution", "AGI"},
                        {"", "AGI"},
                        {"Plan", "Plan: AGI"},
                        // 80 characters of the title and ": ", cut to 80 again, then the label.
                        {std::string(90, 'x'), std::string(80, 'x') + "AGI"}};
  for (const Case& c : cases) {
    gGraphSeries = 1;
    gGraphTitle = c.title;
    Build_Graph();
    EXPECT_EQ(Graph_Grf().GraphTitle, c.want) << c.title;
  }
  EXPECT_EQ(caption, "Graph: " + Graph_Grf().GraphTitle);
}

TEST_F(Graph_Build, NoSeriesLeftShowsTheMessageAndStoresNone) {
  gGraphSeries = 1 << 11;  // the first user series, with no worksheet
  Build_Graph();
  EXPECT_EQ(gGraphSeries, 0);
  EXPECT_EQ(Graph_Grf().GraphCaption, "No Graph Data Specified");
  EXPECT_EQ(Graph_Grf().DrawMode, graph::kDrawCaption);
  EXPECT_EQ(caption, "Graph");
}

TEST_F(Graph_Build, SixteenSetsTakeTheColoursBySetNumber) {
  // Colour n: n below 7, 0 for 15, 7 for 14 when printing, else n + 1.
  const int screen[16] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 0, 17};
  gGraphSeries = 2047;  // the eleven predefined series
  Build_Graph();
  ASSERT_EQ(Graph_Grf().NumSets(), 11);
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(Graph_Grf().Color(n), screen[n - 1]) << n;
}

TEST_F(Graph_Build, ValuesFollowThePlansColumnsAndTheLabelsSitOnThe3DBars) {
  gGraphSeries = 16;  // Taxable Income alone
  gGraphType = 4;
  gGraphStyle(0) = 0;
  Build_Graph();
  graph::Graph& g = Graph_Grf();
  int shown = 0;
  for (Int16 c = 1; c <= gColumnCount; ++c)
    if (gColumnHidden(gColumnMap(c)) == 0) ++shown;
  ASSERT_EQ(g.NumPoints(), shown);
  // The sample couple's 2016 taxable income, worked by hand from the 2016 Form 1040 (line 43):
  // 149,278 in the first column.
  g.ThisSet = 1;
  EXPECT_DOUBLE_EQ(g.Data(1), 149278);
  draw::HDC dc = draw::CreateMetaFile(nullptr);
  g.Draw(dc, 900, 600, 1);
  draw::DeleteMetaFile(draw::CloseMetaFile(dc));
  bool found = false;
  for (const auto& t : g.Drawn_Texts()) found = found || t.text == "149,278";
  EXPECT_TRUE(found) << "the value label of the first bar";
}

TEST_F(Graph_Build, GraphDataOkStoresWhatDiffersAndKeepsASeriesItDidNotOffer) {
  // A stored user series whose row the preparer cleared is unticked, its worksheet and row
  // stored as 0.
  gGraphSeries = static_cast<Int16>(16 + 256 + (1 << 11));
  gGraphWsNums(1) = 1;
  gGraphRows(1) = 7;
  Graph_Data_Values v = Graph_Data_From_Settings();
  EXPECT_NE(v.series & (1 << 11), 0);
  v.row[1] = 0;
  EXPECT_TRUE(Apply_Graph_Data(v));
  EXPECT_EQ(gGraphSeries, 16 + 256);
  EXPECT_EQ(gGraphWsNums(1), 0);
  EXPECT_EQ(gGraphRows(1), 0);
  // A stored series whose worksheet the dialog did not offer: the dialog shows it blank, OK and
  // Cancel leave it as it was.
  gGraphSeries = static_cast<Int16>(16 | (1 << 12));
  gGraphWsNums(2) = 12;
  gGraphRows(2) = 5;
  gPlanChanged = gGraphChanged = 0;
  Graph_Data_Values blank = Graph_Data_From_Settings();
  blank.ws[2] = blank.row[2] = 0;
  blank.series = 16;
  const std::array<bool, 5> offered{true, true, false, true, true};
  EXPECT_FALSE(Graph_Data_Differs(blank, offered));
  EXPECT_FALSE(Apply_Graph_Data(blank, offered));
  EXPECT_EQ(gGraphWsNums(2), 12);
  EXPECT_EQ(gGraphRows(2), 5);
  EXPECT_EQ(gGraphSeries, 16 | (1 << 12));
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gGraphChanged, 0);
  // The defaults are mask 204 with no user series.
  EXPECT_EQ(Graph_Data_Defaults().series, 204);
}

TEST_F(Graph_Build, GraphTypeRefusesALineWithoutSymbolsOrLinesAndSwapsTitlesForLyingBars) {
  Record_Shown_Messages(true);
  EXPECT_FALSE(Apply_Graph_Type({6, 0, -1, 0}));
  EXPECT_TRUE(shown(614));
  EXPECT_EQ(gGraphType, 4);
  gGraphLeftTitle = "Amount";
  gGraphBottomTitle = "Years";
  // Stacked vertical to stacked horizontal: the left and bottom titles change places.
  EXPECT_TRUE(Apply_Graph_Type({4, 3, -1, 0}));
  EXPECT_EQ(gGraphLeftTitle, "Years");
  EXPECT_EQ(gGraphBottomTitle, "Amount");
  EXPECT_NE(gGraphChanged, 0);
  EXPECT_NE(gPlanChanged, 0);
  // Horizontal bars to a line: back again.
  EXPECT_TRUE(Apply_Graph_Type({6, 4, -1, 0}));
  EXPECT_EQ(gGraphLeftTitle, "Amount");
  // Nothing different: nothing stored, no flag.
  gGraphChanged = 0;
  EXPECT_FALSE(Apply_Graph_Type({6, 4, -1, 0}));
  EXPECT_EQ(gGraphChanged, 0);
  Record_Shown_Messages(false);
}

TEST_F(Graph_Build, GraphTitlesAreTrimmedAndCancelSaysWhatItDrops) {
  Record_Shown_Messages(true);
  EXPECT_FALSE(Apply_Graph_Titles({"  Income Distribution ", "Amount", "", " "}));
  EXPECT_EQ(gGraphChanged, 0);
  EXPECT_TRUE(Apply_Graph_Titles({" Plan ", "Dollars", "", ""}));
  EXPECT_EQ(gGraphTitle, "Plan");
  EXPECT_EQ(gGraphLeftTitle, "Dollars");
  Cancel_Graph_Dialog(Graph_Titles_Differs({"Plan", "Dollars", "", ""}), "graph title");
  EXPECT_FALSE(shown(666));
  Cancel_Graph_Dialog(Graph_Titles_Differs({"Other", "Dollars", "", ""}), "graph title");
  EXPECT_EQ(parameter_of(666), "^1graph title");
  Record_Shown_Messages(false);
}

TEST_F(Graph_Build, OverlappingSeriesInAGraphThatAddsThemUp) {
  struct Case {
    Int16 type, style, series;
    bool overlap;
  };
  const Case cases[] = {
      {4, 2, 1 + 2, true},        // AGI and Adjusted AGI stacked
      {4, 0, 1 + 2, false},       // side by side: nothing adds up
      {4, 2, 1 + 8, false},       // Itemized Deductions does not count
      {8, 0, 256 + 64, true},     // the federal and state total with the federal total
      {8, 1, 256 + 64, false},    // absolute areas do not add up
      {3, 4, 16 + 32, true},      // percent bars of two incomes
  };
  for (const Case& c : cases) {
    gGraphType = c.type;
    gGraphStyle(0) = c.style;
    gGraphSeries = c.series;
    EXPECT_EQ(Graph_Series_Overlap(), c.overlap) << c.type << "/" << c.style << "/" << c.series;
  }
}

// A user row in the Difference and Adjustment layouts gives each year's derived case its cell as
// the graph reads the row: in the Difference layout the third case is the second less the first,
// in the Adjustment layout the second case is the third less the first; a plain-number row takes
// the entered figure as it stands. Entered here: 1,000 in the first case and 1,500 in the other
// entered case, so the difference is 500 (1,500 - 1,000) and the plain figure 1,500.
TEST_F(Graph_Build, UserRowsGiveEachYearsDerivedCaseItsCell) {
  Int16 amount_row = 0, number_row = 0, ws = 0;
  for (Int16 w = 1; w <= 190 && (amount_row == 0 || number_row == 0); ++w) {
    Int16 a = 0, n = 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
      if (a == 0 && Row_Type_Of(w, r) == 0) a = r;
      if (n == 0 && Row_Type_Of(w, r) == 9) n = r;
    }
    if (a != 0 && n != 0) {
      ws = w;
      amount_row = a;
      number_row = n;
    }
  }
  ASSERT_NE(ws, 0) << "a worksheet with an amount row and a plain-number row";
  struct Case {
    Int16 layout, row_type, entered, derived;
    double want;
  };
  const Case cases[] = {{4, 0, 2, 3, 500}, {2, 0, 3, 2, 500}, {4, 9, 2, 3, 1500}, {2, 9, 3, 2, 1500}};
  for (const Case& c : cases) {
    gDataLayout = c.layout;
    gNumCases = 3;
    gNumYears = 1;
    gColumnCount = 3;
    for (Int16 k = 1; k <= 3; ++k) {
      gColumnMap(k) = k;
      gColumnHidden(k) = 0;
    }
    const Int16 row = c.row_type == 0 ? amount_row : number_row;
    for (Int16 k = 1; k <= 3; ++k) Put_Cell_Value(ws, row, k, k == 1 ? 1000.0 : k == c.entered ? 1500.0 : 0.0);
    gGraphSeries = 1 << 11;
    gGraphWsNums(1) = ws;
    gGraphRows(1) = row;
    Build_Graph();
    double derived = 0;
    Get_Cell_Value(ws, row, c.derived, derived);
    EXPECT_DOUBLE_EQ(derived, c.want) << "layout " << c.layout << ", row type " << c.row_type;
  }
}

}  // namespace

// A graph on the screen follows every refresh of the windows after a recalculation.
TEST_F(Graph_Build, AShownGraphTakesTheValuesOfEachWindowRefresh) {
  gGraphSeries = 16;  // Taxable Income alone
  Build_Graph();
  graph::Graph& g = Graph_Grf();
  g.ThisSet = 1;
  ASSERT_DOUBLE_EQ(g.Data(1), 149278);
  gCellValues(1, 10, gColumnMap(1)) = 150000;
  Int16 activities = 0;
  Refresh_All_Windows(activities);
  g.ThisSet = 1;
  EXPECT_DOUBLE_EQ(g.Data(1), 149278) << "a graph not shown is left alone";
  gGraphWindowState = 1;
  Refresh_All_Windows(activities);
  gGraphWindowState = 0;
  g.ThisSet = 1;
  EXPECT_DOUBLE_EQ(g.Data(1), 150000);
}

namespace {

// Four series side by side in every column of the sample: the bars are too narrow for their
// labels, which turn to read upwards. Each turned label stands over its own bar, not the next
// one's, and the last one stays inside the drawing, in 2-D and in 3-D bars.
TEST_F(Graph_Build, TurnedValueLabelsStandOverTheirOwnBars) {
  for (const Int16 type : {Int16{3}, Int16{4}}) {
    SCOPED_TRACE(type);
    gGraphSeries = 16 + 64 + 128 + 256;
    gGraphType = type;
    gGraphStyle(0) = 0;
    gGraphStyle(1) = -1;
    Build_Graph();
    graph::Graph& g = Graph_Grf();
    ASSERT_EQ(g.NumSets(), 4);
    for (const int width : {450, 600, 900}) {
    SCOPED_TRACE(width);
    draw::HDC dc = draw::CreateMetaFile(nullptr);
    g.Draw(dc, width, 600, 1);
    draw::DeleteMetaFile(draw::CloseMetaFile(dc));
    // The labels are drawn set by set, point by point, for the values that are not 0, as the bars.
    std::vector<graph::Graph::Bar> labelled;
    for (const auto& b : g.Drawn_Bars()) {
      g.ThisSet = b.set;
      if (g.Data(b.point) != 0) labelled.push_back(b);
    }
    ASSERT_EQ(g.Drawn_Texts().size(), labelled.size());
    for (std::size_t k = 0; k < labelled.size(); ++k) {
      const draw::RECT box = g.Drawn_Texts()[k].box;
      const draw::RECT bar = labelled[k].rect;
      ASSERT_GT(box.bottom - box.top, box.right - box.left) << "turned: " << g.Drawn_Texts()[k].text;
      const double middle = (box.left + box.right) / 2.0;
      EXPECT_GE(middle, bar.left) << g.Drawn_Texts()[k].text << " of set " << labelled[k].set << ", point " << labelled[k].point;
      EXPECT_LE(middle, bar.right) << g.Drawn_Texts()[k].text << " of set " << labelled[k].set << ", point " << labelled[k].point;
      EXPECT_LE(box.right, width);
    }
    }
  }
}

}  // namespace
