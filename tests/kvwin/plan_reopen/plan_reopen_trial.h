#pragma once
// The preparer's roads shared by the trials of this folder: the bundled sample opened with File >
// Open Client File, a nonresident state chosen in the Assumptions dialog, a new plan laid out
// there, and every message that comes up read and answered as a preparer who goes on.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/Message_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/preparer.h"

namespace plan_reopen {

using preparer::Hands;

class Trial : public preparer::Program_Test {
 protected:
  // Every message that comes up (a message box, or the program's message window) is read and
  // answered: Yes where it asks (the later years start with the entries of the year before), else
  // its first button. The texts are kept.
  void Take_Boxes(Hands& u) {
    auto* timer = new QTimer(&u.Main());
    box_taker_ = timer;
    timer->setInterval(40);
    QObject::connect(timer, &QTimer::timeout, timer, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
        boxes_.push_back(box->text().toStdString());
        const auto buttons = box->buttons();
        if (buttons.isEmpty()) return;
        QAbstractButton* press = buttons.first();
        for (QAbstractButton* b : buttons)
          if (b->text().remove('&') == "Yes") press = b;
        QTest::mouseClick(press, Qt::LeftButton);
      } else if (auto* window = qobject_cast<Message_Frm*>(modal); window && window->isVisible()) {
        boxes_.push_back(window->Message_Txt->toPlainText().toStdString());
        QTest::mouseClick(window->OK_But, Qt::LeftButton);
      }
    });
    timer->start();
  }
  // The end of a script: the program's own questions at its end are the harness's to answer.
  void Stop_Taking_Boxes() {
    if (box_taker_) delete box_taker_.data();
  }
  struct Boxes_Taken_Until_Done {
    Trial& trial;
    ~Boxes_Taken_Until_Done() { trial.Stop_Taking_Boxes(); }
  };

  // File > Open Client File: a copy of the bundled sample (two cases of 2016 to 2018, Oregon
  // residents), its name typed into the Open dialog.
  void Open_Sample(Hands& u) {
    const std::string sample = dir_ + "SAMPLE.KV";
    std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", sample,
                               std::filesystem::copy_options::overwrite_existing);
    u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, sample); });
    u.Menu('F', 'O');
    u.Pause(500);
    ASSERT_EQ(gClientFile, sample);
  }
  // Assumptions > Nonresident State...: the file picked in the chooser's list, the New York
  // Nonresident box ticked when asked, the chooser's OK, then the Assumptions dialog's OK.
  void Choose_Nonresident_State(Hands& u, const QString& file, bool new_york) {
    u.On_Modal([&, file, new_york](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      u.On_Modal(
          [&, file, new_york](QWidget* chooser_window) {
            auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
            ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
            if (new_york && !chooser->NY_Nonres_Chk->isChecked())
              QTest::mouseClick(chooser->NY_Nonres_Chk, Qt::LeftButton);
            auto items = chooser->File1->findItems(file, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty()) << file.toStdString();
            chooser->File1->scrollToItem(items.first());
            QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                              chooser->File1->visualItemRect(items.first()).center());
            QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
          },
          dialog);
      QTest::mouseClick(dialog->Nonres_State_Spec_But, Qt::LeftButton);
      u.Pause(300);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(500);
  }
  // The Assumptions dialog's first year typed over what its box shows, after a click into it, and
  // OK; with `cases` and `years` (above 0) the counts stepped with the arrow keys first.
  void Assumptions_Years(Hands& u, const QString& first_year, int cases = 0, int years = 0) {
    u.On_Modal([&, first_year, cases, years](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      EXPECT_TRUE(u.Wait_Active(dialog));
      for (auto [combo, count] : {std::pair{dialog->Assump_Cmb[1], cases}, std::pair{dialog->Assump_Cmb[2], years}})
        for (int i = 0; count > 0 && i < 25 && combo->currentText().toInt() != count; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < count ? Qt::Key_Down : Qt::Key_Up);
      u.Type_Over(dialog->Assump_Cmb[3], first_year);
      EXPECT_EQ(dialog->Assump_Cmb[3]->currentText(), first_year);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(500);
  }

  std::vector<std::string> boxes_;
  QPointer<QTimer> box_taker_;
};

}  // namespace plan_reopen
