// The Assumptions dialog window; its rules are KVAPPLY's.

#include "kvwin/plan/Assumptions_Frm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/clsToolTip_qt.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/Address_Frm.h"
#include "kvwin/plan/Digits_Combo_qt.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/Case_Titles_Frm.h"
#include "kvwin/worksheet/KVCHOOSE.h"

namespace {
const char* const kLabels[9] = {"",
                                "Number of Cases in Analysis (Limit 20) . . . . . . . .",
                                "Number of Years in Analysis (Limit 20) . . . . . . . . .",
                                "First Year of Analysis (1987 or later) . . . . . . . . .",
                                "Year of Analysis (2000 or later) . . . . . . . . . . .",
                                "Year of Analysis (1994 or later) . . . . . . . . . . . . . .",
                                "Filing Status . . . . . . . . . . . . . . . . . . . . . . . . . . .",
                                "Number of Children (Limit 19) . . . . . . . . . . . . . . . . . .",
                                "Year of Analysis (1987 or later) . . . . . . . . . . . . . ."};
const char* const kOptions[5] = {"Years within Cases", "Cases within Years", "Adjustment", "Taxpayer && Spouse",
                                 "Difference"};
constexpr int kAnalysisBoxWidth = 330;  // pixels
bool Editable(int combo) { return combo == 3 || combo == 4 || combo == 5 || combo == 8; }
}  // namespace

