#pragma once
// The Link Options dialog (and its expand mode) over the rules of KVLNKOPT.

#include <QDialog>

#include "kvwin/links/KVLNKOPT.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class Link_Timeout_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Link_Timeout_Frm(QWidget* owner);
  Link_Options_Form& Form() { return form_; }

  QLabel* Timeout_Lbl = nullptr;
  QComboBox* Interval_Cmb = nullptr;
  QCheckBox* Save_Same_Chk = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Save_But = nullptr;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Run(void (*step)(Link_Options_Form&));
  void Show_Form();
  Link_Options_Form form_;
  bool syncing_ = false;
};
