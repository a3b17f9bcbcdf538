// The Margins dialog: five combo boxes of inches, checked as each loses the focus.
#include "kvwin/print/Margins_Frm.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/print/KVMODAL_qt.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "platform/forms/forms.h"

namespace {
const char* const kLabels[5] = {"&Left:", "&Right:", "&Top:", "&Bottom:", "Letter &1st Page Top:"};
}

Margins_Frm::Margins_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Margins_Frm");
  setWindowTitle("Margins");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Busy_Cursor_On();
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout();
  for (int k = 0; k < 5; ++k) {
    auto* label = new QLabel(kLabels[k], this);
    Margin_Cmb[k] = new QComboBox(this);
    Margin_Cmb[k]->setObjectName(QString("Margin_Cmb_%1").arg(k));
    Margin_Cmb[k]->setEditable(true);
    Margin_Cmb[k]->setInsertPolicy(QComboBox::NoInsert);
    for (float v : kMarginChoices) Margin_Cmb[k]->addItem(QString::fromStdString(Single_Text(v) + "\""));
    label->setBuddy(Margin_Cmb[k]);
    Margin_Cmb[k]->lineEdit()->installEventFilter(this);
    grid->addWidget(label, k, 0);
    grid->addWidget(Margin_Cmb[k], k, 1);
    connect(Margin_Cmb[k], QOverload<int>::of(&QComboBox::activated), this, [this, k](int) {
      Take_Texts();
      form_.current = k;
      Margins_Validate(form_, k);
      After_Rules();
    });
  }
  top->addLayout(grid);
  auto* buttons = new QVBoxLayout();
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  Save_But->setObjectName("Save_But");
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  top->addLayout(buttons);
  Margins_Load(form_);
  Show_Form();
  Busy_Cursor_Off();

  connect(OK_But, &QPushButton::clicked, this, [this] {
    Take_Texts();
    Margins_OK(form_);
    After_Rules();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    Take_Texts();
    Margins_Save(form_);
    After_Rules();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &Margins_Frm::reject);
  connect(Help_But, &QPushButton::clicked, this, [this] {
    Take_Texts();
    if (Margins_Validate(form_, form_.current)) forms::Send_Keys("{F1}", 0);
    else form_.focus = form_.current;
    After_Rules();
  });
}

void Margins_Frm::Take_Texts() {
  for (int k = 0; k < 5; ++k) form_.text[k] = Margin_Cmb[k]->currentText().toStdString();
}

void Margins_Frm::Show_Form() {
  for (int k = 0; k < 5; ++k) {
    const QSignalBlocker block(Margin_Cmb[k]);
    if (form_.list_index[k] >= 0) Margin_Cmb[k]->setCurrentIndex(form_.list_index[k]);
    Margin_Cmb[k]->setEditText(QString::fromStdString(form_.text[k]));
  }
}

void Margins_Frm::After_Rules() {
  Show_Form();
  if (form_.focus >= 0 && form_.focus < 5) {
    const int f = form_.focus;
    form_.focus = -1;
    form_.guard = true;  // the focus the rules move raises no validation of its own
    Margin_Cmb[f]->setFocus();
    form_.guard = false;
  }
  if (form_.closed) accept();
}

bool Margins_Frm::eventFilter(QObject* watched, QEvent* event) {
  for (int k = 0; k < 5; ++k) {
    if (watched != Margin_Cmb[k]->lineEdit()) continue;
    if (event->type() == QEvent::FocusIn) {
      form_.current = k;
    } else if (event->type() == QEvent::FocusOut && !form_.closed && !form_.guard) {
      Take_Texts();
      Margins_Validate(form_, k);
      Show_Form();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString typed = key->text();
      if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return false;
      QLineEdit* edit = Margin_Cmb[k]->lineEdit();
      Take_Texts();
      int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
      const char c = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? '\r' : typed.at(0).toLatin1();
      Margins_Key(form_, k, c, start, length);
      edit->setText(QString::fromStdString(form_.text[k]));
      edit->setCursorPosition(start);
      After_Rules();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Margins_Frm::reject() {
  if (!form_.closed) {
    Take_Texts();
    Margins_Cancel(form_);
  }
  QDialog::reject();
}

void Show_Margins_Dialog() { Show_Modal_Dialog<Margins_Frm>(); }
