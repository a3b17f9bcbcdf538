// The worksheet list's own command with the real program and a preparer's keys: the Worksheets
// menu's first item says what it will do ("Hide Worksheet List" while the list shows), Ctrl+W
// hides and shows the list from the worksheet window the preparer works in, and a list hidden so
// stays hidden through a print preview.
#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <iostream>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace worksheet_list_trial {

using preparer::Hands;

class Worksheet_List_Command : public preparer::Program_Test {};

// The caption of the Worksheets menu's first item, read from the menu a preparer opens (Alt+W),
// which is closed again with Escape.
std::string Worksheets_Menu_First_Item(Hands& u) {
  u.Front();
  QTest::keyClick(u.Keyboard(), 'W', Qt::AltModifier);
  u.Pause(150);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup) return "(no menu)";
  std::string first;
  for (QAction* a : popup->actions())
    if (a->isVisible() && !a->isSeparator()) {
      first = a->text().remove('&').section('\t', 0, 0).toStdString();
      break;
    }
  // Escape closes the menu, and again leaves the menu bar: the keys go to the grid again.
  QTest::keyClick(popup, Qt::Key_Escape);
  u.Pause(100);
  if (QWidget* bar = QApplication::focusWidget(); bar && bar == u.Main().menuBar()) QTest::keyClick(bar, Qt::Key_Escape);
  u.Pause(100);
  return first;
}

TEST_F(Worksheet_List_Command, CtrlWAndTheMenuItemHideAndShowTheListFromAWorksheet) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Step {
    std::string what, item;
    bool list_shown;
  };
  std::vector<Step> steps;
  std::vector<bool> grid_has_the_keys;  // at each Ctrl+W
  bool close_button_found = false;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    auto step = [&](const std::string& what) {
      const bool shown = shell->Select_Ws_Pnl->isVisible();
      steps.push_back({what, Worksheets_Menu_First_Item(u), shown});
    };
    // The Federal Main Worksheet's grid takes the keys.
    u.Front();
    ASSERT_NE(u.Active(), nullptr);
    // A click on a cell of the worksheet, as a preparer picks one to work in.
    auto click_grid = [&] {
      grid::SpreadWidget* grid = u.Active()->Spread;
      QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() / 2, grid->height() / 3));
      u.Pause();
    };
    click_grid();
    auto ctrl_w = [&] {
      grid_has_the_keys.push_back(u.Active() && QApplication::focusWidget() == u.Active()->Spread);
      u.Shortcut(Qt::Key_W, Qt::ControlModifier);
    };
    step("start");
    ctrl_w();
    step("Ctrl+W");
    u.Picture("list-hidden-by-ctrl-w.png");
    // File, Print Preview, then the preview's Close by its Esc key.
    u.Menu('F', 'V');
    u.Pause(800);
    u.Shortcut(Qt::Key_Escape, Qt::NoModifier);
    u.Pause(500);
    step("print preview closed");
    u.Picture("list-after-preview.png");
    ASSERT_NE(u.Active(), nullptr);
    click_grid();
    ctrl_w();
    step("Ctrl+W again");
    // In the preview the list's own close button hides it; it stays hidden after the preview.
    u.Menu('F', 'V');
    u.Pause(800);
    close_button_found = false;
    for (QAbstractButton* b : shell->Select_Ws_Pnl->findChildren<QAbstractButton*>("qt_dockwidget_closebutton"))
      if (b->isVisible()) {
        close_button_found = true;
        QTest::mouseClick(b, Qt::LeftButton);
        u.Pause(200);
        break;
      }
    u.Shortcut(Qt::Key_Escape, Qt::NoModifier);
    u.Pause(500);
    step("closed in the preview");
    // The menu item shows it again.
    u.Menu('W', 'R');
    step("Show Worksheet List chosen");
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_EQ(grid_has_the_keys, std::vector<bool>({true, true}));
  EXPECT_TRUE(close_button_found);
  const std::vector<Step> expected = {{"start", "Hide Worksheet List", true},
                                      {"Ctrl+W", "Show Worksheet List", false},
                                      {"print preview closed", "Show Worksheet List", false},
                                      {"Ctrl+W again", "Hide Worksheet List", true},
                                      {"closed in the preview", "Show Worksheet List", false},
                                      {"Show Worksheet List chosen", "Hide Worksheet List", true}};
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(steps[i].list_shown, expected[i].list_shown);
    EXPECT_EQ(steps[i].item, expected[i].item);
  }
  for (const std::string& n : boxes.notices) std::cout << "notice: " << n << "\n";
}

// The Worksheets menu's Worksheet List submenu acts on the list's current item: it is offered
// while the list shows, and not while Ctrl+W has hidden the list (its Open, Kill and Print would act
// on an item nobody sees). Its K key then opens nothing.
TEST_F(Worksheet_List_Command, TheWorksheetListSubmenuIsOfferedOnlyWhileTheListShows) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Seen {
    bool enabled = false, opened = false;
  };
  std::vector<Seen> seen;  // list shown, hidden by Ctrl+W, shown again
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    ASSERT_NE(u.Active(), nullptr);
    auto look = [&] {
      u.Front();
      QTest::keyClick(u.Keyboard(), 'W', Qt::AltModifier);
      u.Pause(150);
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      Seen s;
      for (QAction* a : popup->actions())
        if (a->objectName() == "Menu_Worksheet_List") s.enabled = a->isEnabled();
      QTest::keyClick(popup, 'K');
      u.Pause(150);
      QWidget* now = QApplication::activePopupWidget();
      s.opened = now && now != popup;
      while (QWidget* p = QApplication::activePopupWidget()) {
        QTest::keyClick(p, Qt::Key_Escape);
        u.Pause(60);
      }
      if (QWidget* bar = QApplication::focusWidget(); bar && bar == u.Main().menuBar()) QTest::keyClick(bar, Qt::Key_Escape);
      u.Pause(100);
      seen.push_back(s);
    };
    look();
    u.Shortcut(Qt::Key_W, Qt::ControlModifier);
    u.Pause(200);
    look();
    u.Shortcut(Qt::Key_W, Qt::ControlModifier);
    u.Pause(200);
    look();
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].enabled);
  EXPECT_TRUE(seen[0].opened);
  EXPECT_FALSE(seen[1].enabled) << "offered for a hidden list";
  EXPECT_FALSE(seen[1].opened);
  EXPECT_TRUE(seen[2].enabled);
  EXPECT_TRUE(seen[2].opened);
}

}  // namespace worksheet_list_trial
