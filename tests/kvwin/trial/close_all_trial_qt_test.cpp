// Close All Subworksheets with the real program and a preparer's keys: the Federal Main
// Worksheet's window, made small by the preparer and covered by two subworksheets, comes back at
// the top left fitted to its grid as it opened, its grid laid out in the window and showing its
// rows, without a resize by hand.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <string>

#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace close_all_trial {

using preparer::Hands;

class Close_All_Subworksheets : public preparer::Program_Test {};

TEST_F(Close_All_Subworksheets, TheFederalMainWorksheetComesBackFittedAndLaidOut) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  QRect opened, shrunk, after;
  QSize grid_after, client_after;
  int windows_after = 0;
  double form_width_opened = 0, form_width_after = 0;
  std::string title_after, tax_shown;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.Front();
    QMdiSubWindow* main_ws = u.Main().Mdi_Area->activeSubWindow();
    ASSERT_NE(main_ws, nullptr);
    ASSERT_EQ(u.Title().rfind("Federal Main Worksheet", 0), 0u) << u.Title();
    opened = main_ws->geometry();
    form_width_opened = u.Active()->Form().Width;
    // The preparer makes it smaller with the mouse and moves it (a resize and a move of the frame).
    main_ws->setGeometry(opened.x() + 30, opened.y() + 20, opened.width() / 2, opened.height() / 2);
    u.Pause(200);
    shrunk = main_ws->geometry();
    u.Open_From_List("Interest and Dividends");
    u.Open_From_List("Itemized Deductions");
    // Worksheets, Close All Subworksheets.
    u.Menu('W', 'C');
    u.Pause(500);
    u.Picture("close-all-subworksheets.png");
    windows_after = 0;
    for (QMdiSubWindow* s : u.Main().Mdi_Area->subWindowList()) windows_after += s->isVisible() ? 1 : 0;
    title_after = u.Title();
    after = main_ws->geometry();
    if (Worksheet_Frm* frm = u.Active()) {
      form_width_after = frm->Form().Width;
      grid_after = frm->Spread->size();
      client_after = frm->size();
    }
    tax_shown = u.Shown(13, 1);
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_NE(shrunk, opened);
  EXPECT_EQ(windows_after, 1);
  EXPECT_EQ(title_after.rfind("Federal Main Worksheet", 0), 0u) << title_after;
  // Back at the top left of the client area, at the size it was fitted to when it opened.
  EXPECT_EQ(after.topLeft(), QPoint(0, 0));
  EXPECT_EQ(after.size(), opened.size());
  EXPECT_EQ(form_width_after, form_width_opened);
  // The grid fills the window's client area (a case line above it takes the rest of its height).
  EXPECT_EQ(grid_after.width(), client_after.width());
  EXPECT_GT(grid_after.height(), client_after.height() / 2);
  EXPECT_FALSE(tax_shown.empty());
}

}  // namespace close_all_trial
