#pragma once
// The W-4 window (window number -7): the certificates of the W-4 year and of the year after,
// filled from the plan's W-4 entries and the calculation, with paging and the two copies.

#include "kvwin/forms/Form_Window_qt.h"
#include "kvwin/forms/KVFORMRULES.h"

class QComboBox;
class QPushButton;

class W4_Form_Frm : public Form_Window {
  Q_OBJECT
 public:
  explicit W4_Form_Frm(QWidget* parent = nullptr);
  ~W4_Form_Frm() override;
  W4_Form rules{viewer};
  QPushButton* Tool_Bar_But[6] = {};
  QComboBox* Case_Lst = nullptr;

 protected:
  bool Page_Key(int key, int shift) override;
  void Recalculate() override;
  void Show_Controls() override;
  void showEvent(QShowEvent* event) override;
};
