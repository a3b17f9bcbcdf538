#include "kvwin/forms/KVFORMS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>
#include <new>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/basic/basic.h"

using basic::Int16;

Int16 gW4YearMode = 0, gW4YearModeUsed = 0;
KV_WORKING_STATE(gW4YearMode, gW4YearModeUsed);

namespace {

constexpr Int16 kUnderpaymentWs = 32;
constexpr Int16 kW4Ws = 185;

// The column of a form year and case: 0 outside [first, last]; the year before the first year
// counts as the first year where the form allows it. A column beyond the numbers (absurd years or
// cases) is reported and counts as none.
Int16 Column_Of(Int16 year, Int16 form_case, Int16 earliest) {
  basic::RoutineScope scope("Form_Column");
  return Trap(Int16{0}, [&] {
    const long last = static_cast<long>(gFirstYear) + gNumYears - 1;
    if (year < earliest || year > last) return Int16{0};
    long c = static_cast<long>(year) - gFirstYear + 1;
    if (c == 0) c = 1;
    if (form_case != 0) c += static_cast<long>(gNumYears) * (form_case - 1);
    return basic::I16(c);
  });
}

Int16 Status_Of(Int16 year, Int16 column, Int16 earliest) {
  const long last = static_cast<long>(gFirstYear) + gNumYears - 1;
  long c = 1;
  if (year >= earliest && year <= last) {
    c = column > 0 ? column : static_cast<long>(year) - gFirstYear + 1;
    if (c < 1) c = 1;
  }
  double v = 0;
  Get_Cell_Value(1, 1, basic::I16(c), v);
  return basic::CInt(v);
}

bool Some_Column_Not_Trust() {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double s = gCellValues(1, 1, c);
    if (s != 5 && s != 6) return true;
  }
  return false;
}

Int16& Print_Flag(Int16 window_number) {
  Int16 n = window_number;
  return gWsPrintFlags(Ws_List_Position(n));
}

void Mark_Changed(bool visible) {
  if (!visible) return;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

// One step of a refresh: out of memory shows message 609 and the refresh goes on with its next
// step; any other error goes to the reporter.
template <class F>
void Refresh_Step(F&& step) {
  try {
    step();
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory) throw;
    Show_Message(609, "");
  } catch (const std::bad_alloc&) {
    Show_Message(609, "");
  }
}

// Refresh steps 1-4 and 7 of a form window, and its own work between them.
void Refresh_Form(Int16 window_number, Int16 (*available)(), const std::function<void()>& own) {
  Refresh_Step([] { Busy_Cursor_On(); });
  try {
    Refresh_Step([&] { gWorksheetInUse(window_number) = -1; });
    Refresh_Step([&] {
      if (!available()) Print_Flag(window_number) = basic::False;
    });
    Refresh_Step([&] { Select_Worksheet_In_List(window_number); });
    if (own) Refresh_Step(own);
  } catch (...) {
    Busy_Cursor_Off();
    throw;
  }
  Busy_Cursor_Off();
}

}  // namespace

// ---- form files --------------------------------------------------------------------------------------

std::string Form_Program_File(const std::string& name) {
  std::string dir = gProgramDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + name;
}

std::string Form_Edition_File(const std::string& stem, Int16 year, const std::string& rest) {
  const std::string edition = Form_Program_File(stem + "_" + std::to_string(year) + rest);
  std::error_code ec;
  if (std::filesystem::is_regular_file(edition, ec)) return edition;
  return Form_Program_File(stem + rest);
}

// ---- columns and filing status --------------------------------------------------------------------

Int16 Vouchers_Column() { return Column_Of(gEsYear, gEsCase, gFirstYear); }
Int16 Form4868_Column() { return Column_Of(gX4868Year, gX4868Case, gFirstYear); }
Int16 W4_Column() { return Column_Of(gW4Year, gW4Case, basic::I16(gFirstYear - 1)); }

Int16 Vouchers_Filing_Status() { return Status_Of(gEsYear, Vouchers_Column(), gFirstYear); }
Int16 Form4868_Filing_Status() { return Status_Of(gX4868Year, Form4868_Column(), gFirstYear); }
Int16 W4_Filing_Status() { return Status_Of(gW4Year, W4_Column(), basic::I16(gFirstYear - 1)); }

void W4_Col_Years() {
  const long last = static_cast<long>(gFirstYear) + gNumYears - 1;
  const bool current = gFirstYear <= gW4Year && gW4Year <= last;
  const bool future = gFirstYear <= gW4Year + 1 && gW4Year + 1 <= last;
  if (current && future) gW4YearMode = 2;
  else if (current) gW4YearMode = 0;
  else if (future) gW4YearMode = 1;
  gW4YearModeUsed = gW4YearMode;
}

// ---- availability ---------------------------------------------------------------------------------

Int16 Vouchers_Available() { return basic::Bool(gWorksheetInUse(kUnderpaymentWs) < 0 && Vouchers_Column() > 0); }

Int16 Form4868_Available() {
  return basic::Bool(Some_Column_Not_Trust() && Form4868_Column() > 0 && gWorksheetInUse(kUnderpaymentWs) < 0);
}

Int16 W4_Available() { return basic::Bool(Some_Column_Not_Trust() && W4_Column() > 0 && gWorksheetInUse(kW4Ws) < 0); }

