// The client letter address dialog window; its rules are KVADDRESS's.

#include "kvwin/plan/Address_Frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/startup/KVSTART.h"

namespace {
std::string To_Stored_Lines(const QString& text) {
  std::string s = From_QString(text), out;
  for (char c : s) {
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}
QString To_Shown_Lines(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return To_QString(out);
}
}  // namespace

Address_Frm::Address_Frm(std::string& cancel_caption, QWidget* owner) : QDialog(owner), cancel_caption_(cancel_caption) {
  setWindowTitle("Client Letter Address & Salutation Name");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Address_Lbl = new QLabel("Client &Address:", this);
  Address_Txt = new QPlainTextEdit(this);
  Address_Txt->setTabChangesFocus(true);
  Address_Lbl->setBuddy(Address_Txt);
  Salutation_Lbl = new QLabel("&Salutation Name:", this);
  Salutation_Txt = new QLineEdit(this);
  Salutation_Txt->setMaxLength(80);
  Salutation_Lbl->setBuddy(Salutation_Txt);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  OK_But->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Address_Lbl, 0, 0, 1, 2);
  grid->addWidget(Address_Txt, 1, 0, 1, 2);
  grid->addWidget(Salutation_Lbl, 2, 0);
  grid->addWidget(Salutation_Txt, 2, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel_But);
  buttons->addWidget(Help_But);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 3, 1);
  resize(625, 137);
  Address_Load(state_);
  Address_Txt->setPlainText(To_Shown_Lines(state_.address));
  Salutation_Txt->setText(To_QString(state_.salutation));
  Address_Txt->installEventFilter(this);
  connect(OK_But, &QPushButton::clicked, this, &Address_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, &Address_Frm::Cancel_But_Click);
  Connect_Help(this, Help_But, [] { Show_Help_Topic(kAddressHelpTopic); });
}

void Address_Frm::Take_Texts() {
  state_.address = To_Stored_Lines(Address_Txt->toPlainText());
  state_.salutation = From_QString(Salutation_Txt->text());
}

void Address_Frm::OK_But_Click() {
  Take_Texts();
  Address_OK(state_, cancel_caption_);
  closing_ = true;
  accept();
}

void Address_Frm::Cancel_But_Click() {
  Take_Texts();
  Address_Cancel(state_);
  closing_ = true;
  QDialog::reject();
}

// OK is the form's cancel button: Esc presses it, so that a typed address stays. The close box
// cancels.
void Address_Frm::reject() {
  if (closing_) return QDialog::reject();
  if (close_box_)
    Cancel_But_Click();
  else
    OK_But_Click();
}

void Address_Frm::closeEvent(QCloseEvent* event) {
  close_box_ = true;
  QDialog::closeEvent(event);
  close_box_ = false;
}

bool Address_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Address_Txt && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_E && key->modifiers() == Qt::AltModifier) {
      Address_Alt_E(state_);
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1) {
      std::string keys;
      if (Address_Key(state_, static_cast<char>(text.at(0).toLatin1()), keys)) {
        if (keys == "^c") Address_Txt->copy();
        else if (keys == "^v") Address_Txt->paste();
        return true;
      }
    }
  }
  if (watched == Address_Txt && event->type() == QEvent::FocusIn) {
    state_.alt_e = false;
    Address_Txt->selectAll();
  }
  return QDialog::eventFilter(watched, event);
}
