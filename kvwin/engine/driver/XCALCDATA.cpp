// The engine's comma-list reader, row sums and not-applicable marking.

#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <unordered_map>

#include "kvwin/engine/driver/XKVCALCS.h"

using basic::BlankMark;
using basic::NotApplicableMark;

namespace {

// Lists are kept by their text for the whole run; a node-based map keeps every element where it
// was made, so the reader and callers may hold on to them.
struct Text_Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using Text_Map = std::unordered_map<std::string, T, Text_Hash, std::equal_to<>>;

// Eight bytes of a text from position i.
inline std::uint64_t Word_At(std::string_view s, size_t i) {
  std::uint64_t w;
  std::memcpy(&w, s.data() + i, sizeof w);
  return w;
}

// The same text, compared eight bytes at a time (the last eight overlapping the ones before): the
// lists are short, and this spares the call of a general comparison on every lookup.
inline bool Same_Text(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (b.size() != n) return false;
  if (n < 8) return std::memcmp(a.data(), b.data(), n) == 0;
  for (size_t i = 0; i + 8 < n; i += 8)
    if (Word_At(a, i) != Word_At(b, i)) return false;
  return Word_At(a, n - 8) == Word_At(b, n - 8);
}

// The map of all lists (`Lists`) is reached only when the list is not among those met last.
template <class T, Text_Map<T>& (*Lists)()>
const T& Kept(std::string_view text) {
  // The lists met last, by where their text lies: a list literal comes at the same address every
  // time, and comparing its text with the kept one costs less than hashing it. The text is always
  // compared, so a different text at a reused address is looked up afresh.
  struct Recent {
    const char* data = nullptr;
    const std::pair<const std::string, T>* entry = nullptr;
  };
  // The slot comes from every bit of the address: literals lie packed a few bytes apart, and
  // the low bits alone put neighbours (and texts a multiple of the table's span apart) in one
  // slot, where each would push the other out and be hashed at every call.
  static std::array<Recent, 1024> recent;
  const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text.data())) *
                              0x9E3779B97F4A7C15ull;
  Recent& r = recent[static_cast<size_t>(mixed >> 54)];
  if (r.entry && r.data == text.data() && Same_Text(r.entry->first, text)) return r.entry->second;
  Text_Map<T>& map = Lists();
  auto it = map.find(text);
  if (it == map.end()) it = map.emplace(std::string(text), T(text)).first;
  r = {text.data(), &*it};
  return it->second;
}

Text_Map<Data_List>& Data_Lists() {
  static Text_Map<Data_List> lists;
  return lists;
}

// Index of the next field: the field READ found last time, to spare the search in the common case
// of reading a list straight through.
long gNextField = 0;
KV_WORKING_STATE(gNextField);

}  // namespace

Data_List::Data_List(std::string_view text) : text_(text) {
  const long len = static_cast<long>(text.size());
  long start = 1;
  for (;;) {
    size_t p = text.find(',', static_cast<size_t>(start - 1));
    const long comma = p == std::string_view::npos ? len + 1 : static_cast<long>(p) + 1;
    starts_.push_back(start);
    values_.push_back(basic::Val(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(comma - start))));
    start = comma + 1;
    if (comma > len) break;
  }
  starts_.push_back(start);
}

const Data_List& Parsed_Data_List(std::string_view text) { return Kept<Data_List, Data_Lists>(text); }

double Data_List_Number(const Data_List& list, long n) {
  if (n < 1) return 0;
  if (n > list.Field_Count()) {
    basic::RoutineScope scope("xcalcdata.READ");
    basic::Raise(basic::errIllegalCall);
  }
  return list.Value(n - 1);
}

Data_List_Text::Data_List_Text() : list_(&Parsed_Data_List(std::string_view())) {}

Data_List_Text& Data_List_Text::operator=(std::string_view text) {
  list_ = &Parsed_Data_List(text);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const Data_List_Text& list) { return out << list.str(); }

Data_List_Text gDataList;
KV_WORKING_STATE(gDataList);
Int16 gDataPos = 1;
KV_WORKING_STATE(gDataPos);

void RESTORE(std::string_view list) {
  gDataList = list;
  gDataPos = 1;
  gNextField = 0;
}

