#pragma once
// A plan made multi-nonresident through the Assumptions dialog with the real program, as a
// preparer makes one.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/Multi_State_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/preparer.h"

namespace multi_nonresident {

using preparer::Hands;

// Checks the list item of a state (as the list shows it) with the mouse and the space bar.
inline void Check_State(QListWidget* list, const QString& name) {
  const auto items = list->findItems(name, Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty()) << name.toStdString();
  list->scrollToItem(items.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
  if (items.first()->checkState() != Qt::Checked) QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(items.first()->checkState(), Qt::Checked) << name.toStdString();
}

// The Assumptions dialog of the menu: Multi Nonresident ticked, Oregon as the resident state with
// the nonresident states (California and Arizona unless given) in the Nonresident States dialog,
// the year 2018 typed, OK.
// California's specification has no minimum tax schedule for the couple: the notice of each
// calculation is read and taken.
inline void Take_Minimum_Tax_Notices(Hands& u) {
  auto* notices = new QTimer(&u.Main());
  QObject::connect(notices, &QTimer::timeout, notices, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible() && box->text().contains("no minimum tax schedule")) box->accept();
  });
  notices->start(40);
}

inline void Make_Plan_Multi_Nonresident(Hands& u, bool& chooser_seen, const QStringList& states = {"Ca", "Az"}) {
  u.On_Modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    QTest::mouseClick(dialog->Multi_Nonresident_Chk, Qt::LeftButton);
    u.Pause();
    ASSERT_TRUE(dialog->Multi_Nonresident_Chk->isChecked());
    u.On_Modal(
        [&](QWidget* chooser_window) {
          auto* chooser = qobject_cast<Multi_State_Frm*>(chooser_window);
          ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
          chooser_seen = true;
          const int oregon = chooser->Resident_Cmb->findText("Or");
          ASSERT_GE(oregon, 0);
          chooser->Resident_Cmb->setFocus();
          for (int i = 0; i < 80 && chooser->Resident_Cmb->currentIndex() != oregon; ++i)
            QTest::keyClick(chooser->Resident_Cmb, chooser->Resident_Cmb->currentIndex() < oregon ? Qt::Key_Down : Qt::Key_Up);
          for (const QString& state : states) Check_State(chooser->States_Lst, state);
          QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
        },
        dialog);
    QTest::mouseClick(dialog->Nonres_State_Spec_But, Qt::LeftButton);
    u.Pause(200);
    QComboBox* year = dialog->Assump_Cmb[4];
    if (year->currentText() != "2018") {
      year->lineEdit()->setFocus();
      year->lineEdit()->selectAll();
      QTest::keyClicks(year->lineEdit(), "2018");
    }
    EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "multicol-01-assumptions.png"));
    // A plan that holds data (the sample) is asked about the subworksheets the analysis leaves
    // out, the case it starts from (and the case it drops) and the year it takes: each taken with
    // OK, the chooser on the case it offers (the first). OK is pressed after the watch's tick, so
    // that the question the chooser's OK asks is seen too.
    auto* questions = new QTimer(&u.Main());
    QObject::connect(questions, &QTimer::timeout, questions, [dialog] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == dialog || !modal->isVisible() || modal->property("kvPressed").toBool()) return;
      if (!qobject_cast<QMessageBox*>(modal) && modal->windowTitle() != "Choose Multi Nonresident Case") return;
      modal->setProperty("kvPressed", true);
      QPointer<QWidget> window = modal;
      QTimer::singleShot(0, modal, [window] {
        if (window) preparer::Press(window, "OK");
      });
    });
    questions->start(40);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    delete questions;
  });
  u.Menu_Command('A');
  u.Pause(400);
}

// The plan made one of Oregon and two nonresident states through the dialogs, the notices
// taken: four columns, the Federal Main Worksheet in front.
inline void Make_Four_Column_Plan(Hands& u, const QStringList& states = {"Ca", "Az"}) {
  bool chooser_seen = false;
  Take_Minimum_Tax_Notices(u);
  Make_Plan_Multi_Nonresident(u, chooser_seen, states);
  ASSERT_TRUE(chooser_seen);
  ASSERT_NE(gMultiNonresident, 0);
  ASSERT_EQ(gColumnCount, 4);
  ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
}

}  // namespace multi_nonresident
