// The state specification assumptions dialog's rules.
#include "kvwin/specs/KVSTASSUMP.h"

#include <algorithm>
#include <cctype>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVRELAY.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/specs/KVSPECDLG.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

namespace {
constexpr int kLastListYear = 2007, kMostYears = 40;
}

Int16 State_Assumptions_Rules::Slot() const { return gSpecSlot < 1 ? 1 : gSpecSlot; }
std::string State_Assumptions_Rules::Kind() const { return Slot() == 1 ? "resident" : "nonresident"; }

void State_Assumptions_Rules::Load() {
  // 1. - 3.
  Busy_Cursor_On();
  const Int16 s = Slot();
  gOldSpecFirstYear = gSpecFirstYear(s);
  gOldSpecYears = gSpecYears(s);
  mYearRefused = false;
  closed = false;
  description = basic::Trim(gSpecDescription(s));
  year_text = std::to_string(gSpecFirstYear(s));
  mLastGoodYear = year_text;
  // 4. The year list by kind.
  mMinFirstYear = s == 1 ? 1984 : 1996;
  mListFirstYear = s == 1 ? 1987 : 1996;
  year_list.clear();
  year_selected = -1;
  for (int y = mListFirstYear; y <= kLastListYear; ++y) {
    if (y == gSpecFirstYear(s)) year_selected = static_cast<int>(year_list.size());
    year_list.push_back(std::to_string(y));
  }
  // 5.
  years_list.clear();
  for (int n = 1; n <= kMostYears; ++n) years_list.push_back(std::to_string(n));
  years_selected = gSpecYears(s) >= 1 && gSpecYears(s) <= kMostYears ? gSpecYears(s) - 1 : -1;
  // 6.
  caption = "Resident State Specification Assumptions";
  help_topic = 13105;
  if (s > 1) {
    caption = "Nonr" + caption.substr(1);
    help_topic += 1000;
  }
  // 7. The label states the limit of 40.
  number_label = "&Number of Years for State Tax Specifications (Limit 16) .";
  const long at = basic::InStr(number_label, "Limit");
  if (at > 0) number_label = basic::Left(number_label, at + 5) + std::to_string(kMostYears) + basic::Mid(number_label, at + 8);
  // 8.
  Busy_Cursor_Off();
}

bool State_Assumptions_Rules::Year_Key(char key, int& caret, int selection) {
  if (key == 8) return true;
  if (!std::isdigit(static_cast<unsigned char>(key))) return false;
  // A fifth digit replaces the fourth.
  if (caret >= 4 || (static_cast<int>(year_text.size()) >= 4 && selection == 0)) {
    year_text = year_text.substr(0, 3);
    caret = 3;
  }
  return true;
}

void State_Assumptions_Rules::Year_Lost_Focus() {
  if (mValidating) return;
  // 1. - 2.
  mValidating = true;
  mYearRefused = false;
  const double typed = basic::Val(year_text);
  const Int16 year = typed > 32767 || typed < -32768 ? Int16(0) : static_cast<Int16>(basic::CInt(typed));
  year_text = std::to_string(year);
  // 3.
  if (year >= mMinFirstYear) {
    mLastGoodYear = year_text;
  } else {
    Show_Message(646, "^1" + std::to_string(mMinFirstYear));
    mYearRefused = true;
    year_text = mLastGoodYear;
  }
  // 4.
  year_selected = -1;
  for (size_t i = 0; i < year_list.size(); ++i)
    if (year_list[i] == mLastGoodYear) year_selected = static_cast<int>(i);
  mValidating = false;
}

