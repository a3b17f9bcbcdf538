#pragma once
// The 4868 extension window (window number -8): the extension form filled from the plan, the
// case, the first-quarter estimate with its payment choice, and the override of the balance due.

#include "kvwin/forms/Form_Window_qt.h"
#include "kvwin/forms/KVFORMRULES.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class X4868_Frm : public Form_Window {
  Q_OBJECT
 public:
  explicit X4868_Frm(QWidget* parent = nullptr);
  ~X4868_Frm() override;
  X4868_Form rules{viewer};
  QPushButton* Tool_Bar_But[2] = {};
  QComboBox* Case_Lst = nullptr;
  QCheckBox* First_Quarter_Chk = nullptr;
  QRadioButton* Payment_Opt[2] = {};
  QCheckBox* Override_Chk = nullptr;
  QLineEdit* Override_Txt = nullptr;

 protected:
  void Recalculate() override;
  void Show_Controls() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
