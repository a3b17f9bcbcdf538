#pragma once
// The backup interval dialog (Options, Auto Backup): the list and its buttons over the rules of
// KVBACKINT.

#include <QDialog>

#include "kvwin/startup/KVBACKINT.h"

class QComboBox;
class QPushButton;

class Auto_Save_Int_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Auto_Save_Int_Frm(QWidget* parent = nullptr);
  QComboBox* Interval_Cmb = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Save_But = nullptr;
  Backup_Interval_Rules rules;

 protected:
  void reject() override;  // the close box and Escape act as Cancel

 private:
  void Finish();
};

// The menu command: shows the dialog modally, counted in gModalCount.
void Show_Backup_Interval_Dialog(QWidget* owner);