Assumptions_Frm::Assumptions_Frm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Assumptions");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left);

  auto combo_row = [&](QGridLayout* grid, int row, int i) {
    Label[i] = new QLabel(kLabels[i], this);
    Assump_Cmb[i] = new QComboBox(this);
    Assump_Cmb[i]->setEditable(Editable(i));
    if (Editable(i)) {
      Assump_Cmb[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), Assump_Cmb[i]));
      Assump_Cmb[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    Assump_Cmb[i]->setMinimumWidth(90);
    Label[i]->setBuddy(Assump_Cmb[i]);
    grid->addWidget(Label[i], row, 0);
    grid->addWidget(Assump_Cmb[i], row, 1);
  };

  Cases_and_Years_Fra = new QGroupBox("Cases and &Years", this);
  auto* cy = new QGridLayout(Cases_and_Years_Fra);
  auto* opts = new QHBoxLayout;
  for (int o = 0; o < 5; ++o) {
    Assump_Opt[o] = new QRadioButton(kOptions[o], this);
    opts->addWidget(Assump_Opt[o]);
  }
  cy->addLayout(opts, 0, 0, 1, 2);
  for (int i = 1; i <= 3; ++i) combo_row(cy, i, i);
  left->addWidget(Cases_and_Years_Fra);

  Mulit_Nonresident_Fra = new QGroupBox("M&ulti Nonresident", this);
  auto* mn = new QGridLayout(Mulit_Nonresident_Fra);
  Multi_Nonresident_Chk = new QCheckBox("Multi Nonresident Analysis", this);
  mn->addWidget(Multi_Nonresident_Chk, 0, 0, 1, 2);
  combo_row(mn, 1, 4);
  left->addWidget(Mulit_Nonresident_Fra);

  Annualization_Fra = new QGroupBox("&Annualization", this);
  auto* an = new QGridLayout(Annualization_Fra);
  Annualization_Chk = new QCheckBox("Estimated Tax Annualization Analysis", this);
  an->addWidget(Annualization_Chk, 0, 0, 1, 2);
  combo_row(an, 1, 5);
  combo_row(an, 2, 6);
  left->addWidget(Annualization_Fra);

  Minor_Child_Fra = new QGroupBox("&Minor Child", this);
  auto* mc = new QGridLayout(Minor_Child_Fra);
  Minor_Child_Chk = new QCheckBox("Minor Child Analysis", this);
  mc->addWidget(Minor_Child_Chk, 0, 0, 1, 2);
  combo_row(mc, 1, 7);
  combo_row(mc, 2, 8);
  left->addWidget(Minor_Child_Fra);

  auto* client = new QHBoxLayout;
  Client_Lbl = new QLabel("Cli&ent Name:", this);
  CLIENTNAME = new QLineEdit(this);
  CLIENTNAME->setMaxLength(80);
  Client_Lbl->setBuddy(CLIENTNAME);
  client->addWidget(Client_Lbl);
  client->addWidget(CLIENTNAME);
  left->addLayout(client);

  auto* right = new QVBoxLayout;
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Titles_But = new QPushButton("Case &Titles...", this);
  Address_But = new QPushButton("Client Addre&ss...", this);
  Res_State_Spec_But = new QPushButton("&Resident State...", this);
  Nonres_State_Spec_But = new QPushButton("&Nonresident State...", this);
  Save_But = new QPushButton("Save as &Default", this);
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Titles_But, Address_But, Res_State_Spec_But,
                         Nonres_State_Spec_But, Save_But})
    right->addWidget(b);
  right->addStretch();
  top->addLayout(right);
  OK_But->setDefault(true);
  // Cancel acts on the press, before a combo's entry is checked: a click on it does not take the
  // focus from the combo.
  Cancel_But->setFocusPolicy(Qt::TabFocus);

  for (int o = 0; o < 5; ++o)
    connect(Assump_Opt[o], &QRadioButton::toggled, this, [this, o](bool on) {
      if (showing_ || !on) return;
      Leave_Combo(form_.focus_combo);
      Set_Layout_Option(form_, o);
      Show_State();
    });
  for (QCheckBox* chk : {Multi_Nonresident_Chk, Annualization_Chk, Minor_Child_Chk}) chk->setFixedWidth(kAnalysisBoxWidth);
  auto box = [this](QCheckBox* chk, void (*rule)(Assumptions_Form&, bool)) {
    connect(chk, &QCheckBox::toggled, this, [this, rule](bool on) {
      if (showing_) return;
      Leave_Combo(form_.focus_combo);
      rule(form_, on);
      Show_State();
    });
  };
  box(Multi_Nonresident_Chk, &Set_Multi_Nonresident);
  box(Annualization_Chk, &Set_Annualization);
  box(Minor_Child_Chk, &Set_Minor_Child);
  for (int i = 1; i <= 8; ++i) {
    connect(Assump_Cmb[i], &QComboBox::currentIndexChanged, this, [this, i](int) {
      if (!showing_) Combo_Changed(i);
    });
    if (Editable(i))
      connect(Assump_Cmb[i], &QComboBox::editTextChanged, this, [this, i](const QString& text) {
        if (showing_) return;
        if (form_.focus_combo != 0 && form_.focus_combo != i) Leave_Combo(form_.focus_combo);
        Type_Combo_Text(form_, i, From_QString(text));
      });
    Assump_Cmb[i]->installEventFilter(this);
  }
  CLIENTNAME->installEventFilter(this);
  // The name typed is the form's at once: the dialogs opened from this one (Case Titles, the state
  // choosers) show the form again when they close, and the name must come back as typed.
  connect(CLIENTNAME, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.client_name = From_QString(text); });
  for (QWidget* w : {static_cast<QWidget*>(Multi_Nonresident_Chk), static_cast<QWidget*>(Annualization_Chk),
                     static_cast<QWidget*>(Minor_Child_Chk)})
    w->installEventFilter(this);
  for (QRadioButton* o : Assump_Opt) o->installEventFilter(this);
  connect(OK_But, &QPushButton::clicked, this, &Assumptions_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, &Assumptions_Frm::Cancel_But_Click);
  connect(Save_But, &QPushButton::clicked, this, &Assumptions_Frm::Save_But_Click);
  connect(Address_But, &QPushButton::clicked, this, &Assumptions_Frm::Address_But_Click);
  for (auto [button, slot] : {std::pair{Res_State_Spec_But, Int16(1)}, std::pair{Nonres_State_Spec_But, Int16(2)}})
    connect(button, &QPushButton::clicked, this, [this, slot] {
      if (!Pending_Validation(form_)) return Show_State();
      Choose_State_Specs(form_, slot);
      if (gMultiNonresident != 0) Refresh_Spec_Tips();
      Show_State();
    });
  connect(Titles_But, &QPushButton::clicked, this, &Assumptions_Frm::Titles_But_Click);
  // One tooltip window for the dialog's specification tips: they break at their lines and stay up
  // 20 seconds, long enough to read the states.
  spec_tips_.Create(Tool_Control_Of(this).hWnd);
  spec_tips_.MaxTipWidth(240);
  spec_tips_.DelayTime(2, 20000);
  for (QWidget* w : {static_cast<QWidget*>(Res_State_Spec_But), static_cast<QWidget*>(Nonres_State_Spec_But),
                     static_cast<QWidget*>(Mulit_Nonresident_Fra)})
    spec_tips_.AddTool(Tool_Control_Of(w), "");
  spec_tips_.ToolTipHeaderShow(true);
  connect(Help_But, &QPushButton::clicked, this, [this] {
    const bool accepted = Pending_Validation(form_);
    Show_State();
    if (accepted) Show_Help_Topic(kAssumptionsHelpTopic);
  });
}

