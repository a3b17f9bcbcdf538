#pragma once
// The program's own message box window. It sizes itself to its text in the system's message font,
// wraps long lines at 60 % of the monitor's width, and shows what the box plan asks for: the
// don't-repeat check boxes, the link options, the go-to-worksheet link, its buttons, and a timer
// that closes it.

#include <QDialog>

#include "kvwin/common/KVMSGBOX.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class Message_Frm : public QDialog {
  Q_OBJECT

 public:
  // Builds the window for the box state of Show_Message_Form (gBoxText, gBoxTitle, ...).
  explicit Message_Frm(QWidget* owner = nullptr);

  QPlainTextEdit* Message_Txt;
  QPushButton* OK_But;
  QPushButton* Close_But;
  QPushButton* Help_But;
  QCheckBox* Session_Chk[2];
  QRadioButton* Links_Opt[2];
  QLabel* Worksheet_Lbl[2];
  QTimer* Message_Tmr;

  const Message_Box_Plan& Plan() const { return plan_; }

  // The window's event handlers.
  void OK_But_Click();
  void Close_But_Click();
  void Help_But_Click();
  void Message_Tmr_Timer();
  void Worksheet_Lbl_Click();
  void Session_Chk_Click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void Load();
  void Unload_With(basic::Int16 answer);
  void Note_Hourglass();
  QPushButton* Button(Box_Button id) const;

  Message_Box_Plan plan_;
  bool restore_hourglass_ = false;
  bool worksheet_clicked_ = false;
  bool unloaded_ = false;
};

// Installs the window side of messages: the standard box (a QMessageBox owned by the active
// window), this window for Show_Message_Form, the hourglass pointer and the event pump.
void Install_Message_Windows();
