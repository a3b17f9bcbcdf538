// The Go To Batch Input Line dialog on screen.
#include "kvwin/mainwindow/Network_Frm.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVBATCHGO.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
// The help topic of Go To Batch Input Line Num.
constexpr basic::Int16 kBatchLineHelpTopic = 12951;
}  // namespace

Network_Frm::Network_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Network_Frm");
  setWindowTitle("Go To Batch Input Line Num");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  User_Id_Lbl = new QLabel("&Go To Batch Input Line Num.:", this);
  User_Id_Txt = new QLineEdit(this);
  User_Id_Txt->setMaxLength(3);
  User_Id_Txt->setFixedWidth(40);
  User_Id_Lbl->setBuddy(User_Id_Txt);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  OK_But->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(User_Id_Lbl, 0, 0, 1, 2);
  grid->addWidget(User_Id_Txt, 0, 2);
  grid->addWidget(OK_But, 1, 0);
  grid->addWidget(Cancel_But, 1, 1);
  grid->addWidget(Help_But, 1, 2);
  User_Id_Txt->setText(To_QString(Batch_Line_Dialog_Text()));
  User_Id_Txt->selectAll();
  User_Id_Txt->installEventFilter(this);
  connect(OK_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      User_Id_Txt->setText(To_QString(Batch_Line_Tidy(From_QString(User_Id_Txt->text()))));
      if (Goto_Batch_Line_OK(From_QString(User_Id_Txt->text()))) accept();
      else User_Id_Txt->setFocus();
    });
  });
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
  // Help and F1 open the dialog's own help topic.
  Connect_Help(this, Help_But, [] { Show_Help_Topic(kBatchLineHelpTopic); });
}

bool Network_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == User_Id_Txt) {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Down) {
        OK_But->setFocus();
        return true;
      }
      if (k->key() == Qt::Key_Up) {
        Cancel_But->setFocus();
        return true;
      }
      const QString t = k->text();
      if (!t.isEmpty() && t.at(0).unicode() >= 32 && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
          !Batch_Line_Key_Allowed(static_cast<basic::Int16>(t.at(0).unicode()))) {
        Beep();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      User_Id_Txt->setText(To_QString(Batch_Line_Tidy(From_QString(User_Id_Txt->text()))));
    } else if (event->type() == QEvent::FocusIn) {
      User_Id_Txt->selectAll();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Show_Batch_Line_Dialog() {
  Network_Frm dialog(QApplication::activeWindow());
  ++gModalCount;
  dialog.exec();
  --gModalCount;
}