namespace {

// READ on the text itself, for a position that is not the start of a field (set from outside) and
// for reading past the end.
void Read_Text(double& target) {
  basic::RoutineScope scope("xcalcdata.READ");
  const std::string& text = gDataList.str();
  const long len = static_cast<long>(text.size());
  long comma = 0;
  if (gDataPos >= 1 && gDataPos <= len) {
    size_t p = text.find(',', static_cast<size_t>(gDataPos - 1));
    if (p != std::string::npos) comma = static_cast<long>(p) + 1;
  }
  if (comma == 0) comma = len + 1;
  long field_length = comma - gDataPos;
  // After the last field the next field would have a negative length: out of data.
  if (field_length < 0 || gDataPos < 1) basic::Raise(basic::errIllegalCall);
  target = basic::Val(std::string_view(text).substr(static_cast<size_t>(gDataPos - 1),
                                                     static_cast<size_t>(field_length)));
  gDataPos = basic::I16(comma + 1);
}

}  // namespace

void READ(double& target) {
  const Data_List& list = gDataList.List();
  const long n = list.Field_Count();
  long i = gNextField;
  if (i < 0 || i >= n || list.Start(i) != gDataPos) {
    // Find the field that starts at the position, if any.
    long lo = 0, hi = n;
    while (lo < hi) {
      long mid = (lo + hi) / 2;
      if (list.Start(mid) < gDataPos)
        lo = mid + 1;
      else
        hi = mid;
    }
    i = lo;
  }
  if (i >= n || list.Start(i) != gDataPos || list.Start(i + 1) > 32767) {
    Read_Text(target);
    gNextField = 0;
    return;
  }
  target = list.Value(i);
  gDataPos = static_cast<Int16>(list.Start(i + 1));
  gNextField = i + 1;
}

void READ(Int16& target) {
  double v;
  READ(v);
  target = basic::CInt(v);
}

namespace {

// A "ws,row,row,..." list read as whole numbers: the worksheet and the rows up to the first element
// that is not one, and the error that element raises when the list is walked.
struct Row_List {
  explicit Row_List(std::string_view list);
  Int16 ws = 0;
  std::vector<Int16> rows;
  std::optional<basic::RuntimeError> error;
  // Where each listed cell lies within a column of the cell store, -1 for a cell read through the
  // store's reader; made for the store's bounds of `offsets_for` and made again when they change.
  mutable std::vector<long> offsets;
  mutable std::array<long, 4> offsets_for{};
  // Every listed cell is read straight from the store (none is -1).
  mutable bool all_direct = false;
};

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

Row_List::Row_List(std::string_view s) {
  try {
    size_t p = s.find(',');
    ws = List_Element(s.substr(0, p));
    while (p != std::string_view::npos) {
      size_t q = s.find(',', p + 1);
      std::string_view e = s.substr(p + 1, q == std::string_view::npos ? std::string_view::npos : q - p - 1);
      rows.push_back(List_Element(e));
      p = q;
    }
  } catch (const basic::RuntimeError& e) {
    error = e;
  }
}

Text_Map<Row_List>& Row_Lists() {
  static Text_Map<Row_List> lists;
  return lists;
}

// Calls f(worksheet, row) for every row of a "ws,row,row,..." list, in order; an element that is
// not a whole number raises its error when the walk reaches it.
template <class F>
void For_Each_Listed_Row(std::string_view text, F&& f) {
  const Row_List& list = Kept<Row_List, Row_Lists>(text);
  for (Int16 row : list.rows) f(list.ws, row);
  // Raised again where it stood, in the context of the routine walking the list.
  if (list.error) basic::Raise(list.error->number(), list.error->where());
}

// A listed cell of the column being calculated: a built-in worksheet's straight from the cell
// store, every other address (batch input, the activity list, subworksheets) through the store's
// reader.
double Listed_Cell(Int16 ws, Int16 row) {
  if (ws >= 1 && ws <= 190 && ws != kBatchWs && ws != kActivityListWs && row >= 1 && row <= 127)
    return gCellValues(ws, row, gCalcColumn);
  double v;
  Get_Cell_Value(ws, row, gCalcColumn, v);
  return v;
}

}  // namespace

namespace {

// The in-column offsets of a list's cells for the store's present bounds: a built-in worksheet's
// cell that Listed_Cell reads straight from the store, when it lies inside the store.
const std::vector<long>& Column_Offsets(const Row_List& list) {
  const std::array<long, 4> bounds{gCellValues.LBound(1), gCellValues.UBound(1), gCellValues.LBound(2),
                                   gCellValues.UBound(2)};
  const std::array<long, 4>& kept = list.offsets_for;
  if (list.offsets.size() == list.rows.size() && kept[0] == bounds[0] && kept[1] == bounds[1] &&
      kept[2] == bounds[2] && kept[3] == bounds[3])
    return list.offsets;
  const long ws = list.ws;
  const bool direct_ws = ws >= 1 && ws <= 190 && ws != kBatchWs && ws != kActivityListWs && ws >= bounds[0] &&
                         ws <= bounds[1];
  list.offsets.clear();
  list.all_direct = true;
  for (Int16 row : list.rows) {
    const bool direct = direct_ws && row >= 1 && row <= 127 && row >= bounds[2] && row <= bounds[3];
    list.offsets.push_back(direct ? (ws - bounds[0]) + (row - bounds[2]) * (bounds[1] - bounds[0] + 1) : -1);
    list.all_direct = list.all_direct && direct;
  }
  list.offsets_for = bounds;
  return list.offsets;
}

}  // namespace

