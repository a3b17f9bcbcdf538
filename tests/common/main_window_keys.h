#pragma once
// The main window of a whole program run as the user works it: the worksheet window in front, and
// a menu item chosen by its keys.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/worksheet/Worksheet_Frm.h"

namespace kvtest {

// The worksheet window in front of the main window's area, if the window in front is one.
inline Worksheet_Frm* Active_Worksheet(frmMDI& w) {
  QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
  return sub ? dynamic_cast<Worksheet_Frm*>(sub->widget()) : nullptr;
}

// Chooses a menu item with Alt, the menu's access key and the item's.
inline void Menu(frmMDI& w, char menu_key, char item_key) {
  w.activateWindow();
  QTest::qWaitForWindowActive(&w, 1000);
  QTest::keyClick(&w, menu_key, Qt::AltModifier);
  QTest::qWait(60);
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, item_key);
  QTest::qWait(60);
}

}  // namespace kvtest
