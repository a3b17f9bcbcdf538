// The busy cursor on the application's override cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <optional>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVHELPER_qt.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/Message_Frm.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "tests/common/qt_app.h"

namespace {

class Qt_Pointer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
  }
  void SetUp() override {
    Reset_Busy_Cursor();
    Install_Qt_Pointer_And_Beep();
  }
  void TearDown() override {
    Set_Mouse_Pointer(kPointerDefault);
    Reset_Busy_Cursor();
    Reset_Main_Modes();
  }
  // The shape of the override cursor, none when no override is up.
  static std::optional<Qt::CursorShape> shown() {
    const QCursor* c = QGuiApplication::overrideCursor();
    if (!c) return std::nullopt;
    return c->shape();
  }
};

TEST_F(Qt_Pointer, NestedBusyPairsKeepTheHourglassUpToTheOutermostOff) {
  EXPECT_EQ(shown(), std::nullopt);
  Busy_Cursor_On();
  EXPECT_EQ(shown(), Qt::WaitCursor);
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  Busy_Cursor_On();
  Busy_Cursor_Off();
  EXPECT_EQ(shown(), Qt::WaitCursor);
  Busy_Cursor_Off();
  EXPECT_EQ(shown(), std::nullopt);
  EXPECT_EQ(Mouse_Pointer(), kPointerDefault);
  Busy_Cursor_Off();  // unmatched: stays at the default, pushes and pops nothing
  EXPECT_EQ(shown(), std::nullopt);
  EXPECT_EQ(gBusyCount, 0);
}

TEST_F(Qt_Pointer, TheOutermostOffRestoresThePointerThatWasShowing) {
  Set_Mouse_Pointer(3);
  EXPECT_EQ(shown(), Qt::IBeamCursor);
  Busy_Cursor_On();
  EXPECT_EQ(shown(), Qt::WaitCursor);
  Busy_Cursor_Off();
  EXPECT_EQ(shown(), Qt::IBeamCursor);
  Set_Mouse_Pointer(kPointerDefault);
  EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(Qt_Pointer, AnOverrideOfSomeoneElseOutlivesTheBusyCursor) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
  Busy_Cursor_On();
  EXPECT_EQ(shown(), Qt::WaitCursor);
  Busy_Cursor_Off();
  EXPECT_EQ(shown(), Qt::PointingHandCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(shown(), std::nullopt);
}

// The message windows, installed after the pointer at start-up, leave the one pointer in place:
// it shows the cross (2), the I-beam (3) and the arrow with hourglass (13) as well.
TEST_F(Qt_Pointer, TheMessageWindowsKeepThePointerThatKnowsEveryCode) {
  Install_Message_Windows();
  struct Case { basic::Int16 code; Qt::CursorShape shape; };
  for (auto c : {Case{2, Qt::CrossCursor}, Case{3, Qt::IBeamCursor}, Case{kPointerHourglass, Qt::WaitCursor},
                 Case{13, Qt::BusyCursor}}) {
    Set_Mouse_Pointer(c.code);
    EXPECT_EQ(Mouse_Pointer(), c.code);
    EXPECT_EQ(shown(), c.shape) << c.code;
  }
  Set_Mouse_Pointer(kPointerDefault);
  EXPECT_EQ(shown(), std::nullopt);
  Reset_Message_Ui();
}

TEST_F(Qt_Pointer, BeepIsInstalled) {
  EXPECT_TRUE(static_cast<bool>(Beep_Hook()));
  Beep();
}

}  // namespace
