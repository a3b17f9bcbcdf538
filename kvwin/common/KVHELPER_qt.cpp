// The mouse pointer as the application's override cursor, and the beep.
#include "kvwin/common/KVHELPER_qt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/mainwindow/KVMODES.h"

namespace {

// The pointer code shown, and whether this layer has an override cursor pushed for it. The
// default pointer (0) is no override: every window shows its own cursor.
basic::Int16 g_shown = kPointerDefault;
bool g_pushed = false;

Qt::CursorShape shape_of(basic::Int16 code) {
  switch (code) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case kPointerHourglass: return Qt::WaitCursor;
    case 13: return Qt::BusyCursor;  // arrow and hourglass
    default: return Qt::ArrowCursor;
  }
}

void set_pointer(basic::Int16 code) {
  // Once the application object has gone there is no pointer to change.
  if (!qApp) {
    g_pushed = false;
    g_shown = code;
    return;
  }
  if (code == kPointerDefault) {
    if (g_pushed) QGuiApplication::restoreOverrideCursor();
    g_pushed = false;
  } else if (g_pushed) {
    QGuiApplication::changeOverrideCursor(QCursor(shape_of(code)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape_of(code)));
    g_pushed = true;
  }
  g_shown = code;
}

}  // namespace

void Qt_Beep() {
  if (qApp) QApplication::beep();  // no beep once the application object has gone
}

void Install_Qt_Pointer_And_Beep() {
  g_shown = kPointerDefault;
  g_pushed = false;
  Mouse_Pointer_Interface() = Pointer_Interface{[] { return g_shown; }, set_pointer};
  Beep_Hook() = Qt_Beep;
}
