// The States Installation dialog as the program's start-up shows it after a new version (the
// settings ask for it with UpdateStates=-1): its list's label reads "State Specifications" with S
// as its access key, not an ampersand drawn, and Alt+S takes the preparer to the list.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "kvwin/specs/States_Frm.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace states_installation_trial {

class States_Installation : public preparer::Program_Test {};

TEST_F(States_Installation, TheListsLabelGivesItsAccessKeyToTheList) {
  // The settings of a first start of this version: the dialog comes up while the main window
  // loads its settings.
  std::ofstream(dir_ + "data/KV.INI", std::ios::binary) << "[Setup]\r\nDont_Repeat_Webupdate_Msg=-1\r\nUpdateStates=-1\r\n";
  preparer::Boxes boxes;
  bool seen = false, list_took_the_keys = false, left_the_list = false;
  std::string label, first_focus;
  int ticks = 0, list_entries = 0;
  on_main_window_ = [&](frmMDI& w) {
    preparer::Answer_Boxes(w, boxes);
    auto* timer = new QTimer(&w);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, &w, [&, timer] {
      auto* dialog = qobject_cast<States_Frm*>(QApplication::activeModalWidget());
      // Once its first activation has brought the default up to date (its questions answered).
      if (!dialog || !dialog->isVisible() || !dialog->rules.activated) return;
      if (++ticks < 4) return;
      timer->stop();
      seen = true;
      // The dialog in front, as it comes up on a desktop.
      dialog->activateWindow();
      QTest::qWaitForWindowActive(dialog, 1000);
      list_entries = dialog->Specs_Lst->count();
      first_focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
      label = dialog->Specs_Lbl->text().toStdString();
      // Tab to the next control, then the label's access key.
      auto keys = [dialog] { return QApplication::focusWidget() ? QApplication::focusWidget() : dialog; };
      QTest::keyClick(keys(), Qt::Key_Tab);
      left_the_list = QApplication::focusWidget() != dialog->Specs_Lst;
      QTest::keyClick(keys(), Qt::Key_S, Qt::AltModifier);
      QTest::qWait(50);
      list_took_the_keys = QApplication::focusWidget() == dialog->Specs_Lst;
      dialog->grab().save(preparer::Pictures() + "states-installation.png");
      QTest::mouseClick(dialog->Close_But, Qt::LeftButton);
    });
    timer->start();
  };
  Run("", [&](preparer::Hands&) {});
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_TRUE(seen);
  EXPECT_EQ(label, "&State Specifications");  // the access key's mark, drawn as an underline
  EXPECT_GT(list_entries, 0);
  EXPECT_EQ(first_focus, "Specs_Lst");
  EXPECT_TRUE(left_the_list);
  EXPECT_TRUE(list_took_the_keys);
}

}  // namespace states_installation_trial