void Assumptions_Frm::Form_Load() {
  // 2. The analysis boxes' captions run out in dot leaders to the boxes' width.
  for (QCheckBox* box : {Multi_Nonresident_Chk, Annualization_Chk, Minor_Child_Chk}) {
    const QFontMetrics metrics = box->fontMetrics();
    const std::string caption = Dot_Leader_Caption(From_QString(box->text()), box->width(), [&](const std::string& text) {
      return metrics.horizontalAdvance(To_QString(text));
    });
    box->setText(To_QString(caption));
  }
  form_.select_minor = SelectMinorChild;
  form_.select_annual = SelectAnnualization;
  form_.select_multi = SelectMultiNonResident;
  Assumptions_Load(form_);
  Show_State();
  // 9.
  if (ShowNonResidentStateDialogOnLoad) Nonres_State_Spec_But->click();
}

static std::array<QWidget*, 3> Spec_Tip_Controls(Assumptions_Frm& f) {
  return {f.Res_State_Spec_But, f.Nonres_State_Spec_But, f.Mulit_Nonresident_Fra};
}

Assumptions_Frm::~Assumptions_Frm() {
  for (QWidget* w : Spec_Tip_Controls(*this)) spec_tips_.RemoveTool(Tool_Control_Of(w));
}

void Assumptions_Frm::Refresh_Spec_Tips() {
  std::string header, text;
  Spec_Tooltip_Text(header, text);
  spec_tips_.ToolTipHeader(header);
  for (QWidget* w : Spec_Tip_Controls(*this)) spec_tips_.ToolText(Tool_Control_Of(w), text);
}

void Assumptions_Frm::Show_State() {
  showing_ = true;
  for (int o = 0; o < 5; ++o) {
    Assump_Opt[o]->setAutoExclusive(false);
    Assump_Opt[o]->setChecked(form_.opt[o]);
    Assump_Opt[o]->setAutoExclusive(true);
    Assump_Opt[o]->setEnabled(form_.opts_enabled);
  }
  for (int i = 1; i <= 8; ++i) {
    QComboBox* c = Assump_Cmb[i];
    if (c->count() != static_cast<int>(form_.items[i].size())) {
      c->clear();
      for (const auto& item : form_.items[i]) c->addItem(To_QString(item));
    }
    c->setCurrentIndex(form_.index[i]);
    if (Editable(i)) c->setEditText(To_QString(form_.text[i]));
    c->setEnabled(form_.enabled[i]);
    Label[i]->setEnabled(form_.enabled[i]);
  }
  Multi_Nonresident_Chk->setChecked(form_.multi);
  Annualization_Chk->setChecked(form_.annual);
  Minor_Child_Chk->setChecked(form_.minor);
  if (CLIENTNAME->text() != To_QString(form_.client_name)) CLIENTNAME->setText(To_QString(form_.client_name));
  Cancel_But->setText(To_QString(form_.cancel_caption));
  Titles_But->setText(To_QString(form_.titles_caption));
  Titles_But->setEnabled(form_.titles_enabled);
  Nonres_State_Spec_But->setText(To_QString(form_.nonres_caption));
  showing_ = false;
}

void Assumptions_Frm::Combo_Changed(int combo) {
  // The combo that had the focus is checked first, as when the focus leaves it.
  const int index = Assump_Cmb[combo]->currentIndex();
  if (form_.focus_combo != 0 && form_.focus_combo != combo) Leave_Combo(form_.focus_combo);
  if (form_.entry_refused) return Show_State();
  if (index >= 0) Choose_Combo_Item(form_, combo, static_cast<Int16>(index));
  Show_State();
}

void Assumptions_Frm::Leave_Combo(int combo) {
  if (combo <= 0) return;
  Validate_Assumption_Combo(form_, combo);
  if (!form_.entry_refused) form_.focus_combo = 0;
  Show_State();
  if (form_.entry_refused) Assump_Cmb[combo]->setFocus();
}

