#include "kvwin/startup/Auto_Save_Int_Frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTART.h"

Auto_Save_Int_Frm::Auto_Save_Int_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("Auto_Save_Int_Frm");
  setWindowTitle("Backup Interval");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout(this);
  Interval_Cmb = new QComboBox(this);
  Interval_Cmb->setObjectName("Interval_Cmb");
  for (const auto& item : Backup_Interval_Rules::Items()) Interval_Cmb->addItem(To_QString(item));
  OK_But = new QPushButton("&OK", this);
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  grid->addWidget(Interval_Cmb, 0, 0, Qt::AlignTop);
  grid->addWidget(OK_But, 0, 1);
  grid->addWidget(Cancel_But, 1, 1);
  grid->addWidget(Help_But, 2, 1);
  grid->addWidget(Save_But, 3, 0, 1, 2);
  rules.Load();
  Interval_Cmb->setCurrentIndex(rules.selected);
  connect(Interval_Cmb, &QComboBox::currentIndexChanged, this, [this](int i) { rules.selected = static_cast<basic::Int16>(i); });
  connect(OK_But, &QPushButton::clicked, this, [this] {
    rules.OK();
    Finish();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    rules.Save_As_Default();
    Finish();
  });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [] { Show_Help_Topic(12404); });
}

void Auto_Save_Int_Frm::Finish() {
  if (rules.closed) {
    accept();
    return;
  }
  Interval_Cmb->setFocus();
}

void Auto_Save_Int_Frm::reject() {
  rules.Cancel();
  QDialog::reject();
}

void Show_Backup_Interval_Dialog(QWidget* owner) {
  ++gModalCount;
  Auto_Save_Int_Frm dialog(owner);
  dialog.exec();
  --gModalCount;
}
