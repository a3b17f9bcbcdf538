#include "platform/basic/basic.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>

namespace basic {

void* Map_Number_Pages(size_t bytes) {
  void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  return at;
}

void Unmap_Number_Pages(void* at, size_t bytes) {
  if (at) ::munmap(at, bytes);
}

// ---- errors ----------------------------------------------------------------------------------------

std::string Error_Description(int number) {
  static const std::map<int, const char*> texts = {
      {3, "Return without GoSub"},
      {4, "Out of DATA"},
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "This array is fixed or temporarily locked"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {16, "Expression too complex"},
      {17, "Can't perform requested operation"},
      {18, "User interrupt occurred"},
      {20, "Resume without error"},
      {28, "Out of stack space"},
      {35, "Sub or Function not defined"},
      {47, "Too many DLL application clients"},
      {48, "Error in loading DLL"},
      {49, "Bad DLL calling convention"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {59, "Bad record length"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {74, "Can't rename with different drive"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {91, "Object variable or With block variable not set"},
      {92, "For loop not initialized"},
      {93, "Invalid pattern string"},
      {94, "Invalid use of Null"},
      {282, "No program answered the link"},
      {285, "The other program does not perform this link operation"},
      {286, "The other program did not answer the link in time"},
      {288, "The other program is busy"},
      {289, "The other program gave no data for the link"},
      {291, "The other program ended the link"},
      {293, "The link has no conversation open"},
      {294, "The link's topic is not of the form program|topic"},
      {297, "The link mode is not valid"},
      {360, "Object already loaded"},
      {364, "Object was unloaded"},
      {380, "Invalid property value"},
      {381, "Invalid property array index"},
      {424, "Object required"},
      {429, "ActiveX component can't create object"},
      {438, "Object doesn't support this property or method"},
      {440, "Automation error"},
      {449, "Argument not optional"},
      {450, "Wrong number of arguments or invalid property assignment"},
      {457, "This key is already associated with an element of this collection"},
      {458, "Variable uses an Automation type not supported in Visual Basic"},
      {480, "Can't create AutoRedraw image"},
      {481, "Invalid picture"},
      {482, "Printer error"},
      {483, "Printer driver does not support specified property"},
      {484, "Problem getting printer information from the system. Make sure the printer is set up correctly"},
      {485, "Invalid picture type"},
      {486, "Can't print form image to this type of printer"},
      {520, "Can't empty Clipboard"},
      {521, "Can't open Clipboard"},
      {735, "Can't save file to TEMP directory"},
      {744, "Search text not found"},
      {746, "Replacements too long"},
  };
  auto it = texts.find(number);
  return it != texts.end() ? it->second : "Application-defined or object-defined error";
}

namespace {
std::vector<const char*>& context_stack() { return detail::routine_contexts; }
}  // namespace

std::string Current_Routine_Context() {
  auto& s = context_stack();
  return s.empty() ? std::string() : std::string(s.back());
}


RuntimeError::RuntimeError(int number, std::source_location where, std::string context)
    : std::runtime_error(Error_Description(number)), number_(number), where_(where), context_(std::move(context)) {}

void Raise(int number, std::source_location where) { throw RuntimeError(number, where, Current_Routine_Context()); }

// ---- integers --------------------------------------------------------------------------------------

namespace {
double round_half_even(double x) {
  double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
  return r;
}
}  // namespace

Int16 CInt(double x, std::source_location where) {
  if (std::isnan(x)) Raise(errOverflow, where);
  double r = round_half_even(x);
  if (r < -32768.0 || r > 32767.0) Raise(errOverflow, where);
  return static_cast<Int16>(r);
}

Int32 CLng(double x, std::source_location where) {
  if (std::isnan(x)) Raise(errOverflow, where);
  double r = round_half_even(x);
  if (r < -2147483648.0 || r > 2147483647.0) Raise(errOverflow, where);
  return static_cast<Int32>(r);
}

Int16 I16(long long x, std::source_location where) {
  if (x < -32768 || x > 32767) Raise(errOverflow, where);
  return static_cast<Int16>(x);
}

Int32 I32(long long x, std::source_location where) {
  if (x < std::numeric_limits<Int32>::min() || x > std::numeric_limits<Int32>::max()) Raise(errOverflow, where);
  return static_cast<Int32>(x);
}

namespace {
long long to_long_operand(double v, std::source_location where) {
  if (std::isnan(v)) Raise(errOverflow, where);
  double r = round_half_even(v);
  if (r < -2147483648.0 || r > 2147483647.0) Raise(errOverflow, where);
  return static_cast<long long>(r);
}
}  // namespace

long long IDiv(double a, double b, std::source_location where) {
  long long x = to_long_operand(a, where), y = to_long_operand(b, where);
  if (y == 0) Raise(errDivisionByZero, where);
  return x / y;
}

long long Mod(double a, double b, std::source_location where) {
  long long x = to_long_operand(a, where), y = to_long_operand(b, where);
  if (y == 0) Raise(errDivisionByZero, where);
  return x % y;
}

// ---- numbers ---------------------------------------------------------------------------------------

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }
int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
double Abs(double x) { return std::fabs(x); }

double Val(std::string_view s) {
  // Blanks, tabs and line feeds are ignored wherever they stand.
  std::string t;
  t.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
  size_t i = 0;
  if (t.size() >= 2 && t[0] == '&') {
    char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
    int base = k == 'H' ? 16 : (k == 'O' ? 8 : 0);
    size_t j = base ? 2 : 1;
    if (!base) base = 8;
    long long v = 0;
    bool any = false;
    for (; j < t.size(); ++j) {
      int d;
      char c = t[j];
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
      else break;
      if (d >= base) break;
      if (v > (0xFFFFFFFFLL - d) / base) break;  // no literal is wider than 32 bits
      v = v * base + d;
      any = true;
    }
    if (!any) return 0;
    // 16-bit and 32-bit hexadecimal literals are signed.
    if (v <= 0xFFFF && v > 0x7FFF) v -= 0x10000;
    else if (v > 0xFFFF && v <= 0xFFFFFFFFLL && v > 0x7FFFFFFF) v -= 0x100000000LL;
    return static_cast<double>(v);
  }
  std::string num;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) num.push_back(t[i++]);
  bool digits = false, dot = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') { num.push_back(c); digits = true; }
    else if (c == '.' && !dot) { num.push_back(c); dot = true; }
    else break;
  }
  if (!digits) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex.push_back(t[j++]);
    bool exd = false;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) { ex.push_back(t[j]); exd = true; }
    if (exd) num += ex;
  }
  return std::strtod(num.c_str(), nullptr);
}

