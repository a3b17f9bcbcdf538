// The graph window in the running program (the routine main runs, offscreen, on the sample plan):
// a plan without series opens the Graph Data dialog by itself, the Graph menu's Data, Type and
// Titles commands show and open their dialogs while the graph is the active window (its tab in the
// tab bar), and the window's own
// keys (Alt+C, "B", "X", Escape as the Close_Or_Minimize setting says) and its Help button do what
// they say; printing
// the current worksheet from it prints the graph page. A picture of the window is saved for a
// person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/graph/Graph_Frm.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVTBLAYOUT.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "tests/common/program_script.h"
#include "tests/common/run_command.h"

namespace {

using basic::Int16;

class Graph_Window_Run : public kvtest::Program_Script_Test {};

// The name of the modal dialog that `act` opens (empty when none opens in a second); the dialog
// is cancelled untouched.
std::string Dialog_Opened_By(const std::function<void()>& act) {
  std::string name;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&name] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      name = d->objectName().toStdString();
      d->reject();
    }
  });
  poll.start();
  act();
  for (int i = 0; i < 50 && name.empty(); ++i) QTest::qWait(20);
  poll.stop();
  return name;
}

Graph_Frm* Graph_Window(frmMDI& w) {
  for (QWidget* c : w.findChildren<QWidget*>("Graph_Frm"))
    if (auto* g = dynamic_cast<Graph_Frm*>(c)) return g;
  return nullptr;
}

// Opens the graph window anew on the given series.
Graph_Frm* Open_Graph(frmMDI& w, Int16 series) {
  if (gGraphWindowState != 0) Unload_Special_Window(kGraphWindow);
  QTest::qWait(50);
  gGraphSeries = series;
  Open_Window_By_Number(0);
  QTest::qWait(100);
  return Graph_Window(w);
}

