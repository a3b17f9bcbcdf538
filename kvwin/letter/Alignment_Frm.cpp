// The Paragraph Alignment dialog window; its rules are KVLETALN's.
#include "kvwin/letter/Alignment_Frm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/letter/KVLETDLG_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {
bool Typed_Field(int i) { return i != fSpecial && i != fLine; }
}  // namespace

Alignment_Frm::Alignment_Frm(richtext::Editor* editor, QWidget* owner) : QDialog(owner) {
  setObjectName("Alignment_Frm");
  setWindowTitle("Paragraph Alignment");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  for (int i = 0; i < kAlignFields; ++i) {
    Align_Cmb[i] = new QComboBox(this);
    Align_Cmb[i]->setObjectName(QString("Align_Cmb_%1").arg(i));
    Align_Cmb[i]->setEditable(Typed_Field(i));
    if (Typed_Field(i)) {
      Align_Cmb[i]->setInsertPolicy(QComboBox::NoInsert);
      Align_Cmb[i]->lineEdit()->installEventFilter(this);
    }
    Align_Cmb[i]->installEventFilter(this);
  }
  auto labelled = [this](QGridLayout* grid, int row, const char* caption, int field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(Align_Cmb[field]);
    grid->addWidget(label, row, 0);
    grid->addWidget(Align_Cmb[field], row, 1);
  };
  auto* indent = new QGroupBox("&Indentation", this);
  auto* ig = new QGridLayout(indent);
  labelled(ig, 0, "Left:", fLeft);
  labelled(ig, 1, "Right:", fRight);
  labelled(ig, 2, "Special:", fSpecial);
  labelled(ig, 3, "by:", fBy);
  auto* alignment = new QGroupBox("&Alignment", this);
  auto* ag = new QVBoxLayout(alignment);
  // A row or column of option buttons in a group, by index.
  auto options = [this](QWidget* group, QBoxLayout* lay, QRadioButton** buttons, std::initializer_list<const char*> captions,
                        const QString& name) {
    auto* button_group = new QButtonGroup(this);
    int i = 0;
    for (const char* caption : captions) {
      buttons[i] = new QRadioButton(caption, group);
      buttons[i]->setObjectName(name.arg(i));
      button_group->addButton(buttons[i], i);
      buttons[i]->installEventFilter(this);
      lay->addWidget(buttons[i]);
      ++i;
    }
    return button_group;
  };
  QButtonGroup* align_group = options(alignment, ag, Align_Opt, {"Left", "Right", "Center", "Justify"}, "Align_Opt_%1");
  auto* spacing = new QGroupBox("&Spacing", this);
  auto* sg = new QGridLayout(spacing);
  labelled(sg, 0, "Before:", fBefore);
  labelled(sg, 1, "After:", fAfter);
  labelled(sg, 2, "Line:", fLine);
  labelled(sg, 3, "at:", fAt);
  auto* tabs = new QGroupBox("&Tab Stops", this);
  auto* tg = new QGridLayout(tabs);
  labelled(tg, 0, "Position:", fPosition);
  labelled(tg, 1, "Default:", fDefault);
  Tab_Align_Fra = new QGroupBox("&Default Alignment", tabs);
  auto* tag = new QHBoxLayout(Tab_Align_Fra);
  QButtonGroup* tab_group = options(Tab_Align_Fra, tag, Tab_Opt, {"Left", "Center", "Right"}, "Tab_Opt_%1");
  tg->addWidget(Tab_Align_Fra, 2, 0, 1, 2);
  Set_But = new QPushButton("S&et", tabs);
  Clear_But = new QPushButton("C&lear", tabs);
  All_But = new QPushButton("Clea&r All", tabs);
  auto* tab_buttons = new QHBoxLayout;
  for (QPushButton* b : {Set_But, Clear_But, All_But}) tab_buttons->addWidget(b);
  tg->addLayout(tab_buttons, 3, 0, 1, 2);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Set_But->setObjectName("Set_But");
  Clear_But->setObjectName("Clear_But");
  All_But->setObjectName("All_But");
  OK_But->setObjectName("OK_But");
  Cancel_But->setObjectName("Cancel_But");
  OK_But->setDefault(true);
  for (QPushButton* b : {Set_But, Clear_But, All_But, Cancel_But, Help_But}) b->setAutoDefault(false);
  // The buttons take no focus from a click: OK, Help and the tab buttons run the pending check
  // themselves and stop when the field is refused, and a press on Cancel cancels at once, no
  // field checked first.
  for (QPushButton* b : {Set_But, Clear_But, All_But, OK_But, Cancel_But, Help_But}) b->setFocusPolicy(Qt::TabFocus);
  Cancel_But->installEventFilter(this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(indent, 0, 0);
  grid->addWidget(alignment, 0, 1);
  grid->addWidget(spacing, 0, 2);
  grid->addWidget(tabs, 1, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {OK_But, Cancel_But, Help_But}) buttons->addWidget(b);
  grid->addLayout(buttons, 1, 2);

  // The focus order of the fields, options and buttons.
  std::vector<QWidget*> order = {Align_Cmb[fLeft], Align_Cmb[fRight], Align_Cmb[fSpecial], Align_Cmb[fBy]};
  for (QRadioButton* o : Align_Opt) order.push_back(o);
  for (int i : {fBefore, fAfter, fLine, fAt, fPosition, fDefault}) order.push_back(Align_Cmb[i]);
  for (QRadioButton* o : Tab_Opt) order.push_back(o);
  for (QPushButton* b : {Set_But, Clear_But, All_But, OK_But, Cancel_But, Help_But}) order.push_back(b);
  for (size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);

  Guard_Entry([&] { Alignment_Load(form_, editor); });
  Show_Form();

  for (int i = 0; i < kAlignFields; ++i) {
    const int field = i;
    connect(Align_Cmb[i], qOverload<int>(&QComboBox::activated), this, [this, field](int entry) {
      if (!showing_) Run([&] { Alignment_Chosen(form_, field, entry); });
    });
    if (Typed_Field(i))
      connect(Align_Cmb[i]->lineEdit(), &QLineEdit::textEdited, this, [this, field](const QString& text) {
        if (!showing_) Run([&] { Alignment_Typed(form_, field, From_QString(text)); });
      });
  }
  connect(align_group, &QButtonGroup::idClicked, this, [this](int id) { Run([&] { Alignment_Option(form_, id); }); });
  connect(tab_group, &QButtonGroup::idClicked, this, [this](int id) { Run([&] { Alignment_Tab_Option(form_, id); }); });
  connect(Set_But, &QPushButton::clicked, this, [this] { Run([&] { Alignment_Set(form_); }); });
  connect(Clear_But, &QPushButton::clicked, this, [this] { Run([&] { Alignment_Clear(form_); }); });
  connect(All_But, &QPushButton::clicked, this, [this] { Run([&] { Alignment_Clear_All(form_); }); });
  connect(OK_But, &QPushButton::clicked, this, [this] { Run([&] { Alignment_OK(form_); }); });
  connect(Help_But, &QPushButton::clicked, this, [this] {
    Run([&] {
      if (Alignment_Pending_Check(form_)) forms::Send_Keys("{F1}", basic::False);
    });
  });
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [] { Show_Help_Topic(kAlignmentHelpTopic); });
}

