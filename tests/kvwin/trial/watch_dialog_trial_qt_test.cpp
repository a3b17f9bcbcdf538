// The Edit Watch Window dialog in the running program, opened as a preparer opens it: Worksheets >
// Watch Window, then the watch toolbar's Watch button. It stands just above the watch panel at its
// left edge, as tall as the work area and wide enough for its longest entry, so it covers neither
// the watched rows nor a title it offers.
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace watch_dialog_trial {

using preparer::Hands;

class Watch_Dialog : public preparer::Program_Test {};

TEST_F(Watch_Dialog, TheDialogStandsAboveTheWatchPanelAndShowsItsLongestEntry) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Seen {
    bool shown = false;
    QRect dialog;      // its frame, on the screen
    int panel_top = 0, panel_left = 0;  // the watch panel's top left corner, on the screen
    int work_height = 0;
    int list_width = 0, widest_text = 0;
  } seen;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    ASSERT_NE(u.Active(), nullptr);
    u.Menu('W', 'W');
    u.Pause(300);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->Watch_Pic->isVisible());
    auto* add = shell->Watch_Pic->findChild<QPushButton*>("Watch_Add_Btn");
    ASSERT_NE(add, nullptr);
    u.On_Modal([&](QWidget* dialog) {
      u.Pause(200);
      seen.shown = dialog->objectName() == "Watch_Lst_Frm";
      seen.dialog = dialog->frameGeometry();
      seen.panel_top = shell->Watch_Pic->mapToGlobal(QPoint(0, 0)).y();
      seen.panel_left = shell->Watch_Pic->mapToGlobal(QPoint(0, 0)).x();
      seen.work_height = shell->Mdi_Area->height();
      if (auto* list = dialog->findChild<QTreeWidget*>("Watch_Tls")) {
        seen.list_width = list->viewport()->width();
        // The longest heading the list shows (its headings are shown in bold).
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
          QTreeWidgetItem* item = list->topLevelItem(i);
          const int needed = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + list->indentation();
          seen.widest_text = std::max(seen.widest_text, needed);
        }
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    u.Pause(300);
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_TRUE(seen.shown);
  EXPECT_LE(seen.dialog.bottom(), seen.panel_top) << "the dialog covers the watched rows";
  EXPECT_GE(seen.dialog.left(), seen.panel_left) << "at the watch panel's left";
  EXPECT_LE(seen.dialog.left(), seen.panel_left + 20) << "at the watch panel's left";
  EXPECT_LE(seen.dialog.height(), seen.work_height + 1);
  EXPECT_GE(seen.dialog.height(), seen.work_height * 9 / 10) << "as tall as the work area";
  EXPECT_GE(seen.list_width, seen.widest_text) << "the longest entry is cut";
}

}  // namespace watch_dialog_trial
