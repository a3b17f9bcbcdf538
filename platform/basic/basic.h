#pragma once
// The BASIC runtime semantics the whole program follows: checked integers, conversions and the
// text functions with 1-based positions, the run-time error exception and the routine context.
// Texts are std::string holding Windows-1252 bytes.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace basic {

using Int16 = std::int16_t;
using Int32 = std::int32_t;
constexpr Int16 True = -1;
constexpr Int16 False = 0;
inline Int16 Bool(bool b) { return b ? True : False; }

// ---- run-time errors ---------------------------------------------------------------------------
// Error numbers the system raises or tests.
enum ErrorNumber : int {
  errReturnWithoutGosub = 3,
  errIllegalCall = 5,
  errOverflow = 6,
  errOutOfMemory = 7,
  errSubscript = 9,
  errDivisionByZero = 11,
  errTypeMismatch = 13,
  errOutOfStringSpace = 14,
  errBadFileNumber = 52,
  errFileNotFound = 53,
  errBadFileMode = 54,
  errFileAlreadyOpen = 55,
  errDeviceIO = 57,
  errFileExists = 58,
  errDiskFull = 61,
  errInputPastEnd = 62,
  errBadRecordNumber = 63,
  errTooManyFiles = 67,
  errDeviceUnavailable = 68,
  errPermissionDenied = 70,
  errDiskNotReady = 71,
  errPathFileAccess = 75,
  errPathNotFound = 76,
  errObjectVariable = 91,
  errInvalidUse = 94,
  errOutOfData = 4,   // READ past the last DATA item
  errObjectRequired = 424,
  errPrinterError = 482,
};

// The standard description of a run-time error number ("Application-defined or object-defined
// error" for numbers without one).
std::string Error_Description(int number);

// The innermost routine context ("XKVCALCS.MAIN_LOOP"), "" outside every declared routine.
std::string Current_Routine_Context();

namespace detail {
// The contexts of the routines being run, innermost last. Constant-initialised, so that it is
// ready before any other static is made; kept here so that entering a routine costs an inline
// push and leaving it an inline pop.
inline std::vector<const char*> routine_contexts;
}  // namespace detail

// Declares the context of a routine for the error reporter while it is in scope.
class RoutineScope {
 public:
  explicit RoutineScope(const char* context) { detail::routine_contexts.push_back(context); }
  ~RoutineScope() { detail::routine_contexts.pop_back(); }
  RoutineScope(const RoutineScope&) = delete;
  RoutineScope& operator=(const RoutineScope&) = delete;
};

// The one exception type for an unexpected run-time error: its number, the failing source line
// and the context of the innermost declared routine at the moment of the failure.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::source_location where, std::string context);
  int number() const { return number_; }
  Int32 line() const { return static_cast<Int32>(where_.line()); }
  const std::source_location& where() const { return where_; }
  const std::string& context() const { return context_; }

 private:
  int number_;
  std::source_location where_;
  std::string context_;
};

[[noreturn]] void Raise(int number, std::source_location where = std::source_location::current());


// ---- checked integers --------------------------------------------------------------------------
// Round half to even, as CInt and CLng do; out of range raises error 6.
Int16 CInt(double x, std::source_location where = std::source_location::current());
Int32 CLng(double x, std::source_location where = std::source_location::current());
// Checked narrowing of an integer result (16-bit arithmetic overflow is error 6).
Int16 I16(long long x, std::source_location where = std::source_location::current());
Int32 I32(long long x, std::source_location where = std::source_location::current());
// Integer division "\" and Mod: both operands rounded to integers (half to even) first; the
// quotient truncates toward zero; the remainder has the sign of the dividend; a zero divisor
// raises error 11.
long long IDiv(double a, double b, std::source_location where = std::source_location::current());
long long Mod(double a, double b, std::source_location where = std::source_location::current());

// ---- numbers -----------------------------------------------------------------------------------
double Int(double x);  // floor
double Fix(double x);  // truncate toward zero
int Sgn(double x);
double Abs(double x);
// The leading number of a text: blanks, tabs and line feeds are skipped anywhere; stops at the
// first character that cannot continue the number; "&H"/"&O" prefixes; "" gives 0.
double Val(std::string_view s);
// The shortest text that reads back as the same Double with up to 15 significant digits, with a
// leading blank for a number that is not negative ("-" otherwise); E notation as "1E+20".
std::string Str(double x);
// CStr of a number: the same digits as Str without the leading blank, and a fraction below 1 keeps
// its leading zero ("0.5", "-0.25"), where Str writes " .5" and "-.25".
std::string CStr(double x);

