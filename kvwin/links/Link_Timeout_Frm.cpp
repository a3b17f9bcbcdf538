// The Link Options dialog window; its rules are KVLNKOPT's.
#include "kvwin/links/Link_Timeout_Frm.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {
int Px(double twips) { return static_cast<int>(twips / forms::kTwipsPerPixelX + 0.5); }
}  // namespace

Link_Timeout_Frm::Link_Timeout_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Link_Timeout_Frm");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The designed places hold the dialog font of the period, 8 points.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  Timeout_Lbl = new QLabel(this);
  Interval_Cmb = new QComboBox(this);
  Interval_Cmb->setObjectName("Interval_Cmb");
  Interval_Cmb->setEditable(true);
  Interval_Cmb->setInsertPolicy(QComboBox::NoInsert);
  Save_Same_Chk = new QCheckBox("Save linked file to same directory as KV &file", this);
  Save_Same_Chk->setObjectName("Save_Same_Chk");
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  OK_But->setObjectName("OK_But");
  Cancel_But->setObjectName("Cancel_But");
  Save_But->setObjectName("Save_But");
  OK_But->setDefault(true);
  OK_But->setAutoDefault(true);
  // A press on a button keeps the focus in the box: Cancel leaves at once, before the box's check
  // on losing the focus could complain, and OK and Save as Default run that check themselves.
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) b->setFocusPolicy(Qt::TabFocus);
  OK_But->setGeometry(Px(240), Px(840), Px(855), Px(375));
  Cancel_But->setGeometry(Px(1320), Px(840), Px(855), Px(375));
  Help_But->setGeometry(Px(2400), Px(840), Px(855), Px(375));
  Save_But->setGeometry(Px(3480), Px(840), Px(1575), Px(375));
  Save_Same_Chk->setGeometry(Px(1800), Px(270), Px(3255), Px(255));
  // The keys reach the box's edit field, or the box itself when it holds the focus and hands them
  // on (an event the box hands on passes no filter): the rules see them at both.
  Interval_Cmb->lineEdit()->installEventFilter(this);
  Interval_Cmb->installEventFilter(this);

  connect(OK_But, &QPushButton::clicked, this, [this] { Run(Apply_Link_Options); });
  connect(Save_But, &QPushButton::clicked, this, [this] { Run(Save_Link_Options); });
  connect(Cancel_But, &QPushButton::pressed, this, [this] { Run(Leave_Link_Options); });
  Connect_Help(this, Help_But, [this] { Guard_Entry([this] { Show_Help_Topic(form_.help_topic); }); });

  Guard_Entry([this] { Load_Link_Options(form_); });
  setWindowTitle(To_QString(form_.caption));
  Timeout_Lbl->setText(To_QString(form_.label));
  Timeout_Lbl->adjustSize();
  Timeout_Lbl->move(Px(240), Px(300));
  Timeout_Lbl->setBuddy(Interval_Cmb);
  syncing_ = true;
  for (const std::string& entry : form_.entries) Interval_Cmb->addItem(To_QString(entry));
  syncing_ = false;
  double width = 5295;
  if (form_.expand) {
    // The box follows its longer label; the form ends 240 twips right of Help.
    Interval_Cmb->setGeometry(Timeout_Lbl->x() + Timeout_Lbl->width() + Px(60), Px(240), Px(720 - 150), Px(315));
    width = 2400 + 855 + 240;
  } else {
    Interval_Cmb->setGeometry(std::max(Px(960), Timeout_Lbl->geometry().right() + 4), Px(240), Px(720), Px(315));
  }
  Save_Same_Chk->move(std::max(Px(1800), Interval_Cmb->geometry().right() + Px(120)), Px(270));
  Save_Same_Chk->setVisible(form_.check_visible);
  Save_But->setVisible(form_.save_visible);
  Save_Same_Chk->setChecked(form_.checked);
  Save_Same_Chk->adjustSize();
  const int right = form_.expand ? Interval_Cmb->geometry().right()
                                 : std::max(Save_Same_Chk->geometry().right(), Save_But->geometry().right());
  setFixedSize(std::max(Px(width), right + Px(240)), OK_But->geometry().bottom() + Px(240));
  Show_Form();
}

void Link_Timeout_Frm::Show_Form() {
  syncing_ = true;
  Interval_Cmb->setCurrentIndex(form_.entry);
  Interval_Cmb->setEditText(To_QString(form_.text));
  syncing_ = false;
  if (form_.focus_box) {
    form_.focus_box = false;
    Interval_Cmb->setFocus();
  }
  if (form_.unload) done(QDialog::Rejected);
}

void Link_Timeout_Frm::Run(void (*step)(Link_Options_Form&)) {
  if (form_.unload) return;
  form_.text = From_QString(Interval_Cmb->currentText());
  form_.entry = Interval_Cmb->currentIndex();
  form_.checked = Save_Same_Chk->isChecked();
  Guard_Entry([&] { step(form_); });
  Show_Form();
}

bool Link_Timeout_Frm::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* edit = Interval_Cmb->lineEdit();
  if ((watched == edit || watched == Interval_Cmb) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the box is OK, the dialog's default button, as in every dialog of the program.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !Interval_Cmb->view()->isVisible()) {
      Run(Apply_Link_Options);
      return true;
    }
    const QString typed = key->text();
    // Control keys, the arrows and the dialog's own keys pass.
    if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        (typed.at(0).unicode() < 32 && key->key() != Qt::Key_Backspace))
      return false;
    std::string text = From_QString(edit->text());
    int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int selection = static_cast<int>(edit->selectedText().size());
    const char c = key->key() == Qt::Key_Backspace ? '\b' : static_cast<char>(typed.at(0).unicode());
    if (!Link_Option_Key(form_, text, caret, selection, c)) return true;
    if (text != From_QString(edit->text())) {
      edit->setText(To_QString(text));
      edit->setCursorPosition(caret);
    }
    return false;
  }
  // Leaving the box checks what it holds. The editable box holds the focus itself and hands its
  // focus-out on to its edit field past the filters, so the box is watched. Its own list dropping
  // down takes the focus for a moment, and a message box or another window taking the activation
  // leaves the focus where it is in the dialog: neither is a leaving.
  const auto reason = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
  if ((watched == Interval_Cmb || watched == edit) && event->type() == QEvent::FocusOut && !syncing_ && !form_.unload &&
      reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
    Run(Validate_Link_Option);
  }
  return QDialog::eventFilter(watched, event);
}

// Esc leaves as Cancel does.
void Link_Timeout_Frm::reject() {
  if (!form_.unload) {
    Run(Leave_Link_Options);
    return;
  }
  QDialog::reject();
}

// Closing from the title bar leaves as Cancel does.
void Link_Timeout_Frm::closeEvent(QCloseEvent* event) {
  if (!form_.unload) Run(Leave_Link_Options);
  event->accept();
  QDialog::closeEvent(event);
}
