// The engine's module-wide state and numeric helpers.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "kvwin/engine/federal_special/KVSPECIAL.h"

namespace {
basic::Array1<Int16> Column_Flags() { return basic::Array1<Int16>{{0, kEngineLastColumn}}; }
basic::Array1<double> Column_Amounts() { return basic::Array1<double>{{0, kEngineLastColumn}}; }

}  // namespace

// The sums of twelve monthly price-index values for 1984 to 2016.
const char* const kPriceIndexList =
    "1229.9,1276.4,1309.2,1343.8,1399.4,1465.8,1536.7,1617.8,1667.1,1718.1,1762.8,1812.9,1862.9,"
    "1913.9,1946.2,1981.7,2043.7,2110.5,2144.1,2193.0,2243.5,2313.2,2403.5,2458.47,2563.26,2568.028,"
    "2605.959,2669.19,2737.793,2784.218,2828.220,2840.987,2863.788";
// The yearly change figures for 1992 to 2017.
const char* const kCpiChangeList = "36,25,12,23,16,22,23,26,37,53,15,22,31,28,48,31,50,-15,09,27,19,17,22,13,21,26,39";

Int16 gCalcColumn = 1;
KV_WORKING_STATE(gCalcColumn);
Int16 gFromColumn = 1;
KV_WORKING_STATE(gFromColumn);
Int16 gToColumn = 0;
KV_WORKING_STATE(gToColumn);
Int16 gCaseLoop = 0;
KV_WORKING_STATE(gCaseLoop);
Int16 gLoopIndex = 0;
KV_WORKING_STATE(gLoopIndex);
Int16 gItemLoopIndex = 0;
KV_WORKING_STATE(gItemLoopIndex);
Int16 gSchedColumn = 0;
KV_WORKING_STATE(gSchedColumn);

double gRoundHalf = 0.500001;
KV_WORKING_STATE(gRoundHalf);
double gMoneyUnit = 1;
KV_WORKING_STATE(gMoneyUnit);
basic::Array1<double> gCpiChanges{{0, 50}};
KV_WORKING_STATE(gCpiChanges);
Int16 gCpiLastYear = 2018;
KV_WORKING_STATE(gCpiLastYear);
Int16 gSalesTaxEndYear = 15000;
KV_WORKING_STATE(gSalesTaxEndYear);
Int16 gNewestYear = 2018;
KV_WORKING_STATE(gNewestYear);
basic::Array1<Int16> gPassiveResultCodes{{1, 15}};
KV_WORKING_STATE(gPassiveResultCodes);

Int16 gCalcDone = 0;
KV_WORKING_STATE(gCalcDone);
Int16 gCalcAgain = 0;
KV_WORKING_STATE(gCalcAgain);
Int16 gParentChildRun = 0;
KV_WORKING_STATE(gParentChildRun);
Int16 gRebuildSchedules = 0;
KV_WORKING_STATE(gRebuildSchedules);
Int16 gSpouseLayout = 0;
KV_WORKING_STATE(gSpouseLayout);

double gTempAmount = 0;
KV_WORKING_STATE(gTempAmount);
double gTempAmount2 = 0;
KV_WORKING_STATE(gTempAmount2);
double gTempDivisor = 0;
KV_WORKING_STATE(gTempDivisor);
double gPhaseoutExcess = 0;
KV_WORKING_STATE(gPhaseoutExcess);
double gPhaseoutSteps = 0;
KV_WORKING_STATE(gPhaseoutSteps);

// The per-column tables below hold the engine's figures of each column. They outlive the
// calculation that made them (the summary, the forms and the next calculation read them, and a
// column a calculation passes over, such as a multi-nonresident analysis's state columns, keeps
// them), so they are the open plan's: a plan opened or started begins them anew.
basic::Array2<double> gColumnWork{{0, kEngineLastColumn}, {0, kLastWorkSlot}};
KV_PLAN_STATE(gColumnWork);