// ---- text (1-based positions) -------------------------------------------------------------------
std::string Mid(std::string_view s, long start, long length = -1);  // start >= 1, else error 5
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Position of needle in s at or after start (1-based), 0 when not found; "" is found at start.
long InStr(long start, std::string_view s, std::string_view needle);
inline long InStr(std::string_view s, std::string_view needle) { return InStr(1, s, needle); }
long InStrRev(std::string_view s, std::string_view needle, long start = -1);
std::string LTrim(std::string_view s);  // blanks only
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);  // Windows-1252 letters
std::string LCase(std::string_view s);
std::string Space(long n);
std::string String(long n, char c);
std::string Chr(int code);           // 0 to 255, else error 5
int Asc(std::string_view s);         // first byte, error 5 for ""
long Len(std::string_view s);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
// Mid statement: overwrite characters of s from start with those of with (no growth).
void Mid_Assign(std::string& s, long start, std::string_view with, long length = -1);

// ---- Format --------------------------------------------------------------------------------------
// Format(value, format) with the named formats ("General Number", "Fixed", "Standard", "Currency",
// "Percent") and the user-defined number formats: "0", "#", ".", ",", "%", literal text and
// quoted strings, "\" escapes, and up to three sections "positive;negative;zero".
std::string Format(double value, std::string_view format);
// Format of a date Double yyyy + mm/100 + dd/10000 is not here: dates have their own helpers.

// ---- date and time -----------------------------------------------------------------------------
// The local date and time as the program's clock tells them. The clock is injectable so that
// tests see fixed dates and times.
struct Date_Time {
  int year = 1900, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};
Date_Time Now();
// Replaces the clock (an empty function restores the system clock).
void Set_Clock(std::function<Date_Time()> clock);
// "mm-dd-yyyy" (separator '-') or "mm/dd/yyyy" (separator '/').
std::string Date_Text(const Date_Time& t, char separator = '-');
// "hh:mm:ss", 24-hour clock.
std::string Time_Text(const Date_Time& t);

// ---- storage of large tables of numbers -------------------------------------------------------------
// A large table of plain numbers lives in pages the program maps for it alone, apart from the heap:
// it holds no pointers, so nothing that walks the heap for them (a leak checker) need read it, and
// its pages go back to the system when it is released. Smaller tables stay on the heap.
void* Map_Number_Pages(size_t bytes);          // zeroed pages; std::bad_alloc when none are given
void Unmap_Number_Pages(void* at, size_t bytes);
constexpr size_t kMappedTableBytes = 64 * 1024;