namespace {
// The digits of a number as the runtime writes them: up to 15 significant digits, trailing zeros
// dropped, E notation from 1E+15 up and below 1E-04, the exponent with at least two digits.
std::string number_text(double x) {
  if (x == 0) return "0";
  // A whole number of up to 15 digits is written as its digits, as "%.15G" writes it.
  if (x > -1e15 && x < 1e15 && x == static_cast<double>(static_cast<long long>(x))) return std::to_string(static_cast<long long>(x));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", x);
  std::string s = buf;
  std::string mant = s, exp;
  size_t e = s.find('E');
  if (e != std::string::npos) { mant = s.substr(0, e); exp = s.substr(e); }
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  if (!exp.empty()) {
    char sign = exp[1];
    std::string digits = exp.substr(2);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    exp = std::string("E") + sign + digits;
  }
  return mant + exp;
}
}  // namespace

std::string CStr(double x) { return number_text(x); }

std::string Str(double x) {
  std::string s = number_text(x);
  // Str writes a fraction below 1 without its leading zero: " .5", "-.25".
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return x >= 0 ? " " + s : s;
}

// ---- date and time -----------------------------------------------------------------------------

namespace {
std::function<Date_Time()>& clock_fn() {
  static std::function<Date_Time()> f;
  return f;
}
}  // namespace

Date_Time Now() {
  if (clock_fn()) return clock_fn()();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  Date_Time d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

void Set_Clock(std::function<Date_Time()> clock) { clock_fn() = std::move(clock); }

std::string Date_Text(const Date_Time& t, char separator) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", t.month, separator, t.day, separator, t.year);
  return buf;
}

std::string Time_Text(const Date_Time& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

// ---- text ------------------------------------------------------------------------------------------

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) Raise(errIllegalCall);
  if (length < -1) Raise(errIllegalCall);
  if (static_cast<size_t>(start) > s.size()) return "";
  size_t from = static_cast<size_t>(start - 1);
  size_t n = length < 0 ? s.size() - from : std::min(static_cast<size_t>(length), s.size() - from);
  return std::string(s.substr(from, n));
}

std::string Left(std::string_view s, long n) {
  if (n < 0) Raise(errIllegalCall);
  return std::string(s.substr(0, std::min(static_cast<size_t>(n), s.size())));
}

std::string Right(std::string_view s, long n) {
  if (n < 0) Raise(errIllegalCall);
  size_t k = std::min(static_cast<size_t>(n), s.size());
  return std::string(s.substr(s.size() - k));
}

long InStr(long start, std::string_view s, std::string_view needle) {
  if (start < 1) Raise(errIllegalCall);
  if (static_cast<size_t>(start) > s.size()) return 0;
  if (needle.empty()) return start;
  size_t p = s.find(needle, static_cast<size_t>(start - 1));
  return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

long InStrRev(std::string_view s, std::string_view needle, long start) {
  if (start == 0 || start < -1) Raise(errIllegalCall);
  if (s.empty()) return 0;
  if (start == -1) start = static_cast<long>(s.size());
  if (static_cast<size_t>(start) > s.size()) return 0;
  if (needle.empty()) return start;
  if (needle.size() > static_cast<size_t>(start)) return 0;
  size_t p = s.rfind(needle, static_cast<size_t>(start) - needle.size());
  return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

std::string LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

namespace {
unsigned char upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}
unsigned char lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}
}  // namespace

std::string UCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(upper1252(static_cast<unsigned char>(c)));
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(lower1252(static_cast<unsigned char>(c)));
  return r;
}

std::string Space(long n) {
  if (n < 0) Raise(errIllegalCall);
  return std::string(static_cast<size_t>(n), ' ');
}

std::string String(long n, char c) {
  if (n < 0) Raise(errIllegalCall);
  return std::string(static_cast<size_t>(n), c);
}

std::string Chr(int code) {
  if (code < 0 || code > 255) Raise(errIllegalCall);
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

int Asc(std::string_view s) {
  if (s.empty()) Raise(errIllegalCall);
  return static_cast<unsigned char>(s[0]);
}

long Len(std::string_view s) { return static_cast<long>(s.size()); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(s);
  std::string r;
  size_t i = 0;
  while (true) {
    size_t p = s.find(find, i);
    if (p == std::string_view::npos) break;
    r.append(s.substr(i, p - i));
    r.append(with);
    i = p + find.size();
  }
  r.append(s.substr(i));
  return r;
}

void Mid_Assign(std::string& s, long start, std::string_view with, long length) {
  if (start < 1 || static_cast<size_t>(start) > s.size()) Raise(errIllegalCall);
  size_t from = static_cast<size_t>(start - 1);
  size_t n = with.size();
  if (length >= 0) n = std::min(n, static_cast<size_t>(length));
  n = std::min(n, s.size() - from);
  s.replace(from, n, with.substr(0, n));
}


}  // namespace basic
