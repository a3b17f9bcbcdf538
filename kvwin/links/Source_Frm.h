#pragma once
// The link source dialog over the rules of KVLNKSRC.

#include <QDialog>

#include "kvwin/links/KVLNKSRC.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Source_Frm : public QDialog {
  Q_OBJECT

 public:
  // destination: a planner link's destination (gSelectedLinkIndex indexes the planner links).
  Source_Frm(bool destination, QWidget* owner);
  Link_Source_Form& Form() { return form_; }

  QLabel* Source_Lbl = nullptr;
  QLineEdit* Source_Txt = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Run(void (*step)(Link_Source_Form&));
  Link_Source_Form form_;
  bool title_close_ = false;
};