TEST_F(Graph_Window_Run, OpensTheGraphDataDialogByItselfOnlyWhenNoSeriesIsChosen) {
  struct Case {
    Int16 series;
    std::string dialog;
  };
  const Case cases[] = {{204, ""}, {0, "Graph_Data_Frm"}};
  std::vector<std::string> opened;
  Run([&](frmMDI& w) {
    for (const Case& c : cases) {
      opened.push_back(Dialog_Opened_By([&] {
        if (gGraphWindowState != 0) Unload_Special_Window(kGraphWindow);
        QTest::qWait(50);
        gGraphSeries = c.series;
        Open_Window_By_Number(0);
      }));
    }
    (void)w;
  });
  ASSERT_EQ(opened.size(), 2u);
  for (size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(opened[i], cases[i].dialog) << cases[i].series;
}

// The client letter window opened from its menu in the same session, still open or closed with
// its close box, leaves the graph its own keys: a plan without series still opens Graph Data.
TEST_F(Graph_Window_Run, OpensTheGraphDataDialogByItselfAlsoAfterTheLetterWindowWasOpened) {
  const bool letter_closed[] = {false, true};
  std::vector<std::string> opened;
  Run([&](frmMDI& w) {
    for (bool closed : letter_closed) {
      w.Action("Menu_Letter")->trigger();
      QTest::qWait(300);
      if (closed)
        for (QMdiSubWindow* sub : w.findChildren<QMdiSubWindow*>())
          if (sub->widget() && sub->widget()->objectName() == "Letter_Frm") sub->close();
      QTest::qWait(100);
      opened.push_back(Dialog_Opened_By([&] {
        if (gGraphWindowState != 0) Unload_Special_Window(kGraphWindow);
        QTest::qWait(50);
        gGraphSeries = 0;
        Open_Window_By_Number(0);
      }));
    }
  });
  ASSERT_EQ(opened.size(), 2u);
  for (size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(opened[i], "Graph_Data_Frm") << "letter closed: " << letter_closed[i];
}

TEST_F(Graph_Window_Run, TheGraphMenusCommandsOpenTheirDialogs) {
  struct Case {
    std::string command, dialog;
  };
  const Case cases[] = {{"Menu_Data", "Graph_Data_Frm"}, {"Menu_Type", "Graph_Type_Frm"}, {"Menu_Titles", "Graph_Titles_Frm"}};
  std::vector<std::string> opened;
  Int16 active = -99;
  bool pictured = false, tabbed = false;
  std::vector<bool> offered;
  Run([&](frmMDI& w) {
    Graph_Frm* g = Open_Graph(w, 16 + 256);
    ASSERT_NE(g, nullptr);
    active = gActiveWindow;
    for (const Tab_Bar_Tab& t : Current_Tab_Bar().Tabs) tabbed = tabbed || t.Tag == "Graph";
    for (const Case& c : cases) offered.push_back(Menu(c.command).Visible != 0);
    for (const Case& c : cases) opened.push_back(Dialog_Opened_By([&] { w.Run_Command(c.command); }));
    pictured = w.grab().save(QDir(QString::fromStdString(dir_)).filePath("graph_window.png"));
  });
  EXPECT_EQ(active, 0) << "the graph is the active window";
  EXPECT_TRUE(tabbed) << "the graph's tab";
  EXPECT_EQ(offered, std::vector<bool>(3, true)) << "the Edit menu offers Data, Type and Titles";
  ASSERT_EQ(opened.size(), 3u);
  for (size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(opened[i], cases[i].dialog) << cases[i].command;
  EXPECT_TRUE(pictured);
}

// The Worksheets menu lists the graph window beside the worksheet windows, as its tab is listed,
// and its entry brings the graph up.
TEST_F(Graph_Window_Run, TheWorksheetsMenuListsTheGraphWindow) {
  std::vector<std::string> entries;
  Int16 active = -99;
  Run([&](frmMDI& w) {
    ASSERT_NE(Open_Graph(w, 16 + 256), nullptr);
    Open_Window_By_Number(1);
    QTest::qWait(50);
    auto* menu = w.findChild<QMenu*>("Menu_Window");
    ASSERT_TRUE(menu);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QAction* graph = nullptr;
    for (QAction* a : menu->actions())
      if (a->objectName().startsWith("Menu_Window_List")) {
        entries.push_back(a->text().toStdString());
        if (a->text().contains("Graph")) graph = a;
      }
    ASSERT_TRUE(graph);
    graph->trigger();
    QTest::qWait(50);
    active = gActiveWindow;
  });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(active, 0) << "the graph is the active window";
}

TEST_F(Graph_Window_Run, ItsKeysOpenWindowsTurnCalculationsAndCloseOrMinimizeAsSet) {
  Int16 calcs_before = 0, calcs_after = 0;
  bool summary_open = false, batch_open = false;
  struct Escape_Case {
    Int16 close_or_minimize, state;  // the graph window's state afterwards
    bool minimized;
  };
  const Escape_Case escapes[] = {{0, 1, false}, {1, 0, false}, {2, 1, true}};
  std::vector<std::pair<Int16, bool>> after_escape;
  Int16 in_use_after_close = 0, help_topic = -1;
  Run([&](frmMDI& w) {
    Graph_Frm* g = Open_Graph(w, 16 + 256);
    ASSERT_NE(g, nullptr);
    QWidget* key_to = g->Tool_Bar_But[0];
    calcs_before = gCalcsOn;
    QTest::keyClick(key_to, Qt::Key_C, Qt::AltModifier);
    calcs_after = gCalcsOn;
    if (calcs_after != calcs_before) QTest::keyClick(key_to, Qt::Key_C, Qt::AltModifier);
    // Help shows the graph's help topic.
    auto& show_help = Message_Ui_Hooks().show_help;
    const auto kept_help = show_help;
    show_help = [&](Int16 topic) { help_topic = topic; };
    g->Tool_Bar_But[3]->click();
    QTest::qWait(50);
    show_help = kept_help;
    QTest::keyClick(key_to, Qt::Key_X);
    QTest::qWait(50);
    summary_open = Find_Open_Window(-1) != 0;
    g = Open_Graph(w, 16 + 256);
    ASSERT_NE(g, nullptr);
    QTest::keyClick(g->Tool_Bar_But[0], Qt::Key_B);
    QTest::qWait(50);
    batch_open = Find_Open_Window(30) != 0;
    for (const Escape_Case& c : escapes) {
      g = Open_Graph(w, 16 + 256);
      ASSERT_NE(g, nullptr);
      gCloseOrMinimize = c.close_or_minimize;
      QTest::keyClick(g->Tool_Bar_But[0], Qt::Key_Escape);
      QTest::qWait(50);
      Child_Window* cw = Child_Screen_In_Use()->Special_Window(kGraphWindow);
      after_escape.emplace_back(gGraphWindowState, gGraphWindowState != 0 && cw && cw->Window_State() == 1);
    }
    // A graph that has nothing to show goes out of use when its window closes.
    Dialog_Opened_By([&] { Open_Graph(w, 0); });
    gCloseOrMinimize = 1;
    if (Graph_Frm* empty = Graph_Window(w)) QTest::keyClick(empty->Tool_Bar_But[0], Qt::Key_Escape);
    QTest::qWait(50);
    in_use_after_close = gWorksheetInUse(0);
  });
  EXPECT_NE(calcs_after, calcs_before) << "Alt+C";
  EXPECT_EQ(help_topic, Get_Help_Context_Id(0, 1)) << "Help shows the graph's topic";
  EXPECT_TRUE(summary_open) << "X";
  EXPECT_TRUE(batch_open) << "B";
  ASSERT_EQ(after_escape.size(), 3u);
  for (size_t i = 0; i < after_escape.size(); ++i) {
    EXPECT_EQ(after_escape[i].first, escapes[i].state) << escapes[i].close_or_minimize;
    EXPECT_EQ(after_escape[i].second, escapes[i].minimized) << escapes[i].close_or_minimize;
  }
  EXPECT_EQ(in_use_after_close, 1);
}

TEST_F(Graph_Window_Run, PrintingTheCurrentWorksheetFromItPrintsTheGraphPage) {
  // The graph of taxable income and the federal and state income taxes, as 3-D stacked bars with
  // their values, printed alone to a PDF file from the graph window. The first column's taxable
  // income is the sample couple's 2016 figure, worked by hand from the 2016 Form 1040 (line 43):
  // 149,278.
  Print_Request r;
  r.Target = kPrintToPdf;
  r.Items = kPrintCurrentWorksheet;
  r.Path = dir_ + "graph_page.pdf";
  Int16 printed = 0;
  Run([&](frmMDI& w) {
    gGraphType = 4;
    gGraphStyle(0) = 2;
    gGraphStyle(1) = -1;
    ASSERT_NE(Open_Graph(w, 16 + 256), nullptr);
    printed = Run_Print_Request(r);
  });
  EXPECT_EQ(printed, basic::True);
  std::string out;
  ASSERT_EQ(kvtest::Run_Command("qpdf --check '" + r.Path + "'", &out), 0) << out;
  ASSERT_EQ(kvtest::Run_Command("pdftotext -layout '" + r.Path + "' -", &out), 0) << out;
  EXPECT_NE(out.find("149,278"), std::string::npos) << out;
  EXPECT_NE(out.find("Taxable Income"), std::string::npos) << out;
  EXPECT_EQ(out.find("Filing Status"), std::string::npos) << "the federal main worksheet printed instead";
  // A strict reader draws the page without a complaint about its drawing operators.
  ASSERT_EQ(kvtest::Run_Command("pdftoppm -r 30 -png '" + r.Path + "' '" + dir_ + "graph_page'", &out), 0) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}


TEST_F(Graph_Window_Run, ItsButtonsWrapIntoRowsAndTheGraphStaysBelowThem) {
  // Window widths in buttons of room: the four buttons stand in one row, in two rows of two, or
  // one under another; the graph starts one pixel into the toolbar and fills the rest.
  struct Case {
    double buttons_across;  // room for this many buttons and the toolbar's margins
    int rows;
  };
  const Case cases[] = {{4.5, 1}, {2.5, 2}, {1.5, 4}};
  struct Seen {
    int rows = 0, toolbar = 0;
    bool control_below = false, buttons_inside = false, first_in_place = false;
  };
  std::vector<Seen> seen;
  Run([&](frmMDI& w) {
    w.resize(1400, 1000);
    Graph_Frm* g = Open_Graph(w, 16 + 256);
    ASSERT_NE(g, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(g->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showNormal();
    const int frame = sub->width() - g->width();
    const int step = g->Tool_Bar_But[0]->width() + gTwoPixelsX / 15;
    for (const Case& c : cases) {
      sub->resize(static_cast<int>(c.buttons_across * step) + 8 + frame, 500);
      QTest::qWait(30);
      Seen s;
      std::vector<int> tops;
      for (QPushButton* b : g->Tool_Bar_But) {
        const int top = b->mapTo(g, QPoint(0, 0)).y();
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
      }
      s.buttons_inside = true;
      for (QPushButton* b : g->Tool_Bar_But) s.buttons_inside = s.buttons_inside && b->mapTo(g, QPoint(b->width(), 0)).x() <= g->width();
      s.rows = static_cast<int>(tops.size());
      s.toolbar = g->findChild<QWidget*>("Tool_Bar_Pnl")->height();
      s.control_below = g->Graph_Grf->y() == s.toolbar - 1 && g->Graph_Grf->width() == g->width() &&
                        g->Graph_Grf->height() == g->height() - s.toolbar + 1;
      s.first_in_place = g->Tool_Bar_But[0]->pos() == QPoint(gFourPixelsX / 15, gFourPixelsY / 15);
      seen.push_back(s);
    }
  });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].rows, cases[i].rows) << cases[i].buttons_across;
    EXPECT_TRUE(seen[i].buttons_inside) << cases[i].buttons_across;
    EXPECT_TRUE(seen[i].control_below) << cases[i].buttons_across;
    EXPECT_TRUE(seen[i].first_in_place) << cases[i].buttons_across;
    if (i > 0) EXPECT_GT(seen[i].toolbar, seen[i - 1].toolbar) << "the toolbar takes the rows' height";
  }
}

TEST_F(Graph_Window_Run, ANewGraphWindowIsCascadedByItsToolbarsSizeNotItsDesignedOne) {
  // In a client area narrower than the designed window (15240 twips, 1016 pixels) but wide and
  // high enough for four buttons, the new graph window takes the cascade step past the worksheet
  // window that is open, instead of the area's corner.
  int area_width = 0, area_height = 0;
  QPoint at;
  Run([&](frmMDI& w) {
    if (gGraphWindowState != 0) Unload_Special_Window(kGraphWindow);
    auto* area = w.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (int width = 900; width >= 500; width -= 50) {
      w.resize(width, 620);
      QTest::qWait(30);
      if (area->viewport()->width() < 700) break;
    }
    area_width = area->viewport()->width();
    area_height = area->viewport()->height();
    Graph_Frm* g = Open_Graph(w, 16 + 256);
    ASSERT_NE(g, nullptr);
    at = g->parentWidget()->pos();
  });
  ASSERT_LT(area_width, 700);
  ASSERT_GT(area_width, 450);
  ASSERT_GT(area_height, 200);
  EXPECT_GT(at.x(), 0);
  EXPECT_GT(at.y(), 0);
}

}  // namespace