int Alignment_Frm::Field_Of(QObject* watched) const {
  for (int i = 0; i < kAlignFields; ++i)
    if (watched == Align_Cmb[i] || (Align_Cmb[i]->lineEdit() && watched == Align_Cmb[i]->lineEdit())) return i;
  return -1;
}

// Shows the rules' state in the controls.
void Alignment_Frm::Show_Form() {
  showing_ = true;
  for (int i = 0; i < kAlignFields; ++i) {
    QComboBox* box = Align_Cmb[i];
    const auto list = Alignment_List(i, form_);
    QStringList items;
    for (const std::string& s : list) items << To_QString(s);
    QStringList now;
    for (int k = 0; k < box->count(); ++k) now << box->itemText(k);
    if (now != items) {
      box->clear();
      box->addItems(items);
    }
    const int chosen = i == fSpecial ? form_.special : i == fLine ? form_.line : form_.list_index[i];
    box->setCurrentIndex(chosen);
    if (Typed_Field(i) && box->currentText() != To_QString(form_.text[i])) box->setEditText(To_QString(form_.text[i]));
  }
  for (int i = 0; i < 4; ++i) Align_Opt[i]->setChecked(form_.align == i);
  for (int i = 0; i < 3; ++i) Tab_Opt[i]->setChecked(form_.tab_option == i);
  Tab_Align_Fra->setTitle(To_QString(form_.Tab_Group_Caption()));
  Set_But->setEnabled(form_.set_enabled);
  Clear_But->setEnabled(form_.clear_enabled);
  All_But->setEnabled(form_.all_enabled);
  showing_ = false;
}

void Alignment_Frm::Run(const std::function<void()>& step) {
  Guard_Entry(step);
  Show_Form();
  if (form_.closed) {
    QDialog::done(QDialog::Accepted);
    return;
  }
  if (form_.focus_to >= 0) {
    Focus_Later(Align_Cmb[form_.focus_to]);
    form_.focus_to = -1;
  }
}

bool Alignment_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Cancel_But && event->type() == QEvent::MouseButtonPress) {
    reject();
    return true;
  }
  // The option buttons: the focus there is no field's; Enter moves on (from the tab alignment
  // options back to the Indentation group's first field).
  for (int k = 0; k < 7; ++k) {
    QRadioButton* option = k < 4 ? Align_Opt[k] : Tab_Opt[k - 4];
    if (watched != option) continue;
    if (event->type() == QEvent::FocusIn) form_.current = -1;
    if (!Is_Enter_Press(event)) break;
    if (k < 4) focusNextChild();
    else Align_Cmb[fLeft]->setFocus();
    return true;
  }
  const int field = Field_Of(watched);
  if (field < 0 || showing_ || form_.closed) return QDialog::eventFilter(watched, event);
  QComboBox* box = Align_Cmb[field];
  // The box has the focus and hands its keys to its line edit; a test may type into the line
  // edit itself.
  const bool focus_event = watched == box;
  if (event->type() == QEvent::FocusIn && focus_event) Run([&] { Alignment_Got_Focus(form_, field); });
  if (event->type() == QEvent::FocusOut && focus_event) {
    auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::PopupFocusReason) Run([&] { Alignment_Check(form_, field); });
  }
  if (Is_Enter_Press(event)) {
    focusNextChild();
    return true;
  }
  // The typed fields' key filter; what it puts in goes on as typed text (textEdited).
  if (event->type() == QEvent::KeyPress && Typed_Field(field))
    return Number_Entry_Key_Event(box->lineEdit(), event, true);
  return QDialog::eventFilter(watched, event);
}

void Alignment_Frm::reject() {
  if (!form_.closed) Guard_Entry([this] { Alignment_Cancel(form_); });
  QDialog::reject();
}

void Alignment_Frm::done(int result) {
  Guard_Entry([this] { Alignment_Unload(form_); });
  QDialog::done(result);
}