bool Assumptions_Frm::Other_Entry_Event(QObject* watched, QEvent* event) {
  QWidget* w = qobject_cast<QWidget*>(watched);
  const bool name = watched == CLIENTNAME;
  const bool boxes = watched == Multi_Nonresident_Chk || watched == Annualization_Chk || watched == Minor_Child_Chk;
  bool option = false;
  for (QRadioButton* o : Assump_Opt) option = option || watched == o;
  if (!w || !(name || boxes || option)) return false;
  if (event->type() == QEvent::FocusIn) {
    // These entries take the focus from the combos (whose check ran as they lost it).
    form_.focus_combo = 0;
    if (name) {
      QTimer::singleShot(0, CLIENTNAME, [this] { CLIENTNAME->selectAll(); });
      if (Assumptions_Changed(form_)) form_.cancel_caption = "&Cancel";
      Cancel_But->setText(To_QString(form_.cancel_caption));
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter moves on instead of pressing OK: from the Minor Child box to its number of children
    // (or the client name), from the others to the next entry.
    if (watched == Minor_Child_Chk) {
      if (Assump_Cmb[7]->isEnabled()) Assump_Cmb[7]->setFocus();
      else CLIENTNAME->setFocus();
    } else {
      focusNextChild();
    }
    return true;
  }
  if (name && key == Qt::Key_Down) {
    focusNextChild();
    return true;
  }
  if (name && key == Qt::Key_Up) {
    focusPreviousChild();
    return true;
  }
  return false;
}

bool Assumptions_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (Other_Entry_Event(watched, event)) return true;
  for (int i = 1; i <= 8; ++i) {
    if (watched != Assump_Cmb[i]) continue;
    if (event->type() == QEvent::FocusIn) form_.focus_combo = static_cast<Int16>(i);
    if (event->type() == QEvent::KeyPress && Editable(i) &&
        Type_Combo_Digit(*Assump_Cmb[i], *static_cast<QKeyEvent*>(event), 4))
      return true;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves on to the next entry instead of pressing OK.
        const int target = Assumptions_Enter_Target(form_, i);
        QWidget* next = target > 0 ? static_cast<QWidget*>(Assump_Cmb[target])
                        : target == kFocusMultiChk  ? Multi_Nonresident_Chk
                        : target == kFocusAnnualChk ? Annualization_Chk
                        : target == kFocusMinorChk  ? Minor_Child_Chk
                        : target == kFocusClientName ? static_cast<QWidget*>(CLIENTNAME)
                                                     : nullptr;
        if (next) next->setFocus();
        return true;
      }
    }
    // The entry is left when the focus goes to another control of the dialog. A message box or a
    // dialog coming up over this one (the OK's own questions among them) leaves the focus where it
    // is: checking the entry again then would put its count back over the plan the OK is making.
    if (event->type() == QEvent::FocusOut && !showing_ && form_.focus_combo == i) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Leave_Combo(i);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Assumptions_Frm::Finish() {
  Show_State();
  if (!form_.unloaded) return;
  closing_ = true;
  done(form_.cancel_caption == "&Close" || gAssumptionsChanged != 0 ? QDialog::Accepted : QDialog::Rejected);
}

void Assumptions_Frm::OK_But_Click() {
  form_.client_name = From_QString(CLIENTNAME->text());
  Assumptions_OK(form_);
  Finish();
}

void Assumptions_Frm::Cancel_But_Click() {
  form_.client_name = From_QString(CLIENTNAME->text());
  Assumptions_Cancel(form_);
  closing_ = true;
  QDialog::reject();
}

void Assumptions_Frm::Save_But_Click() {
  form_.client_name = From_QString(CLIENTNAME->text());
  Assumptions_Save(form_, [](const std::string& key, const std::string& value) {
    auto& write = Assumption_Settings_Writer();
    return write ? write(key, value) : false;
  });
  Finish();
}

void Assumptions_Frm::Address_But_Click() {
  if (!Pending_Validation(form_)) return Show_State();
  ++gModalCount;
  Address_Frm address(form_.cancel_caption, this);
  address.exec();
  --gModalCount;
  if (Assumptions_Changed(form_) || basic::Trim(From_QString(CLIENTNAME->text())) != gClientName)
    form_.cancel_caption = "&Cancel";
  Show_State();
}

void Assumptions_Frm::Titles_But_Click() {
  if (!Pending_Validation(form_)) return Show_State();
  gFromAssumptionsDialog = basic::True;
  ++gModalCount;
  {
    Case_Titles_Frm titles(this, &form_.cancel_caption, Minor_Child_Chk->isChecked());
    titles.exec();
  }
  --gModalCount;
  gFromAssumptionsDialog = 0;
  if (Assumptions_Changed(form_) || basic::Trim(From_QString(CLIENTNAME->text())) != gClientName)
    form_.cancel_caption = "&Cancel";
  Show_State();
}

void Assumptions_Frm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    Show_Help_Topic(kAssumptionsHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// The close box and Esc run Cancel.
void Assumptions_Frm::reject() {
  if (closing_) return QDialog::reject();
  Cancel_But_Click();
}
