#pragma once
// The one application object of a test program that opens windows, made on first use.

#include <QApplication>

inline void Ensure_Qt_Application() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}
