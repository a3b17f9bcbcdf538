#include "kvwin/worksheet/KVENTRYTXT.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kvwin/common/KVDATES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVREFRESH.h"

using basic::Int16;

namespace {

Entry_Reading Refuse(Int16 message, std::string parameter = "") {
  Entry_Reading r;
  r.Message = message;
  r.Parameter = std::move(parameter);
  return r;
}

Entry_Reading Accept(double value) {
  Entry_Reading r;
  r.Accepted = true;
  r.Value = value;
  return r;
}

std::string Trim_Blanks(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool All_Digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// A date text in one of the typed forms, with its four-digit year; empty when it is none of them.
std::string Four_Digit_Date(const std::string& t, bool narrow) {
  auto shape = [&](size_t n) { return t.size() == n && t[2] == '/' && t[5] == '/' && All_Digits(t, 0, 2) && All_Digits(t, 3, 2); };
  if (shape(10) && All_Digits(t, 6, 4)) return t;
  bool masked = shape(10) && All_Digits(t, 6, 2) && t.substr(8) == "__";
  bool short_form = narrow && shape(8) && All_Digits(t, 6, 2);
  if (!masked && !short_form) return "";
  return t.substr(0, 6) + (t[6] < '3' ? "20" : "19") + t.substr(6, 2);
}

Entry_Reading Read_Date(const Entry_Cell& cell, const std::string& t) {
  if (t.empty() || t == "0" || t == "__/__/____" || t == "__/__/__") return Accept(0);
  std::string d = Four_Digit_Date(t, cell.Narrow_Dates);
  if (d.empty() || !Is_Valid_Date(d)) return Refuse(922, "^1" + t);
  int month = std::atoi(d.substr(0, 2).c_str()), day = std::atoi(d.substr(3, 2).c_str());
  int year = std::atoi(d.substr(6, 4).c_str());
  return Accept(Date_Value(year, month, day));
}

}  // namespace

Entry_Cell Plan_Entry_Cell(Int16 row_type) {
  Entry_Cell cell;
  cell.Row_Type = row_type;
  cell.Dollar_Digits = gDollarDigits;
  cell.Cents = gCentsOption;
  cell.Plain_Width = static_cast<Int16>(std::max<size_t>(gNumberFormat.size(), 2) - 1);
  cell.Narrow_Dates = gDollarDigits == 7 && gCentsOption == 0;
  return cell;
}

Entry_Reading Read_Typed_Entry(const Entry_Cell& cell, const std::string& text) {
  const Int16 t = cell.Row_Type;
  std::string s = Trim_Blanks(text);
  if (t == rtDate) return Read_Date(cell, s);
  if (s.empty()) return Accept(0);
  const bool plain = t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated;
  // The not-applicable mark is the plan's, never typed: a cell that holds it takes no entry, so a
  // typed one would shut the cell for good.
  if (s == "N/A" || s == "n/a") return Refuse(927, "");
  // Sign, digits (commas between groups of three), point, fraction.
  size_t i = 0;
  bool negative = false;
  if (s[i] == '-') {
    negative = true;
    ++i;
  }
  std::string whole, fraction;
  bool point = false, commas_ok = true;
  size_t group = 0;
  bool grouped = false;
  for (; i < s.size(); ++i) {
    char ch = s[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      (point ? fraction : whole) += ch;
      ++group;
    } else if (ch == ',' && !point && !whole.empty()) {
      if ((grouped && group != 3) || (!grouped && group > 3)) commas_ok = false;
      grouped = true;
      group = 0;
    } else if (ch == '.' && !point) {
      point = true;
      if (grouped && group != 3) commas_ok = false;
      grouped = false;
    } else {
      return Refuse(921, "^1" + s);
    }
  }
  if (grouped && group != 3) commas_ok = false;
  if ((whole.empty() && fraction.empty()) || !commas_ok) return Refuse(921, "^1" + s);
  if (cell.Choice_Items > 0) {
    if (negative || point) return Refuse(921, "^1" + s);
    long n = std::atol(whole.c_str());
    if (whole.size() > 4 || n < 0 || n > cell.Choice_Items) return Refuse(921, "^1" + s);
    return Accept(static_cast<double>(n));
  }
  if (negative && !cell.Negative_Allowed) return Refuse(924, "");
  size_t lead = whole.find_first_not_of('0');
  size_t digits = lead == std::string::npos ? 0 : whole.size() - lead;
  if (plain) {
    if (s.size() > static_cast<size_t>(std::max<Int16>(cell.Plain_Width, 1))) return Refuse(923, "^1" + s);
  } else {
    if (digits > static_cast<size_t>(cell.Dollar_Digits))
      return Refuse(923, "^1" + s + "^2" + std::to_string(cell.Dollar_Digits));
    if (!cell.Any_Fraction && fraction.size() > static_cast<size_t>(cell.Cents)) return Refuse(925, "^1" + s);
  }
  double v = std::strtod((whole.empty() ? "0" : whole).append(".").append(fraction.empty() ? "0" : fraction).c_str(), nullptr);
  return Accept(negative ? -v : v);
}
