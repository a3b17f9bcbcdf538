// A new plan made multi-nonresident in the Assumptions dialog with the real program: the
// Multi Nonresident box ticked, Oregon as the resident state with California and Arizona in the
// Nonresident States dialog, the year 2018 typed, OK. The Federal Main Worksheet's window, open
// through the change, shows the colours the plan saved and opened again shows: its rows that the
// analysis feeds are entry-coloured captions and its state columns are protected. The sample plan
// made multi-nonresident the same way graphs its columns as such a plan does.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/Multi_State_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/graph/graph.h"
#include "tests/kvwin/trial/multi_nonresident_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using multi_nonresident::Make_Four_Column_Plan;

class MultiNonresidentColors : public preparer::Program_Test {};

// Every cell's back and fore colour of the active worksheet window, a row a line.
std::string Window_Colors(Hands& u) {
  Worksheet_Frm* frm = u.Active();
  if (!frm) return "no worksheet window";
  grid::SpreadModel& g = frm->Form().Grid();
  std::string text;
  for (int r = 1; r <= g.MaxRows(); ++r) {
    text += "row " + std::to_string(r - 1) + ":";
    for (int c = 1; c <= g.MaxCols(); ++c) {
      const auto& cell = g.CellAt(c, r);
      text += " " + std::to_string(cell.back_color) + "/" + std::to_string(cell.fore_color);
    }
    text += "\n";
  }
  return text;
}

TEST_F(MultiNonresidentColors, TheOpenWindowShowsTheColoursOfThePlanReopened) {
  const std::string saved = dir_ + "MULTICOL.KV";
  std::string live, reopened;
  const int code = Run("", [&](Hands& u) {
    ASSERT_NO_FATAL_FAILURE(Make_Four_Column_Plan(u));
    live = Window_Colors(u);
    u.Picture("multicol-02-after-ok.png");
    // Saved and opened again: the window the plan opens with.
    preparer::Save_As_And_Open(u, saved);
    ASSERT_TRUE(std::filesystem::exists(saved));
    ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
    reopened = Window_Colors(u);
    u.Picture("multicol-03-reopened.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(live.empty());
  EXPECT_EQ(live, reopened);
}

// The heading of the first value column of a multi-nonresident plan names the federal return and
// the resident state with one "&", in the window open through the change and in the window of the
// plan saved and opened again; the state columns name their states.
TEST_F(MultiNonresidentColors, TheFirstColumnHeadingShowsOneAmpersand) {
  const std::string saved = dir_ + "MULTIHEAD.KV";
  std::vector<std::string> live, reopened;
  auto headings = [](Hands& u) {
    std::vector<std::string> texts;
    if (Worksheet_Frm* frm = u.Active()) {
      grid::SpreadModel& g = frm->Form().Grid();
      for (int c = 2; c <= g.MaxCols(); ++c) texts.push_back(basic::Trim(g.CellAt(c, 1).text));
    }
    return texts;
  };
  const int code = Run("", [&](Hands& u) {
    ASSERT_NO_FATAL_FAILURE(Make_Four_Column_Plan(u));
    live = headings(u);
    u.Picture("multihead-01-after-ok.png");
    preparer::Save_As_And_Open(u, saved);
    ASSERT_TRUE(std::filesystem::exists(saved));
    reopened = headings(u);
    u.Picture("multihead-02-reopened.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(live.size(), 4u) << testing::PrintToString(live);
  // Each heading is wrapped to the column's width: its lines joined by CR LF.
  EXPECT_EQ(basic::Replace(live[0], "\r\n", " "), "Federal & Or Resident");
  EXPECT_EQ(live[3], "Totals");
  EXPECT_EQ(reopened, live);
}

// The sample plan made multi-nonresident (Oregon resident, Arizona and California nonresident),
// graphed from the Graph menu with AGI and Total State Taxes chosen in Graph Data: the federal and
// resident column and the Totals column draw their AGI, the grid's figure; the state columns, where
// the grid repeats the federal AGI, draw no AGI and only their state taxes, the sum of their
// New York Nonresident Tax and Other Nonresident State Tax. (A graph of the federal figures in a state
// column would show each federal amount once more for every state.)
TEST_F(MultiNonresidentColors, TheStateColumnsGraphOnlyTheirStateTaxes) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  std::vector<double> agi_grid, state_grid, agi_bars, state_bars;
  const int code = Run(plan, [&](Hands& u) {
    ASSERT_NO_FATAL_FAILURE(Make_Four_Column_Plan(u));
    for (int c = 1; c <= 4; ++c) {
      agi_grid.push_back(u.Figure(6, c));
      // Resident State and Local Tax (the first column's), New York Nonresident Tax, Other
      // Nonresident State Tax.
      state_grid.push_back(u.Figure(22, c) + u.Figure(24, c) + u.Figure(26, c));
    }
    u.Picture("multigraph-01-grid.png");
    // Graph, which asks for its data (the sample has no series): AGI and Total State Taxes only.
    auto pick = [](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "Graph_Data_Frm");
      QTest::qWait(200);
      for (QCheckBox* b : modal->findChildren<QCheckBox*>()) {
        const bool want = b->objectName() == "Graph_Chk_0" || b->objectName() == "Graph_Chk_7";
        // (on its box: the widget is wider than its caption)
        if (b->isChecked() != want) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
      }
      preparer::Press(modal, "OK");
    };
    auto watch = u.On_Modal(pick);
    u.Menu_Command('G');
    u.Pause(400);
    ASSERT_TRUE(watch.isNull()) << "Graph did not ask for its data";
    u.Picture("multigraph-02-graph.png");
    graph::Graph& g = Graph_Grf();
    ASSERT_EQ(g.NumSets(), 2);
    ASSERT_EQ(g.NumPoints(), 4);
    for (int set = 1; set <= 2; ++set) {
      g.ThisSet = set;
      for (int p = 1; p <= 4; ++p) (set == 1 ? agi_bars : state_bars).push_back(g.Data(p));
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(agi_grid.size(), 4u);
  // The grid repeats the federal AGI in the state columns.
  EXPECT_GT(agi_grid[0], 0);
  EXPECT_EQ(agi_grid[1], agi_grid[0]);
  EXPECT_EQ(agi_grid[2], agi_grid[0]);
  ASSERT_EQ(agi_bars.size(), 4u);
  EXPECT_EQ(agi_bars, (std::vector<double>{agi_grid[0], 0, 0, agi_grid[3]}));
  // The sample's Oregon tax in the first column; the state columns' taxes as the grid shows them
  // (N/A there: the sample has no income of those states).
  EXPECT_GT(state_bars[0], 0);
  EXPECT_EQ(state_bars[0], state_grid[0]);
  EXPECT_EQ(state_bars[1], state_grid[1]);
  EXPECT_EQ(state_bars[2], state_grid[2]);
}

}  // namespace
