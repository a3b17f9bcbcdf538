#include "kvwin/forms/KVFORMRULES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/startup/KVTRACE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/grid/Spread.h"

using basic::Int16;

Int16 gEsPage = 1;
KV_WORKING_STATE(gEsPage);
Int16 gW4Page = 1;
KV_WORKING_STATE(gW4Page);

namespace {

void Mark_Changed(bool visible) {
  if (!visible) return;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

bool Trust_Or_Estate(Int16 status) { return status == 5 || status == 6; }

std::string Money(double v) { return Format_Number_Text(0, v, gNumberFormat); }

// A number written as the system writes numbers into texts: a leading blank from 0 up.
std::string Plain(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The heading of the main worksheet window's grid (row 1, column 2), which names the one case of
// a multi-nonresident analysis; the grid's current cell is kept.
bool Main_Grid_Heading(std::string& heading) {
  Ws_Window* main = Ws_Window_Form(1);
  if (!main) return false;
  grid::Spread& g = main->Spread();
  const basic::Int32 row = g.Row(), col = g.Col();
  g.set_Row(1);
  g.set_Col(2);
  heading = g.Text();
  g.set_Row(row);
  g.set_Col(col);
  heading = Grid_Heading_Case_Title(heading);
  return true;
}

// "Parent", "Child 1" ... in a minor child analysis; the case title when there is one.
std::string Case_Item(Int16 c) {
  if (c >= gCaseTitles.LBound() && c <= gCaseTitles.UBound() && !gCaseTitles(c).empty()) return gCaseTitles(c);
  if (gMinorChildAnalysis) return c == 1 ? "Parent" : "Child" + Plain(c - 1);
  if (std::string heading; gMultiNonresident && Main_Grid_Heading(heading)) return heading;
  return "Case" + Plain(c);
}

// A field's value as the trace may show it: numbers that identify a person or an employer never.
std::string Traced_Value(const pdfform::Viewer& pdf, const std::string& key, const std::string& value) {
  const pdfform::Field* f = pdf.Find(key);
  if (f && (f->kind == pdfform::Field_Kind::kSsn || f->kind == pdfform::Field_Kind::kEin) && !value.empty())
    return "(identification number)";
  return value;
}

bool Calculating() { return gCalcsOn != 0 && gAdminMode == 0; }

// A form's case list; the entry of its case, the first entry when the case is not listed.
int Fill_Form_Case_List(Case_List_Kind kind, Int16 form_case, std::vector<std::string>& items) {
  items = Form_Case_Items(kind);
  return std::clamp(Form_Case_Selection(form_case), 0, std::max(0, static_cast<int>(items.size()) - 1));
}

// An entry of a form's case list chosen: the form's case follows it, and a shown window refreshes
// and marks the plan changed.
void Choose_Form_Case(int selection, int& case_selection, Int16& form_case, bool visible, void (*refresh)()) {
  case_selection = selection;
  form_case = Form_Case_Of_Selection(selection);
  if (!visible) return;
  refresh();
  Mark_Changed(true);
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------------

std::string Grid_Heading_Case_Title(const std::string& cell) {
  std::string t = Trim_Nul(cell);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  t = Replace_All(t, gCrLf, " ");
  return Double_Occurrences(t, '&', 0);
}

std::vector<std::string> Form_Case_Items(Case_List_Kind kind) {
  std::vector<std::string> items;
  if (gDataLayout == 2 || gDataLayout == 4) return {"Original", "Adjusted"};
  if (gDataLayout == 3) return {"Taxpayer", "Spouse", "Combined"};
  if (gAnnualizationAnalysis) {
    if (kind == Case_List_Kind::kVouchers) return {"Quarterly", "Full Year"};
    if (kind == Case_List_Kind::k4868) return {"Full Year"};
    for (Int16 c = 1; c <= gNumCases; ++c) {
      std::string title;
      Annualization_Period_Title(c, title);
      items.push_back(title);
    }
    return items;
  }
  const Int16 last = gMultiNonresident ? Int16{1} : gNumCases;
  for (Int16 c = 1; c <= last; ++c) items.push_back(Case_Item(c));
  return items;
}

int Form_Case_Selection(Int16 form_case) {
  int s = form_case - 1;
  if (gDataLayout == 2 && form_case == 3) --s;
  return s;
}

Int16 Form_Case_Of_Selection(int selection) {
  int c = selection + 1;
  if (gDataLayout == 2 && selection == 1) ++c;
  return basic::I16(c);
}

void Show_Form_Box(const std::string& text, const std::string& title) {
  if (Message_Ui_Hooks().standard_box) Message_Ui_Hooks().standard_box(text, title, mbCritical);
}

// ---- 1040-ES ------------------------------------------------------------------------------------------

namespace {
struct Voucher_Text {
  const char* stem_1040;
  std::string* value;
};
// The eleven texts of the vouchers in the order of their fields; the 1041-ES stems of the first
// five that it has.
Voucher_Text kVoucherTexts[] = {
    {"1040ESClientFirstName_", &gEsFirstName}, {"1040ESClientLastName_", &gEsLastName},
    {"1040ESClientSSN_", &gEsSsn},             {"1040ESSpouseFirstName_", &gEsSpouseFirstName},
    {"1040ESSpouseLastName_", &gEsSpouseLastName}, {"1040ESSpouseSSN_", &gEsSpouseSsn},
    {"1040ESAddress_", &gEsAddress},           {"1040ESCity_", &gEsCity},
    {"1040ESFCountryName_", &gEsForeignCountry}, {"1040ESFProvince_", &gEsForeignProvince},
    {"1040ESFPostalCode_", &gEsForeignPostalCode}};
KV_FIXED_TABLE(kVoucherTexts);
const std::pair<const char*, std::string*> kTrustTexts[] = {{"1041ESTrustName_", &gEsFirstName},
                                                            {"1041ESFiduciaryTitle_", &gEsLastName},
                                                            {"1041ES_EID_", &gEsSsn},
                                                            {"1041ESAddress_", &gEsAddress},
                                                            {"1041ESCity_", &gEsCity}};
}  // namespace

bool ES1040_Form::Load() {
  gEsPage = 1;
  if (gEsCase == 0) gEsCase = gAnnualizationAnalysis ? Int16{2} : Int16{1};
  if (!Load_ES1040_Frm()) return false;
  Fill_Case_List();
  return true;
}

bool ES1040_Form::Load_ES1040_Frm() {
  pdf_.FormFolder = gProgramDir;
  pdf_.ValidationOn = true;
  if (g1040esWindowState == 1) pdf_.Set_Zoom(100);
  if (Trust_Or_Estate(Vouchers_Filing_Status())) {
    if (!pdf_.Open_Form(Form_Edition_File("1041ES", gEsYear, ".PDF"), 1)) return false;
    const std::string year = std::to_string(gEsYear % 100 + 100).substr(1);
    for (int n = 1; n <= 4; ++n) pdf_.Set_Field("1041ESYear_" + std::to_string(n), "12/" + year);
    return true;
  }
  if (!pdf_.Open_Form(Form_Edition_File("1040ES", gEsYear, ".PDF"), 0)) return false;
  Set_1040_Filing_Status();
  return true;
}

void ES1040_Form::Fill_Case_List() {
  Case_Click(Fill_Form_Case_List(Case_List_Kind::kVouchers, gEsCase, case_items));
}

void ES1040_Form::Case_Click(int selection) {
  case_selection = selection;
  gEsCase = Form_Case_Of_Selection(selection);
  payment[gEsPaymentOption != 0 ? 1 : 0].value = true;
  payment[gEsPaymentOption != 0 ? 0 : 1].value = false;
  Payment_Click(gEsPaymentOption != 0 ? 1 : 0);
  if (visible) {
    Refresh_Vouchers_Window();
    Mark_Changed(true);
  }
  Create_1040_Calc_Values();
  Set_1040_PDF_Values();
  Set_1040_Filing_Status();
}

void ES1040_Form::Payment_Click(int index) {
  apply.enabled = index == 0;
  apply.value = index == 0 && gEsApplyPrevious != 0;
  gEsPaymentOption = index == 1 ? Int16{1} : Int16{0};
  payment[index].value = true;
  payment[1 - index].value = false;
  if (gAnnualizationAnalysis) {
    case_list.enabled = index == 0;
    case_selection = index == 0 ? Form_Case_Selection(gEsCase) : 0;
  }
  Mark_Changed(visible);
  Create_1040_Calc_Values();
}

void ES1040_Form::Apply_Click(bool checked) {
  if (!apply.enabled) return;
  apply.value = checked;
  gEsApplyPrevious = basic::Bool(checked);
  Mark_Changed(visible);
  Create_1040_Calc_Values();
}

void ES1040_Form::Create_1040_Calc_Values() {
  const Int16 s = Vouchers_Filing_Status();
  Int16 c = Vouchers_Column();
  std::string a[4];
  if (Calculating() && c != 0) {
    Int16 option = gEsPaymentOption;
    Int16 apply_option = gEsApplyPrevious ? Int16{1} : Int16{0};
    EXPORT_1040ES_VOUCHER_CALCS(option, c, apply_option, a[0], a[1], a[2], a[3]);
  }
  if (g1040esWindowState != 0) Set_Voucher_Amounts(s, a);
}

void ES1040_Form::Set_Voucher_Amounts(Int16 status, const std::string (&amounts)[4]) {
  const std::string form = Trust_Or_Estate(status) ? "1041ES" : "1040ES";
  pdf_.Begin_Field_Update();
  for (int n = 1; n <= 4; ++n) {
    std::string dollars, cents;
    Split_Dollars_Cents(amounts[n - 1], dollars, cents);
    pdf_.Set_Field(form + "Dollars_V" + std::to_string(n), dollars);
    pdf_.Set_Field(form + "Cents_V" + std::to_string(n), cents);
  }
  pdf_.End_Field_Update();
}

void ES1040_Form::Set_1040_PDF_Values() {
  pdf_.Begin_Field_Update();
  for (int n = 1; n <= 4; ++n) {
    const std::string v = std::to_string(n);
    if (Trust_Or_Estate(Vouchers_Filing_Status())) {
      for (const auto& [stem, text] : kTrustTexts)
        if (!text->empty()) pdf_.Set_Field(stem + v, *text);
    } else {
      for (const Voucher_Text& t : kVoucherTexts)
        if (!t.value->empty()) pdf_.Set_Field(t.stem_1040 + v, *t.value);
    }
  }
  pdf_.End_Field_Update();
}

void ES1040_Form::Set_1040_Filing_Status() {
  const Int16 s = Vouchers_Filing_Status();
  if (Trust_Or_Estate(s)) return;
  const int code = s == 1 ? 2 : 0;
  pdf_.Begin_Field_Update();
  for (int n = 1; n <= 4; ++n)
    for (const char* stem : {"1040ESSpouseFirstName_", "1040ESSpouseLastName_", "1040ESSpouseSSN_"})
      pdf_.Set_Attribute(stem + std::to_string(n), "", 2, code);
  pdf_.End_Field_Update();
}

void ES1040_Form::Field_End_Edit(const std::string& key, const std::string& text) {
  if (key.empty()) return;
  if (!pdf_.Validate(key, pdf_.Field_Value(key))) {
    Show_Form_Box(pdf_.Validation_Message(key), "Form Field Validation Error");
    return;
  }
  Copy_Field_To_Other_Vouchers(key);
  Store_Voucher_Field(key, text);
}

void ES1040_Form::Copy_Field_To_Other_Vouchers(const std::string& key) {
  const std::string value = pdf_.Field_Value(key);
  pdf_.Begin_Field_Update();
  const char last = key.empty() ? 0 : key.back();
  if (key.size() >= 2 && last >= '1' && last <= '4') {
    const std::string stem = key.substr(0, key.size() - 2);
    for (char m = '1'; m <= '4'; ++m)
      if (m != last) pdf_.Set_Field(stem + "_" + m, value);
  }
  pdf_.End_Field_Update();
}

void ES1040_Form::Store_Voucher_Field(const std::string& key, const std::string& text) {
  if (key.size() < 2) return;
  const std::string stem = key.substr(0, key.size() - 2) + "_";
  for (const Voucher_Text& t : kVoucherTexts)
    if (stem == t.stem_1040) {
      Set_Text_If_Changed(visible, *t.value, text);
      return;
    }
  for (const auto& [s, value] : kTrustTexts)
    if (stem == s) {
      Set_Text_If_Changed(visible, *value, text);
      return;
    }
}

void ES1040_Form::Next_Page_Click() {
  if (gEsPage <= 1) ++gEsPage;
  previous_page.enabled = true;
  next_page.enabled = gEsPage < 2;
  pdf_.Next_Page();
}

void ES1040_Form::Previous_Page_Click() {
  if (gEsPage >= 2) --gEsPage;
  next_page.enabled = true;
  previous_page.enabled = gEsPage > 1;
  pdf_.Previous_Page();
}

bool ES1040_Form::Page_Key(int key, int shift) {
  if (g1040esWindowState != 1 || shift == 0) return false;
  if (key < kKeyPageUp || key > kKeyHome) return false;
  const bool up = key == kKeyPageUp || key == kKeyHome;
  if (up ? gEsPage > 1 : gEsPage < 2) {
    gEsPage = up ? Int16{1} : Int16{2};
    next_page.enabled = gEsPage < 2;
    previous_page.enabled = gEsPage > 1;
    Refresh_Vouchers_Window();
    if (up) pdf_.Previous_Page();
    else pdf_.Next_Page();
  }
  return true;
}

// ---- 4868 ---------------------------------------------------------------------------------------------

namespace {
const std::pair<const char*, std::string*> kX4868Texts[] = {
    {"IdentificationName", &gX4868Name},       {"IdentificationAddress1stLine", &gX4868Address},
    {"IdentificationAddress2ndLine", &gX4868Address2}, {"IdentificationCity", &gX4868City},
    {"IdentificationState", &gX4868State},     {"IdentificationZip", &gX4868Zip},
    {"IdentificationSSN", &gX4868Ssn},         {"IdentificationSpouseSSN", &gX4868SpouseSsn}};

// A field's text as a Boolean, as the runtime converts "True", "False" and numbers; a text that
// converts to neither counts as False.
Int16 Text_To_Bool(const std::string& text) {
  const std::string u = basic::UCase(text);
  if (u == "TRUE" || u == "YES") return basic::True;
  if (u == "FALSE" || u == "NO" || u.empty()) return basic::False;
  return basic::Bool(basic::Val(text) != 0);
}
}  // namespace

bool X4868_Form::Load() {
  first_quarter.caption = "Add 1st &Quarter " + std::to_string(gX4868Year + 1) + " Estimate";
  if (gX4868Case == 0) gX4868Case = 1;
  if (!Open_X4868_Form()) return false;
  Fill_X4868_Case_List();
  return true;
}

bool X4868_Form::Open_X4868_Form() {
  pdf_.FormFolder = gProgramDir;
  pdf_.ValidationOn = true;
  if (g4868WindowState == 1) pdf_.Set_Zoom(100);
  if (!pdf_.Open_Form(Form_Edition_File("IRS4868X", gX4868Year, ".PDF"), 3)) return false;
  first_quarter.enabled = gNumYears > 1;
  if (first_quarter.enabled) First_Quarter_Click(gX4868FirstQuarter != 0);
  Override_Click(gX4868Override != 0);
  override_box = Money(gX4868OverrideAmount);
  Override_Change(override_box);
  override_kept_ = gX4868OverrideAmount;
  return true;
}

void X4868_Form::Fill_X4868_Case_List() {
  Case_Click(Fill_Form_Case_List(Case_List_Kind::k4868, gX4868Case, case_items));
}

void X4868_Form::Case_Click(int selection) {
  Choose_Form_Case(selection, case_selection, gX4868Case, visible, Refresh_4868_Window);
  Create_X4868_Calc_Values();
  Fill_X4868_Identification();
}

void X4868_Form::Create_X4868_Calc_Values() {
  std::string estimate, payments, balance;
  if (Calculating() && Form4868_Column() != 0) {
    Int16 column = Form4868_Column();
    EXPORT_X4868_CALCS(gX4868FirstQuarter, gX4868PaymentOption, gX4868Override, gX4868OverrideAmount, column, estimate,
                       payments, balance);
  }
  if (g4868WindowState != 0) Fill_X4868_Amounts(estimate, payments, balance);
}

std::string X4868_Form::Paying_Text() const {
  return Trust_Or_Estate(Form4868_Filing_Status()) ? std::string("N/A") : Money(gX4868AmountPaying);
}

void X4868_Form::Fill_X4868_Amounts(const std::string& estimate, const std::string& payments, const std::string& balance) {
  const std::string paying = Paying_Text();
  pdf_.Begin_Field_Update();
  pdf_.Set_Field("EstimateOfTotalTaxLiability", estimate);
  pdf_.Set_Field("TotalPayments", payments);
  pdf_.Set_Field("BalanceDue", balance);
  pdf_.Set_Field("AmountPaying", paying);
  pdf_.End_Field_Update();
}

void X4868_Form::Fill_X4868_Identification() {
  const std::string paying = Paying_Text();
  pdf_.Begin_Field_Update();
  for (const auto& [key, text] : kX4868Texts)
    if (!text->empty()) pdf_.Set_Field(key, *text);
  if (!paying.empty()) pdf_.Set_Field("AmountPaying", paying);
  if (gX4868OutOfCountry) pdf_.Set_Check("OutOfCountryCheckbox", true);
  if (gX4868Form1040NR) pdf_.Set_Check("1040NRCheckbox", true);
  pdf_.End_Field_Update();
}

void X4868_Form::UpdateDynamicFieldValues() {
  const std::string v = pdf_.Field_Value("AmountPaying");
  pdf_.Set_Field("AmountPaying", pdf_.Format_Value("AmountPaying", v, gCentsOption != 0 ? "AMOUNTWITHCENTS" : "AMOUNT"));
}

void X4868_Form::First_Quarter_Click(bool checked) {
  first_quarter.value = checked;
  if (checked) {
    payment[0].enabled = payment[1].enabled = true;
    payment[gX4868PaymentOption != 0 ? 1 : 0].value = true;
    payment[gX4868PaymentOption != 0 ? 0 : 1].value = false;
  } else {
    payment[1].value = payment[0].value = false;
    payment[1].enabled = payment[0].enabled = false;
  }
  if (first_quarter.enabled) gX4868FirstQuarter = basic::Bool(checked);
  Mark_Changed(visible);
  Create_X4868_Calc_Values();
}

void X4868_Form::Payment_Click(int index) {
  payment[index].value = true;
  payment[1 - index].value = false;
  gX4868PaymentOption = index == 1 ? Int16{1} : Int16{0};
  Mark_Changed(visible);
  Create_X4868_Calc_Values();
}

void X4868_Form::Override_Click(bool checked) {
  override_check.value = checked;
  if (checked) {
    override_text.enabled = true;
    first_quarter.enabled = false;
    First_Quarter_Click(false);
  } else {
    override_text.enabled = false;
    first_quarter.enabled = gNumYears > 1;
    if (first_quarter.enabled) First_Quarter_Click(gX4868FirstQuarter != 0);
  }
  gX4868Override = basic::Bool(checked);
  Mark_Changed(visible);
  Create_X4868_Calc_Values();
}

void X4868_Form::Override_Change(const std::string& text) {
  override_box = text;
  gX4868OverrideAmount = Round_Amount(basic::Val(Remove_Commas(text)));
  // The amount is the plan's from the first key: a plan closed (New, Open, Exit) with the amount
  // still in the box is asked to be saved for it.
  if (gX4868OverrideAmount != override_kept_) Mark_Changed(visible);
}

void X4868_Form::Override_Lost_Focus() {
  const double amount = Round_Amount(basic::Val(Remove_Commas(override_box)));
  // The plan's amount is no longer the box's: another plan took the place of the one typed into
  // (the box loses the focus as its window closes after New or Open). The box's text is not that
  // plan's, and nothing is written.
  if (amount != gX4868OverrideAmount) return;
  std::string t = basic::Trim(basic::Str(amount));
  if (t.find('.') == std::string::npos && gCentsOption > 0) t += ".00";
  const size_t room = static_cast<size_t>(gDollarDigits + gCentsOption + (gCentsOption > 0 ? 1 : 0));
  if (t.size() > room) {
    // Too long for the dollar digits: refused, the amount kept before stays.
    Show_Message(664, "^1" + std::to_string(gDollarDigits));
    gX4868OverrideAmount = override_kept_;
  } else {
    gX4868OverrideAmount = amount;
  }
  override_box = Money(gX4868OverrideAmount);
  // Only an amount that differs from the one kept marks the plan changed: tabbing through the
  // box changes nothing, and a plan marked changed for it would ask to be saved for nothing.
  if (gX4868OverrideAmount != override_kept_) Mark_Changed(visible);
  override_kept_ = gX4868OverrideAmount;
  Create_X4868_Calc_Values();
}

int X4868_Form::Override_Key_Press(int key, std::string& text, int& sel_start, int& sel_length, int max_length) const {
  if (key == 8) return key;
  const size_t point = text.find('.');
  const int p = point == std::string::npos ? 0 : static_cast<int>(point) + 1;
  bool accepted = key >= '0' && key <= '9';
  if (key == '.') accepted = p == 0 || (sel_length > 0 && sel_start < p && sel_start + sel_length >= p);
  if (accepted) {
    if (static_cast<int>(text.size()) >= max_length && sel_length == 0 && !text.empty()) {
      text.pop_back();
      sel_start = static_cast<int>(text.size());
    }
    return key;
  }
  if (key == '.') {
    sel_start = p;
    sel_length = 0;
  }
  return 0;
}

std::string X4868_Form::Payment_Tip(int index) const {
  const Int16 next = basic::I16(Form4868_Column() + 1);
  double v = 0;
  if (next >= 1 && next <= 40) Get_Cell_Value(32, index == 1 ? Int16{26} : Int16{25}, next, v);
  return std::string(index == 1 ? "Payment Made = $" : "Required Payment = $") + Money(v);
}

void X4868_Form::Field_Changed(const std::string& key, const std::string& text) {
  if (key.empty()) return;
  if (key == "AmountPaying") UpdateDynamicFieldValues();
  if (pdf_.Validate(key, pdf_.Field_Value(key))) {
    Store_X4868_Field(key, text);
  } else {
    Show_Form_Box(pdf_.Validation_Message(key), "Form Field Validation Error");
  }
}

void X4868_Form::Store_X4868_Field(const std::string& key, const std::string& text) {
  if (key.empty()) {
    Show_Form_Box("Form field key cannot be empty.", "4868 Update Error");
    return;
  }
  for (const auto& [k, target] : kX4868Texts)
    if (key == k) {
      Set_Text_If_Changed(visible, *target, text);
      return;
    }
  if (key == "AmountPaying") {
    Set_Double_If_Changed(visible, gX4868AmountPaying, Round_Amount(basic::Val(Remove_Commas(text))));
  } else if (key == "OutOfCountryCheckbox") {
    Set_Integer_If_Changed(visible, gX4868OutOfCountry, Text_To_Bool(text));
  } else if (key == "1040NRCheckbox") {
    Set_Integer_If_Changed(visible, gX4868Form1040NR, Text_To_Bool(text));
  }
}

// ---- W-4 ----------------------------------------------------------------------------------------------

namespace {
enum class W4_Kind { kText, kDiffers, kExempt };
struct W4_Entry_Field {
  const char* stem;  // after "taxpayer" or "spouse"
  W4_Kind kind;
  basic::Array1<std::string>* text;
  basic::Array1<Int16>* flag;
};
const W4_Entry_Field kW4Fields[] = {
    {"FirstNameMiddle_", W4_Kind::kText, &gW4FirstNames, nullptr},
    {"LastName_", W4_Kind::kText, &gW4LastNames, nullptr},
    {"SSN_", W4_Kind::kText, &gW4Ssns, nullptr},
    {"HomeAddressStreet_", W4_Kind::kText, &gW4Address, nullptr},
    {"CityStateZip_", W4_Kind::kText, &gW4CityStateZip, nullptr},
    {"LastNameDiffers_", W4_Kind::kDiffers, nullptr, &gW4LastNameDiffers},
    {"Exempt_", W4_Kind::kExempt, nullptr, &gW4Exempt},
    {"EmployerNameAddress_", W4_Kind::kText, &gW4Employers, nullptr},
    {"OfficeCode_", W4_Kind::kText, &gW4OfficeCodes, nullptr},
    {"EIN_", W4_Kind::kText, &gW4Eins, nullptr}};

// The field key of an entry (0 taxpayer this year, 1 spouse, 2 and 3 the year after).
std::string W4_Key(int entry, const char* stem) {
  return std::string(entry % 2 == 0 ? "taxpayer" : "spouse") + stem + (entry < 2 ? "CurrentYear" : "FutureYear");
}

void Trace(const std::string& text) { Trace_Line({text}); }

// The four W-4 texts of one column, when calculating.
void W4_Calc(Int16 column, std::string (&a)[4]) {
  if (!Calculating()) return;
  Int16 c = column;
  EXPORT_W4_CALCS(c, a[0], a[1], a[2], a[3]);
}

bool All_NA(const std::string (&a)[4]) {
  return a[0] == "N/A" && a[1] == "N/A" && a[2] == "N/A" && a[3] == "N/A";
}
}  // namespace

void W4_Year_Texts(std::string (&current)[4], std::string (&future)[4], bool& has_current, bool& has_future) {
  gW4YearModeUsed = gW4YearMode;
  has_current = has_future = false;
  if (gW4YearMode == 0 || gW4YearMode == 2) {
    if (W4_Column() != 0) {
      W4_Calc(W4_Column(), current);
      has_current = true;
      if (All_NA(current) && gW4YearMode == 2) gW4YearModeUsed = 1;
    } else if (gW4YearMode == 2) {
      gW4YearModeUsed = 1;
    }
  }
  if (gW4YearMode == 1 || gW4YearMode == 2) {
    if (W4_Column() != 0) {
      W4_Calc(basic::I16(W4_Column() + (gW4YearMode == 2 ? 1 : 0)), future);
      has_future = true;
      if (All_NA(future) && gW4YearMode == 2) gW4YearModeUsed = 0;
    } else if (gW4YearMode == 2) {
      gW4YearModeUsed = 0;
    }
  }
}

void Create_W4_Calc_Values() {
  std::string a[4], b[4];
  bool has_a = false, has_b = false;
  W4_Year_Texts(a, b, has_a, has_b);
}

bool W4_Form::Load() {
  Trace("entering W4_Form_Frm.Load...");
  buttons[5].caption = "&Copy " + std::to_string(gW4Year) + " to " + std::to_string(gW4Year + 1);
  gW4Page = 1;
  if (gW4Case == 0) gW4Case = gAnnualizationAnalysis ? Int16{4} : Int16{1};
  Trace("loading PDF...");
  const bool ok = Open_W4_Forms();
  if (ok) Fill_W4_Case_List();
  Trace("leaving W4_Form_Frm.Load...");
  return ok;
}

bool W4_Form::Open_W4_Forms() {
  pdf_.FormFolder = gProgramDir;
  pdf_.ValidationOn = true;
  if (gW4WindowState == 1) pdf_.Set_Zoom(100);
  W4_Col_Years();
  if (gW4YearMode < 2) buttons[0].enabled = buttons[1].enabled = buttons[5].enabled = false;
  const std::string current = Form_Program_File("W4_CURRENTYEAR.PDF"), future = Form_Program_File("W4_FUTUREYEAR.PDF");
  switch (gW4YearMode) {
    case 0: return pdf_.Open_Form(current, 2);
    case 1: return pdf_.Open_Form(future, 2);
    case 2: return pdf_.Open_Form(current + ";" + future, 2);
    default: return true;
  }
}

void W4_Form::Fill_W4_Case_List() {
  Case_Click(Fill_Form_Case_List(Case_List_Kind::kW4, gW4Case, case_items));
}

void W4_Form::Case_Click(int selection) {
  Choose_Form_Case(selection, case_selection, gW4Case, visible, Refresh_W4_Window);
  Create_W4_Calc_Values();
  Fill_W4_Entry_Fields();
  Set_W4_Marital_Status();
}

void W4_Form::Create_W4_Calc_Values() {
  std::string a[4], b[4];
  bool has_a = false, has_b = false;
  W4_Year_Texts(a, b, has_a, has_b);
  if (gW4WindowState == 0) return;
  if (has_a) Fill_W4_Amounts("CurrentYear", a);
  if (has_b) Fill_W4_Amounts("FutureYear", b);
}

void W4_Form::Fill_W4_Amounts(const std::string& suffix, const std::string (&a)[4]) {
  pdf_.Begin_Field_Update();
  pdf_.Set_Field("taxpayerTotalAllowances_" + suffix, a[0]);
  pdf_.Set_Field("taxpayerAdditionalAmount_" + suffix, a[1]);
  pdf_.Set_Field("spouseTotalAllowances_" + suffix, a[2]);
  pdf_.Set_Field("spouseAdditionalAmount_" + suffix, a[3]);
  pdf_.End_Field_Update();
}

void W4_Form::Fill_W4_Entry_Fields() {
  pdf_.Begin_Field_Update();
  for (int entry = 0; entry < 4; ++entry) {
    const bool current = entry < 2;
    if (current ? !(gW4YearMode == 0 || gW4YearMode == 2) : !(gW4YearMode == 1 || gW4YearMode == 2)) continue;
    for (const W4_Entry_Field& f : kW4Fields) {
      const std::string key = W4_Key(entry, f.stem);
      switch (f.kind) {
        case W4_Kind::kText:
          if (!(*f.text)(entry + 1).empty()) pdf_.Set_Field(key, (*f.text)(entry + 1));
          break;
        case W4_Kind::kDiffers:
          if ((*f.flag)(entry + 1)) pdf_.Set_Check(key, true);
          break;
        case W4_Kind::kExempt:
          if ((*f.flag)(entry + 1)) pdf_.Set_Field(key, "Exempt");
          break;
      }
    }
  }
  pdf_.End_Field_Update();
}

void W4_Form::Set_W4_Marital_Status() {
  const Int16 s = W4_Filing_Status();
  if (gW4YearMode == 0) Set_W4_Marital_Boxes(s, "CurrentYear");
  else if (gW4YearMode == 1) Set_W4_Marital_Boxes(s, "FutureYear");
  else if (gW4YearMode == 2) {
    double t = 0;
    const Int16 next = basic::I16(W4_Column() + 1);
    if (next >= 1 && next <= 40) Get_Cell_Value(1, 1, next, t);
    Set_W4_Marital_Boxes(s, "CurrentYear");
    Set_W4_Marital_Boxes(basic::CInt(t), "FutureYear");
  }
}

void W4_Form::Set_W4_Marital_Boxes(Int16 status, const std::string& suffix) {
  const char* single;
  const char* married;
  switch (status) {
    case 1: case 3: case 4: single = "True"; married = "False"; break;
    case 0: case 2: case 7: single = "False"; married = "True"; break;
    case 5: case 6: single = "False"; married = "False"; break;
    default: return;
  }
  pdf_.Begin_Field_Update();
  pdf_.Set_Attribute("taxpayerSingle_" + suffix, single, 1, 0);
  pdf_.Set_Attribute("taxpayerMarried_" + suffix, married, 1, 0);
  pdf_.Set_Attribute("spouseSingle_" + suffix, single, 1, 0);
  pdf_.Set_Attribute("spouseMarried_" + suffix, married, 1, 0);
  pdf_.End_Field_Update();
}

void W4_Form::Field_End_Edit(const std::string& key, const std::string& text) {
  Trace("entering W4_Form_Pdf_OnFormFieldEndEdit...");
  if (key.empty()) return;
  const std::string v = pdf_.Field_Value(key);
  Trace("validating " + Traced_Value(pdf_, key, v));
  if (pdf_.Validate(key, v)) {
    Update_W4_PDF_Values(key, text);
  } else {
    Show_Form_Box(pdf_.Validation_Message(key), "Form Field Validation Error");
  }
}

void W4_Form::Update_W4_PDF_Values(const std::string& key, const std::string& text) {
  Trace("entering Update_W4_PDF_Values where newFieldValue = " + Traced_Value(pdf_, key, text) + "...");
  for (int entry = 0; entry < 4; ++entry)
    for (const W4_Entry_Field& f : kW4Fields) {
      if (key != W4_Key(entry, f.stem)) continue;
      switch (f.kind) {
        case W4_Kind::kText: Set_Text_If_Changed(visible, (*f.text)(entry + 1), text); break;
        case W4_Kind::kDiffers: Set_Integer_If_Changed(visible, (*f.flag)(entry + 1), Text_To_Bool(text)); break;
        case W4_Kind::kExempt:
          Set_Integer_If_Changed(visible, (*f.flag)(entry + 1), basic::Bool(basic::UCase(text) == "EXEMPT"));
          break;
      }
      return;
    }
}

void W4_Form::Button_Click(int index) {
  switch (index) {
    case 0:
      if (gW4Page < gW4YearMode) {
        ++gW4Page;
        buttons[1].enabled = true;
        buttons[0].enabled = gW4Page < 2;
        pdf_.Next_Page();
      }
      break;
    case 1:
      if (gW4Page >= 2) {
        --gW4Page;
        buttons[0].enabled = true;
        buttons[1].enabled = gW4Page > 1;
        pdf_.Previous_Page();
      }
      break;
    case 4:
      pdf_.Copy_Taxpayer_To_Spouse(gProgramDir, gW4Page);
      Show_Message(662, "^1Taxpayer^2Spouse (or Second Job)");
      gPlanChanged = gChangedSinceBackup = basic::True;
      break;
    case 5:
      pdf_.Copy_Form_Fields(0, 1);
      Show_Message(662, "^1" + std::to_string(gW4Year) + "^2" + std::to_string(gW4Year + 1));
      gPlanChanged = gChangedSinceBackup = basic::True;
      break;
    default: break;
  }
}

bool W4_Form::Page_Key(int key, int shift) {
  if (gW4WindowState != 1 || shift == 0) return false;
  if (key < kKeyPageUp || key > kKeyHome) return false;
  const bool up = key == kKeyPageUp || key == kKeyHome;
  if (up ? gW4Page > 1 : gW4Page < gW4YearMode) {
    gW4Page = up ? Int16{1} : Int16{2};
    buttons[0].enabled = gW4Page < 2;
    buttons[1].enabled = gW4Page > 1;
    Refresh_W4_Window();
    if (up) pdf_.Previous_Page();
    else pdf_.Next_Page();
  }
  return true;
}
