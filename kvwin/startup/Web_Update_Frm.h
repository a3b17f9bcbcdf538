#pragma once
// The Web Update dialog (Help, Web Update): the automatic check interval, the passive-FTP
// preference and a check on demand, over the rules of KVWEBUPD.

#include <QDialog>

#include "kvwin/startup/KVWEBUPD.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class Web_Update_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Web_Update_Frm(QWidget* parent = nullptr);
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QGroupBox* Interval_Fra = nullptr;
  QRadioButton* Interval_Opt[5] = {};
  QCheckBox* Now_Chk = nullptr;
  QCheckBox* Passive_FTP_Chk = nullptr;
  QLabel* Last_Check_Lbl = nullptr;
  QLabel* Update_Result_Lbl = nullptr;
  QLabel* Version_Lbl = nullptr;
  Web_Update_Rules rules;

 protected:
  void reject() override;

 private:
  void Take_Controls();
};

void Show_Web_Update_Dialog(QWidget* owner);
