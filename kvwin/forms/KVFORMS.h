#pragma once
// The small routines many parts of the program call about the tax forms: the filing status each
// form follows, the 1040 / 1041 wording, the dollars-and-cents split of a voucher amount, the
// erasing of a form's data, the refresh of an open form window after a change of the plan, and
// the change-tracking setters through which the form windows store what the user types.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// A file of the program folder.
std::string Form_Program_File(const std::string& name);
// The file of a form's edition for a tax year: stem, "_", the year and rest (IRS4868X_2018.PDF,
// 1040ES_2016_1.WMF) when the program has that edition, else the form's own file, stem and rest
// (IRS4868X.PDF, 1040ES_1.WMF), which is the edition of the form's year.
std::string Form_Edition_File(const std::string& stem, basic::Int16 year, const std::string& rest);

// Filing status (worksheet 1, row 1, whole number) of the form's column; of the first column of
// the form's year when no case is chosen, of column 1 when the year lies outside the plan.
basic::Int16 Vouchers_Filing_Status();
basic::Int16 Form4868_Filing_Status();
basic::Int16 W4_Filing_Status();

// The text with its first "1040" (else its first "1041") worded "1041" when the voucher column's
// filing status is 5 or 6 (trust or estate), else "1040"; a text with neither comes back as it is.
std::string Form_1040_Or_1041(const std::string& text);
// "$ " and the dollars of an amount text, and its cents ("00" when it has no point); an empty
// text leaves both outputs as they were.
void Split_Dollars_Cents(const std::string& amount, std::string& dollars, std::string& cents);

// The form is out of use (its in-use entry 1, its print mark cleared) and its data emptied.
void Erase_4868_Data();
void Erase_Vouchers_Data();
void Erase_W4_Data();

// After a change of the plan: the form is in use again, loses its print mark when it is no longer
// available, and its open window follows (caption, form shown, amounts).
void Refresh_Vouchers_Window();
void Refresh_W4_Window();
void Refresh_4868_Window();
// Every open form window: refresh and recompute its amounts (after a calculation, the switch of
// calculations or a change of assumptions); an open 4868 window goes when the plan no longer
// offers the form.
void Refresh_Form_Windows();

// What the open form windows do on a refresh; each window installs its own while it is loaded.
struct Form_Window_Hooks {
  // 1040-ES: the window's caption, its new caption, whether it is visible, and the form of the
  // new wording opened again with the voucher texts.
  std::function<std::string()> vouchers_caption;
  std::function<void(const std::string& caption)> set_vouchers_caption;
  std::function<bool()> vouchers_visible;
  std::function<void()> vouchers_reload;
  std::function<void()> vouchers_recalc;
  std::function<void()> w4_recalc;
  // 4868: "AmountPaying" in the money format of the cents option.
  std::function<void()> x4868_amount_format;
  std::function<void()> x4868_recalc;
};
Form_Window_Hooks& Form_Windows();

// The setters of what the user types into a form: when the new value differs (texts exactly), the
// target takes it, the plan is marked changed while the window is visible, and the result is true.
bool Set_Text_If_Changed(bool window_visible, std::string& target, const std::string& value);
bool Set_Double_If_Changed(bool window_visible, double& target, double value);
bool Set_Integer_If_Changed(bool window_visible, basic::Int16& target, basic::Int16 value);
