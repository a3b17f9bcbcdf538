#pragma once
// The client letter address dialog: the client address and salutation name for letters.

#include <QDialog>
#include <string>

#include "kvwin/plan/KVADDRESS.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Address_Frm : public QDialog {
  Q_OBJECT

 public:
  // cancel_caption: the caption of the assumptions dialog's Cancel button, renamed by OK.
  explicit Address_Frm(std::string& cancel_caption, QWidget* owner = nullptr);

  QLabel* Address_Lbl;
  QPlainTextEdit* Address_Txt;
  QLabel* Salutation_Lbl;
  QLineEdit* Salutation_Txt;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;

  void OK_But_Click();
  void Cancel_But_Click();

 protected:
  void reject() override;  // Esc presses OK; the close box cancels
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Take_Texts();
  Address_State state_;
  std::string& cancel_caption_;
  bool closing_ = false;
  bool close_box_ = false;
};
