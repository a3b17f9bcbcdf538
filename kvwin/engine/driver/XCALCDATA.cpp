// The engine's comma-list reader, row sums and not-applicable marking.

#include "kvwin/engine/driver/XCALCDATA.h"

#include "kvwin/engine/driver/XKVCALCS.h"

using basic::BlankMark;
using basic::NotApplicableMark;

std::string gDataList;
Int16 gDataPos = 1;

void RESTORE(const std::string& list) {
  gDataList = list;
  gDataPos = 1;
}

void READ(double& target) {
  basic::RoutineScope scope("xcalcdata.READ");
  const long len = static_cast<long>(gDataList.size());
  long comma = 0;
  if (gDataPos >= 1 && gDataPos <= len) {
    size_t p = gDataList.find(',', static_cast<size_t>(gDataPos - 1));
    if (p != std::string::npos) comma = static_cast<long>(p) + 1;
  }
  if (comma == 0) comma = len + 1;
  long field_length = comma - gDataPos;
  // After the last field the next field would have a negative length: out of data.
  if (field_length < 0 || gDataPos < 1) basic::Raise(basic::errIllegalCall);
  target = basic::Val(std::string_view(gDataList).substr(static_cast<size_t>(gDataPos - 1),
                                                          static_cast<size_t>(field_length)));
  gDataPos = basic::I16(comma + 1);
}

void READ(Int16& target) {
  double v;
  READ(v);
  target = basic::CInt(v);
}

namespace {

// Reads one whole-number element of a "ws,row,row" list; anything else is a type mismatch.
Int16 List_Element(std::string_view element) {
  size_t i = 0;
  while (i < element.size() && element[i] == ' ') ++i;
  size_t start = i;
  if (i < element.size() && (element[i] == '-' || element[i] == '+')) ++i;
  size_t digits = i;
  while (i < element.size() && element[i] >= '0' && element[i] <= '9') ++i;
  size_t end = i;
  while (i < element.size() && element[i] == ' ') ++i;
  if (end == digits || i != element.size()) basic::Raise(basic::errTypeMismatch);
  return basic::CInt(basic::Val(element.substr(start, end - start)));
}

// Calls f(worksheet, row) for every row of a "ws,row,row,..." list.
template <class F>
void For_Each_Listed_Row(const std::string& list, F&& f) {
  std::string_view s(list);
  size_t p = s.find(',');
  Int16 ws = List_Element(s.substr(0, p));
  while (p != std::string_view::npos) {
    size_t q = s.find(',', p + 1);
    std::string_view e = s.substr(p + 1, q == std::string_view::npos ? std::string_view::npos : q - p - 1);
    f(ws, List_Element(e));
    p = q;
  }
}

}  // namespace

void Addem(const std::string& list, double& result) {
  basic::RoutineScope scope("xcalcdata.Addem");
  double sum = 0;
  For_Each_Listed_Row(list, [&](Int16 ws, Int16 row) {
    double v;
    Get_Cell_Value(ws, row, gCalcColumn, v);
    if (!basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) sum += v;
  });
  result = sum;
}

double Addem(const std::string& list) {
  double r;
  Addem(list, r);
  return r;
}

void NOT_APPLICABLE_M(const std::string& list, const Int16& first_year, const Int16& rule) {
  basic::RoutineScope scope("xcalcdata.NOT_APPLICABLE_M");
  const Int16 y = gColumnYears(gCalcColumn);
  bool mark;
  if (rule == 0) {
    mark = y <= first_year;
  } else if (rule == 1) {
    mark = y > first_year;
  } else if (first_year <= y && y <= rule) {
    mark = true;
  } else if (first_year < 0 || rule < 0) {
    mark = y < std::abs(first_year) || y > std::abs(rule);
  } else {
    mark = false;
  }
  For_Each_Listed_Row(list, [&](Int16 ws, Int16 row) {
    Int16 type;
    Get_Row_Type(ws, row, type);
    if (type == rtHeading || type == rtHeadingNoValue) return;
    if (mark) {
      Put_Cell_Value(ws, row, gCalcColumn, NotApplicableMark);
    } else {
      double v;
      Get_Cell_Value(ws, row, gCalcColumn, v);
      if (basic::Is_NA(v)) Put_Cell_Value(ws, row, gCalcColumn, 0.0);
    }
  });
}

void CLEAR_NAS_ON_WS(const Int16& worksheet) {
  basic::RoutineScope scope("xcalcdata.CLEAR_NAS_ON_WS");
  const Int16 rows = gWorksheetRowCount(worksheet);
  for (Int16 r = 1; r <= rows; ++r) {
    double& v = gCellValues(worksheet, r, gCalcColumn);
    if (basic::Is_NA(v)) v = 0;
  }
}

void NA_ALL_ROWS(const Int16& worksheet) {
  basic::RoutineScope scope("xcalcdata.NA_ALL_ROWS");
  const Int16 rows = gWorksheetRowCount(worksheet);
  for (Int16 r = 1; r <= rows; ++r) gCellValues(worksheet, r, gCalcColumn) = NotApplicableMark;
}
