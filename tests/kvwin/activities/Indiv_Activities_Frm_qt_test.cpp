// The Individual Activities window in the running program (the routine main runs, offscreen, on the
// sample plan): opened from the Worksheets menu it takes the main window over, its own menus in
// the menu bar in place of the main window's and the toolbar, worksheet list and tab bar hidden;
// it fills the area they leave; its Close gives everything back, and the program then ends at the first request.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTCOMB.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "platform/grid/Spread_qt.h"
#include "tests/kvwin/activities/activities_with_k1.h"
#include "tests/common/program_run.h"

namespace {

class Activities_Window_Run : public kvtest::Unattended_Program_Run_Test {
 protected:
  // Runs the program on the sample plan; the script runs once the main window is up. The program
  // is then asked once to end, as a user closing it; `ended_at_once` tells whether it did.
  int Run(const std::function<void(frmMDI&)>& script, bool& ended_at_once) {
    std::string exe = std::string(KV_TEST_BIN_DIR) + "/kvwin";
    char* argv[] = {exe.data(), plan_.data(), nullptr};
    ended_at_once = false;
    Program_Started_Hook() = [script, &ended_at_once](frmMDI& w) {
      QTimer::singleShot(200, &w, [&w, script, &ended_at_once] {
        script(w);
        gPlanChanged = gChangedSinceBackup = 0;
        w.close();
        ended_at_once = !w.isVisible();
        // A program that refused the one request is ended here, so that the test does not wait.
        if (!ended_at_once) QTimer::singleShot(0, &w, [&w] { w.close(); });
      });
    };
    const int code = Run_Program(2, argv);
    Program_Started_Hook() = nullptr;
    return code;
  }
};

// The names of the menus the menu bar shows.
std::vector<std::string> Shown_Menus(frmMDI& w) {
  std::vector<std::string> names;
  for (QAction* a : w.menuBar()->actions())
    if (a->isVisible()) names.push_back(a->objectName().toStdString());
  return names;
}

// Answers the Combine dialog once it shows (`shown` then set), with `answer` on the dialog.
QTimer* Answer_Combine_Dialog(frmMDI& w, bool& shown, std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer(&w);
  timer->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, &shown, answer, ticks] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || d->objectName() != "Combine_Activities_Frm") return;
    // The user types once the dialog has the focus: on a busy machine it comes some events after
    // the dialog shows. Five seconds without it, the dialog is answered as it is.
    QWidget* f = QApplication::focusWidget();
    if ((!f || !d->isAncestorOf(f)) && ++*ticks < 250) return;
    timer->stop();
    shown = true;
    answer(d);
  });
  timer->start();
  return timer;
}

QAction* Shown_Menu(frmMDI& w, const std::string& name) {
  for (QAction* a : w.menuBar()->actions())
    if (a->isVisible() && a->objectName().toStdString() == name) return a;
  return nullptr;
}

// Close as a user chooses it: Close is the grid's Escape, so while a description is being edited
// (the window opens editing the first empty row's) it ends the edit, and the Close after it closes
// the window. False when the window shows no Close.
bool Choose_Close(frmMDI& w) {
  for (int i = 0; i < 2 && gActivitiesWindowOpen; ++i) {
    const bool editing = gActivitiesGrid && gActivitiesGrid->EditMode();
    QAction* close = Shown_Menu(w, "Close_Menu");
    if (!close) return false;
    close->trigger();
    QTest::qWait(20);
    if (!editing) break;
  }
  return true;
}