basic::Array1<Int16> gColumnFlags = Column_Flags();
KV_PLAN_STATE(gColumnFlags);
basic::Array1<Int16> gForceItemize = Column_Flags();
KV_PLAN_STATE(gForceItemize);
basic::Array1<Int16> gWs88SubtractFlag = Column_Flags();
KV_PLAN_STATE(gWs88SubtractFlag);
basic::Array1<Int16> gWs88AddFlag = Column_Flags();
KV_PLAN_STATE(gWs88AddFlag);
basic::Array1<Int16> gRetryTaxFlag = Column_Flags();
KV_PLAN_STATE(gRetryTaxFlag);
basic::Array1<Int16> gInstallmentRetryFlag = Column_Flags();
KV_PLAN_STATE(gInstallmentRetryFlag);
basic::Array1<Int16> gInstallmentElectFlag = Column_Flags();
KV_PLAN_STATE(gInstallmentElectFlag);
basic::Array1<Int16> gInstallmentPostFlag = Column_Flags();
KV_PLAN_STATE(gInstallmentPostFlag);
basic::Array1<double> gTaxTotalStd = Column_Amounts();
KV_PLAN_STATE(gTaxTotalStd);
basic::Array1<double> gTaxTotalItm = Column_Amounts();
KV_PLAN_STATE(gTaxTotalItm);
basic::Array1<double> gWs14Row48Std = Column_Amounts();
KV_PLAN_STATE(gWs14Row48Std);
basic::Array1<double> gWs14Row48Itm = Column_Amounts();
KV_PLAN_STATE(gWs14Row48Itm);
basic::Array1<double> gCarryTotalStd = Column_Amounts();
KV_PLAN_STATE(gCarryTotalStd);
basic::Array1<double> gCarryTotalItm = Column_Amounts();
KV_PLAN_STATE(gCarryTotalItm);
basic::Array1<double> gStateLoopDiff = Column_Amounts();
KV_PLAN_STATE(gStateLoopDiff);
basic::Array1<double> gStateLoopPrevDiff = Column_Amounts();
KV_PLAN_STATE(gStateLoopPrevDiff);

Int16 gSpouseDeductionAdjusted = 0;
KV_WORKING_STATE(gSpouseDeductionAdjusted);
Int16 gDeductionRerun = 0;
KV_WORKING_STATE(gDeductionRerun);
Int16 gStateLoopRounds = 0;
KV_WORKING_STATE(gStateLoopRounds);
Int16 gQualifiedDeductionPending = 0;
KV_WORKING_STATE(gQualifiedDeductionPending);
Int16 gStateLoopNeeded = 0;
KV_WORKING_STATE(gStateLoopNeeded);
double gStateLoopEstimate = 0;
KV_WORKING_STATE(gStateLoopEstimate);
double gStateLoopDeducted = 0;
KV_WORKING_STATE(gStateLoopDeducted);
Int16 gStateLoopProgress = 0;
KV_WORKING_STATE(gStateLoopProgress);
Int16 gChildStateLoop = 0;
KV_WORKING_STATE(gChildStateLoop);
basic::Array1<Int16> gFinalPassFlags{{0, 2}};
KV_WORKING_STATE(gFinalPassFlags);
double gMultiNrAmount112 = 0;
KV_WORKING_STATE(gMultiNrAmount112);
double gMultiNrAmount113 = 0;
KV_WORKING_STATE(gMultiNrAmount113);

double FNROUND2(const double& x) { return basic::Fix(x * 100 + basic::Sgn(x) * gRoundHalf) / 100; }

namespace {

// The growth factor (1 + rate) ^ years. A plan inflates at one rate over a few spans of years,
// and each column asks for the same few factors again for every amount it indexes: the factors
// found are kept by their span and the rate's exact bits, so a factor is the one pow gives.
double Growth_Factor(double rate, long years) {
  struct Kept_Factor {
    std::uint64_t rate_bits = 0;
    long years = 0;
    double factor = 0;
    bool valid = false;
  };
  static std::array<Kept_Factor, 16> kept;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(rate);
  Kept_Factor& k = kept[static_cast<std::uint64_t>(years) % kept.size()];
  if (k.valid && k.rate_bits == bits && k.years == years) return k.factor;
  const double factor = std::pow(1 + rate, static_cast<double>(years));
  k = {bits, years, factor, true};
  return factor;
}

}  // namespace

