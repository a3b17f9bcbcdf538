#pragma once
// The 1040-ES payment vouchers window (window number -2): the four vouchers of the estimate year
// filled from the plan, the case, the payment choice and the previous period's under- or
// overpayment.

#include "kvwin/forms/Form_Window_qt.h"
#include "kvwin/forms/KVFORMRULES.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class ES1040_Frm : public Form_Window {
  Q_OBJECT
 public:
  explicit ES1040_Frm(QWidget* parent = nullptr);
  ~ES1040_Frm() override;
  ES1040_Form rules{viewer};
  QPushButton* Tool_Bar_But[4] = {};
  QComboBox* Case_Lst = nullptr;
  QRadioButton* Payment_Opt[2] = {};
  QCheckBox* Apply_Chk = nullptr;

 protected:
  bool Page_Key(int key, int shift) override;
  void Recalculate() override;
  void Show_Controls() override;
  void showEvent(QShowEvent* event) override;
};
