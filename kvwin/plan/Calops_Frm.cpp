// The Calculation Options dialog window; its rules are KVCALOPS's.

#include "kvwin/plan/Calops_Frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/plan/Digits_Combo_qt.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/startup/KVSTART.h"

namespace {
const int kMaxLength[9] = {0, 0, 0, 12, 6, 6, 5, 5, 5};
}

Calops_Frm::Calops_Frm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Calculation Options");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Calops_Load(state_);
  auto* top = new QGridLayout(this);
  Cents_Chk = new QCheckBox("Display Cents", this);
  top->addWidget(Cents_Chk, 0, 0, 1, 2);
  for (int i = 1; i <= 12; ++i) {
    Option_Lbl[i] = new QLabel(To_QString(state_.label[i]), this);
    top->addWidget(Option_Lbl[i], i, 0);
    if (i >= 3 && i <= 8) {
      Option_Txt[i] = new QLineEdit(this);
      Option_Txt[i]->setAlignment(Qt::AlignRight);
      Option_Txt[i]->setMaxLength(kMaxLength[i]);
      Option_Txt[i]->setMinimumWidth(110);
      Option_Txt[i]->installEventFilter(this);
      top->addWidget(Option_Txt[i], i, 1);
    } else {
      Option_Cmb[i] = new QComboBox(this);
      Option_Cmb[i]->setEditable(i != 1);
      if (i != 1)
        Option_Cmb[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), Option_Cmb[i]));
      top->addWidget(Option_Cmb[i], i, 1);
    }
  }
  for (int d = 7; d <= 10; ++d) Option_Cmb[1]->addItem(QString::number(d));
  for (int p = 0; p <= 9; ++p) Option_Cmb[2]->addItem(QString::number(p));
  Option_Cmb[12]->addItem("0");
  for (int p = 3; p <= 14; ++p) Option_Cmb[12]->addItem(QString::number(p));
  Cents_Chk->installEventFilter(this);
  for (int i : {1, 2, 12}) Option_Cmb[i]->installEventFilter(this);
  for (int i = 9; i <= 11; ++i) {
    Option_Cmb[i]->setEditText("4");
    Option_Cmb[i]->setEnabled(false);
    Option_Lbl[i]->setEnabled(false);
  }
  auto* buttons = new QVBoxLayout;
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  // Cancel acts on the press, before a box's entry is checked: a click on it does not take the
  // focus from the box.
  Cancel_But->setFocusPolicy(Qt::TabFocus);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons, 0, 2, 13, 1);
  OK_But->setDefault(true);
  Show_State();
  connect(OK_But, &QPushButton::clicked, this, &Calops_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, &Calops_Frm::Cancel_But_Click);
  connect(Save_But, &QPushButton::clicked, this, &Calops_Frm::Save_But_Click);
  connect(Help_But, &QPushButton::clicked, this, [this] {
    if (Validate_Focus_Entry()) Show_Help_Topic(kCalcOptionsHelpTopic);
  });
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [] { Show_Help_Topic(kCalcOptionsHelpTopic); });
  connect(Option_Txt[3], &QLineEdit::textChanged, this, [this](const QString& text) {
    state_.box[3] = From_QString(text);
    Calops_Inflation_Caption(state_);
    Option_Lbl[2]->setText(To_QString(state_.label[2]));
  });
}

void Calops_Frm::Show_State() {
  Cents_Chk->setChecked(state_.cents);
  Option_Cmb[1]->setCurrentIndex(state_.digits_index);
  Option_Cmb[2]->setEditText(To_QString(state_.inflation));
  Option_Cmb[12]->setEditText(To_QString(state_.fq_rate));
  for (int i = 1; i <= 12; ++i) Option_Lbl[i]->setText(To_QString(state_.label[i]));
  for (int b = 3; b <= 8; ++b) {
    Option_Txt[b]->setText(To_QString(state_.box[b]));
    Option_Txt[b]->setEnabled(state_.limits_editable);
    Option_Lbl[b]->setEnabled(state_.limits_editable);
  }
  Option_Cmb[12]->setEnabled(state_.limits_editable);
  Option_Lbl[12]->setEnabled(state_.limits_editable);
}