void State_Assumptions_Rules::OK() {
  const Int16 s = Slot();
  // 1.
  if (mFocusedCombo == 1) {
    Year_Lost_Focus();
    if (mYearRefused) return;
  }
  // 2.
  const Int16 first = static_cast<Int16>(basic::CInt(std::min(basic::Val(year_text), 32767.0)));
  const Int16 years = static_cast<Int16>(years_selected + 1);
  gSpecFirstYear(s) = first;
  gSpecYears(s) = years;
  gColumnCount = years;
  // 3. - 4.
  if (basic::Trim(description).empty()) {
    Show_Message(594, "^1description");
    mFocusedCombo = 0;
    return;
  }
  if (first == 0) {
    Show_Message(646, "^1" + std::to_string(mMinFirstYear));
    mFocusedCombo = 1;
    return;
  }
  if (years == 0) {
    Show_Message(719, "");
    mFocusedCombo = 2;
    return;
  }
  const std::string kind = Kind();
  // 5.
  if (first != gOldSpecFirstYear &&
      Show_Message(214, "^1" + kind + "^2" + std::to_string(mListFirstYear)) == ansCancel)
    return;
  // 6. Years dropped or added.
  if (gOldSpecFirstYear != 0) {
    const int old_last = gOldSpecFirstYear + gOldSpecYears - 1, new_last = first + years - 1;
    const std::string tail = "^3" + kind;
    if (first > gOldSpecFirstYear &&
        Show_Message(648, "^1" + std::to_string(gOldSpecFirstYear) + "^2" + std::to_string(first) + tail) == ansCancel)
      return;
    if (new_last < old_last &&
        Show_Message(649, "^1" + std::to_string(old_last) + "^2" + std::to_string(new_last) + tail) == ansCancel)
      return;
    if (first < gOldSpecFirstYear) {
      const Int16 a = Show_Message(650, "^1" + std::to_string(gOldSpecFirstYear) + "^2" + std::to_string(first) + tail);
      if (a == ansCancel) return;
      if (a == ansYes) gCarryFirstYear = basic::True;
    }
    if (new_last > old_last) {
      const Int16 a = Show_Message(651, "^1" + std::to_string(old_last) + "^2" + std::to_string(new_last) + tail);
      if (a == ansCancel) return;
      if (a == ansYes) gCarryLastSpecYear = basic::True;
    }
    if (first != gOldSpecFirstYear || years != gOldSpecYears) Relayout_Spec_Worksheets();
  }
  // 7. Compared with the description as the box showed it (outer blanks cut), so that opening and
  // closing the dialog does not by itself mark the specification altered.
  if (description != basic::Trim(gSpecDescription(s))) {
    Mark_Spec_Altered(s);
    gSpecDescription(s) = description;
    Set_Spec_Mode_Caption();
  }
  // 8.
  closed = true;
}

void State_Assumptions_Rules::Cancel() {
  const Int16 s = Slot();
  bool changed = false;
  // 1.
  if (description != basic::Trim(gSpecDescription(s))) {
    description = basic::Trim(gSpecDescription(s));
    changed = true;
  }
  if (static_cast<Int16>(basic::Val(year_text)) != gOldSpecFirstYear) {
    year_text = std::to_string(gOldSpecFirstYear);
    changed = true;
  }
  if (years_selected + 1 != gOldSpecYears) {
    years_selected = gOldSpecYears - 1;
    changed = true;
  }
  // 2. - 4.
  gSpecFirstYear(s) = gOldSpecFirstYear;
  gSpecYears(s) = gOldSpecYears;
  gColumnCount = gOldSpecYears;
  if (changed) Show_Message(666, "^1state assumption");
  closed = true;
}

bool State_Assumptions_Rules::Help() {
  if (mFocusedCombo == 1) {
    Year_Lost_Focus();
    if (mYearRefused) return false;
  }
  return true;
}

void Menu_State_Assumptions(const std::function<void(State_Assumptions_Rules&)>& show) {
  if (gMultiNonresident) {
    Show_Message(763, "");
    return;
  }
  State_Assumptions_Rules rules;
  rules.Load();
  show(rules);
  const Int16 s = gSpecSlot < 1 ? 1 : gSpecSlot;
  if (gSpecYears(s) != gOldSpecYears || gSpecFirstYear(s) != gOldSpecFirstYear) {
    // A new span: the specification changed and the mode's columns follow its years; the open
    // specification worksheets are laid out again for them, and coloured again when years were
    // added (their new columns take the colours of entry cells).
    Freeze_Screen(basic::False);
    Mark_Spec_Altered(s);
    Set_Spec_Column_Layout();
    Apply_Cases_Years_Layout();
    if (gOldSpecYears < gSpecYears(s)) Apply_Grid_Colors(0);
    Int16 all = 0;
    Refresh_All_Windows(all);
    Unfreeze_Screen(basic::False);
  }
}
