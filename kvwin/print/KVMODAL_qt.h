#pragma once
// A dialog of the print folder shown modally over the active window, with the open-modal count
// raised while it is shown (also when it fails).

#include <QApplication>

#include "kvwin/mainwindow/KVMODES.h"

template <class Dialog>
void Show_Modal_Dialog() {
  struct Raised {
    Raised() { ++gModalCount; }
    ~Raised() { --gModalCount; }
  } raised;
  Dialog dialog(QApplication::activeWindow());
  dialog.exec();
}