TEST_F(Activities_Window_Run, TakesTheMainWindowOverWhileOpenAndGivesItBackOnClose) {
  std::vector<std::string> before, during, after;
  bool toolbar_before = false, toolbar_during = true, toolbar_after = false;
  basic::Int16 open_during = 0, open_after = -1;
  bool ended_at_once = false, fills = false;
  const int code = Run(
      [&](frmMDI& w) {
        before = Shown_Menus(w);
        toolbar_before = Main_Window_Shell()->Std_Tool_Bar_Pnl->isVisible();
        QAction* item = w.Action("Menu_Individual_Activities");
        ASSERT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        during = Shown_Menus(w);
        if (QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow())
          fills = sub->windowTitle() == "Individual Activities" &&
                  sub->geometry() == QRect(QPoint(0, 0), w.Mdi_Area->viewport()->size());
        toolbar_during = Main_Window_Shell()->Std_Tool_Bar_Pnl->isVisible();
        open_during = gActivitiesWindowOpen;
        ASSERT_TRUE(Choose_Close(w));
        QApplication::processEvents();
        after = Shown_Menus(w);
        toolbar_after = Main_Window_Shell()->Std_Tool_Bar_Pnl->isVisible();
        open_after = gActivitiesWindowOpen;
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(during, (std::vector<std::string>{"Menu_Activity_Edit", "Activities_Menu", "Close_Menu", "Help_Menu"}));
  EXPECT_EQ(open_during, -1);
  EXPECT_TRUE(toolbar_before);
  EXPECT_FALSE(toolbar_during);
  EXPECT_TRUE(fills) << "the window fills the main window's area, the panels' room included";
  EXPECT_EQ(after, before);
  EXPECT_TRUE(toolbar_after);
  EXPECT_EQ(open_after, 0);
  // With the window closed nothing holds the program's end up.
  EXPECT_TRUE(ended_at_once);
}

// Opening the window puts a worksheet window that stands a few pixels past the area's left edge
// back at the edge; one moved further out stays where the user put it.
TEST_F(Activities_Window_Run, OpeningPutsWindowsJustPastTheLeftEdgeBackAtIt) {
  struct Case { int left, after; };
  const Case cases[] = {{-5, 0}, {-8, 0}, {-20, -20}};
  std::vector<int> lefts;
  bool ended_at_once = false;
  Run(
      [&](frmMDI& w) {
        QMdiSubWindow* ws = nullptr;
        for (QMdiSubWindow* sub : w.Mdi_Area->subWindowList())
          if (sub->windowTitle() != "Individual Activities") ws = sub;
        ASSERT_NE(ws, nullptr) << "the sample plan shows a worksheet window";
        for (const Case& c : cases) {
          if (ws->isMaximized() || ws->isMinimized()) ws->showNormal();
          ws->move(c.left, 10);
          w.Action("Menu_Individual_Activities")->trigger();
          QApplication::processEvents();
          lefts.push_back(ws->x());
          Choose_Close(w);
          QApplication::processEvents();
        }
      },
      ended_at_once);
  ASSERT_EQ(lefts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lefts[i], cases[i].after) << cases[i].left;
}

// Closing the main window while the activities window is open closes the activities window
// first and gives the main window its menus back; the program goes on until asked again.
TEST_F(Activities_Window_Run, ClosingTheMainWindowClosesTheActivitiesWindowFirst) {
  std::vector<std::string> before, after;
  basic::Int16 open_after = -1;
  bool ended_at_once = true;
  const int code = Run(
      [&](frmMDI& w) {
        before = Shown_Menus(w);
        w.Action("Menu_Individual_Activities")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(gActivitiesWindowOpen, -1);
        w.close();
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        after = Shown_Menus(w);
        open_after = gActivitiesWindowOpen;
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(open_after, 0);
  EXPECT_TRUE(ended_at_once);
}

// A preparer's keys and the Edit menu: a description typed into the first row and Enter gives the activity its default answers, and W opens it; Insert puts an empty activity in front of it;
// Combine says it is not available yet; Kill takes the empty one without a question and the one
// with K-1 amounts after message 263.
TEST_F(Activities_Window_Run, TheEditMenuInsertsAndKillsActivities) {
  std::vector<std::string> descriptions_after_insert;
  std::string passive_answer;
  basic::Int16 after_insert = -1, after_first_kill = -1, after_second_kill = -1;
  std::vector<basic::Int16> kill_questions, combine_said;
  basic::Int16 after_combine = -1;
  bool combine_dialog = false, ended_at_once = false;
  const int code = Run(
      [&](frmMDI& w) {
        Record_Shown_Messages(true);
        Shown_Message_Answer() = 1;
        w.Action("Menu_Individual_Activities")->trigger();
        QTest::qWait(100);  // the window is laid out and shown
        QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // The keys go where a user's keys go: the window's grid has the focus.
        QWidget* grid = QApplication::focusWidget();
        ASSERT_NE(dynamic_cast<grid::SpreadWidget*>(grid), nullptr);
        QTest::keyClicks(grid, "oak partners lp");
        QTest::keyClick(grid, Qt::Key_Return);  // the edit ends and the cursor moves right
        QTest::qWait(50);
        QApplication::processEvents();
        ASSERT_NE(gActivitiesGrid, nullptr);
        gActivitiesGrid->GetText(2, 1, passive_answer);
        // W opens the new activity's K-1 worksheet, which makes the row an activity; back in the
        // activities window the cursor is on the row after it, and goes up to it.
        QTest::keyClicks(QApplication::focusWidget(), "W");
        QTest::qWait(200);
        w.Action("Menu_Individual_Activities")->trigger();
        QTest::qWait(100);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QApplication::processEvents();
        auto action = [&w](const char* name) { return w.findChild<QAction*>(name); };
        ASSERT_NE(action("Menu_Insert_Activity"), nullptr);
        action("Menu_Insert_Activity")->trigger();
        QApplication::processEvents();
        after_insert = gActivityCount;
        for (Int16 r = 1; r <= 2; ++r) {
          std::string t;
          gActivitiesGrid->GetText(1, r, t);
          descriptions_after_insert.push_back(t);
        }
        // Combine asks for the pair in its dialog; activities 1 and 2 are both nonpassive, and the
        // new first one holds nothing to combine, so the pair is refused and nothing changes.
        Shown_Message_Log().clear();
        emit action("Menu_Activity_Edit")->menu()->aboutToShow();  // the Edit menu opened
        QTimer* answer = Answer_Combine_Dialog(w, combine_dialog, [](QWidget* d) {
          d->findChild<QComboBox*>("Activity_Cmb1")->setCurrentIndex(0);
          d->findChild<QComboBox*>("Activity_Cmb2")->setCurrentIndex(1);
          d->findChild<QPushButton*>("OK_But")->click();
        });
        action("Menu_Combine_Activities")->trigger();
        answer->stop();
        QApplication::processEvents();
        for (auto& [number, text] : Shown_Message_Log()) combine_said.push_back(number);
        after_combine = gActivityCount;
        Shown_Message_Log().clear();
        action("Menu_Kill_Activity")->trigger();
        QApplication::processEvents();
        after_first_kill = gActivityCount;
        action("Menu_Kill_Activity")->trigger();
        QApplication::processEvents();
        after_second_kill = gActivityCount;
        for (auto& [number, text] : Shown_Message_Log()) kill_questions.push_back(number);
        ASSERT_TRUE(Choose_Close(w));
        QApplication::processEvents();
        Record_Shown_Messages(false);
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(passive_answer, " No");
  EXPECT_EQ(after_insert, 2);
  EXPECT_EQ(descriptions_after_insert, (std::vector<std::string>{"", "oak partners lp"}));
  EXPECT_TRUE(combine_dialog);
  EXPECT_EQ(combine_said, std::vector<basic::Int16>{270});
  EXPECT_EQ(after_combine, 2);
  EXPECT_EQ(after_first_kill, 1);
  EXPECT_EQ(after_second_kill, 0);
  EXPECT_EQ(kill_questions, std::vector<basic::Int16>{263});
}

// The floating tips are for the worksheet list and the letter's ruler: while the window hides them
// the main window's hover-tip timer stands still, and it runs again once the window has closed
// and the list is back.
TEST_F(Activities_Window_Run, TheHoverTipTimerStandsStillWhileTheWindowIsOpen) {
  bool before = false, during = true, after = false;
  basic::Int16 list_align = 0;
  bool ended_at_once = false;
  const int code = Run(
      [&](frmMDI& w) {
        list_align = gWorksheetListAlign;
        before = w.Help_Tmr.isActive();
        w.Action("Menu_Individual_Activities")->trigger();
        QTest::qWait(100);
        ASSERT_EQ(gActivitiesWindowOpen, -1);
        during = w.Help_Tmr.isActive();
        Choose_Close(w);
        QApplication::processEvents();
        after = w.Help_Tmr.isActive();
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  ASSERT_NE(list_align, 0) << "the worksheet list shows in the sample run";
  EXPECT_TRUE(before);
  EXPECT_FALSE(during);
  EXPECT_TRUE(after);
}

// With two activities on opening, Combine is offered at once (the Edit menu never opened), and
// Ctrl+C typed into the grid opens its dialog; with one activity it is not offered.
TEST_F(Activities_Window_Run, CtrlCInTheGridCombinesTwoActivities) {
  struct Seen {
    bool offered = false, dialog = false;
  };
  std::vector<Seen> seen;
  bool ended_at_once = false;
  const int code = Run(
      [&](frmMDI& w) {
        Record_Shown_Messages(true);
        Shown_Message_Answer() = 1;
        for (basic::Int16 count : {2, 1}) {
          Activities_With_K1(count);
          w.Action("Menu_Individual_Activities")->trigger();
          QTest::qWait(100);
          Seen s;
          QAction* combine = w.findChild<QAction*>("Menu_Combine_Activities");
          ASSERT_NE(combine, nullptr);
          s.offered = combine->isEnabled();
          QWidget* grid = QApplication::focusWidget();
          ASSERT_NE(dynamic_cast<grid::SpreadWidget*>(grid), nullptr);
          QTest::keyClick(grid, Qt::Key_Right);  // off the description, onto a flag
          // Pictures for a person to look at: the window open, and the dialog Ctrl+C brought up.
          QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_activities");
          const std::string picture =
              std::string(KV_TEST_BIN_DIR "/../test-output/kvwin_activities/ctrl_c_") + std::to_string(count);
          w.grab().save(QString::fromStdString(picture + ".png"));
          QTimer* answer = Answer_Combine_Dialog(w, s.dialog, [picture](QWidget* d) {
            d->grab().save(QString::fromStdString(picture + "_combine.png"));
            d->close();
          });
          QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
          QTest::qWait(100);
          answer->stop();
          seen.push_back(s);
          Choose_Close(w);
          QApplication::processEvents();
        }
        Record_Shown_Messages(false);
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].offered) << "two activities";
  EXPECT_TRUE(seen[0].dialog) << "two activities";
  EXPECT_FALSE(seen[1].offered) << "one activity";
  EXPECT_FALSE(seen[1].dialog) << "one activity";
}

// The Combine Activities dialog's keys, typed into the real dialog as a preparer types them: Enter
// in a list goes to the other list; with the focus on a button Enter presses that button, OK
// being the dialog's default button; Escape cancels. OK hands the pair to the combine (two
// nonpassive activities with K-1 amounts are refused with message 266); Cancel and Escape leave
// the pair 0, 0 and nothing is asked.
TEST_F(Activities_Window_Run, TheCombineDialogTakesEnterAndEscapeAsAWindowsDialogDoes) {
  struct Step {
    Qt::Key key;
    const char* text;  // typed instead of the key when not null
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool closed;             // the keys closed the dialog
    const char* focus_after;  // the focused control when the keys leave the dialog open
    basic::Int16 from, into;
    std::vector<basic::Int16> said;
  };
  const Case cases[] = {
      {"Enter moves between the lists", {{Qt::Key_Return, nullptr}}, false, "Activity_Cmb2", 0, 0, {}},
      {"Enter twice comes back", {{Qt::Key_Return, nullptr}, {Qt::Key_Enter, nullptr}}, false, "Activity_Cmb1", 0, 0, {}},
      {"Enter on OK presses OK",
       {{Qt::Key_unknown, "1"}, {Qt::Key_Return, nullptr}, {Qt::Key_unknown, "2"}, {Qt::Key_Tab, nullptr},
        {Qt::Key_Return, nullptr}},
       true, "", 1, 2, {266}},
      {"Enter on Cancel presses Cancel",
       {{Qt::Key_Tab, nullptr}, {Qt::Key_Tab, nullptr}, {Qt::Key_Tab, nullptr}, {Qt::Key_Return, nullptr}},
       true, "", 0, 0, {}},
      {"Escape in a list cancels", {{Qt::Key_unknown, "3"}, {Qt::Key_Escape, nullptr}}, true, "", 0, 0, {}},
  };
  struct Seen {
    bool shown = false, closed = false, ok_default = false;
    std::string focus_first, focus_after;
    basic::Int16 from = -1, into = -1;
    std::vector<basic::Int16> said;
  };
  std::vector<Seen> seen;
  bool ended_at_once = false;
  const int code = Run(
      [&](frmMDI& w) {
        Record_Shown_Messages(true);
        Shown_Message_Answer() = 1;
        Activities_With_K1(2);
        w.Action("Menu_Individual_Activities")->trigger();
        QTest::qWait(100);
        QAction* combine = w.findChild<QAction*>("Menu_Combine_Activities");
        ASSERT_NE(combine, nullptr);
        for (const Case& c : cases) {
          Seen s;
          gCombineFrom = gCombineInto = 0;
          Shown_Message_Log().clear();
          QTimer* answer = Answer_Combine_Dialog(w, s.shown, [&c, &s](QWidget* d) {
            auto focused = [] {
              QWidget* f = QApplication::focusWidget();
              return f ? f->objectName().toStdString() : std::string();
            };
            s.focus_first = focused();
            s.ok_default = d->findChild<QPushButton*>("OK_But")->isDefault();
            for (const Step& k : c.steps) {
              QWidget* f = QApplication::focusWidget();
              if (!f || !d->isVisible()) break;
              if (k.text) QTest::keyClicks(f, k.text);
              else QTest::keyClick(f, k.key);
              QApplication::processEvents();
            }
            s.closed = !d->isVisible();
            if (!s.closed) {
              s.focus_after = focused();
              static_cast<QDialog*>(d)->reject();
            }
          });
          combine->trigger();
          answer->stop();
          QApplication::processEvents();
          s.from = gCombineFrom;
          s.into = gCombineInto;
          for (auto& [number, text] : Shown_Message_Log()) s.said.push_back(number);
          seen.push_back(s);
        }
        Choose_Close(w);
        QApplication::processEvents();
        Record_Shown_Messages(false);
      },
      ended_at_once);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    const Seen& s = seen[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s.shown);
    EXPECT_EQ(s.focus_first, "Activity_Cmb1");
    EXPECT_TRUE(s.ok_default);
    EXPECT_EQ(s.closed, c.closed);
    if (!c.closed) EXPECT_EQ(s.focus_after, c.focus_after);
    if (c.closed) {
      EXPECT_EQ(s.from, c.from);
      EXPECT_EQ(s.into, c.into);
      EXPECT_EQ(s.said, c.said);
    }
  }
}

}  // namespace
