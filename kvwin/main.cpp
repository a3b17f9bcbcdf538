// Program entry point.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "kvwin/common/KVHELPER_qt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Install_Qt_Pointer_And_Beep();
  QMainWindow w;
  w.setWindowTitle("Orv Karvel");
  w.show();
  if (qEnvironmentVariableIsSet("KV_QUIT_AFTER_START")) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
