// The worksheet list's own command with the real program and a preparer's keys: the Worksheets
// menu's first item says what it will do ("Hide Worksheet List" while the list shows), Ctrl+W
// hides and shows the list from the worksheet window the preparer works in, and a list hidden so
// stays hidden through a print preview.
#include <QAbstractButton>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QToolBar>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <iostream>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "platform/treelist/treelist_qt.h"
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
    // (The panel's own caption row and its Close button.)
    for (QAbstractButton* b : shell->Select_Ws_Pnl->findChildren<QAbstractButton*>())
      if (b->isVisible() && (b->objectName() == "Select_Ws_Tool_Bar_But_1" || b->objectName() == "qt_dockwidget_closebutton")) {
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

// A right click on an item of the list pops up the Worksheet List menu for that item: Open for a
// worksheet in use whose window is not open, Close for the one whose window is, Zap only for a
// custom subworksheet.
TEST_F(Worksheet_List_Command, TheRightClickMenuOffersWhatFitsTheItemClicked) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Case {
    QString item;  // the list item clicked
    bool open, close, kill, zap;
  };
  // The sample opens with the Federal Main Worksheet's window; Minimum Tax Credit is in use and
  // not open.
  const std::vector<Case> cases = {
      {"Minimum Tax Credit", true, false, true, false},
      {"Federal Main Worksheet", false, true, true, false},
      {"Minimum Tax Credit", true, false, true, false},
  };
  std::vector<std::map<QString, bool>> seen;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    ASSERT_NE(u.Active(), nullptr);
    for (const Case& c : cases) {
      QTreeWidget* list = nullptr;
      QTreeWidgetItem* item = nullptr;
      for (QTreeWidget* tree : u.Main().findChildren<QTreeWidget*>()) {
        auto found = tree->findItems(c.item, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty() && tree->isVisible()) {
          list = tree;
          item = found.first();
          break;
        }
      }
      ASSERT_NE(item, nullptr) << c.item.toStdString();
      list->scrollToItem(item);
      u.Pause();
      std::map<QString, bool> states;
      QTimer::singleShot(300, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) return;
        for (QAction* a : popup->actions()) states[a->text().remove('&')] = a->isEnabled();
        QTest::keyClick(popup, Qt::Key_Escape);
      });
      QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(item).center());
      u.Pause(400);
      seen.push_back(states);
    }
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_EQ(seen.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::map<QString, bool>& s = seen[i];
    ASSERT_FALSE(s.empty()) << "no menu for " << c.item.toStdString();
    EXPECT_EQ(s["Open"], c.open) << c.item.toStdString();
    EXPECT_EQ(s["Close"], c.close) << c.item.toStdString();
    EXPECT_EQ(s["Kill"], c.kill) << c.item.toStdString();
    EXPECT_EQ(s["Zap"], c.zap) << c.item.toStdString();
  }
}

// Tab or Escape in the list gives the keys back to the active window, also when that is the
// graph and not a worksheet window. (Escape then goes on to the graph as its own Escape, which
// may hand the keys on again: it is enough that they left the list.)
TEST_F(Worksheet_List_Command, TabAndEscapeInTheListReturnToTheGraphWindow) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Seen {
    bool list_had_keys = false, list_has_keys = true, graph_has_keys = false;
  };
  std::map<int, Seen> seen;  // by the key pressed in the list
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    ASSERT_NE(u.Active(), nullptr);
    // The graph asks which figures to draw (the sample has no series of its own).
    auto watch = u.On_Modal([](QWidget* modal) {
      QTest::qWait(200);
      for (QCheckBox* b : modal->findChildren<QCheckBox*>())
        if (b->objectName() == "Graph_Chk_0" && !b->isChecked())
          QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
      preparer::Press(modal, "OK");
    });
    u.Menu_Command('G');
    u.Pause(400);
    ASSERT_TRUE(watch.isNull()) << "Graph did not ask for its data";
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    QMdiSubWindow* graph = shell->Mdi_Area->activeSubWindow();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(u.Active(), nullptr) << "the graph is not the active window";
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
      QTreeWidget* list = shell->Select_Ws_Tls[0];
      QTreeWidgetItem* item = list->findItems("Summary Report", Qt::MatchExactly | Qt::MatchRecursive).value(0);
      ASSERT_NE(item, nullptr);
      u.Front();
      list->scrollToItem(item);
      u.Pause();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      u.Pause(150);
      Seen& s = seen[key];
      s.list_had_keys = QApplication::focusWidget() == list;
      QTest::keyClick(u.Keyboard(), static_cast<Qt::Key>(key));
      u.Pause(200);
      QWidget* now = QApplication::focusWidget();
      s.list_has_keys = now == list;
      s.graph_has_keys = now && (now == graph || graph->isAncestorOf(now));
    }
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  for (int key : {int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
    EXPECT_TRUE(seen[key].list_had_keys) << key;
    EXPECT_FALSE(seen[key].list_has_keys) << key;
  }
  EXPECT_TRUE(seen[int(Qt::Key_Tab)].graph_has_keys);
}

