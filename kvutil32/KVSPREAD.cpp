// Grid bulk fill: the cells of many rows formatted into one block of text and handed to the grid in
// one paste per run of shown rows.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kvutil32/KVU_INTERNAL.h"
#include "platform/grid/Spread.h"

namespace {

constexpr long kBlockLimit = 65535;  // bytes a block may hold

// The block buffer and the number scratch area, reused by every call (the exports are called from
// the program's one user-interface thread and are not re-entrant).
char gBlock[kBlockLimit + 1];
long gBlockLen = 0;
char gScratch[512];

long Field_Width(int digits, int decimals) {
  return digits + (digits - 1) / 3 + (decimals > 0 ? decimals + 1 : 0);
}

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The digits of a (below 2^52, at most two decimals) to one place past the decimals, without the
// point and truncated: a = m * 2^-shift with m < 2^53, so a * 10^(decimals+1) is m * 10^(decimals+1)
// (below 2^63) shifted right, and the shift truncates it exactly.
std::uint64_t Cut_Digits(double a, int decimals) {
  int e = 0;
  const double fraction = std::frexp(a, &e);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - e;
  const std::uint64_t scale = decimals == 0 ? 10 : decimals == 1 ? 100 : 1000;
  return shift >= 64 ? 0 : (m * scale) >> shift;
}

// The display text of a value in a field of `width` places: "N/A" for the not-applicable mark,
// else |v| rounded half up at the decimals from its exact decimal expansion, with thousands
// separators and a minus sign for a negative value that does not round to 0. A text that needs more
// places than the field has becomes `width` asterisks and sets `overflow`.
std::string Number_Text(double v, int decimals, long width, bool& overflow) {
  if (Same_Bits(v, 0.001)) return "N/A";
  if (v == 0 && decimals == 0) return "0";
  double a = v < 0 ? -v : v;
  auto stars = [&] {
    overflow = true;
    return std::string(static_cast<size_t>(width > 0 ? width : 0), '*');
  };
  if (!(a < 1e300)) return stars();  // infinities, NaN and numbers no field can hold
  // Digits of the exact decimal expansion without the point, cut after one more digit than shown
  // (the rounding digit), with at least one digit before the point.
  std::string digits;
  if (decimals >= 0 && decimals <= 2 && a < 4503599627370496.0) {
    // Below 2^52 with at most two decimals: worked exactly in integers.
    digits = std::to_string(Cut_Digits(a, decimals));
    const size_t least = static_cast<size_t>(decimals) + 2;
    if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
  } else {
    // The C library's conversion honours the rounding direction, so toward zero it truncates.
    int old_mode = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    int n = std::snprintf(gScratch, sizeof gScratch, "%.*f", decimals + 1, a);
    std::fesetround(old_mode);
    if (n <= 0 || n >= static_cast<int>(sizeof gScratch)) return stars();
    for (int i = 0; i < n; ++i)
      if (gScratch[i] != '.') digits += gScratch[i];
  }
  bool up = digits.back() >= '5';
  digits.pop_back();
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<size_t>(i)] == '9') {
        digits[static_cast<size_t>(i)] = '0';
      } else {
        ++digits[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  std::string frac = digits.substr(digits.size() - static_cast<size_t>(decimals));
  std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? "" : whole.substr(lead);
  bool rounded_zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
  std::string text;
  if (rounded_zero && decimals == 0) {
    text = "0";
  } else {
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
      grouped += whole[i];
    }
    if (grouped.empty() && decimals > 0) grouped = "0";
    text = grouped;
    if (decimals > 0) text += "." + frac;
    if (v < 0 && !rounded_zero) text.insert(text.begin(), '-');
  }
  if (static_cast<long>(text.size()) > width) return stars();
  return text;
}

// Number_Text written at `out`, which has room for max(width, 3) characters; returns the length.
// The usual amounts (at most two decimals, below 2^52) are worked in integers without building
// strings; every other value goes through Number_Text.
size_t Put_Number_Text(double v, int decimals, long width, bool& overflow, char* out) {
  const double a = v < 0 ? -v : v;
  if (decimals < 0 || decimals > 2 || !(a < 4503599627370496.0) || Same_Bits(v, 0.001) || (v == 0 && decimals == 0)) {
    const std::string text = Number_Text(v, decimals, width, overflow);
    std::memcpy(out, text.data(), text.size());
    return text.size();
  }
  // The digits of a to one place past the decimals, truncated (as in Number_Text), then rounded
  // half up at the decimals.
  const std::uint64_t cut = Cut_Digits(a, decimals);
  const std::uint64_t q = cut / 10 + (cut % 10 >= 5 ? 1 : 0);
  const std::uint64_t unit = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
  std::uint64_t whole = q / unit, frac = q % unit;
  // Written backwards into a scratch area: the decimals, the point, the grouped whole part.
  char buf[48];
  char* p = buf + sizeof buf;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  if (decimals > 0) *--p = '.';
  if (whole == 0) {
    *--p = '0';  // also the text of an amount that rounds to 0 without decimals
  } else {
    for (int k = 0; whole > 0; ++k) {
      if (k > 0 && k % 3 == 0) *--p = ',';
      *--p = static_cast<char>('0' + whole % 10);
      whole /= 10;
    }
  }
  if (v < 0 && q != 0) *--p = '-';
  const size_t n = static_cast<size_t>(buf + sizeof buf - p);
  if (static_cast<long>(n) > width) {
    overflow = true;
    const size_t stars = static_cast<size_t>(width > 0 ? width : 0);
    std::memset(out, '*', stars);
    return stars;
  }
  std::memcpy(out, p, n);
  return n;
}

