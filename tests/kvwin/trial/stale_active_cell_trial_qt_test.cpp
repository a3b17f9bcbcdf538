// A worksheet window draws one active cell: the cell left in it, also when the preparer went to
// another window in between, gets its row's colours back. The sample plan's Federal Main
// Worksheet, W on row 7 (Itemized Deductions), the windows tiled optimally, then a click on a
// cell of row 3 of the Federal Main Worksheet and Down: once rows 3 and 7 were both drawn in the
// active colours after the click, and row 7 stayed so after Down.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace stale_active_cell {

using preparer::Hands;

// The data cells (row, plan column) of a window drawn in the active cell's colours.
std::vector<std::pair<int, int>> Drawn_Active(Worksheet_Frm* frm) {
  std::vector<std::pair<int, int>> cells;
  const grid::SpreadModel& g = frm->Form().Grid();
  for (int r = 2; r < g.MaxRows() + 1 && r <= 60; ++r)
    for (int c = 2; c <= g.MaxCols(); ++c) {
      basic::Int16 w = frm->Form().Worksheet(), dr = static_cast<basic::Int16>(r - 1), dc = static_cast<basic::Int16>(c - 1);
      if (g.CellAt(c, r).back_color == Active_Cell_Back_Color(w, dr, dc)) cells.emplace_back(dr, dc);
    }
  return cells;
}

class StaleActiveCell : public preparer::Program_Test {};

TEST_F(StaleActiveCell, TheCellLeftBeforeAnotherWindowLosesTheActiveColours) {
  std::string opened;
  std::vector<std::pair<int, int>> after_click, after_down;
  int row_after_down = -1;
  preparer::Boxes boxes;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    Worksheet_Frm* federal = u.Active();
    ASSERT_NE(federal, nullptr);
    ASSERT_EQ(federal->Form().Worksheet(), 1);
    QMdiSubWindow* federal_sub = u.Main().Mdi_Area->activeSubWindow();
    u.Go_To(7, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    u.Pause(400);
    opened = u.Title();
    u.Menu('W', 'O', "Tile Optimally");
    u.Pause(400);
    // A click on row 3, plan column 1, of the Federal Main Worksheet's grid.
    const grid::SpreadModel& g = federal->Form().Grid();
    constexpr double kTpp = grid::SpreadModel::kTwipsPerPixel;
    const QPoint at(static_cast<int>((g.Col_Left(2) + g.Shown_Col_Width(2) / 2) / kTpp),
                    static_cast<int>((g.Row_Top(4) + g.Shown_Row_Height(4) / 2) / kTpp));
    QTest::mouseClick(federal->Spread, Qt::LeftButton, {}, at);
    u.Pause(300);
    ASSERT_EQ(u.Main().Mdi_Area->activeSubWindow(), federal_sub);
    after_click = Drawn_Active(federal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    u.Pause(200);
    row_after_down = u.Row();
    after_down = Drawn_Active(federal);
    u.Picture("stale-active-cell.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_NE(opened.find("Itemized"), std::string::npos) << opened;
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(after_click, (Cells{{3, 1}}));
  EXPECT_EQ(row_after_down, 4);
  EXPECT_EQ(after_down, (Cells{{4, 1}}));
}

// After Tile Optimally the square between a grid's two scroll bars shows no cell: once pieces
// of the cells under it ("N/A", "30,3") were drawn there in Itemized Deductions and the Federal
// Main Worksheet.
TEST_F(StaleActiveCell, TheSquareBetweenTheScrollBarsShowsNoCellAfterTiling) {
  int squares = 0;
  std::vector<std::string> drawn;
  preparer::Boxes boxes;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.Go_To(7, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    u.Pause(400);
    u.Open_From_List("Underpayment Penalty");
    u.Menu('W', 'O', "Tile Optimally");
    u.Pause(600);
    for (QMdiSubWindow* sub : u.Main().Mdi_Area->subWindowList()) {
      auto* frm = dynamic_cast<Worksheet_Frm*>(sub->widget());
      if (!frm || !sub->isVisible()) continue;
      QScrollBar *v = nullptr, *h = nullptr;
      for (QScrollBar* bar : frm->Spread->findChildren<QScrollBar*>())
        if (bar->isVisible()) (bar->orientation() == Qt::Vertical ? v : h) = bar;
      if (!v || !h) continue;
      ++squares;
      const QImage picture = frm->Spread->grab().toImage();
      const QRect square(v->x(), h->y(), v->width(), h->height());
      const QRgb first = picture.pixel(square.topLeft());
      bool plain = true;
      for (int y = square.top(); y <= square.bottom() && plain; ++y)
        for (int x = square.left(); x <= square.right() && plain; ++x)
          if (picture.pixel(x, y) != first) plain = false;
      if (!plain) drawn.push_back(sub->windowTitle().toStdString());
    }
    u.Picture("scroll-bar-squares-after-tiling.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_GT(squares, 0) << "no window with both scroll bars after tiling";
  EXPECT_TRUE(drawn.empty()) << "cells drawn between the scroll bars of " << ::testing::PrintToString(drawn);
}

}  // namespace stale_active_cell