Int16 Graph_Available(Int16& printed_only) {
  if (gGraphSeries <= 0) return basic::False;
  if (gGraphType != 8) return basic::True;
  if (gColumnCount < 2) return basic::False;
  if (!printed_only) return basic::True;
  int left = 0;
  for (Int16 d = 1; d <= gColumnCount; ++d)
    if (gColumnNoPrint(gColumnMap(d)) == 0) ++left;
  return basic::Bool(left >= 2);
}

// ---- wording and amounts --------------------------------------------------------------------------

std::string Form_1040_Or_1041(const std::string& text) {
  std::string t = text;
  size_t at = t.find("1040");
  if (at == std::string::npos) at = t.find("1041");
  if (at == std::string::npos) return t;
  const Int16 s = Vouchers_Filing_Status();
  t.replace(at, 4, s == 5 || s == 6 ? "1041" : "1040");
  return t;
}

void Split_Dollars_Cents(const std::string& amount, std::string& dollars, std::string& cents) {
  if (amount.empty()) return;
  const size_t point = amount.find('.');
  if (point == std::string::npos) {
    dollars = "$ " + amount;
    cents = "00";
    return;
  }
  dollars = "$ " + amount.substr(0, point);
  const size_t next = amount.find('.', point + 1);
  cents = amount.substr(point + 1, next == std::string::npos ? std::string::npos : next - point - 1);
}

// ---- erasing ----------------------------------------------------------------------------------------

void Erase_Vouchers_Data() {
  gWorksheetInUse(-2) = 1;
  gWorksheetRowCount(-2) = 0;
  Print_Flag(-2) = basic::False;
  Clear_Vouchers_Fields();
}

void Erase_W4_Data() {
  gWorksheetInUse(-7) = 1;
  gWorksheetRowCount(-7) = 0;
  Print_Flag(-7) = basic::False;
  Clear_W4_Fields();
  gW4YearMode = gW4YearModeUsed = 0;
}

void Erase_4868_Data() {
  gWorksheetInUse(-8) = 1;
  gWorksheetRowCount(-8) = 0;
  Print_Flag(-8) = basic::False;
  Clear_4868_Fields();
}

// ---- refresh ----------------------------------------------------------------------------------------

Form_Window_Hooks& Form_Windows() {
  static Form_Window_Hooks hooks;
  return hooks;
}

void Refresh_Vouchers_Window() {
  Refresh_Form(-2, Vouchers_Available, [] {
    // 5.-6. The caption follows the wording of the voucher column; the tab, the Window menu and
    // the form shown follow the caption.
    Form_Window_Hooks& h = Form_Windows();
    if (g1040esWindowState == 0 || !h.vouchers_caption) return;
    const std::string caption = h.vouchers_caption();
    const std::string worded = Form_1040_Or_1041(caption);
    if (worded == caption) return;
    if (h.set_vouchers_caption) h.set_vouchers_caption(worded);
    Update_Tab_Bar(Tab_Window{"1040-ES", worded, false, true}, 0);
    if (Spec_Mode_Hooks().update_window_menu_list) Spec_Mode_Hooks().update_window_menu_list();
    if (h.vouchers_visible && h.vouchers_visible() && h.vouchers_reload) h.vouchers_reload();
  });
}

void Refresh_W4_Window() { Refresh_Form(-7, W4_Available, nullptr); }

void Refresh_4868_Window() {
  Refresh_Form(-8, Form4868_Available, [] {
    if (g4868WindowState == 1 && Form_Windows().x4868_amount_format) Form_Windows().x4868_amount_format();
  });
}

void Refresh_Form_Windows() {
  Form_Window_Hooks& h = Form_Windows();
  // Each open form window follows the plan while the plan offers its form, and goes when it no
  // longer does.
  if (g4868WindowState == 1) {
    if (Form4868_Available()) {
      Refresh_4868_Window();
      if (h.x4868_recalc) h.x4868_recalc();
    } else {
      Close_Unoffered_Special_Window(k4868Window);
    }
  }
  if (g1040esWindowState == 1) {
    if (Vouchers_Available()) {
      Refresh_Vouchers_Window();
      if (h.vouchers_recalc) h.vouchers_recalc();
    } else {
      Close_Unoffered_Special_Window(k1040esWindow);
    }
  }
  if (gW4WindowState == 1) {
    if (W4_Available()) {
      Refresh_W4_Window();
      if (h.w4_recalc) h.w4_recalc();
    } else {
      Close_Unoffered_Special_Window(kW4Window);
    }
  }
}

// ---- change tracking ----------------------------------------------------------------------------------

namespace {
template <class T>
bool Set_If_Changed(basic::Int32 error_number, bool window_visible, T& target, const T& value) {
  bool changed = false;
  Run_Numbered(error_number, [&] {
    if (target == value) return;
    Mark_Changed(window_visible);
    target = value;
    changed = true;
  });
  return changed;
}
}  // namespace

// A form's text is kept from its first character that is not a blank: the plan's file holds it
// right after its record's tag, which the reader takes it from its first such character on, so a
// blank before it would be gone when the plan is saved and opened again.
bool Set_Text_If_Changed(bool window_visible, std::string& target, const std::string& value) {
  return Set_If_Changed(form_errors::kSetText, window_visible, target, basic::LTrim(value));
}

bool Set_Double_If_Changed(bool window_visible, double& target, double value) {
  return Set_If_Changed(form_errors::kSetDouble, window_visible, target, value);
}

bool Set_Integer_If_Changed(bool window_visible, Int16& target, Int16 value) {
  return Set_If_Changed(form_errors::kSetInteger, window_visible, target, value);
}
