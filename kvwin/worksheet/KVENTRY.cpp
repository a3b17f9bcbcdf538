// Date texts of stored date values.
#include "kvwin/worksheet/KVENTRY.h"

#include <cmath>
#include <cstdio>

#include "kvwin/common/KVDATES.h"
#include "kvwin/plan/KVPLAN.h"

std::string Date_Value_To_Text(const double& date_value) {
  bool narrow = gCentsOption == 0 && gDollarDigits == 7;
  double scaled = std::round(date_value * 10000);
  std::string text;
  if (std::isfinite(scaled) && scaled >= 0 && scaled < 1e9) {
    long long packed = static_cast<long long>(scaled);
    int year = static_cast<int>(packed / 10000), month = static_cast<int>(packed / 100 % 100),
        day = static_cast<int>(packed % 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", month, day, year % 10000);
    text = buf;
    if (!Is_Valid_Date(text)) text.clear();
  }
  if (text.empty()) return narrow ? "__/__/__" : "__/__/____";
  return narrow ? text.substr(0, 6) + text.substr(8, 2) : text;
}
