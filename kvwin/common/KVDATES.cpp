// Date entry helpers.
#include "kvwin/common/KVDATES.h"

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVENTRY.h"

using basic::Int16;
using basic::Int32;

std::string Date_Mask() {
  bool narrow = gCentsOption == 0 && gDollarDigits == 7 && !gAnalyzerWindowOpen;
  return narrow ? kShortDateMask : kLongDateMask;
}

Int16 Date_Mask_Key(Date_Entry_Control& control, Int16 key_code) {
  Trap_Void([&] {
    std::string mask = Date_Mask();
    std::string t = control.Text();
    if (t.size() < mask.size()) t += mask.substr(t.size());
    else if (t.size() > mask.size()) t = t.substr(0, mask.size());
    const Int32 len = static_cast<Int32>(t.size());
    Int32 c = std::min<Int32>(std::max<Int32>(control.Sel_Start(), 0), len);
    Int32 s = std::min<Int32>(std::max<Int32>(control.Sel_Length(), 0), len - c);
    Int32 e = c + s;
    // 1-based access.
    auto at = [&](Int32 p) -> char& { return t[static_cast<size_t>(p - 1)]; };
    for (Int32 p = c + 1; p <= e; ++p)
      if (at(p) != '/') at(p) = '_';
    bool modal = gModalCount > 0;
    if (key_code == 46) {
      if (e < len && s == 0) {
        ++e;
        if (at(e) != '/') at(e) = '_';
      }
    } else if (key_code == 8) {
      e = c;
      if (c > 0 && s == 0) {
        if (at(c) != '/') at(c) = '_';
        e = c - 1;
      }
    } else if (key_code >= '0' && key_code <= '9') {
      if (c < len) {
        Int32 p = c + 1;
        if (at(p) == '/') ++p;
        if (p <= len) {
          at(p) = static_cast<char>(key_code);
          e = p;
          if (e < len && at(e + 1) == '/') ++e;
        } else {
          e = c;
        }
      } else {
        e = c;
        if (!modal) Beep();
      }
    } else if (key_code == '/') {
      e = c;
      if (c < len && at(c + 1) == '/') ++e;
      if (!modal && (e == 0 || at(e) != '/')) Beep();
    } else {
      e = c;
    }
    control.Set_Text(t);
    control.Set_Caret(e);
  });
  return 0;
}

Int16 Is_Valid_Date(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return basic::False;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (text[i] < '0' || text[i] > '9') return basic::False;
  int month = std::stoi(text.substr(0, 2)), day = std::stoi(text.substr(3, 2)), year = std::stoi(text.substr(6, 4));
  if (month < 1 || month > 12 || year < 1900 || year > 2100) return basic::False;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int days = 31;
  if (month == 2) days = leap ? 29 : 28;
  else if (month == 4 || month == 6 || month == 9 || month == 11) days = 30;
  return basic::Bool(day >= 1 && day <= days);
}

void Date_Value_Text(const double& date_value, std::string& text) {
  Trap_Void([&] { text = Date_Value_To_Text(date_value); });
}
