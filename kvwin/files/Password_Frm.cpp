// The Password Protect dialog window.
#include "kvwin/files/Password_Frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVSTART.h"

namespace {
constexpr basic::Int16 kPasswordHelpTopic = 12132;
}  // namespace

Password_Frm::Password_Frm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Password Protect");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
  Password_Chk = new QCheckBox("&Enable Password Protection when Saving Client Files", this);
  Default_Chk = new QCheckBox("&Use Default Password when Saving Client Files", this);
  Password_Lbl = new QLabel("Password:", this);
  Password_Txt = new QLineEdit(this);
  Confirm_Lbl = new QLabel("Confirm:", this);
  Confirm_Txt = new QLineEdit(this);
  for (QLineEdit* e : {Password_Txt, Confirm_Txt}) e->setEchoMode(QLineEdit::Password);
  Password_Lbl->setBuddy(Password_Txt);
  Confirm_Lbl->setBuddy(Confirm_Txt);
  Memory_Lbl = new QLabel(kMemoryOnlyNote, this);
  Memory_Lbl->setWordWrap(true);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  OK_But->setDefault(true);

  auto* grid = new QGridLayout;
  grid->addWidget(Password_Lbl, 0, 0);
  grid->addWidget(Password_Txt, 0, 1);
  grid->addWidget(Confirm_Lbl, 1, 0);
  grid->addWidget(Confirm_Txt, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) buttons->addWidget(b);
  auto* box = new QVBoxLayout(this);
  box->addWidget(Password_Chk);
  box->addWidget(Default_Chk);
  box->addLayout(grid);
  box->addWidget(Memory_Lbl);
  box->addLayout(buttons);

  rules_.Load(false);
  show_state();
  connect(Password_Chk, &QCheckBox::clicked, this, [this](bool on) {
    rules_.Password_Chk_Click(on);
    show_state();
  });
  connect(Default_Chk, &QCheckBox::clicked, this, [this](bool on) {
    rules_.Default_Chk_Click(on);
    show_state();
  });
  connect(OK_But, &QPushButton::clicked, this, [this] {
    take_texts();
    rules_.OK();
    finish();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    take_texts();
    rules_.Save_As_Default();
    finish();
  });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  // Help and F1 open the dialog's help page. (The keys the program sends go to the active
  // worksheet, whose F1 is the help of its current row.)
  Connect_Help(this, Help_But, [] { Guard_Entry([] { Show_Help_Topic(kPasswordHelpTopic); }); });
}

void Password_Frm::showEvent(QShowEvent* event) {
  rules_.Shown();
  QDialog::showEvent(event);
}

void Password_Frm::take_texts() {
  rules_.s.password_txt = From_QString(Password_Txt->text());
  rules_.s.confirm_txt = From_QString(Confirm_Txt->text());
}

void Password_Frm::show_state() {
  showing_ = true;
  const Password_Form_State& s = rules_.s;
  Password_Chk->setChecked(s.password_chk);
  Default_Chk->setChecked(s.default_chk);
  Default_Chk->setEnabled(s.default_chk_enabled);
  Password_Txt->setEnabled(s.texts_enabled);
  Confirm_Txt->setEnabled(s.texts_enabled);
  Password_Txt->setText(To_QString(s.password_txt));
  Confirm_Txt->setText(To_QString(s.confirm_txt));
  Password_Lbl->setText(QString::fromStdString(s.password_lbl));
  Confirm_Lbl->setText(QString::fromStdString(s.confirm_lbl));
  Memory_Lbl->setVisible(s.memory_only);
  if (s.focus == Password_Form_State::Focus::Password) Password_Txt->setFocus();
  if (s.focus == Password_Form_State::Focus::Confirm) Confirm_Txt->setFocus();
  rules_.s.focus = Password_Form_State::Focus::None;
  showing_ = false;
}

void Password_Frm::finish() {
  show_state();
  if (rules_.s.closed) QDialog::accept();
}

void Password_Frm::reject() {
  take_texts();
  rules_.Cancel();
  QDialog::reject();
}

void Password_Frm::closeEvent(QCloseEvent* event) {
  if (!rules_.s.closed) {
    take_texts();
    rules_.Cancel();
  }
  event->accept();
}

void Install_Password_Dialog() {
  Password_Dialog_Hook() = [] {
    Password_Frm form;
    form.exec();
  };
}
