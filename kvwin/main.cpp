// Program entry point.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Orv Karvel");
  w.show();
  if (qEnvironmentVariableIsSet("KV_QUIT_AFTER_START")) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
