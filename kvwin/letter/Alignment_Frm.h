#pragma once
// The Paragraph Alignment dialog over the rules of KVLETALN.

#include <QDialog>

#include "kvwin/letter/KVLETALN.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class Alignment_Frm : public QDialog {
  Q_OBJECT

 public:
  Alignment_Frm(richtext::Editor* editor, QWidget* owner);
  Alignment_Form& Form() { return form_; }

  QComboBox* Align_Cmb[kAlignFields] = {};
  QRadioButton* Align_Opt[4] = {};
  QRadioButton* Tab_Opt[3] = {};
  QGroupBox* Tab_Align_Fra = nullptr;
  QPushButton* Set_But = nullptr;
  QPushButton* Clear_But = nullptr;
  QPushButton* All_But = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Esc and the close box: Cancel
  void done(int result) override;

 private:
  void Show_Form();
  void Run(const std::function<void()>& step);
  int Field_Of(QObject* watched) const;
  Alignment_Form form_;
  bool showing_ = false;
};
