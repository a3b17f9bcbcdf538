#include "kvwin/analyzer/KVSECLOT.h"

#include <cctype>

std::vector<SecurityLot> gSecurityLots;
basic::Int16 gSecFirstYear = 0, gSecLastYear = 0;
basic::Int16 gSecYearPerPage = 0, gSecSeparateShortLong = 0, gSecSuppressOtherCols = 0, gSecSuppressZeroCols = 0;

void Classify_Holding_Period(basic::Int16 lot) {
  SecurityLot& l = gSecurityLots.at(static_cast<size_t>(lot));
  const std::string& d = l.DateSold;
  auto digits = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (i >= d.size() || !std::isdigit(static_cast<unsigned char>(d[i]))) return -1;
      v = v * 10 + (d[i] - '0');
    }
    return v;
  };
  int month = digits(0, 2), year = digits(6, 4);
  bool ok = d.size() >= 10 && d[2] == '/' && d[5] == '/' && month >= 1 && month <= 12 && year > 0;
  l.MonthSold = ok ? static_cast<basic::Int16>(month) : 0;
  l.YearSold = ok ? static_cast<basic::Int16>(year) : 0;
}

void Reset_Security_Lots() {
  gSecurityLots.clear();
  gSecFirstYear = gSecLastYear = 0;
  gSecYearPerPage = gSecSeparateShortLong = gSecSuppressOtherCols = gSecSuppressZeroCols = 0;
}
