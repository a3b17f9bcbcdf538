// The graph page and the preview window in the running program on the sample plan: a graph marked
// to print first is previewed from the File menu, shown with its picture, printed from the preview
// with Print Page; a preview opened and closed leaves the plan unchanged; a preview window too
// narrow for the page shows nothing and no message.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPREVIEW_qt.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/program_keys.h"

namespace {

using basic::Int16;

QAction* Graph_Preview_Button(int i) {
  return Main_Window_Shell()->Prev_Tool_Bar_Pnl->findChild<QAction*>(QString("Prev_Tool_Bar_But_%1").arg(i));
}

// File > Print Preview, and the render waited for.
void Preview_From_File_Menu(frmMDI& w) {
  w.Action("Menu_Print_Preview")->trigger();
  for (int i = 0; i < 200 && (gPreviewRendering || gPreviewPageCount == 0); ++i) QTest::qWait(50);
  QTest::qWait(100);
}

int Times_Message_Shown(Int16 number) {
  int n = 0;
  for (const auto& m : Shown_Message_Log()) n += m.first == number;
  return n;
}

class Preview_Graph_Run : public kvtest::Recorded_Program_Script_Test {};

// The y (page pixels from the printable area's top) of the first text record of a page trace that
// writes `text`; -1 when none. A trace's text record reads: TEXTOUT "text" y x.
int Graph_Text_Y(const std::string& trace, const std::string& text) {
  const std::string key = "TEXTOUT \"" + text + "\" ";
  const std::size_t at = trace.find(key);
  if (at == std::string::npos) return -1;
  return std::atoi(trace.c_str() + at + key.size());
}

// A graph of taxable income and the total tax, as the plan keeps it, marked to print before the
// worksheets: its page is the first.
void Graph_Marked_First() {
  gGraphSeries = 16 + 256;
  gGraphType = 4;
  gGraphTitle = "Income and Tax";
  Int16 graph = 0;
  gWsPrintFlags(Ws_List_Position(graph)) = -1;
}

TEST_F(Preview_Graph_Run, TheGraphPageShowsItsPictureAndPrintPagePrintsIt) {
  bool shown = false, print_page_enabled = false;
  Int16 wanted = 0;
  std::string items, page, printed, worksheet_page;
  size_t printed_pages = 0;
  const int code = Run([&](frmMDI& w) {
    printer::Printer().Select(printer::Virtual_Printer::kName);
    Graph_Marked_First();
    Preview_From_File_Menu(w);
    wanted = gPreviewPageWanted;
    shown = gPreviewPageShown;
    print_page_enabled = Graph_Preview_Button(5)->isEnabled();
    ASSERT_GE(Page_Store_Count(), 1);
    items = gPageItemList[0];
    page = draw::Trace_Meta_File(gPageStore[0]);
    if (Page_Store_Count() >= 2) worksheet_page = draw::Trace_Meta_File(gPageStore[1]);
    // Print Page prints the page shown.
    Graph_Preview_Button(5)->trigger();
    QTest::qWait(300);
    if (printer::Virtual_Printer* v = printer::Printer().Virtual()) {
      printed_pages = v->Pages().size();
      if (printed_pages == 1) printed = draw::Trace_Meta_File(v->Pages()[0].metafile);
    }
    Graph_Preview_Button(10)->trigger();
    QTest::qWait(300);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Times_Message_Shown(609), 0) << "the graph page played without a failure";
  EXPECT_EQ(wanted, 1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(print_page_enabled) << "Print Page is offered on the graph page";
  EXPECT_EQ(items, " 0,");
  // The graph's picture is on the page (its title, its legend) in the page's own units: nothing
  // on the page sets a mapping that a playing under another scaling would pass over.
  EXPECT_NE(page.find("\"Income and Tax\""), std::string::npos) << page;
  EXPECT_NE(page.find("\"Taxable Income\""), std::string::npos);
  for (const char* record : {"SETMAPMODE", "SETWINDOWEXT", "SETVIEWPORTEXT", "SETWINDOWORG", "SETVIEWPORTORG"})
    EXPECT_EQ(page.find(record), std::string::npos) << record;
  // The graph takes the place of a worksheet page's title (the graph page prints none): its own
  // title stands at or below where the next page's worksheet title stands, above that page's first
  // line under its title.
  const int graph_top = Graph_Text_Y(page, "Income and Tax");
  const int title_y = Graph_Text_Y(worksheet_page, "Summary Report");
  const int under_title_y = Graph_Text_Y(worksheet_page, "As Planned");
  ASSERT_GE(title_y, 0) << worksheet_page;
  ASSERT_GT(under_title_y, title_y);
  EXPECT_GE(graph_top, title_y);
  EXPECT_LT(graph_top, under_title_y) << "the graph starts below a title block the page never prints";
  EXPECT_EQ(printed_pages, 1u);
  EXPECT_NE(printed.find("\"Income and Tax\""), std::string::npos) << "the printed page holds the graph";
}

// Opening the preview and closing it again changes nothing of the plan: there is nothing to save.
TEST_F(Preview_Graph_Run, OpeningAndClosingThePreviewLeavesThePlanUnchanged) {
  Int16 changed = -2, since_backup = -2;
  bool previewed = false;
  const int code = Run([&](frmMDI& w) {
    // The plan as it was opened: nothing changed since.
    gPlanChanged = gChangedSinceBackup = 0;
    Preview_From_File_Menu(w);
    previewed = gPreviewPageCount > 0;
    Graph_Preview_Button(10)->trigger();
    QTest::qWait(300);
    changed = gPlanChanged;
    since_backup = gChangedSinceBackup;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(previewed);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(since_backup, 0);
}

// A preview window left too narrow for the page (one pixel across, less than the page's margins)
// shows nothing when the user turns to the next page: no message, and the page shown before is
// still the one counted as shown; at its size again the next page shows.
TEST_F(Preview_Graph_Run, APreviewWindowTooSmallForThePageShowsNothingAndNoMessage) {
  Int16 wanted_small = 0, wanted_after = 0;
  bool shown_small = false, shown_after = false;
  const int code = Run([&](frmMDI& w) {
    Preview_From_File_Menu(w);
    QWidget* page = Preview_Widget();
    ASSERT_NE(page, nullptr);
    const QSize size = page->size();
    page->resize(1, size.height());
    page->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::qWait(200);
    wanted_small = gPreviewPageWanted;
    shown_small = gPreviewPageShown;
    page->resize(size);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::qWait(200);
    wanted_after = gPreviewPageWanted;
    shown_after = gPreviewPageShown;
    Graph_Preview_Button(10)->trigger();
    QTest::qWait(300);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Times_Message_Shown(609), 0);
  EXPECT_EQ(wanted_small, 2);
  EXPECT_FALSE(shown_small) << "nothing shows in a window too small for the page";
  EXPECT_EQ(wanted_after, 3);
  EXPECT_TRUE(shown_after);
}

}  // namespace
