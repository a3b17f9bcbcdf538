// The plan's yearly limits and their published defaults.

#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstdio>
#include <sstream>

#include "kvlimits_text.h"
#include "kvwin/startup/KVINSTALL.h"

bool Parse_Yearly_Limits(const std::string& text, std::vector<Published_Figure>& limits, int& bad_line) {
  limits.clear();
  bad_line = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string trimmed = basic::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::istringstream fields(trimmed);
    Published_Figure limit;
    std::string value;
    if (!(fields >> limit.year >> limit.key >> value) || limit.year < 1987 || limit.year > 2100) {
      bad_line = number;
      return false;
    }
    char* end = nullptr;
    limit.value = std::strtod(value.c_str(), &end);
    std::getline(fields, limit.source);
    limit.source = basic::Trim(limit.source);
    if (end == value.c_str() || *end != '\0' || limit.source.empty()) {
      bad_line = number;
      return false;
    }
    limits.push_back(limit);
  }
  return true;
}

const std::vector<Published_Figure>& Yearly_Limits() {
  static const std::vector<Published_Figure> table = [] {
    std::vector<Published_Figure> v;
    int bad = 0;
    Parse_Yearly_Limits(kYearlyLimitsText, v, bad);
    return v;
  }();
  return table;
}

double Published_Limit(int year, const std::string& key) {
  for (const auto& l : Yearly_Limits())
    if (l.year == year && l.key == key) return l.value;
  return 0;
}

namespace {
double Default_Of(const char* key) { return Published_Limit(gProgramYear + 1, key); }
}  // namespace

double gCpiAdjustPercent = Default_Of("Cpi");
KV_PLAN_STATE(gCpiAdjustPercent);
double gOasdiBase = Default_Of("Oasdi");
KV_PLAN_STATE(gOasdiBase);
double gFqRate = Default_Of("Fqrate");
KV_PLAN_STATE(gFqRate);
double gCompensationLimit = Default_Of("E_Limit");
KV_PLAN_STATE(gCompensationLimit);
double gDeductionLimit = Default_Of("Keogh_Limit");
KV_PLAN_STATE(gDeductionLimit);
double g401kLimit = Default_Of("S401K_Limit");
KV_PLAN_STATE(g401kLimit);
double g401kCatchUpLimit = Default_Of("S401K_Catch_Up_Limit");
KV_PLAN_STATE(g401kCatchUpLimit);

const std::vector<std::string>& Calculation_Limit_Keys() {
  static const std::vector<std::string> keys = {"Cpi",         "Oasdi",       "Fqrate", "E_Limit",
                                                "Keogh_Limit", "S401K_Limit", "S401K_Catch_Up_Limit"};
  return keys;
}

double& Calculation_Limit(const std::string& key) {
  if (key == "Cpi") return gCpiAdjustPercent;
  if (key == "Oasdi") return gOasdiBase;
  if (key == "Fqrate") return gFqRate;
  if (key == "E_Limit") return gCompensationLimit;
  if (key == "Keogh_Limit") return gDeductionLimit;
  if (key == "S401K_Limit") return g401kLimit;
  if (key == "S401K_Catch_Up_Limit") return g401kCatchUpLimit;
  basic::Raise(basic::errIllegalCall);
}

void Reset_Calculation_Limits() {
  for (const auto& key : Calculation_Limit_Keys()) Calculation_Limit(key) = Default_Of(key.c_str());
}

void Take_Settings_Limits(const std::function<std::string(const std::string& key)>& lookup) {
  for (const auto& key : Calculation_Limit_Keys()) {
    const std::string text = lookup(key);
    if (text == "__NOT_FOUND__") continue;
    double v = basic::Val(text);
    if (key == "Fqrate") v = basic::Fix(v);
    if (v != 0) Calculation_Limit(key) = v;
  }
}

std::string Settings_Number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

bool Write_Settings_Limits(const std::function<bool(const std::string& key, const std::string& value)>& write) {
  bool ok = true;
  for (const auto& key : Calculation_Limit_Keys()) ok = write(key, Settings_Number(Calculation_Limit(key))) && ok;
  return ok;
}
