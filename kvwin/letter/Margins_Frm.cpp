// The Margins dialog window; its rules are KVLETMRG's.
#include "kvwin/letter/Margins_Frm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/letter/KVLETDLG_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {
constexpr basic::Int16 kMarginsHelpTopic = 15030;
const char* const kLabels[kMarginCount] = {"&Left:", "&Right:", "&Top:", "&Bottom:", "Letter &1st Page Top:"};
}  // namespace

Margins_Frm::Margins_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Margins_Frm");
  setWindowTitle("Margins");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kMarginCount; ++i) {
    Margin_Lbl[i] = new QLabel(kLabels[i], this);
    Margin_Cmb[i] = new QComboBox(this);
    Margin_Cmb[i]->setObjectName(QString("Margin_Cmb_%1").arg(i));
    Margin_Cmb[i]->setEditable(true);
    Margin_Cmb[i]->setInsertPolicy(QComboBox::NoInsert);
    for (int k = 0; k <= 8; ++k) Margin_Cmb[i]->addItem(To_QString(Margin_List_Item(k)));
    Margin_Lbl[i]->setBuddy(Margin_Cmb[i]);
    Margin_Cmb[i]->lineEdit()->installEventFilter(this);
    Margin_Cmb[i]->installEventFilter(this);
    grid->addWidget(Margin_Lbl[i], i, 0);
    grid->addWidget(Margin_Cmb[i], i, 1);
    const int index = i;
    // A choice from the list is checked at once.
    connect(Margin_Cmb[i], qOverload<int>(&QComboBox::activated), this, [this, index](int) {
      form_.current = index;
      Check(index);
    });
  }
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  OK_But->setObjectName("OK_But");
  Cancel_But->setObjectName("Cancel_But");
  Help_But->setObjectName("Help_But");
  Save_But->setObjectName("Save_But");
  OK_But->setDefault(true);
  // The buttons take no focus from a click: OK, Help and Save as Default check the field that
  // has it themselves and keep the dialog open when it is refused, and a press on Cancel
  // cancels at once, no field checked first.
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) b->setFocusPolicy(Qt::TabFocus);
  Cancel_But->installEventFilter(this);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);

  Margins_Load(form_);
  Show_Form();

  connect(OK_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      Take_Texts();
      Margins_OK(form_);
    });
    Finish();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      Take_Texts();
      Margins_Save_Default(form_);
    });
    Finish();
  });
  connect(Help_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      Take_Texts();
      Margins_Check(form_, form_.current);
      if (!form_.invalid) forms::Send_Keys("{F1}", basic::False);
    });
    Finish();
  });
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [] { Show_Help_Topic(kMarginsHelpTopic); });
  setFixedSize(sizeHint());
}

void Margins_Frm::Take_Texts() {
  for (int i = 0; i < kMarginCount; ++i) form_.text[i] = From_QString(Margin_Cmb[i]->currentText());
}

void Margins_Frm::Show_Form() {
  showing_ = true;
  for (int i = 0; i < kMarginCount; ++i) {
    Margin_Cmb[i]->setCurrentIndex(form_.list_index[i]);
    Margin_Cmb[i]->setEditText(To_QString(form_.text[i]));
  }
  showing_ = false;
}

void Margins_Frm::Check(int index) {
  Guard_Entry([&] {
    Take_Texts();
    Margins_Check(form_, index);
  });
  Finish();
}

// Shows the rules' state: the texts, the focus they send back, and the end of the dialog.
void Margins_Frm::Finish() {
  Show_Form();
  if (form_.closed) {
    if (form_.saving) return;
    QDialog::done(QDialog::Accepted);
    return;
  }
  if (form_.focus_to >= 0) {
    Focus_Later(Margin_Cmb[form_.focus_to]);
    form_.focus_to = -1;
  }
}

bool Margins_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Cancel_But && event->type() == QEvent::MouseButtonPress) {
    reject();
    return true;
  }
  for (int i = 0; i < kMarginCount; ++i) {
    // The box has the focus and hands its keys to its line edit; a test may type into the line
    // edit itself.
    QLineEdit* edit = Margin_Cmb[i]->lineEdit();
    if (watched != Margin_Cmb[i] && watched != edit) continue;
    if (watched == Margin_Cmb[i] && event->type() == QEvent::FocusIn) form_.current = i;
    if (watched == Margin_Cmb[i] && event->type() == QEvent::FocusOut && !showing_ && !form_.closed &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      Check(i);
    if (Is_Enter_Press(event)) {
      Margin_Cmb[(i + 1) % kMarginCount]->setFocus();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) return false;
      return Number_Entry_Key_Event(edit, event, false);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Margins_Frm::reject() {
  if (!form_.closed) {
    Guard_Entry([this] {
      Take_Texts();
      Margins_Cancel(form_);
    });
  }
  QDialog::reject();
}
