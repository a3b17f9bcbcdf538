// TEMPORARY test support: the engine-state definitions the income steps use, until the engine
// state lands on this branch. Deleted at that merge.

#include <cmath>
#include <string>

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

Int16 gCalcColumn = 1, gFromColumn = 1, gToColumn = 1, gCaseLoop = 1, gLoopIndex = 0,
      gItemLoopIndex = 0, gSchedColumn = 1;
double gRoundHalf = 0.500001, gMoneyUnit = 1;
Int16 gSalesTaxEndYear = 15000, gNewestYear = 2018, gCpiLastYear = 2017;
Int16 gParentChildRun = 0, gRebuildSchedules = 0, gSpouseLayout = 0;
double gTempAmount = 0, gTempAmount2 = 0, gTempDivisor = 0, gPhaseoutExcess = 0, gPhaseoutSteps = 0;
basic::Array2<double> gColumnWork{{0, 21}, {0, 150}};
basic::Array1<Int16> gColumnFlags{{0, 21}}, gForceItemize{{0, 21}}, gWs88SubtractFlag{{0, 21}},
    gWs88AddFlag{{0, 21}};
Int16 gSpouseDeductionAdjusted = 0, gDeductionRerun = 0, gQualifiedDeductionPending = 0;
double gInflationRate = 0, gCpiAdjustPercent = 1.770066597, gOasdiBase = 0;
std::string gDataList;
Int16 gDataPos = 1;
basic::Array1<Int16> gCalcMessages{{1, 20}};
Int16 gCalcMessageCount = 0;
double gOasdiWageBase = 0, gHiWageBase = 0, gOasdiRate = 0, gHiRate = 0;
double gFicaWagesTaxpayer = 0, gFicaExtraTaxpayer = 0, gFicaWagesSpouse = 0, gFicaExtraSpouse = 0;
basic::Array1<double> gCharityTotals{{0, 14}}, gAmtCharityTotals{{0, 14}};
basic::Array2<double> gCharityCarryover{{0, 14}, {0, 21}}, gAmtCharityCarryover{{0, 14}, {0, 21}};
double gNetShortTermGain = 0, gNetLongTermGain = 0;

double Round_Amount(double x) {
  return basic::Fix(x * gRoundScale + basic::Sgn(x) * 0.500001) / gRoundScale;
}
void RESTORE(const std::string& list) { gDataList = list; gDataPos = 1; }
void READ(double& target) {
  long comma = basic::InStr(gDataPos, gDataList, ",");
  if (comma == 0) comma = static_cast<long>(gDataList.size()) + 1;
  if (comma - gDataPos < 0) basic::Raise(5);
  target = basic::Val(basic::Mid(gDataList, gDataPos, comma - gDataPos));
  gDataPos = static_cast<Int16>(comma + 1);
}
static std::vector<int> Split(const std::string& list) {
  std::vector<int> out;
  size_t p = 0;
  while (p <= list.size()) {
    size_t q = list.find(',', p);
    if (q == std::string::npos) q = list.size();
    out.push_back(std::stoi(list.substr(p, q - p)));
    p = q + 1;
  }
  return out;
}
void Addem(const std::string& list, double& result) {
  result = 0;
  auto v = Split(list);
  for (size_t i = 1; i < v.size(); ++i) {
    double x = gCellValues(v[0], v[i], gCalcColumn);
    if (!basic::Is_NA(x) && !basic::Is_Blank_Mark(x)) result += x;
  }
}
void NOT_APPLICABLE_M(const std::string& list, const Int16& first, const Int16& rule) {
  auto v = Split(list);
  int y = gColumnYears(gCalcColumn);
  for (size_t i = 1; i < v.size(); ++i) {
    int t = gRowTypes(v[0], v[i]);
    if (t == 3 || t == 4) continue;
    bool mark;
    if (rule == 0) mark = y <= first;
    else if (rule == 1) mark = y > first;
    else if (first <= y && y <= rule) mark = true;
    else if (first < 0 || rule < 0) mark = y < std::abs(first) || y > std::abs(rule);
    else mark = false;
    double& c = gCellValues(v[0], v[i], gCalcColumn);
    if (mark) c = basic::NotApplicableMark;
    else if (basic::Is_NA(c)) c = 0;
  }
}
void CLEAR_NAS_ON_WS(const Int16& ws) {
  for (int r = 1; r <= gWorksheetRowCount(ws); ++r)
    if (basic::Is_NA(gCellValues(ws, r, gCalcColumn))) gCellValues(ws, r, gCalcColumn) = 0;
}
void NA_ALL_ROWS(const Int16& ws) {
  for (int r = 1; r <= gWorksheetRowCount(ws); ++r) gCellValues(ws, r, gCalcColumn) = basic::NotApplicableMark;
}
static const double kCpi[] = {1229.9,1276.4,1309.2,1343.8,1399.4,1465.8,1536.7,1617.8,1667.1,1718.1,1762.8,1812.9,1862.9,1913.9,1946.2,1981.7,2043.7,2110.5,2144.1,2193.0,2243.5,2313.2,2403.5,2458.47,2563.26,2568.028,2605.959,2669.19,2737.793,2784.218,2828.220,2840.987,2863.788};
void INFLATE(const Int16& base, const Int16& target, const double& amount, const double& unit,
             const Int16& round_flag, double& result) {
  double addend = round_flag == 1 ? gRoundHalf : 0.000001;
  double ratio = 1, adj = 1;
  int expo = 0;
  if (base <= 2016) {
    int y = target >= 2018 ? 2016 : target - 1;
    double num = kCpi[y - 1984], den = kCpi[base - 1984];
    if (target >= 2018) { den = den * 1631.916 / 2863.788; num = 1631.916; }
    ratio = num / den;
    if (target >= 2018) {
      if (gCpiAdjustPercent != 0) { adj = 1 + gCpiAdjustPercent / 100; expo = target - 2018; }
      else expo = target - 2017;
    }
  } else {
    expo = target - base - 1;
  }
  double growth = std::pow(1 + gInflationRate, expo);
  result = basic::Int(growth * amount * ratio * adj / unit + addend) * unit;
  if (result < amount) result = amount;
}
void STACK_MESG(const Int16& code) {
  for (int i = 1;; ++i) {
    if (i > gCalcMessageCount) {
      gCalcMessageCount++;
      if (gCalcMessageCount > 10) gCalcMessages(10) = -1; else gCalcMessages(gCalcMessageCount) = code;
      return;
    }
    if (i > 10) { gCalcMessages(10) = -1; return; }
    if (gCalcMessages(i) == code) return;
  }
}
void FICA(Int16&) {}
void STATE_REFUND() {}
void STATE_ESTIMATED() {}
void CHARITABLE_CHECK(Int16&) {}