void Addem(std::string_view text, double& result) {
  const Row_List& list = Kept<Row_List, Row_Lists>(text);
  const std::vector<long>& offsets = Column_Offsets(list);
  double sum = 0;
  if (list.all_direct && !list.error && !offsets.empty() && gCalcColumn >= gCellValues.LBound(3) &&
      gCalcColumn <= gCellValues.UBound(3)) {
    // The common case: every cell lies in the store's column, added in the list's order. Nothing
    // here can fail, so no routine is named for an error's report.
    const double* column = &gCellValues(gCellValues.LBound(1), gCellValues.LBound(2), gCalcColumn);
    for (const long offset : offsets) {
      const double v = column[offset];
      if (!basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) sum += v;
    }
    result = sum;
    return;
  }
  basic::RoutineScope scope("xcalcdata.Addem");
  // The column's cells, found (and the column checked) when the first cell read straight from the
  // store is met, as reading that cell checks it.
  const double* column = nullptr;
  for (size_t i = 0; i < offsets.size(); ++i) {
    double v;
    if (offsets[i] >= 0) {
      if (!column) column = &gCellValues(gCellValues.LBound(1), gCellValues.LBound(2), gCalcColumn);
      v = column[offsets[i]];
    } else {
      v = Listed_Cell(list.ws, list.rows[i]);
    }
    if (!basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) sum += v;
  }
  if (list.error) basic::Raise(list.error->number(), list.error->where());
  result = sum;
}

double Addem(std::string_view list) {
  double r;
  Addem(list, r);
  return r;
}

void NOT_APPLICABLE_M(std::string_view list, const Int16& first_year, const Int16& rule) {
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

namespace {

// Calls f(cell) for the cells of rows first..last of a worksheet in the column being calculated.
// The rows of one worksheet and column lie a fixed stride apart in the store, so the walk checks
// the bounds once and steps a pointer; a row past the store is reached through the checked
// accessor, which raises error 9 there.
template <class F>
void For_Rows_Of_Column(Int16 worksheet, long first, long last, F&& f) {
  if (first > last) return;
  const long in_store = std::min(last, gCellValues.UBound(2));
  if (first <= in_store) {
    double* cell = &gCellValues(worksheet, first, gCalcColumn);
    const size_t stride = static_cast<size_t>(gCellValues.UBound(1) - gCellValues.LBound(1) + 1);
    gCellValues.Mark_Span(cell, cell + stride * static_cast<size_t>(in_store - first));  // the walk writes through the pointer
    // Four rows a step: the walk is most of what a clearing of a worksheet costs.
    const size_t rows = static_cast<size_t>(in_store - first + 1);
    size_t i = 0;
    for (; i + 4 <= rows; i += 4, cell += 4 * stride) {
      f(cell[0]);
      f(cell[stride]);
      f(cell[2 * stride]);
      f(cell[3 * stride]);
    }
    for (; i < rows; ++i, cell += stride) f(*cell);
  }
  if (last > in_store) f(gCellValues(worksheet, std::max(first, in_store + 1), gCalcColumn));
}

constexpr auto Clear_NA = [](double& v) {
  if (basic::Is_NA(v)) v = 0;
};

constexpr auto Put_NA_Mark = [](double& v) { v = NotApplicableMark; };

}  // namespace

void CLEAR_NAS_ON_WS(const Int16& worksheet) {
  basic::RoutineScope scope("xcalcdata.CLEAR_NAS_ON_WS");
  For_Rows_Of_Column(worksheet, 1, gWorksheetRowCount(worksheet), Clear_NA);
}

void NA_ALL_ROWS(const Int16& worksheet) {
  basic::RoutineScope scope("xcalcdata.NA_ALL_ROWS");
  For_Rows_Of_Column(worksheet, 1, gWorksheetRowCount(worksheet), Put_NA_Mark);
}

void Clear_NAs_From_Row(Int16 worksheet, Int16 first) {
  For_Rows_Of_Column(worksheet, first, gWorksheetRowCount(worksheet), Clear_NA);
}

void NA_From_Row(Int16 worksheet, Int16 first) {
  For_Rows_Of_Column(worksheet, first, gWorksheetRowCount(worksheet), Put_NA_Mark);
}
