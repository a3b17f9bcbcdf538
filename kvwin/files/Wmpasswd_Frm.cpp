// The password prompt of a protected client file.
#include "kvwin/files/Wmpasswd_Frm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/startup/KVGLOBAL.h"

Wmpasswd_Frm::Wmpasswd_Frm(const std::string& file_name, QWidget* owner) : QDialog(owner) {
  setWindowTitle("Password");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Prompt_Lbl = new QLabel(To_QString("Enter the password of " + file_name + ":"), this);
  Password_Txt = new QLineEdit(this);
  Password_Txt->setEchoMode(QLineEdit::Password);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  OK_But->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel_But);
  auto* box = new QVBoxLayout(this);
  box->addWidget(Prompt_Lbl);
  box->addWidget(Password_Txt);
  box->addLayout(buttons);
  connect(OK_But, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
}

std::string Wmpasswd_Frm::Password() const {
  return result() == QDialog::Accepted ? From_QString(Password_Txt->text()) : std::string();
}

void Install_Password_Prompt() {
  Client_Reader_Hooks().ask_password = [] {
    size_t slash = gFilePath.find_last_of('/');
    Wmpasswd_Frm form(slash == std::string::npos ? gFilePath : gFilePath.substr(slash + 1));
    form.exec();
    return form.Password();
  };
}
