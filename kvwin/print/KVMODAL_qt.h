#pragma once
// A dialog of the print folder shown modally over the active window, with the open-modal count
// raised while it is shown (also when it fails).

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "kvwin/mainwindow/KVMODES.h"

// The window that was active when a dialog opened over it is active again when the dialog has
// closed: a message the dialog showed as it closed (a Cancel's notice) can leave the desktop's
// focus on another of the program's windows, and the keys would go nowhere while the window below
// stays modal.
class Active_Window_Kept {
 public:
  Active_Window_Kept() : owner_(QApplication::activeWindow()) {}
  ~Active_Window_Kept() {
    if (owner_ && owner_->isVisible() && QApplication::activeModalWidget() == owner_.data()) owner_->activateWindow();
  }

 private:
  QPointer<QWidget> owner_;
};

template <class Dialog>
void Show_Modal_Dialog() {
  struct Raised {
    Raised() { ++gModalCount; }
    ~Raised() { --gModalCount; }
  } raised;
  const Active_Window_Kept kept;
  Dialog dialog(QApplication::activeWindow());
  dialog.exec();
}
