// Stand-in for the worksheet window services the calculation uses (weak definitions).

#include "kvwin/worksheet/KVREFRESH.h"

__attribute__((weak)) int gWindowRefreshes = 0;
__attribute__((weak)) basic::Array1<basic::Int16> gColumnChanged{{0, 40}};

__attribute__((weak)) void Refresh_All_Windows(basic::Int16&) { ++gWindowRefreshes; }
__attribute__((weak)) std::string Format_Number_Text(basic::Int16, double value, std::string& number_format) {
  return basic::Format(value, number_format);
}