void INFLATE(const Int16& base_year, const Int16& target_year, const double& amount, const double& unit,
             const Int16& round_flag, double& result) {
  basic::RoutineScope scope("kvcalcs.INFLATE");
  // The index value of a year: the (year - 1983)-th number of the list, as READ gives it from the
  // start of the list. Taken from the split list directly, so the caller's list and position are
  // left as they are.
  static const Data_List& index_list = Parsed_Data_List(kPriceIndexList);
  auto index_value = [](long year) { return Data_List_Number(index_list, year - 1983); };
  const double addend = round_flag == 1 ? gRoundHalf : 0.000001;
  double ratio = 1, adjustment = 1;
  long exponent = 0;
  if (base_year <= 2016) {
    long y = target_year >= 2018 ? 2016 : target_year - 1;
    double numerator = index_value(y);
    double denominator = index_value(base_year);
    if (target_year >= 2018) {
      denominator = denominator * 1631.916 / 2863.788;
      numerator = 1631.916;
    }
    if (denominator == 0) basic::Raise(basic::errDivisionByZero);
    ratio = numerator / denominator;
    if (target_year >= 2018) {
      if (gCpiAdjustPercent != 0) {
        adjustment = 1 + gCpiAdjustPercent / 100;
        exponent = target_year - 2018;
      } else {
        exponent = target_year - 2017;
      }
    }
  } else {
    exponent = static_cast<long>(target_year) - base_year - 1;
  }
  if (unit == 0) basic::Raise(basic::errDivisionByZero);
  const double growth = Growth_Factor(gInflationRate, exponent);
  double r = basic::Int(growth * amount * ratio * adjustment / unit + addend) * unit;
  if (r < amount) r = amount;
  result = r;
}

void Init_Engine_State() {
  gCpiChanges.ReDim({{0, 50}});
  gPassiveResultCodes.ReDim({{1, 15}});
  gColumnWork.ReDim({{0, kEngineLastColumn}, {0, kLastWorkSlot}});
  for (auto* a : {&gColumnFlags, &gForceItemize, &gWs88SubtractFlag, &gWs88AddFlag, &gRetryTaxFlag,
                  &gInstallmentRetryFlag, &gInstallmentElectFlag, &gInstallmentPostFlag})
    *a = Column_Flags();
  for (auto* a : {&gTaxTotalStd, &gTaxTotalItm, &gWs14Row48Std, &gWs14Row48Itm, &gCarryTotalStd,
                  &gCarryTotalItm, &gStateLoopDiff, &gStateLoopPrevDiff})
    *a = Column_Amounts();
  gFinalPassFlags.ReDim({{0, 2}});
  gCalcColumn = 1;
  gFromColumn = 1;
  gToColumn = 0;
  gCaseLoop = gLoopIndex = gItemLoopIndex = gSchedColumn = 0;
  gRoundHalf = 0.500001;
  gMoneyUnit = 1;
  gCpiLastYear = 2018;
  gSalesTaxEndYear = 15000;
  gNewestYear = 2018;
  gCalcDone = gCalcAgain = gParentChildRun = gRebuildSchedules = gSpouseLayout = 0;
  gTempAmount = gTempAmount2 = gTempDivisor = gPhaseoutExcess = gPhaseoutSteps = 0;
  gSpouseDeductionAdjusted = gDeductionRerun = gStateLoopRounds = gQualifiedDeductionPending = 0;
  gStateLoopNeeded = gStateLoopProgress = gChildStateLoop = 0;
  gStateLoopEstimate = gStateLoopDeducted = 0;
  gMultiNrAmount112 = gMultiNrAmount113 = 0;
  gDataList.clear();
  gDataPos = 1;
  gMissingStatusColumn = 0;
  Clear_Calc_Messages();
  gKeptCalcMessages.ReDim({{1, 20}});
  gCalcMessageCount = 0;
  gConflictRowCount = 10;
  gPlanTouched = 0;
  Reset_Federal_Special_State();
}
