#pragma once
// The Margins dialog over the rules of KVLETMRG.

#include <QDialog>

#include "kvwin/letter/KVLETMRG.h"

class QComboBox;
class QLabel;
class QPushButton;

class Margins_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Margins_Frm(QWidget* owner);
  Margins_Form& Form() { return form_; }

  QLabel* Margin_Lbl[kMarginCount] = {};
  QComboBox* Margin_Cmb[kMarginCount] = {};
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Save_But = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Esc and the close box: Cancel

 private:
  void Take_Texts();
  void Show_Form();
  void Check(int index);
  void Finish();
  Margins_Form form_;
  bool showing_ = false;
};
