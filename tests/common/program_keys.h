#pragma once
// A run of the whole program on the sample plan (program_script.h) whose messages are recorded and
// answered (1, OK, unless the script sets another), with keys typed as a user types them.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "tests/common/program_script.h"

namespace kvtest {

class Recorded_Program_Script_Test : public Program_Script_Test {
 protected:
  int Run(const std::function<void(frmMDI&)>& script) {
    return Program_Script_Test::Run([script](frmMDI& w) {
      Record_Shown_Messages(true);
      Shown_Message_Answer() = 1;
      script(w);
      Record_Shown_Messages(false);
      // An activities window still open goes first, so that the program's end is not held up.
      if (gActivitiesWindowOpen) w.close();
    });
  }
};

// Keys go where a user's keys go: to the widget with the focus.
inline void Keys(const char* text) {
  QTest::keyClicks(QApplication::focusWidget(), text);
  QTest::qWait(20);
}
inline void Key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  QTest::qWait(20);
}

// Individual Activities from the Worksheets menu, a passive rental with active participation typed
// into its empty row (Passive Yes, Active Real Estate Yes, the rest No) and opened with W: the
// rental's item worksheet becomes the active window.
inline void Open_New_Passive_Rental(frmMDI& w, const char* description) {
  w.Action("Menu_Individual_Activities")->trigger();
  QTest::qWait(150);
  Keys(description);
  Key(Qt::Key_Return);
  for (const char* a : {"Y", "Y", "N", "N", "N", "N", "N"}) {
    Keys(a);
    Key(Qt::Key_Return);
  }
  Keys("W");
  QTest::qWait(300);
}
// The titles of the main window's child windows, in the area's order.
inline std::vector<std::string> Window_Titles(frmMDI& w) {
  std::vector<std::string> titles;
  for (QMdiSubWindow* s : w.Mdi_Area->subWindowList()) titles.push_back(s->windowTitle().toStdString());
  return titles;
}

}  // namespace kvtest
