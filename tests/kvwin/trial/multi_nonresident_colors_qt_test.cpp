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
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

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

// Checks the list item of a state (as the list shows it) with the mouse and the space bar.
void Check_State(QListWidget* list, const QString& name) {
  const auto items = list->findItems(name, Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty()) << name.toStdString();
  list->scrollToItem(items.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
  if (items.first()->checkState() != Qt::Checked) QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(items.first()->checkState(), Qt::Checked) << name.toStdString();
}

// The Assumptions dialog of the menu: Multi Nonresident ticked, Oregon as the resident state with
// California and Arizona in the Nonresident States dialog, the year 2018 typed, OK.
// California's specification has no minimum tax schedule for the couple: the notice of each
// calculation is read and taken.
void Take_Minimum_Tax_Notices(Hands& u) {
  auto* notices = new QTimer(&u.Main());
  QObject::connect(notices, &QTimer::timeout, notices, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible() && box->text().contains("no minimum tax schedule")) box->accept();
  });
  notices->start(40);
}

void Make_Plan_Multi_Nonresident(Hands& u, bool& chooser_seen) {
  u.On_Modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    QTest::mouseClick(dialog->Multi_Nonresident_Chk, Qt::LeftButton);
    u.Pause();
    ASSERT_TRUE(dialog->Multi_Nonresident_Chk->isChecked());
    u.On_Modal(
        [&](QWidget* chooser_window) {
          auto* chooser = qobject_cast<Multi_State_Frm*>(chooser_window);
          ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
          chooser_seen = true;
          const int oregon = chooser->Resident_Cmb->findText("Or");
          ASSERT_GE(oregon, 0);
          chooser->Resident_Cmb->setFocus();
          for (int i = 0; i < 80 && chooser->Resident_Cmb->currentIndex() != oregon; ++i)
            QTest::keyClick(chooser->Resident_Cmb, chooser->Resident_Cmb->currentIndex() < oregon ? Qt::Key_Down : Qt::Key_Up);
          Check_State(chooser->States_Lst, "Ca");
          Check_State(chooser->States_Lst, "Az");
          QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
        },
        dialog);
    QTest::mouseClick(dialog->Nonres_State_Spec_But, Qt::LeftButton);
    u.Pause(200);
    QComboBox* year = dialog->Assump_Cmb[4];
    if (year->currentText() != "2018") {
      year->lineEdit()->setFocus();
      year->lineEdit()->selectAll();
      QTest::keyClicks(year->lineEdit(), "2018");
    }
    EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "multicol-01-assumptions.png"));
    // A plan that holds data (the sample) is asked about the subworksheets the analysis leaves
    // out, the case it starts from (and the case it drops) and the year it takes: each taken with
    // OK, the chooser on the case it offers (the first). OK is pressed after the watch's tick, so
    // that the question the chooser's OK asks is seen too.
    auto* questions = new QTimer(&u.Main());
    QObject::connect(questions, &QTimer::timeout, questions, [dialog] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == dialog || !modal->isVisible() || modal->property("kvPressed").toBool()) return;
      if (!qobject_cast<QMessageBox*>(modal) && modal->windowTitle() != "Choose Multi Nonresident Case") return;
      modal->setProperty("kvPressed", true);
      QPointer<QWidget> window = modal;
      QTimer::singleShot(0, modal, [window] {
        if (window) preparer::Press(window, "OK");
      });
    });
    questions->start(40);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    delete questions;
  });
  u.Menu_Command('A');
  u.Pause(400);
}

// The sample made a plan of Oregon and two nonresident states through the dialogs, the notices
// taken: four columns, the Federal Main Worksheet in front.
void Make_Four_Column_Plan(Hands& u) {
  bool chooser_seen = false;
  Take_Minimum_Tax_Notices(u);
  Make_Plan_Multi_Nonresident(u, chooser_seen);
  ASSERT_TRUE(chooser_seen);
  ASSERT_NE(gMultiNonresident, 0);
  ASSERT_EQ(gColumnCount, 4);
  ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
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
