#include "kvwin/forms/ES1040_Frm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMS.h"
#include "platform/draw/draw_qt.h"

namespace {
QString Caption() { return draw::Ansi_To_QString(Form_1040_Or_1041("1040-ES Payment Vouchers")); }
}  // namespace

ES1040_Frm::ES1040_Frm(QWidget* parent) : Form_Window(-2, "1040-ES", parent) {
  setObjectName("ES1040_Frm");
  setWindowTitle(Caption());
  const char* captions[4] = {"&Next Page", "&Previous Page", "Prin&t", "&Help"};
  for (int i = 0; i < 4; ++i) Tool_Bar_But[i] = Tool_Button(captions[i], nullptr, 2745);
  Case_Lst = new QComboBox(this);
  Payment_Opt[0] = new QRadioButton("Use &Required Payment", this);
  Apply_Chk = new QCheckBox("Apply Prev Period &Under(Over)Pmt", this);
  Payment_Opt[1] = new QRadioButton("Use Payment &Made", this);
  Add_Panel("1040-ES", {Tool_Bar_But[0], Tool_Bar_But[1], Tool_Bar_But[2], Tool_Bar_But[3], Case_Lst, Payment_Opt[0],
                        Apply_Chk, Payment_Opt[1]});
  connect(Tool_Bar_But[0], &QPushButton::clicked, this, [this] { Act([this] { rules.Next_Page_Click(); }); });
  connect(Tool_Bar_But[1], &QPushButton::clicked, this, [this] { Act([this] { rules.Previous_Page_Click(); }); });
  connect(Tool_Bar_But[2], &QPushButton::clicked, this, [this] { Print_Click(); });
  connect(Tool_Bar_But[3], &QPushButton::clicked, this, [this] { Help_Click(); });
  connect(Case_Lst, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    Act([&] { rules.Case_Click(i); });
  });
  for (int i = 0; i < 2; ++i)
    connect(Payment_Opt[i], &QRadioButton::clicked, this, [this, i] {
      Click([&] { rules.Payment_Click(i); });
    });
  connect(Apply_Chk, &QCheckBox::clicked, this, [this](bool on) {
    Click([&] { rules.Apply_Click(on); });
  });
  viewer.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) {
    Guard([&] { rules.Field_End_Edit(key, text); });
  };
  Form_Window_Hooks& hooks = Form_Windows();
  hooks.vouchers_caption = [this] { return draw::QString_To_Ansi(windowTitle()); };
  hooks.set_vouchers_caption = [this](const std::string& text) {
    const QString caption = draw::Ansi_To_QString(text);
    setWindowTitle(caption);
    if (QMdiSubWindow* sub = Sub_Window()) sub->setWindowTitle(caption);
  };
  hooks.vouchers_visible = [this] { return isVisible(); };
  hooks.vouchers_reload = [this] {
    if (rules.Load_ES1040_Frm()) rules.Set_1040_PDF_Values();
  };
  hooks.vouchers_recalc = [this] {
    rules.Create_1040_Calc_Values();
    rules.Set_1040_Filing_Status();
  };
  // Load: the state word, the window's own steps and the refresh.
  g1040esWindowState = 1;
  Load_Form([this] { return rules.Load(); }, [] { Refresh_Vouchers_Window(); });
}

ES1040_Frm::~ES1040_Frm() {
  Form_Windows().vouchers_caption = nullptr;
  Form_Windows().set_vouchers_caption = nullptr;
  Form_Windows().vouchers_visible = nullptr;
  Form_Windows().vouchers_reload = nullptr;
  Form_Windows().vouchers_recalc = nullptr;
}

void ES1040_Frm::showEvent(QShowEvent* event) {
  Form_Window::showEvent(event);
  rules.visible = true;
}

bool ES1040_Frm::Page_Key(int key, int shift) { return rules.Page_Key(key, shift); }

void ES1040_Frm::Recalculate() {
  if (Failed() || g1040esWindowState != 1) return;
  rules.Create_1040_Calc_Values();
}

void ES1040_Frm::Show_Controls() {
  syncing_ = true;
  Show_Case_List(Case_Lst, rules.case_items, rules.case_selection);
  Case_Lst->setEnabled(rules.case_list.enabled);
  for (int i = 0; i < 2; ++i) Payment_Opt[i]->setChecked(rules.payment[i].value);
  Apply_Chk->setEnabled(rules.apply.enabled);
  Apply_Chk->setChecked(rules.apply.value);
  Tool_Bar_But[0]->setEnabled(rules.next_page.enabled);
  Tool_Bar_But[1]->setEnabled(rules.previous_page.enabled);
  syncing_ = false;
}