void Calops_Frm::Take_Entries() {
  state_.cents = Cents_Chk->isChecked();
  state_.digits_index = static_cast<Int16>(Option_Cmb[1]->currentIndex());
  state_.inflation = From_QString(Option_Cmb[2]->currentText());
  state_.fq_rate = From_QString(Option_Cmb[12]->currentText());
  for (int b = 3; b <= 8; ++b) state_.box[b] = From_QString(Option_Txt[b]->text());
}

bool Calops_Frm::Validate_Focus_Box() {
  if (focus_box_ < 3 || focus_box_ > 8) return true;
  Take_Entries();
  const bool ok = Calops_Validate_Box(state_, focus_box_);
  Option_Txt[focus_box_]->setText(To_QString(state_.box[focus_box_]));
  if (!ok) Option_Txt[focus_box_]->setFocus();
  return ok;
}

bool Calops_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Cents_Chk || watched == Option_Cmb[1] ||
                                            watched == Option_Cmb[2] || watched == Option_Cmb[12])) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter moves on instead of pressing OK: from the last entry (the penalty rate, or the
    // inflation percent when the limits cannot be changed here) back to Display Cents.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == Option_Cmb[12] || (watched == Option_Cmb[2] && !Option_Cmb[12]->isEnabled()))
        Cents_Chk->setFocus(Qt::TabFocusReason);
      else
        focusNextChild();
      return true;
    }
    // The inflation percent and the penalty rate take two digits: a digit typed into a full
    // entry, or behind its second place, replaces the second.
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo && combo != Option_Cmb[1] && Type_Combo_Digit(*combo, *key, 2)) return true;
    return false;
  }
  if (event->type() == QEvent::FocusOut && !closing_ &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    for (int i : {2, 12})
      if (watched == Option_Cmb[i]) Validate_Combo(i);
  }
  for (int b = 3; b <= 8; ++b) {
    if (watched != Option_Txt[b]) continue;
    if (event->type() == QEvent::FocusIn) {
      focus_box_ = b;
      Option_Txt[b]->selectAll();
    } else if (event->type() == QEvent::FocusOut && !closing_) {
      Validate_Focus_Box();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Esc goes on to the dialog, which cancels; Enter and Down go to the next box, Up to the one
      // before.
      if (key->key() == Qt::Key_Escape) return false;
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
      }
      if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
      }
      const QString t = key->text();
      if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
          key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || t.isEmpty())
        return false;
      std::string text = From_QString(Option_Txt[b]->text());
      int start = Option_Txt[b]->hasSelectedText() ? Option_Txt[b]->selectionStart() : Option_Txt[b]->cursorPosition();
      const int length = Option_Txt[b]->hasSelectedText() ? static_cast<int>(Option_Txt[b]->selectedText().size()) : 0;
      Calops_Box_Key(b, text, start, length, static_cast<char>(t.at(0).toLatin1()));
      Option_Txt[b]->setText(To_QString(text));
      Option_Txt[b]->setCursorPosition(start);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The inflation percent and the penalty rate are whole numbers once the preparer leaves them.
void Calops_Frm::Validate_Combo(int i) {
  std::string text = From_QString(Option_Cmb[i]->currentText());
  const int item = Calops_Validate_Combo(text, i);
  if (item >= 0) Option_Cmb[i]->setCurrentIndex(item);
  Option_Cmb[i]->setEditText(To_QString(text));
}

// The buttons check the entry being typed first, as the focus leaving it would.
bool Calops_Frm::Validate_Focus_Entry() {
  for (int i : {2, 12})
    if (QApplication::focusWidget() == Option_Cmb[i]) Validate_Combo(i);
  return Validate_Focus_Box();
}

void Calops_Frm::OK_But_Click() {
  if (!Validate_Focus_Entry()) return;
  Take_Entries();
  Calops_OK(state_);
  closing_ = true;
  accept();
}

void Calops_Frm::Cancel_But_Click() {
  Take_Entries();
  // Nothing is kept: the box being typed is not checked when the message takes the focus from it.
  closing_ = true;
  Calops_Cancel(state_);
  QDialog::reject();
}

void Calops_Frm::Save_But_Click() {
  if (!Validate_Focus_Entry()) return;
  Take_Entries();
  Calops_Save(state_, [](int file, const std::string& key, const std::string& value) {
    auto& write = Calculation_Settings_Writer();
    return write ? write(file, key, value) : false;
  });
  closing_ = true;
  accept();
}

void Calops_Frm::reject() {
  if (closing_) return QDialog::reject();
  Cancel_But_Click();
}
