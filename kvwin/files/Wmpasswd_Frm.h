#pragma once
// The prompt for a plan's password when a protected client file is opened.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class Wmpasswd_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Wmpasswd_Frm(const std::string& file_name, QWidget* owner = nullptr);
  QLabel* Prompt_Lbl;
  QLineEdit* Password_Txt;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  // The password typed, "" when the prompt was cancelled.
  std::string Password() const;
};

// Makes the prompt the reader's way of asking for a password (the file named by gFilePath).
void Install_Password_Prompt();
