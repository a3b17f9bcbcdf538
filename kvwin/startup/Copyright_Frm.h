#pragma once
// The splash form: the program's name, version and build date while the start-up runs.

#include <QDialog>

class QLabel;

class Copyright_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Copyright_Frm(QWidget* parent = nullptr);
  QLabel* Splash_Img = nullptr;
};
