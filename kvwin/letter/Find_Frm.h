#pragma once
// The letter's Find dialog (caption "Find", or "Find & Replace" in its replace mode) over the
// rules of KVLETFND.

#include <QDialog>

#include "kvwin/letter/KVLETFND.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Find_Frm : public QDialog {
  Q_OBJECT

 public:
  Find_Frm(richtext::Editor* editor, bool replace_mode, QWidget* owner);
  Find_Form& Form() { return form_; }

  QLabel* Find_Lbl = nullptr;
  QLineEdit* Find_Txt = nullptr;
  QLabel* Replace_Lbl = nullptr;
  QLineEdit* Replace_Txt = nullptr;
  QPushButton* Find_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Replace_But = nullptr;
  QPushButton* All_But = nullptr;
  QGroupBox* Direction_Fra = nullptr;
  QRadioButton* Search_Opt[2] = {nullptr, nullptr};
  QCheckBox* Case_Chk = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Take_Choices();
  void Run(void (*step)(Find_Form&));
  Find_Form form_;
};
