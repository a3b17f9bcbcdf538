// New Client File in the running program (the routine main runs, offscreen, on the sample plan)
// while the Individual Activities window of the plan open before it is open (a minimize tried on it
// leaves it open over the client area): the new plan starts without that window, as a program just
// started does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <string>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "tests/common/program_script.h"

namespace {

class New_Plan_Run : public kvtest::Program_Script_Test {};

QMdiSubWindow* Activities_Sub(frmMDI& w) {
  for (QMdiSubWindow* s : w.Mdi_Area->subWindowList())
    if (s->windowTitle() == "Individual Activities") return s;
  return nullptr;
}

TEST_F(New_Plan_Run, NewClientFileClosesThePreviousPlansActivitiesWindow) {
  bool opened = false, minimized = true, new_enabled = false, window_after = true;
  basic::Int16 open_after = -1, activities_after = -1;
  const int code = Run([&](frmMDI& w) {
    w.Action("Menu_Individual_Activities")->trigger();
    QApplication::processEvents();
    QMdiSubWindow* sub = Activities_Sub(w);
    opened = sub != nullptr && gActivitiesWindowOpen != 0;
    if (!sub) return;
    sub->showMinimized();
    QApplication::processEvents();
    minimized = sub->isMinimized();
    // The preparer starts a new client from the File menu, and does not save the sample.
    Shown_Message_Answer() = 7;
    QAction* item = w.Action("Menu_New_File_Cases_Years");
    new_enabled = item && item->isEnabled();
    if (item) item->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    window_after = Activities_Sub(w) != nullptr && Activities_Sub(w)->isVisible();
    open_after = gActivitiesWindowOpen;
    activities_after = gActivityCount;
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(minimized) << "the activities window stays in its normal state";
  ASSERT_TRUE(new_enabled) << "New Client File is offered while the activities window is open";
  EXPECT_FALSE(window_after) << "the new plan shows the previous plan's activities window";
  EXPECT_EQ(open_after, 0);
  EXPECT_EQ(activities_after, 0);
}

}  // namespace
