// The nonresident specifications of a multi-nonresident plan in the state specifications mode, with
// the real program and a preparer's keys: the Schedules menu drops down the plan's nonresident
// specifications, and the one chosen is the specification the mode works on from then on.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/State_Frm.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/multi_nonresident_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace spec_slots {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

class Spec_Slots : public preparer::Program_Test {};

// One of the plan's nonresident specifications chosen under Schedules (by the access key of its
// entry), the description of its first schedule typed over and taken with Down, the list closed
// with Escape.
void Edit_A_Schedule(Hands& u, size_t entry, basic::Int16& slot_worked_on, bool& came, Boxes& boxes) {
  u.On_Modal([&](QWidget* modal) {
    came = qobject_cast<State_Frm*>(modal) != nullptr;
    slot_worked_on = gSpecSlot;
    EXPECT_TRUE(QTest::qWaitForWindowActive(modal, 1000));
    u.Pause(100);
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      u.Pause();
    }
    QTest::keyClicks(QApplication::focusWidget(), "Rates");
    u.Pause();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    u.Pause(300);
    // A notice the move brought up is answered first; then Escape closes the list.
    for (int i = 0; i < 30 && QApplication::activeModalWidget() != modal; ++i) u.Pause(100);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    u.Pause(300);
    if (QApplication::activeModalWidget() == modal) {
      std::string seen;
      for (const std::string& n : boxes.notices) seen += n + "\n";
      ADD_FAILURE() << "Escape left the schedule list open; notices:\n" << seen;
      qobject_cast<QDialog*>(modal)->done(0);
    }
  });
  u.Front();
  QTest::keyClick(u.Keyboard(), 'S', Qt::AltModifier);
  u.Pause();
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr) << "no list under Schedules";
  std::vector<QAction*> items;
  for (QAction* a : popup->actions())
    if (a->isVisible() && !a->isSeparator()) items.push_back(a);
  ASSERT_GT(items.size(), entry);
  const QString caption = items[entry]->text();
  const qsizetype amp = caption.indexOf('&');
  ASSERT_GE(amp, 0) << caption.toStdString();
  QTest::keyClick(popup, caption[amp + 1].toLatin1());
  u.Pause(400);
}

// Each nonresident specification of a multi-nonresident plan (Oregon resident, Arizona and
// Colorado nonresident) keeps its own mark of an edit: the second one's schedule edited in one
// session of the nonresident mode, the first one's in the next session; leaving each session tells
// of the specification altered in it (message 105). (One mark served all of them: the second
// session began as already altered and said nothing.)
TEST_F(Spec_Slots, EachNonresidentSpecificationOfTheAnalysisIsMarkedAlteredOnItsOwn) {
  Boxes boxes;
  bool first_came = false, second_came = false;
  basic::Int16 first_slot = 0, second_slot = 0;
  long told_after_first = -1, told_after_second = -1;
  auto told = [&boxes] {
    return std::count_if(boxes.notices.begin(), boxes.notices.end(), [](const std::string& n) {
      return n.find("You altered the nonresident state specification.") != std::string::npos;
    });
  };
  const int code = Run("", [&](Hands& u) {
    ASSERT_NO_FATAL_FAILURE(multi_nonresident::Make_Four_Column_Plan(u, {"Az", "Co"}));
    Answer_Boxes(u.Main(), boxes);
    for (int session = 1; session <= 2; ++session) {
      u.Menu('O', 'N');
      u.Pause(300);
      ASSERT_NE(gSpecMode, 0);
      if (session == 1)
        ASSERT_NO_FATAL_FAILURE(Edit_A_Schedule(u, 1, first_slot, first_came, boxes));
      else
        ASSERT_NO_FATAL_FAILURE(Edit_A_Schedule(u, 0, second_slot, second_came, boxes));
      // Close, by its access key: the mode ends.
      u.Shortcut(Qt::Key_C, Qt::AltModifier);
      u.Pause(400);
      EXPECT_EQ(gSpecMode, 0);
      (session == 1 ? told_after_first : told_after_second) = told();
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(first_came);
  EXPECT_TRUE(second_came);
  EXPECT_EQ(first_slot, 3);
  EXPECT_EQ(second_slot, 2);
  EXPECT_EQ(told_after_first, 1);
  EXPECT_EQ(told_after_second, 2);
  for (const std::string& n : boxes.notices) std::cout << "notice: " << n << "\n";
}

}  // namespace spec_slots