template <class T>
struct Number_Table_Allocator {
  static_assert(std::is_arithmetic_v<T>, "only tables of plain numbers are mapped apart from the heap");
  using value_type = T;
  Number_Table_Allocator() noexcept = default;
  template <class U>
  Number_Table_Allocator(const Number_Table_Allocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    if (n * sizeof(T) < kMappedTableBytes) return std::allocator<T>{}.allocate(n);
    return static_cast<T*>(Map_Number_Pages(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < kMappedTableBytes)
      std::allocator<T>{}.deallocate(p, n);
    else
      Unmap_Number_Pages(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const Number_Table_Allocator<U>&) const noexcept {
    return true;
  }
};

// The element buffer of an Array: mapped apart from the heap when large, for tables of numbers.
template <class T>
using Array_Storage = std::conditional_t<std::is_arithmetic_v<T>, std::vector<T, Number_Table_Allocator<T>>, std::vector<T>>;

// ---- arrays ----------------------------------------------------------------------------------------
// An array with N dimensions, each with its own lower and upper bound, stored with the first index
// varying fastest (the element order of the system's tables). Every index is checked: error 9.
//
// Every table marks, by chunks of 512 elements, what was reached for writing: each element reached
// through the non-const index marks its chunk (one store, no branch), and `data()` or `storage()`
// marks them all. What the marks mean depends on the table:
// - a followed table of numbers (`Track_Writes`): a chunk not marked holds zeros, so that Erase and
//   Assign_Written touch only the chunks marked (a large table a plan fills sparsely);
// - any other table: a table settled (`Settle`) keeps its values until an element is reached for
//   writing again (`Reached`), which lets a table of records tell an untouched record cheaply. A
//   table made, sized or erased is taken as reached.
template <class T, int N>
class Array {
 public:
  Array() { lo_.fill(0); hi_.fill(-1); Set_Strides(); }
  Array(std::initializer_list<std::pair<long, long>> bounds) { ReDim(bounds); }
  Array(const Array&) = default;
  Array(Array&&) noexcept = default;
  Array& operator=(Array&&) noexcept = default;
  // A followed table given one of its own shape copies only the chunks either has written.
  Array& operator=(const Array& from) {
    if (this == &from) return *this;
    if constexpr (std::is_arithmetic_v<T>) {
      if (Tracked() && from.Tracked() && from.data_.size() == data_.size() && from.lo_ == lo_ && from.hi_ == hi_) {
        Assign_Written(from);
        return *this;
      }
    }
    lo_ = from.lo_;
    hi_ = from.hi_;
    extent_ = from.extent_;
    stride_ = from.stride_;
    data_ = from.data_;
    marks_ = from.marks_;
    tracked_ = from.tracked_;
    return *this;
  }

  void ReDim(std::initializer_list<std::pair<long, long>> bounds) {
    if (static_cast<int>(bounds.size()) != N) Raise(errSubscript);
    int i = 0;
    size_t count = 1;
    for (auto [lo, hi] : bounds) {
      lo_[i] = lo;
      hi_[i] = hi;
      count *= static_cast<size_t>(hi >= lo ? hi - lo + 1 : 0);
      ++i;
    }
    Set_Strides();
    data_.assign(count, T{});
    // A followed table holds zeros only; any other is taken as reached.
    marks_.assign(Chunks(count), tracked_ ? Mark::No : Mark::Yes);
  }
  // ReDim Preserve: only the last dimension may change; existing elements keep their values.
  void ReDim_Preserve_Last(long new_hi) {
    hi_[N - 1] = new_hi;
    size_t count = 1;
    for (int i = 0; i < N; ++i) count *= static_cast<size_t>(hi_[i] >= lo_[i] ? hi_[i] - lo_[i] + 1 : 0);
    Set_Strides();
    data_.resize(count, T{});
    // The elements keep their values but move to other chunks: every chunk is taken as written.
    marks_.assign(Chunks(count), Mark::Yes);
  }
  void Erase() {
    if constexpr (std::is_arithmetic_v<T>) {
      if (Tracked()) {
        Erase_Written();
        return;
      }
    }
    std::fill(data_.begin(), data_.end(), T{});
    Mark_All_Written();
  }

  template <class... I>
  T& operator()(I... idx) {
    static_assert(sizeof...(I) == N, "wrong number of indices");
    const size_t off = offset({static_cast<long>(idx)...});
    marks_[off >> kChunkShift] = Mark::Yes;
    return data_[off];
  }
  template <class... I>
  const T& operator()(I... idx) const {
    static_assert(sizeof...(I) == N, "wrong number of indices");
    return data_[offset({static_cast<long>(idx)...})];
  }
  long LBound(int dim = 1) const { return lo_[dim - 1]; }
  long UBound(int dim = 1) const { return hi_[dim - 1]; }
  size_t size() const { return data_.size(); }
  T* data() {
    Mark_All_Written();
    return data_.data();
  }
  const T* data() const { return data_.data(); }
  Array_Storage<T>& storage() {
    Mark_All_Written();
    return data_;
  }
  const Array_Storage<T>& storage() const { return data_; }

  // Writes followed by chunks of elements (a large table of numbers that a plan fills sparsely):
  // every element reached for writing marks its chunk, and Erase and Assign_Written touch only
  // the chunks marked. A chunk not marked holds zeros. Code that writes through a pointer into the
  // table marks what it writes (Mark_Span, Mark_All_Written).
  void Track_Writes() {
    static_assert(std::is_arithmetic_v<T>, "only tables of numbers are followed by chunks");
    tracked_ = true;
    marks_.assign(Chunks(data_.size()), Mark::No);
    for (size_t k = 0; k < marks_.size(); ++k) {
      const size_t from = k << kChunkShift, to = std::min(data_.size(), from + kChunk);
      static const T zero{};
      for (size_t i = from; i < to; ++i)
        if (std::memcmp(&data_[i], &zero, sizeof(T)) != 0) {  // -0.0 is written as well
          marks_[k] = Mark::Yes;
          break;
        }
    }
  }
  bool Tracked() const { return tracked_; }
  // False only when the table is followed and nothing was written to it since it was last emptied.
  bool Any_Written() const { return !Tracked() || Marked() != 0; }
  // False only when the element lies in a chunk not written since the table was last emptied (it
  // holds zero).
  template <class... I>
  bool Written(I... idx) const {
    return !Tracked() || marks_[offset({static_cast<long>(idx)...}) >> kChunkShift] != Mark::No;
  }
  void Mark_All_Written() { std::fill(marks_.begin(), marks_.end(), Mark::Yes); }
  // Marks the chunks of the elements from *first to *last (pointers into this table's buffer,
  // first <= last), which code that walks the buffer writes.
  void Mark_Span(const T* first, const T* last) {
    const size_t from = static_cast<size_t>(first - data_.data()), to = static_cast<size_t>(last - data_.data());
    if (from > to || to >= data_.size()) Raise(errSubscript);
    std::fill(marks_.begin() + static_cast<std::ptrdiff_t>(from >> kChunkShift),
              marks_.begin() + static_cast<std::ptrdiff_t>((to >> kChunkShift) + 1), Mark::Yes);
  }
  // A table not followed: its values now are its settled values. Until an element is reached for
  // writing (or the whole table through data() or storage()), Reached() is false.
  void Settle() {
    if (!Tracked()) std::fill(marks_.begin(), marks_.end(), Mark::No);
  }
  // False only when the table was settled and nothing of it was reached for writing since.
  bool Reached() const { return Tracked() || (marks_.empty() ? !data_.empty() : Marked() != 0); }
  // This table takes the values of `from`, a followed table of the same shape, at a cost that
  // follows the chunks written in either.
  void Assign_Written(const Array& from) {
    if (!Tracked() || !from.Tracked() || from.data_.size() != data_.size() || from.lo_ != lo_ || from.hi_ != hi_) {
      *this = from;
      return;
    }
    // One pass over the chunks: a chunk `from` wrote takes its values, a chunk only this table wrote
    // is emptied, a chunk neither wrote holds zeros in both (a chunk is written once, not emptied
    // and then written).
    for (size_t k = 0; k < from.marks_.size(); ++k) {
      const size_t at = k << kChunkShift, n = std::min(kChunk, data_.size() - at);
      if (from.marks_[k] != Mark::No) {
        std::copy(from.data_.begin() + static_cast<std::ptrdiff_t>(at),
                  from.data_.begin() + static_cast<std::ptrdiff_t>(at + n), data_.begin() + static_cast<std::ptrdiff_t>(at));
        marks_[k] = Mark::Yes;
      } else if (marks_[k] != Mark::No) {
        std::fill_n(data_.begin() + static_cast<std::ptrdiff_t>(at), n, T{});
        marks_[k] = Mark::No;
      }
    }
  }

 private:
  static constexpr int kChunkShift = 9;
  static constexpr size_t kChunk = size_t{1} << kChunkShift;
  static size_t Chunks(size_t count) { return (count + kChunk - 1) >> kChunkShift; }
  // A mark is not a character type, so that a store of one is known not to change the table's own
  // members or its elements (the index stays as cheap as an index without marks).
  enum class Mark : unsigned char { No, Yes };
  size_t Marked() const { return marks_.size() - static_cast<size_t>(std::count(marks_.begin(), marks_.end(), Mark::No)); }
  void Erase_Written() {
    const size_t marked = Marked();
    if (marked == 0) return;
    if (marked * 4 >= marks_.size()) {
      std::fill(data_.begin(), data_.end(), T{});
    } else {
      for (size_t k = 0; k < marks_.size(); ++k) {
        if (marks_[k] == Mark::No) continue;
        const size_t at = k << kChunkShift, n = std::min(kChunk, data_.size() - at);
        std::fill_n(data_.begin() + static_cast<std::ptrdiff_t>(at), n, T{});
      }
    }
    std::fill(marks_.begin(), marks_.end(), Mark::No);
  }
  // The extent and the element stride of every dimension, kept from the bounds so that an index
  // costs one unsigned comparison and one multiply-add (an index below the lower bound wraps to a
  // large unsigned distance and fails the same comparison). The walk over the dimensions is
  // unrolled, so that an index known at compile time folds into the offset.
  void Set_Strides() {
    size_t stride = 1;
    for (int i = 0; i < N; ++i) {
      extent_[i] = static_cast<size_t>(hi_[i] >= lo_[i] ? hi_[i] - lo_[i] + 1 : 0);
      stride_[i] = stride;
      stride *= extent_[i];
    }
  }
  size_t offset(std::array<long, N> idx) const {
    size_t off = 0;
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) {
      const size_t d = static_cast<size_t>(idx[i]) - static_cast<size_t>(lo_[i]);
      if (d >= extent_[i]) [[unlikely]] Raise(errSubscript);
      off += i == 0 ? d : d * stride_[i];
    }
    return off;
  }
  std::array<long, N> lo_{}, hi_{};
  std::array<size_t, N> extent_{}, stride_{};
  Array_Storage<T> data_;
  // One mark a chunk: reached for writing (a followed table: written since it was last emptied).
  std::vector<Mark> marks_;
  bool tracked_ = false;
};

template <class T> using Array1 = Array<T, 1>;
template <class T> using Array2 = Array<T, 2>;
template <class T> using Array3 = Array<T, 3>;

// ---- cell markers --------------------------------------------------------------------------------
constexpr double NotApplicableMark = 0.001;
constexpr double BlankMark = 0.0001;
// Exact-bit comparison of a Double with a marker.
inline bool Same_Bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool Is_NA(double v) { return Same_Bits(v, NotApplicableMark); }
inline bool Is_Blank_Mark(double v) { return Same_Bits(v, BlankMark); }

}  // namespace basic
