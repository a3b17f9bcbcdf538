#pragma once
// The Margins dialog; its rules are KVMARGINS's.

#include <QDialog>
#include <array>

#include "kvwin/print/KVMARGINS.h"

class QComboBox;
class QPushButton;

class Margins_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Margins_Frm(QWidget* owner = nullptr);
  std::array<QComboBox*, 5> Margin_Cmb{};
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  QPushButton* Save_But;
  Margins_Form& form() { return form_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void Show_Form();
  void Take_Texts();
  void After_Rules();
  Margins_Form form_;
};
