// The plan's structure globals.
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

Int16 gNumCases = 1;
Int16 gNumYears = 1;
Int16 gColumnCount = 1;
Int16 gMultiYearPlan = 0;
Int16 gMultiCasePlan = 0;
Int16 gFirstYear = 2017;
Int16 gDataLayout = 0;
Int16 gAnalysisType = 0;
basic::Array1<Int16> gColumnMap{{0, 40}};
basic::Array1<Int16> gColumnDisplayPos{{0, 40}};
basic::Array1<Int16> gColumnYears{{1, 40}};
Int16 gMultiNonresident = 0;
Int16 gMinorChildAnalysis = 0;
Int16 gAnnualizationAnalysis = 0;
Int16 gExtraNonresCount = 0;
Int16 gNyNonresident = 0;
basic::Array1<std::string> gMultiNonresSpecNames{{0, 39}};
Int16 gSavedCases = 1, gSavedYears = 1;
basic::Array1<Int16> gOldCasesYears{{0, 1}};
Int16 gOldColumnCount = 1;
basic::Array1<Int16> gColumnRemap{{1, 40}};
Int16 gRoundScale = 1;
Int16 gCentsOption = 0;
Int16 gDollarDigits = 7;

void Set_Column_Numbering() {
  gColumnCount = basic::I16(static_cast<long long>(gNumCases) * gNumYears);
  if (gColumnCount > 40) basic::Raise(basic::errSubscript);
  gMultiYearPlan = basic::Bool(gNumYears > 1);
  gMultiCasePlan = basic::Bool(gNumYears == 1 && gNumCases > 1);
  gColumnMap.Erase();
  gColumnDisplayPos.Erase();
  gColumnYears.Erase();
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    gColumnMap(c) = c;
    gColumnDisplayPos(c) = c;
    gColumnYears(c) = static_cast<Int16>(gFirstYear + (c - 1) % gNumYears);
  }
}

void Is_Annualized_Worksheet(Int16& worksheet, Int16& annualized, Int16& by_period) {
  (void)worksheet;
  annualized = 0;
  by_period = 0;
}

void Annualization_Period_Title(Int16 period, std::string& title, bool trust_or_estate) {
  static const char* const kIndividual[] = {"1/1-3/31", "1/1-5/31", "1/1-8/31", "Full Year"};
  title.clear();
  if (trust_or_estate) {
    const char* feb = gFirstYear % 4 == 0 ? "1/1-2/29" : "1/1-2/28";
    const char* const kTrust[] = {feb, "1/1-4/30", "1/1-7/31", "1/1-11/30", "Full Year"};
    if (period >= 1 && period <= 5) title = kTrust[period - 1];
  } else if (period >= 1 && period <= 4) {
    title = kIndividual[period - 1];
  }
}

void Reset_Plan_Assumptions() {
  gNumCases = gNumYears = 1;
  gFirstYear = 2017;
  gDataLayout = 0;
  gAnalysisType = 0;
  gMultiNonresident = gMinorChildAnalysis = gAnnualizationAnalysis = 0;
  gExtraNonresCount = 0;
  gNyNonresident = 0;
  gMultiNonresSpecNames.Erase();
  gSavedCases = gSavedYears = 1;
  gOldCasesYears.Erase();
  gOldColumnCount = 1;
  gColumnRemap.Erase();
  gRoundScale = 1;
  gCentsOption = 0;
  gDollarDigits = 7;
  Set_Column_Numbering();
}

namespace {
// The column maps of the one-column plan from the start.
const bool kNumbered = (Set_Column_Numbering(), true);
}  // namespace
