#include "kvwin/forms/X4868_Frm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/draw/draw_qt.h"

X4868_Frm::X4868_Frm(QWidget* parent) : Form_Window(-8, "X4868", parent) {
  setObjectName("X4868_Frm");
  setWindowTitle("4868 Extension");
  Tool_Bar_But[0] = Tool_Button("&Print", nullptr, 2475);
  Tool_Bar_But[1] = Tool_Button("&Help", nullptr, 2475);
  Case_Lst = new QComboBox(this);
  Add_Panel("X4868:Case", {Tool_Bar_But[0], Tool_Bar_But[1], Case_Lst});
  First_Quarter_Chk = new QCheckBox(this);
  First_Quarter_Chk->resize(Tool_Bar_But[0]->size());
  Payment_Opt[0] = new QRadioButton("Use &Required Payment", this);
  Payment_Opt[1] = new QRadioButton("Use Payment &Made", this);
  Payment_Opt[0]->setAutoExclusive(false);
  Payment_Opt[1]->setAutoExclusive(false);
  Add_Panel("X4868:1st_Qtr", {First_Quarter_Chk, Payment_Opt[0], Payment_Opt[1]});
  Override_Chk = new QCheckBox("&Override Balance Due (Line 6):", this);
  Override_Chk->resize(Tool_Bar_But[0]->size());
  Override_Txt = new QLineEdit(this);
  Override_Txt->setObjectName("Override_Txt");
  Override_Txt->setAlignment(Qt::AlignRight);
  Override_Txt->setMaxLength(std::max(1, static_cast<int>(gNumberFormat.size())));
  for (QRadioButton* option : Payment_Opt) option->setMouseTracking(true);
  Add_Panel("X4868:Override", {Override_Chk, Override_Txt});

  connect(Tool_Bar_But[0], &QPushButton::clicked, this, [this] { Print_Click(); });
  connect(Tool_Bar_But[1], &QPushButton::clicked, this, [this] { Help_Click(); });
  connect(Case_Lst, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    Act([&] { rules.Case_Click(i); });
  });
  connect(First_Quarter_Chk, &QCheckBox::clicked, this, [this](bool on) {
    Click([&] { rules.First_Quarter_Click(on); });
  });
  for (int i = 0; i < 2; ++i)
    connect(Payment_Opt[i], &QRadioButton::clicked, this, [this, i] {
      Click([&] { rules.Payment_Click(i); });
    });
  connect(Override_Chk, &QCheckBox::clicked, this, [this](bool on) {
    Click([&] { rules.Override_Click(on); });
    if (on && rules.visible) Override_Txt->setFocus();
  });
  connect(Override_Txt, &QLineEdit::textEdited, this, [this](const QString& t) {
    Guard([&] { rules.Override_Change(draw::QString_To_Ansi(t)); });
  });
  connect(Override_Txt, &QLineEdit::editingFinished, this, [this] {
    Act([this] { rules.Override_Lost_Focus(); });
  });
  viewer.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) {
    Guard([&] { rules.Field_Changed(key, text); });
  };
  Form_Window_Hooks& hooks = Form_Windows();
  hooks.x4868_amount_format = [this] { rules.UpdateDynamicFieldValues(); };
  hooks.x4868_recalc = [this] { rules.Create_X4868_Calc_Values(); };

  g4868WindowState = 1;
  Load_Form([this] { return rules.Load(); }, [] { Refresh_4868_Window(); });
}

X4868_Frm::~X4868_Frm() {
  Form_Windows().x4868_amount_format = nullptr;
  Form_Windows().x4868_recalc = nullptr;
}

void X4868_Frm::showEvent(QShowEvent* event) {
  Form_Window::showEvent(event);
  rules.visible = true;
}

void X4868_Frm::Recalculate() {
  if (Failed() || g4868WindowState != 1) return;
  rules.Create_X4868_Calc_Values();
}

void X4868_Frm::Show_Controls() {
  syncing_ = true;
  Show_Case_List(Case_Lst, rules.case_items, rules.case_selection);
  First_Quarter_Chk->setText(draw::Ansi_To_QString(rules.first_quarter.caption));
  First_Quarter_Chk->setEnabled(rules.first_quarter.enabled);
  First_Quarter_Chk->setChecked(rules.first_quarter.value);
  for (int i = 0; i < 2; ++i) {
    Payment_Opt[i]->setEnabled(rules.payment[i].enabled);
    Payment_Opt[i]->setChecked(rules.payment[i].value);
    Payment_Opt[i]->setToolTip(draw::Ansi_To_QString(rules.Payment_Tip(i)));
  }
  Override_Chk->setChecked(rules.override_check.value);
  Override_Txt->setEnabled(rules.override_text.enabled);
  if (!Override_Txt->hasFocus()) Override_Txt->setText(draw::Ansi_To_QString(rules.override_box));
  syncing_ = false;
}

bool X4868_Frm::eventFilter(QObject* watched, QEvent* event) {
  // A payment option's tip shows the first-quarter amount as the plan has it now.
  for (int i = 0; i < 2; ++i)
    if (watched == Payment_Opt[i] && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter ||
                                      event->type() == QEvent::ToolTip))
      Guard([&] { Payment_Opt[i]->setToolTip(draw::Ansi_To_QString(rules.Payment_Tip(i))); });
  // The whole amount is selected when the box gets the focus, so that typing replaces it.
  if (watched == Override_Txt && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, Override_Txt, [box = Override_Txt] { box->selectAll(); });
  if (watched == Override_Txt && event->type() == QEvent::KeyPress) {
    // The window's own keys come first (it sees keys before its controls).
    if (Form_Window::eventFilter(watched, event)) return true;
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t[0].isPrint()) return false;
    // 1. The box takes no more characters than the number format has (setting the same length
    // again would lose the selection).
    const int max_length = static_cast<int>(gNumberFormat.size());
    if (max_length > 0 && Override_Txt->maxLength() != max_length) Override_Txt->setMaxLength(max_length);
    std::string text = draw::QString_To_Ansi(Override_Txt->text());
    int start = Override_Txt->selectionStart() >= 0 ? Override_Txt->selectionStart() : Override_Txt->cursorPosition();
    int length = static_cast<int>(Override_Txt->selectedText().size());
    const int pass = rules.Override_Key_Press(t[0].toLatin1(), text, start, length, max_length);
    Override_Txt->setText(draw::Ansi_To_QString(text));
    if (length > 0) Override_Txt->setSelection(start, length);
    else Override_Txt->setCursorPosition(start);
    return pass == 0;
  }
  return Form_Window::eventFilter(watched, event);
}
