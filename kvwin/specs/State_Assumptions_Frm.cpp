#include "kvwin/specs/State_Assumptions_Frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTART.h"

State_Assumptions_Frm::State_Assumptions_Frm(State_Assumptions_Rules& rules, QWidget* parent)
    : QDialog(parent), rules_(rules) {
  setObjectName("State_Assumptions_Frm");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
  setWindowTitle(To_QString(rules_.caption));
  auto* grid = new QGridLayout(this);
  Description_Lbl = new QLabel("&Description . . . . . . . . . . . . . . . . . . . . . . . . .", this);
  Description_Txt = new QLineEdit(this);
  Description_Txt->setObjectName("Description_Txt");
  Description_Txt->setMaxLength(80);
  Description_Lbl->setBuddy(Description_Txt);
  Year_Lbl = new QLabel("Beginning &Year for State Tax Specifications . . . . . . . . .", this);
  Assump_Cmb_1 = new QComboBox(this);
  Assump_Cmb_1->setObjectName("Assump_Cmb_1");
  Assump_Cmb_1->setEditable(true);
  Assump_Cmb_1->setInsertPolicy(QComboBox::NoInsert);
  // What is typed stays as typed: no year of the list is filled in behind the caret.
  Assump_Cmb_1->setCompleter(nullptr);
  Year_Lbl->setBuddy(Assump_Cmb_1);
  Number_Lbl = new QLabel(To_QString(rules_.number_label), this);
  Assump_Cmb_2 = new QComboBox(this);
  Assump_Cmb_2->setObjectName("Assump_Cmb_2");
  Number_Lbl->setBuddy(Assump_Cmb_2);
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel = new QPushButton("&Cancel", this);
  Cancel->setObjectName("Cancel");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  grid->addWidget(Description_Lbl, 0, 0);
  grid->addWidget(Description_Txt, 0, 1);
  grid->addWidget(Year_Lbl, 1, 0);
  grid->addWidget(Assump_Cmb_1, 1, 1);
  grid->addWidget(Number_Lbl, 2, 0);
  grid->addWidget(Assump_Cmb_2, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel);
  buttons->addWidget(Help_But);
  grid->addLayout(buttons, 3, 0, 1, 2);
  for (const auto& y : rules_.year_list) Assump_Cmb_1->addItem(To_QString(y));
  for (const auto& n : rules_.years_list) Assump_Cmb_2->addItem(To_QString(n));
  From_Rules();
  // The year box's keys and focus come to the combo box itself (its line edit only shows the text:
  // the combo hands the keys on to it directly, past any watch), so the checks watch the combo
  // box; a key given to the line edit itself is watched there.
  for (QObject* o : {static_cast<QObject*>(Description_Txt), static_cast<QObject*>(Assump_Cmb_1),
                     static_cast<QObject*>(Assump_Cmb_1->lineEdit()), static_cast<QObject*>(Assump_Cmb_2)})
    o->installEventFilter(this);
  connect(OK_But, &QPushButton::clicked, this, [this] {
    To_Rules();
    rules_.OK();
    From_Rules();
    if (rules_.closed) {
      accept();
      return;
    }
    QWidget* focus[3] = {Description_Txt, Assump_Cmb_1, Assump_Cmb_2};
    focus[rules_.mFocusedCombo >= 0 && rules_.mFocusedCombo <= 2 ? rules_.mFocusedCombo : 0]->setFocus();
  });
  connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [this] {
    To_Rules();
    if (rules_.Help())
      Show_Help_Topic(static_cast<basic::Int16>(rules_.help_topic));
    else
      Assump_Cmb_1->setFocus();
    From_Rules();
  });
}

void State_Assumptions_Frm::To_Rules() {
  rules_.description = From_QString(Description_Txt->text());
  rules_.year_text = From_QString(Assump_Cmb_1->currentText());
  rules_.years_selected = Assump_Cmb_2->currentIndex();
}

void State_Assumptions_Frm::From_Rules() {
  Description_Txt->setText(To_QString(rules_.description));
  if (rules_.year_selected >= 0) Assump_Cmb_1->setCurrentIndex(rules_.year_selected);
  Assump_Cmb_1->setEditText(To_QString(rules_.year_text));
  Assump_Cmb_2->setCurrentIndex(rules_.years_selected);
}

bool State_Assumptions_Frm::eventFilter(QObject* watched, QEvent* event) {
  const bool year_box = watched == Assump_Cmb_1 || watched == Assump_Cmb_1->lineEdit();
  if (watched == Assump_Cmb_1->lineEdit() && event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    rules_.mFocusedCombo = watched == Description_Txt ? 0 : (year_box ? 1 : 2);
    if (watched == Description_Txt) Description_Txt->selectAll();
  } else if (event->type() == QEvent::FocusOut && year_box &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
    // The year is checked when the focus goes to another control of the dialog, not when the
    // year list drops down or another window comes up.
    To_Rules();
    rules_.Year_Lost_Focus();
    From_Rules();
    if (rules_.mYearRefused) Assump_Cmb_1->setFocus();
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Description_Txt) {
      if (key->key() == Qt::Key_Up) {
        Help_But->setFocus();
        return true;
      }
      if (key->key() == Qt::Key_Down || enter) {
        Assump_Cmb_1->setFocus();
        return true;
      }
    } else if (enter) {
      (year_box ? static_cast<QWidget*>(Assump_Cmb_2) : Description_Txt)->setFocus();
      return true;
    } else if (year_box && !key->text().isEmpty() && key->text()[0].isPrint()) {
      To_Rules();
      int caret = Assump_Cmb_1->lineEdit()->cursorPosition();
      const int selection = static_cast<int>(Assump_Cmb_1->lineEdit()->selectedText().size());
      const char typed = static_cast<char>(key->text()[0].toLatin1());
      if (!rules_.Year_Key(typed, caret, selection)) return true;
      Assump_Cmb_1->setEditText(To_QString(rules_.year_text));
      Assump_Cmb_1->lineEdit()->setCursorPosition(caret);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void State_Assumptions_Frm::reject() {
  To_Rules();
  rules_.Cancel();
  QDialog::reject();
}

void Show_State_Assumptions(QWidget* owner) {
  Menu_State_Assumptions([owner](State_Assumptions_Rules& rules) {
    ++gModalCount;
    State_Assumptions_Frm dialog(rules, owner);
    dialog.exec();
    --gModalCount;
  });
}
