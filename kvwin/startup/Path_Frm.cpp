#include "kvwin/startup/Path_Frm.h"

#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVPATHDLG.h"
#include "kvwin/startup/KVSTART.h"

basic::Int16 gDefaultDirDialog = 0;

Path_Frm::Path_Frm(QWidget* parent) : QDialog(parent), default_mode_(gDefaultDirDialog != 0) {
  setObjectName("Path_Frm");
  setWindowTitle(default_mode_ ? "Default Client Files Directory" : "Working Directory");
  auto* grid = new QGridLayout(this);
  Path_Lbl = new QLabel("&Working Directory:", this);
  Path_Txt = new QLineEdit(this);
  Path_Txt->setObjectName("Path_Txt");
  Path_Txt->setMinimumWidth(6375 / 15);
  Path_Txt->installEventFilter(this);
  Path_Lbl->setBuddy(Path_Txt);
  Path_But = new QPushButton("&Browse...", this);
  OK_But = new QPushButton("&OK", this);
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  const char* options[3] = {"&User Specified:", "&Last Accessed", "&Network Server"};
  for (int i = 0; i < 3; ++i) {
    Path_Opt[i] = new QRadioButton(options[i], this);
    Path_Opt[i]->setVisible(default_mode_);
  }
  if (default_mode_) {
    Path_Lbl->hide();
    grid->addWidget(Path_Opt[0], 0, 0);
    grid->addWidget(Path_Txt, 0, 1, 1, 2);
    grid->addWidget(Path_But, 0, 3);
    grid->addWidget(Path_Opt[1], 1, 0);
    grid->addWidget(OK_But, 1, 3);
    grid->addWidget(Path_Opt[2], 2, 0);
    grid->addWidget(Cancel_But, 2, 3);
    grid->addWidget(Help_But, 3, 3);
    rules.Load();
    Path_Opt[2]->setEnabled(rules.admin_enabled);
    Show_Rules();
    for (int i = 0; i < 3; ++i)
      connect(Path_Opt[i], &QRadioButton::toggled, this, [this, i](bool on) {
        if (!on) return;
        rules.text = From_QString(Path_Txt->text());
        rules.Option_Click(i);
        Show_Rules();
        if (i == 0) Path_Txt->setFocus();
      });
  } else {
    grid->addWidget(Path_Lbl, 0, 0);
    grid->addWidget(Path_Txt, 0, 1, 1, 2);
    grid->addWidget(Path_But, 0, 3);
    grid->addWidget(OK_But, 1, 0);
    grid->addWidget(Cancel_But, 1, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Help_But, 1, 3);
  }
  connect(OK_But, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [this] { Show_Help_Topic(default_mode_ ? 12426 : 12708); });
  connect(Path_But, &QPushButton::clicked, this, [this] {
    QString d = QFileDialog::getExistingDirectory(this, "Please choose a default client files folder.");
    if (!d.isEmpty()) Path_Txt->setText(d);
    Path_Txt->setFocus();
  });
}

bool Path_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Path_Txt) {
    // The folder box gets the focus with its whole text selected (after the click that gave it,
    // which would place the caret).
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, Path_Txt, [box = Path_Txt] {
        if (box->hasFocus()) box->selectAll();
      });
    // Beside the options, Down goes to "Last Accessed" and Up to "User Specified:".
    if (event->type() == QEvent::KeyPress && default_mode_) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Down || key == Qt::Key_Up) {
        Path_Opt[key == Qt::Key_Down ? 1 : 0]->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Path_Frm::Show_Rules() {
  Path_Txt->setText(To_QString(rules.text));
  Path_Txt->setEnabled(rules.text_enabled);
  Path_But->setEnabled(rules.text_enabled);
  for (int i = 1; i < 3; ++i) {
    const bool on = (i == 1 ? rules.opt_last : rules.opt_admin) != 0;
    if (on) Path_Opt[i]->setChecked(true);
  }
}

void Path_Frm::reject() {
  if (default_mode_) {
    rules.text = From_QString(Path_Txt->text());
    rules.Cancel();
  }
  chosen_.clear();
  QDialog::reject();
}

void Path_Frm::OK_Click() {
  if (default_mode_) {
    rules.text = From_QString(Path_Txt->text());
    rules.OK();
    if (rules.closed) accept();
    else Path_Txt->setFocus();
    return;
  }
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

void Show_Default_Directory_Dialog(QWidget* owner) {
  gDefaultDirDialog = basic::True;
  {
    Path_Frm dialog(owner);
    dialog.exec();
  }
  gDefaultDirDialog = basic::False;
}
