#include "kvwin/startup/Web_Update_Frm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTART.h"

Web_Update_Frm::Web_Update_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("Web_Update_Frm");
  setWindowTitle("Web Update");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout(this);
  Interval_Fra = new QGroupBox("&Auto Check for Update", this);
  auto* options = new QVBoxLayout(Interval_Fra);
  const char* captions[5] = {"On &Start Up", "Every &Day", "Every &Week", "Every &Month", "&Never"};
  for (int i = 0; i < 5; ++i) {
    Interval_Opt[i] = new QRadioButton(captions[i], Interval_Fra);
    options->addWidget(Interval_Opt[i]);
  }
  Now_Chk = new QCheckBox("Check for &Update Now", this);
  Passive_FTP_Chk = new QCheckBox("Use &Passive FTP", this);
  Last_Check_Lbl = new QLabel(this);
  Update_Result_Lbl = new QLabel(this);
  Version_Lbl = new QLabel(this);
  OK_But = new QPushButton("&OK", this);
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel_But);
  buttons->addWidget(Help_But);
  buttons->addStretch();
  grid->addWidget(Interval_Fra, 0, 0);
  grid->addLayout(buttons, 0, 1);
  grid->addWidget(Now_Chk, 1, 0, 1, 2);
  grid->addWidget(Passive_FTP_Chk, 2, 0, 1, 2);
  grid->addWidget(Last_Check_Lbl, 3, 0, 1, 2);
  grid->addWidget(Update_Result_Lbl, 4, 0, 1, 2);
  grid->addWidget(Version_Lbl, 5, 0, 1, 2);

  rules.Load();
  Interval_Opt[rules.option]->setChecked(true);
  Passive_FTP_Chk->setChecked(rules.passive_ftp);
  Last_Check_Lbl->setText(To_QString("Last Check for Update: " + rules.last_check));
  Update_Result_Lbl->setText(To_QString(rules.result));
  Version_Lbl->setText(To_QString(rules.version));
  connect(OK_But, &QPushButton::clicked, this, [this] {
    Take_Controls();
    hide();
    rules.OK();
    accept();
  });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [] { Show_Help_Topic(12500); });
}

void Web_Update_Frm::Take_Controls() {
  for (int i = 0; i < 5; ++i)
    if (Interval_Opt[i]->isChecked()) rules.option = i;
  rules.check_now = Now_Chk->isChecked();
  rules.passive_ftp = Passive_FTP_Chk->isChecked();
}

void Web_Update_Frm::reject() {
  Take_Controls();
  rules.Cancel();
  QDialog::reject();
}

void Show_Web_Update_Dialog(QWidget* owner) {
  ++gModalCount;
  Web_Update_Frm dialog(owner);
  dialog.exec();
  --gModalCount;
}
