// The watch window docked in the running program: it stands under the watch toolbar at the
// panel's left edge whichever side the worksheet list is on, and when the main window is made too
// low for its rows it is cut to the panel, with a scroll bar that reaches the last row, instead of
// running on below the panel's edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/common/program_script.h"

namespace {

using basic::Int16;
using basic::Int32;

class Watch_Panel : public kvtest::Program_Script_Test {};

Worksheet_Frm* Watch_Form() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* f = dynamic_cast<Worksheet_Frm*>(w); f && f->Form().Worksheet() == -5) return f;
  return nullptr;
}

TEST_F(Watch_Panel, TheWatchWindowStaysUnderItsToolbarAndWithinThePanel) {
  struct Seen {
    Int16 align = 0;
    int height = 0;  // the main window's
    int form_x = -1, form_y = -1, toolbar_x = 0, toolbar_bottom = 0, grid_bottom = 0, panel_height = 0;
    bool beside_list = false;
    double left = -1, top = -1;
  };
  std::vector<Seen> seen;
  Int32 toolbar_twips = 0;
  Run([&](frmMDI& w) {
    // Ten rows of the Federal Main Worksheet watched.
    const Int16 rows[] = {3, 6, 8, 10, 11, 13, 14, 17, 21, 28};
    for (Int16 i = 1; i <= 10; ++i) gWatchList(i) = static_cast<Int16>(rows[i - 1] * 256 + 1);
    gWatchCount = 10;
    w.resize(1100, 800);
    QTest::qWait(50);
    Show_Watch_Window();
    QTest::qWait(50);
    toolbar_twips = gWatchToolbarHeight;
    for (Int16 align : {Int16{3}, Int16{4}}) {
      Int16 side = align;
      Worksheet_List_Align(side);
      for (int height : {800, 330}) {
        w.resize(1100, height);
        QTest::qWait(150);
        QDockWidget* panel = Main_Window_Shell()->Watch_Pic;
        QDockWidget* list = Main_Window_Shell()->Select_Ws_Pnl;
        Worksheet_Frm* watch = Watch_Form();
        QWidget* toolbar = panel ? panel->findChild<QWidget*>("Watch_Toolbar_Pnl") : nullptr;
        ASSERT_TRUE(panel && list && watch && toolbar);
        Seen s;
        s.align = align;
        s.height = height;
        s.form_x = watch->mapTo(panel, QPoint(0, 0)).x();
        s.form_y = watch->mapTo(panel, QPoint(0, 0)).y();
        s.toolbar_x = toolbar->mapTo(panel, QPoint(0, 0)).x();
        s.toolbar_bottom = toolbar->mapTo(panel, QPoint(0, toolbar->height())).y();
        s.grid_bottom = watch->Spread->mapTo(panel, QPoint(0, watch->Spread->height())).y();
        s.panel_height = panel->height();
        s.beside_list = align == 3 ? panel->geometry().left() >= list->geometry().right()
                                   : panel->geometry().right() <= list->geometry().left();
        s.left = watch->Form().Left;
        s.top = watch->Form().Top;
        seen.push_back(s);
      }
    }
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_GT(toolbar_twips, 0);
  for (const Seen& s : seen) {
    SCOPED_TRACE("list side " + std::to_string(s.align) + ", main window " + std::to_string(s.height) + " high");
    EXPECT_TRUE(s.beside_list);
    EXPECT_EQ(s.form_x, s.toolbar_x);  // at the panel's left edge, as its toolbar
    EXPECT_EQ(s.form_y, s.toolbar_bottom);
    EXPECT_LE(s.grid_bottom, s.panel_height);  // no row below the panel's edge, out of reach
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.top, toolbar_twips);
  }
}

}  // namespace
