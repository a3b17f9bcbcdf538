#include "kvwin/startup/Path_Frm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVPATHDLG.h"
#include "kvwin/startup/KVSTART.h"

Path_Frm::Path_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("Path_Frm");
  setWindowTitle("Working Directory");
  auto* grid = new QGridLayout(this);
  Path_Lbl = new QLabel("&Working Directory:", this);
  Path_Txt = new QLineEdit(this);
  Path_Txt->setObjectName("Path_Txt");
  Path_Txt->setMinimumWidth(6375 / 15);
  Path_Lbl->setBuddy(Path_Txt);
  Path_But = new QPushButton("&Browse...", this);
  OK_But = new QPushButton("&OK", this);
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  grid->addWidget(Path_Lbl, 0, 0);
  grid->addWidget(Path_Txt, 0, 1, 1, 2);
  grid->addWidget(Path_But, 0, 3);
  grid->addWidget(OK_But, 1, 0);
  grid->addWidget(Cancel_But, 1, 1, 1, 2, Qt::AlignHCenter);
  grid->addWidget(Help_But, 1, 3);
  connect(OK_But, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Cancel_But, &QPushButton::clicked, this, [this] {
    chosen_.clear();
    reject();
  });
  connect(Help_But, &QPushButton::clicked, this, [] { Show_Help_Topic(12708); });
  connect(Path_But, &QPushButton::clicked, this, [this] {
    QString d = QFileDialog::getExistingDirectory(this, "Please choose a working folder.");
    if (!d.isEmpty()) Path_Txt->setText(d);
    Path_Txt->setFocus();
  });
}

void Path_Frm::OK_Click() {
  Working_Folder_Check c = Check_Working_Folder_Text(From_QString(Path_Txt->text()));
  if (c.outcome == Working_Folder_Check::Outcome::Ask_Create) {
    if (QMessageBox::question(this, "Directory does not exist", "Create new directory?") != QMessageBox::Yes) {
      Path_Txt->setFocus();
      return;
    }
    c = Create_Working_Folder(c.folder);
  }
  if (c.outcome == Working_Folder_Check::Outcome::Refuse) {
    QMessageBox::warning(this, To_QString(c.title), To_QString(c.message));
    Path_Txt->setFocus();
    return;
  }
  chosen_ = c.folder;
  accept();
}

std::string Ask_Working_Folder_Dialog() {
  Path_Frm dialog;
  dialog.exec();
  return dialog.Chosen();
}
