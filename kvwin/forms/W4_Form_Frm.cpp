#include "kvwin/forms/W4_Form_Frm.h"

#include <QComboBox>
#include <QPushButton>

#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMS.h"
#include "platform/draw/draw_qt.h"

W4_Form_Frm::W4_Form_Frm(QWidget* parent) : Form_Window(-7, "W-4", parent) {
  setObjectName("W4_Form_Frm");
  setWindowTitle("W-4 Form");
  const char* captions[6] = {"&Next Page", "&Previous Page", "Prin&t", "&Help", "Copy Taxpayer to &Spouse",
                             "&Copy 2017 to 2018"};
  for (int i = 0; i < 6; ++i) Tool_Bar_But[i] = Tool_Button(captions[i], nullptr, 1950);
  Case_Lst = new QComboBox(this);
  Add_Panel("W-4", {Tool_Bar_But[0], Tool_Bar_But[1], Tool_Bar_But[2], Tool_Bar_But[3], Tool_Bar_But[4], Tool_Bar_But[5],
                    Case_Lst});
  for (int i = 0; i < 6; ++i)
    connect(Tool_Bar_But[i], &QPushButton::clicked, this, [this, i] {
      if (i == 2) return Print_Click();
      if (i == 3) return Help_Click();
      Act([&] { rules.Button_Click(i); });
    });
  connect(Case_Lst, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    Act([&] { rules.Case_Click(i); });
  });
  viewer.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) {
    Guard([&] { rules.Field_End_Edit(key, text); });
  };
  Form_Windows().w4_recalc = [this] {
    rules.Create_W4_Calc_Values();
    rules.Set_W4_Marital_Status();
  };
  gW4WindowState = 1;
  Load_Form([this] { return rules.Load(); }, [] { Refresh_W4_Window(); });
}

W4_Form_Frm::~W4_Form_Frm() { Form_Windows().w4_recalc = nullptr; }

void W4_Form_Frm::showEvent(QShowEvent* event) {
  Form_Window::showEvent(event);
  rules.visible = true;
}

bool W4_Form_Frm::Page_Key(int key, int shift) { return rules.Page_Key(key, shift); }

void W4_Form_Frm::Recalculate() {
  if (Failed() || gW4WindowState != 1) return;
  rules.Create_W4_Calc_Values();
  rules.Set_W4_Marital_Status();
}

void W4_Form_Frm::Show_Controls() {
  syncing_ = true;
  Show_Case_List(Case_Lst, rules.case_items, rules.case_selection);
  for (int i = 0; i < 6; ++i) {
    Tool_Bar_But[i]->setEnabled(rules.buttons[i].enabled);
    if (!rules.buttons[i].caption.empty()) Tool_Bar_But[i]->setText(draw::Ansi_To_QString(rules.buttons[i].caption));
  }
  syncing_ = false;
}
