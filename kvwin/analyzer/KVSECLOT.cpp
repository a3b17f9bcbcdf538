#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstdint>
#include <string>

#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;
using basic::Int32;

std::vector<SecurityLot> gSecurityLots;
KV_PLAN_STATE(gSecurityLots);
Int16 gSecFirstYear = 0, gSecLastYear = 0;
KV_PLAN_STATE(gSecFirstYear, gSecLastYear);
Int16 gSecYearPerPage = 0, gSecSeparateShortLong = 0, gSecSuppressOtherCols = 0, gSecSuppressZeroCols = 0;
KV_PLAN_STATE(gSecSeparateShortLong, gSecSuppressOtherCols, gSecSuppressZeroCols, gSecYearPerPage);

namespace {

struct Date_Parts {
  int month, day, year;
};

// Month from the first two characters, day from characters 4 and 5, year from the last four.
Date_Parts Parts(const std::string& d) {
  auto num = [&](size_t at, size_t n) { return at + n <= d.size() ? static_cast<int>(basic::Val(d.substr(at, n))) : 0; };
  return {num(0, 2), num(3, 2), d.size() >= 4 ? static_cast<int>(basic::Val(d.substr(d.size() - 4))) : 0};
}

int Month_Length(int month, int year) {
  if (month == 2) return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

bool After(const std::string& a, const char* b) { return Compare_Dates(a, b) > 0; }
bool Before(const std::string& a, const char* b) { return Compare_Dates(a, b) < 0; }

bool Layout_Of_Cases() { return gDataLayout == 0 || gDataLayout == 1; }

}  // namespace

Int16 Compare_Dates(const std::string& a, const std::string& b) {
  const Date_Parts x = Parts(a), y = Parts(b);
  if (x.year != y.year) return static_cast<Int16>(x.year - y.year);
  if (x.month != y.month) return static_cast<Int16>(x.month - y.month);
  return static_cast<Int16>(x.day - y.day);
}

Int16 Months_Held(const std::string& acquired, const std::string& sold) {
  const Date_Parts a = Parts(acquired), s = Parts(sold);
  int months = 12 * (s.year - a.year) + (s.month - a.month);
  if (s.day > a.day && a.day != Month_Length(a.month, a.year)) ++months;
  return static_cast<Int16>(months);
}

void Classify_Holding_Period(Int16 lot) {
  SecurityLot& l = gSecurityLots.at(static_cast<size_t>(lot));
  const std::string a = basic::Trim(l.DateAcquired), sold = basic::Trim(l.DateSold);
  // 1. A missing or bad date: no class, whatever the override.
  if (!Is_Valid_Date(a) || !Is_Valid_Date(sold)) {
    l.HoldingClass = hpNone;
    return;
  }
  // 2-3. A sale before the purchase counts as a sale on the purchase date.
  const std::string s = Compare_Dates(a, sold) > 0 ? a : sold;
  const Date_Parts p = Parts(s);
  l.YearSold = static_cast<Int16>(p.year);
  l.MonthSold = static_cast<Int16>(p.month);
  // 4.
  if (l.HoldingOverride == -1) return;
  // 5. Six months for purchases from 06/23/1984 to 12/31/1987, else a year.
  const int required = After(a, "06/22/1984") && Before(a, "01/01/1988") ? 6 : 12;
  const int months = Months_Held(a, s);
  const bool after_may_2003 = After(s, "05/05/2003") && Before(s, "01/01/2004");
  if (months > required) {
    // 6. Long term.
    if (After(s, "12/31/1996") && Before(s, "05/07/1997")) l.HoldingClass = hpRate28;
    else if (After(s, "07/28/1997") && Before(s, "01/01/1998") && months <= 18) l.HoldingClass = hpRate28;
    else if (after_may_2003) l.HoldingClass = hpLongPostMay2003;
    else if (After(s, "12/31/2003")) l.HoldingClass = hpOtherLong;
    // A purchase through 12/31/2000 is one made before 2001, as the class's name says.
    else if (After(s, "12/31/2000") && months > 60 && l.SalesPrice > l.CostBasis && !After(a, "12/31/2000"))
      l.HoldingClass = hpFiveYear;
    else l.HoldingClass = hpOtherLong;
  } else {
    // 7. Short term.
    l.HoldingClass = after_may_2003 ? hpShortPostMay2003 : hpShortTerm;
  }
}

void Check_Lot_Classes(Int16 lot) {
  SecurityLot& l = gSecurityLots.at(static_cast<size_t>(lot));
  // 1-2.
  if (l.HoldingClass < 0 || l.HoldingClass > 7) l.HoldingClass = hpNone;
  if (l.HoldingOverride != 0) l.HoldingOverride = -1;
  const std::string a = basic::Trim(l.DateAcquired), sold = basic::Trim(l.DateSold);
  if (!Is_Valid_Date(a) || !Is_Valid_Date(sold)) return;
  // 3.
  std::string d = sold;
  if (Compare_Dates(a, sold) > 0) {
    d = a;
    if (l.HoldingOverride != -1) {
      l.HoldingOverride = -1;
      Show_Message(497, "^1" + std::to_string(lot));
    }
  }
  // 4.
  if (l.HoldingOverride == 0) return;
  // 5. The stored class brought into line with the sale date.
  const bool gain = l.SalesPrice > l.CostBasis;
  switch (l.HoldingClass) {
    case 0: case 1: case 2:
      l.HoldingClass = hpShortTerm;
      break;
    case 3:
      if (!After(d, "12/31/1996")) l.HoldingClass = hpOtherLong;
      break;
    case 4:
      if (After(d, "12/31/1996") && Before(d, "05/07/1997")) l.HoldingClass = hpRate28;
      break;
    case 5:
      if (!(After(d, "12/31/2000") && gain)) l.HoldingClass = hpOtherLong;
      break;
    default:  // 6 or 7
      l.HoldingClass = gain && After(d, "12/31/2000") && !After(d, "12/31/2005") ? hpFiveYear : hpOtherLong;
      break;
  }
}

void Classify_Loaded_Lot(Int16 lot, bool plan_file) {
  if (plan_file) Check_Lot_Classes(lot);
  Classify_Holding_Period(lot);
}

bool Is_Lot_Empty(const SecurityLot& lot) {
  auto blank = [](const std::string& t) { return t.find_first_not_of(std::string(" \0", 2)) == std::string::npos; };
  return blank(lot.Description) && blank(lot.DateAcquired) && blank(lot.DateSold) && lot.SalesPrice == 0 &&
         lot.CostBasis == 0;
}

bool Plan_Has_Lots() {
  for (int k = 1; k <= Security_Lot_Count(); ++k)
    if (!Is_Lot_Empty(gSecurityLots[static_cast<size_t>(k)])) return true;
  return false;
}

Int32 New_Lot_Include_Mask() { return gMinorChildAnalysis != 0 || gDataLayout == 2 ? 1 : -1; }

std::function<bool(const std::string&)>& Include_Text_Too_Wide_On_Screen() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

std::string Include_In_Case_Text(Int32 mask, bool show_multiple) {
  const int cases = gNumCases;
  const bool yes_no = gAnnualizationAnalysis != 0 || gDataLayout == 3;
  // 1-2.
  if (mask == -1) {
    if (gDataLayout == 4) return "Both";
    return yes_no || cases == 1 ? "Yes" : "All";
  }
  if (mask == 0) return yes_no || (cases == 1 && Layout_Of_Cases()) ? "No" : "None";
  // 3. One case.
  for (int i = 0; i < cases && i < 31; ++i) {
    if (mask != (Int32{1} << i)) continue;
    if (gDataLayout == 2 || gDataLayout == 4) return i == 0 ? "Original" : gDataLayout == 2 ? "Adjustment" : "Adjusted";
    if (gMinorChildAnalysis != 0 && i == 0) return "Parent";
    if (gMultiNonresident != 0) return "Yes";
    if (gMinorChildAnalysis != 0) return "Child " + std::to_string(i);
    return "Case " + std::to_string(i + 1);
  }
  // 4. Several cases.
  if (show_multiple) return "Multiple";
  std::string list;
  for (int j = 0; j < cases && j < 32; ++j) {
    if ((static_cast<std::uint32_t>(mask) >> j) & 1U) list += (list.empty() ? "" : ", ") + std::to_string(j + 1);
  }
  // 5. Fitted to the print field or to the grid's column: cut before the last comma, with "+".
  std::function<bool(const std::string&)> too_wide;
  if (gOutToPrinter != 0 || gOutToFile != 0 || gOutToPreview != 0)
    too_wide = [](const std::string& t) { return Output_Text_Width(t) > gFieldWidth; };
  else too_wide = Include_Text_Too_Wide_On_Screen();
  if (too_wide) {
    for (size_t comma = list.rfind(','); comma != std::string::npos && too_wide(list); comma = list.rfind(','))
      list = list.substr(0, comma) + "+";
  }
  return list;
}

std::string Include_In_Case_Choices() {
  const int cases = gNumCases;
  std::vector<std::string> items;
  // 1.
  if (gMinorChildAnalysis != 0) items = {"Parent"};
  else if (gDataLayout == 2) items = {"Original", "Adjustment"};
  else if (gDataLayout == 4) items = {"Both", "Original", "Adjusted"};
  else if (gAnnualizationAnalysis != 0 || cases == 1 || gDataLayout == 3) items = {"Yes"};
  else items = {"All"};
  // 2.
  if (cases > 1 && Layout_Of_Cases() && gAnnualizationAnalysis == 0) {
    if (gMinorChildAnalysis != 0) {
      for (int n = 1; n <= cases - 1; ++n) items.push_back("Child " + std::to_string(n));
    } else {
      for (int n = 1; n <= cases; ++n) items.push_back("Case " + std::to_string(n));
      if (cases > 2) items.push_back("Multiple");
    }
  }
  // 3.
  const bool no = gAnnualizationAnalysis != 0 || gDataLayout == 3 || (cases == 1 && Layout_Of_Cases());
  items.push_back(no ? "No" : "None");
  std::string out;
  for (size_t k = 0; k < items.size(); ++k) out += (k ? "\t" : "") + items[k];
  return out;
}

Int32 Parse_Include_In_Case(const std::string& text, Int32 current_mask) {
  if (text.empty() || text == "All" || text == "Both" || text == "Yes") return -1;
  if (text == "No" || text == "None") return 0;
  if (text == "Original" || text == "Parent") return 1;
  if (text == "Adjusted" || text == "Adjustment") return 2;
  if (text == "Multiple") return current_mask;
  const std::string word = gMinorChildAnalysis != 0 ? "Child " : "Case ";
  if (text.size() > word.size() && text.compare(0, word.size(), word) == 0) {
    const std::string digits = text.substr(word.size());
    if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
      const int n = std::stoi(digits);
      if (gMinorChildAnalysis != 0 && n >= 1 && n <= gNumCases - 1) return Int32{1} << n;
      if (gMinorChildAnalysis == 0 && n >= 1 && n <= gNumCases) return Int32{1} << (n - 1);
    }
  }
  return 0;
}

std::string Format_Lot_Amount(double amount, Int16& overflow) {
  const std::string text = basic::Format(amount, gNumberFormat);
  const size_t room = gNumberFormat.size() + (amount < 0 ? 1 : 0);
  if (text.size() > room) {
    overflow = -1;
    return std::string(gNumberFormat.size(), '*');
  }
  overflow = 0;
  return text;
}

void Reset_Security_Lots() {
  gSecurityLots.clear();
  gSecFirstYear = gSecLastYear = 0;
  gSecYearPerPage = gSecSeparateShortLong = gSecSuppressOtherCols = gSecSuppressZeroCols = 0;
}