void Append(const char* s, size_t n) {
  std::memcpy(gBlock + gBlockLen, s, n);
  gBlockLen += static_cast<long>(n);
}
void Append(char c) { gBlock[gBlockLen++] = c; }

// Hands the block to the grid: Col, Row, Col2, Row2, then ClipValue. False without a grid.
bool Paste_Block(grid::Spread* g, long c1, long r1, long c2, long r2) {
  if (!g) return false;
  g->set_Col(static_cast<grid::Int32>(c1));
  g->set_Row(static_cast<grid::Int32>(r1));
  g->set_Col2(static_cast<grid::Int32>(c2));
  g->set_Row2(static_cast<grid::Int32>(r2));
  g->set_ClipValue(std::string(gBlock, static_cast<size_t>(gBlockLen)));
  return true;
}

// Element (1-based) ws + wsStride x ((row - 1) + rowStride x (col - 1)) of a value array.
double Main_Value(const double* values, long ws, long row, long col, long ws_stride, long row_stride) {
  long element = ws + ws_stride * ((row - 1) + row_stride * (col - 1));
  return values[element - 1];
}

}  // namespace

KVU_EXPORT std::int16_t LOADSPREAD(grid::Spread* grid, std::int16_t worksheet, const double* values,
                                   std::int16_t rowCount, std::int16_t wsStride, std::int16_t rowStride,
                                   std::int16_t colCount, std::int16_t digits, std::int16_t decimals,
                                   const std::int16_t* rowFlags, const std::int16_t* colMap,
                                   std::int16_t noPad) {
  long width = Field_Width(digits, decimals);
  if ((width + 4) * static_cast<long long>(rowCount) * colCount > kBlockLimit) return -1;
  if (rowCount < 1) return 0;
  bool overflow = false;
  gBlockLen = 0;
  long first = 0, last = 0;
  for (long r = 1; r <= rowCount; ++r) {
    int f = rowFlags[r - 1];
    if (f >= 1) {
      if (gBlockLen > 0) {
        if (!Paste_Block(grid, 2, first + 1, colCount + 1, r)) return 1;
        gBlockLen = 0;
      }
      continue;
    }
    if (gBlockLen == 0) first = r;
    for (long c = 1; c <= colCount; ++c) {
      // "N/A" is wider than a field of one or two places: never write past the buffer.
      if (gBlockLen + (width < 3 ? 3 : width) + 4 > kBlockLimit) return -1;
      double v = Main_Value(values, worksheet, r, colMap[c - 1], wsStride, rowStride);
      // Written in place; kept only on a row whose amounts are shown.
      const size_t n = Put_Number_Text(v, decimals, width, overflow, gBlock + gBlockLen);
      if (f == 0) gBlockLen += static_cast<long>(n);
      if (noPad == 0) Append("  ", 2);
      if (c < colCount) Append('\t');
    }
    Append('\r');
    last = r;
  }
  if (gBlockLen > 0 && !Paste_Block(grid, 2, first + 1, colCount + 1, last + 1)) return 1;
  return overflow ? 999 : 0;
}

KVU_EXPORT std::int16_t LOADBATCHSPREAD(grid::Spread* grid, const double* mainValues,
                                        const double* itemValues, const std::int16_t* batchIndex,
                                        std::int16_t lineCount, std::int16_t wsStride,
                                        std::int16_t rowStride, std::int16_t itemRowStride,
                                        std::int16_t colCount, std::int16_t digits,
                                        std::int16_t decimals, const std::int16_t* rowFlags,
                                        const std::int16_t* colMap) {
  long width = Field_Width(digits, decimals);
  if (lineCount < 1) return 0;
  bool overflow = false;
  gBlockLen = 0;
  long first = 0, last = 0;
  for (long i = 1; i <= lineCount; ++i) {
    int f = rowFlags[i - 1];
    int e = batchIndex[i - 1];
    long ws = e % 256, row = e / 256;
    // A line that names no cell of the tables (a title line: row 0) is left as it is.
    const long rows = ws == 84 ? itemRowStride : rowStride;
    if (ws < 1 || ws > wsStride || row < 1 || row > rows) f = 1;
    if (f >= 1) {
      if (gBlockLen > 0) {
        if (!Paste_Block(grid, 2, first + 1, colCount + 1, i)) return 1;
        gBlockLen = 0;
      }
      continue;
    }
    if (gBlockLen == 0) first = i;
    for (long c = 1; c <= colCount; ++c) {
      if (gBlockLen + (width < 3 ? 3 : width) + 4 > kBlockLimit) return -1;
      long m = colMap[c - 1];
      double v = ws == 84 ? itemValues[row + itemRowStride * (m - 1) - 1]
                          : Main_Value(mainValues, ws, row, m, wsStride, rowStride);
      const size_t n = Put_Number_Text(v, decimals, width, overflow, gBlock + gBlockLen);
      if (f == 0) gBlockLen += static_cast<long>(n);
      Append("  ", 2);
      if (c < colCount) Append('\t');
    }
    Append('\r');
    last = i;
  }
  if (gBlockLen > 0 && !Paste_Block(grid, 2, first + 1, colCount + 1, last + 1)) return 1;
  return overflow ? 999 : 0;
}
