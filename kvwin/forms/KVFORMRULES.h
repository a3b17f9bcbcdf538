#pragma once
// The rules of the three tax form windows, apart from their widgets: what Load, the case list, the
// option buttons, the page buttons and keys and the end of a field edit do to the form data of
// the plan and to the fields of the form viewer. The Qt windows (ES1040_Frm, X4868_Frm,
// W4_Form_Frm) lay out these controls and pass their events here; tests drive these classes with
// a viewer of their own.

#include <string>
#include <vector>

#include "platform/basic/basic.h"
#include "platform/pdfform/pdfform.h"

// The state of the window's own controls as the rules leave them.
struct Form_Control {
  bool enabled = true;
  bool value = false;  // check box checked, option selected
  std::string caption;
};

// The case list of a form window: its items by the plan's layout and analysis and the item of the
// chosen case. annualization_items: "Quarterly, Full Year" (1040-ES), "Full Year" (4868) or the
// annualization periods (W-4).
enum class Case_List_Kind { kVouchers, k4868, kW4 };
std::vector<std::string> Form_Case_Items(Case_List_Kind kind);
int Form_Case_Selection(basic::Int16 form_case);
// The case an item chooses: in the Adjustment layout "Adjusted" is case 3.
basic::Int16 Form_Case_Of_Selection(int selection);

// The case title a multi-nonresident plan shows in the heading of the main worksheet grid: cut at
// its first NUL, trailing blanks gone, each line break one blank, each "&&" one "&".
std::string Grid_Heading_Case_Title(const std::string& cell);

// A box with the critical icon (validation errors of the form fields).
void Show_Form_Box(const std::string& text, const std::string& title);

// The page keys of a form window (PageUp 33, PageDown 34, End 35, Home 36): true when consumed.
constexpr int kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36;

class ES1040_Form {
 public:
  explicit ES1040_Form(pdfform::Viewer& viewer) : pdf_(viewer) {}
  bool visible = false;  // the window shows (changes mark the plan changed)
  std::vector<std::string> case_items;
  int case_selection = -1;
  Form_Control case_list, payment[2], apply, next_page, previous_page{false, false, {}};  // "&Previous Page" starts greyed on page 1

  // The window's own Load steps; false when the form file cannot be opened (Last_Error says why).
  bool Load();
  bool Load_ES1040_Frm();
  void Fill_Case_List();
  void Case_Click(int selection);
  void Payment_Click(int index);
  void Apply_Click(bool checked);
  void Create_1040_Calc_Values();
  void Set_1040_PDF_Values();
  void Set_1040_Filing_Status();
  void Field_End_Edit(const std::string& key, const std::string& text);
  void Next_Page_Click();
  void Previous_Page_Click();
  bool Page_Key(int key, int shift);

 private:
  void Set_Voucher_Amounts(basic::Int16 status, const std::string (&amounts)[4]);
  void Copy_Field_To_Other_Vouchers(const std::string& key);
  void Store_Voucher_Field(const std::string& key, const std::string& text);
  pdfform::Viewer& pdf_;
};
extern basic::Int16 gEsPage;  // the voucher page shown, 1 or 2

class X4868_Form {
 public:
  explicit X4868_Form(pdfform::Viewer& viewer) : pdf_(viewer) {}
  bool visible = false;
  std::vector<std::string> case_items;
  int case_selection = -1;
  Form_Control first_quarter, payment[2], override_check, override_text;
  std::string override_box;  // the text of the override amount box

  bool Load();
  bool Open_X4868_Form();
  void Fill_X4868_Case_List();
  void Case_Click(int selection);
  void Create_X4868_Calc_Values();
  void UpdateDynamicFieldValues();
  void First_Quarter_Click(bool checked);
  void Payment_Click(int index);
  void Override_Click(bool checked);
  void Override_Change(const std::string& text);
  // Leaving the override box: the amount is shown in the number format; one too long for the
  // dollar digits is refused with a message and the box shows the amount kept before.
  void Override_Lost_Focus();
  // The key filter of the override box for a typed character (digits, one point, Backspace): the
  // character to pass on, 0 when consumed; the text and caret may change.
  int Override_Key_Press(int key, std::string& text, int& sel_start, int& sel_length, int max_length) const;
  std::string Payment_Tip(int index) const;
  void Field_Changed(const std::string& key, const std::string& text);
  void Store_X4868_Field(const std::string& key, const std::string& text);

 private:
  std::string Paying_Text() const;
  void Fill_X4868_Amounts(const std::string& estimate, const std::string& payments, const std::string& balance);
  void Fill_X4868_Identification();
  pdfform::Viewer& pdf_;
  double override_kept_ = 0;
};

class W4_Form {
 public:
  explicit W4_Form(pdfform::Viewer& viewer) : pdf_(viewer) {}
  bool visible = false;
  std::vector<std::string> case_items;
  int case_selection = -1;
  Form_Control buttons[6];  // next, previous, print, help, copy to spouse, copy year

  bool Load();
  bool Open_W4_Forms();
  void Fill_W4_Case_List();
  void Case_Click(int selection);
  void Create_W4_Calc_Values();
  void Fill_W4_Entry_Fields();
  void Set_W4_Marital_Status();
  void Field_End_Edit(const std::string& key, const std::string& text);
  void Update_W4_PDF_Values(const std::string& key, const std::string& text);
  void Button_Click(int index);
  bool Page_Key(int key, int shift);

 private:
  void Fill_W4_Amounts(const std::string& suffix, const std::string (&a)[4]);
  void Set_W4_Marital_Boxes(basic::Int16 status, const std::string& suffix);
  pdfform::Viewer& pdf_;
};
extern basic::Int16 gW4Page;  // the W-4 form shown, 1 or 2

// The W-4 amounts for printing while no W-4 window keeps them: the year mode in use after the
// calculation checks (what Create_W4_Calc_Values does without a window).
void Create_W4_Calc_Values();
// The W-4 texts of the W-4 year and of the year after (taxpayer allowances and additional amount,
// spouse's the same), and whether each year was looked at; sets gW4YearModeUsed.
void W4_Year_Texts(std::string (&current)[4], std::string (&future)[4], bool& has_current, bool& has_future);