// A minor child's plan lists its Minor Child Analysis (the worksheet of the children's tax at the
// parent's rate, which only such a plan offers) from the moment File > New Client File > Minor
// Child lays it out, and a plain plan made next by File > New Client File > Cases & Years lists it
// no more.
TEST_F(Worksheet_List_Command, ANewMinorChildPlanListsItsMinorChildAnalysis) {
  preparer::Boxes boxes;
  struct Seen {
    int columns = 0;
    bool listed = false;
  };
  Seen minor, plain;
  Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    auto listed = [&] {
      QTreeWidget* list = shell->Select_Ws_Tls[0];
      return !list->findItems("Minor Child Analysis", Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    };
    // The File menu's New Client File submenu, its item picked by its letter.
    auto new_plan = [&](const QString& caption, QChar key) {
      u.Menu('F', 'N');
      auto* submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(submenu, nullptr) << "File > New Client File";
      for (int i = 0; i < 4 && !(submenu->activeAction() &&
                                 submenu->activeAction()->text().remove('&').startsWith(caption));
           ++i)
        QTest::keyClick(submenu, key.toLatin1());
      QTest::keyClick(submenu, Qt::Key_Return);
      u.Pause(300);
    };
    // The Assumptions dialog as Minor Child opens it: one child of 2017, taken with OK.
    auto question = u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      EXPECT_TRUE(dialog->Minor_Child_Chk->isChecked());
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    new_plan("Minor Child", 'C');
    u.Forget(question);
    minor = {gColumnCount, listed()};
    u.Picture("minor-child-worksheet-list.png");
    new_plan("Cases", 'C');
    plain = {gColumnCount, listed()};
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_EQ(minor.columns, 2);
  EXPECT_TRUE(minor.listed);
  EXPECT_FALSE(plain.listed);
}

// In print preview the list follows the page shown, also into a branch the preparer opens: with
// the Federal Main Worksheet's branch closed, Next twice turns to page 3, the Income Summary (a
// subworksheet in that branch), and the list shows no current item; a click on the branch's
// arrow opens it and the list's current item is the Income Summary.
TEST_F(Worksheet_List_Command, OpeningABranchInThePreviewShowsTheItemOfThePageShown) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  QString page_label, current_before, current_after;
  bool closed = false, opened = false;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    QTreeWidget* list = shell->Select_Ws_Tls[0];
    auto branch = [&] { return list->findItems("Federal Main Worksheet", Qt::MatchExactly).value(0); };
    // A click on the arrow in front of the branch's item.
    auto click_arrow = [&] {
      QTreeWidgetItem* item = branch();
      ASSERT_NE(item, nullptr);
      list->scrollToItem(item);
      u.Pause();
      const QRect r = list->visualItemRect(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() - list->indentation() / 2, r.center().y()));
      u.Pause(300);
    };
    click_arrow();
    closed = branch() && !branch()->isExpanded();
    u.Menu('F', 'V');
    u.Pause(800);
    u.Shortcut(Qt::Key_N, Qt::AltModifier);
    u.Pause(400);
    u.Shortcut(Qt::Key_N, Qt::AltModifier);
    u.Pause(400);
    if (auto* label = shell->Page_Count_Pnl ? shell->Page_Count_Pnl->findChild<QLabel*>("Page_Count_Pnl_Lbl") : nullptr)
      page_label = label->text();
    current_before = list->currentItem() ? list->currentItem()->text(0) : QString();
    click_arrow();
    opened = branch() && branch()->isExpanded();
    current_after = list->currentItem() ? list->currentItem()->text(0) : QString();
    u.Picture("list-branch-opened-in-preview.png");
    u.Shortcut(Qt::Key_Escape, Qt::NoModifier);
    u.Pause(300);
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(page_label.startsWith("Page 3 of")) << page_label.toStdString();
  EXPECT_EQ(current_before, QString()) << "the page's item is inside the closed branch";
  EXPECT_TRUE(opened);
  EXPECT_EQ(current_after, "Income Summary");
}

}  // namespace worksheet_list_trial
