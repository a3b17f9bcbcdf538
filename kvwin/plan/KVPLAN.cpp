// The plan's structure globals.
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVINSTALL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

using basic::Int16;

Int16 gNumCases = 1;
KV_PLAN_STATE(gNumCases);
Int16 gNumYears = 1;
KV_PLAN_STATE(gNumYears);
Int16 gColumnCount = 1;
KV_PLAN_STATE(gColumnCount);
Int16 gMultiYearPlan = 0;
KV_PLAN_STATE(gMultiYearPlan);
Int16 gMultiCasePlan = 0;
KV_PLAN_STATE(gMultiCasePlan);
Int16 gFirstYear = 2017;
KV_PLAN_STATE(gFirstYear);
Int16 gDataLayout = 0;
KV_PLAN_STATE(gDataLayout);
Int16 gAnalysisType = 0;
KV_PLAN_STATE(gAnalysisType);
basic::Array1<Int16> gColumnMap{{0, 40}};
KV_PLAN_STATE(gColumnMap);
basic::Array1<Int16> gColumnDisplayPos{{0, 40}};
KV_PLAN_STATE(gColumnDisplayPos);
basic::Array1<Int16> gColumnYears{{1, 40}};
KV_PLAN_STATE(gColumnYears);
Int16 gMultiNonresident = 0;
KV_PLAN_STATE(gMultiNonresident);
Int16 gMinorChildAnalysis = 0;
KV_PLAN_STATE(gMinorChildAnalysis);
Int16 gAnnualizationAnalysis = 0;
KV_PLAN_STATE(gAnnualizationAnalysis);
Int16 gExtraNonresCount = 0;
KV_PLAN_STATE(gExtraNonresCount);
Int16 gNyNonresident = 0;
KV_PLAN_STATE(gNyNonresident);
basic::Array1<std::string> gMultiNonresSpecNames{{0, 39}};
KV_PLAN_STATE(gMultiNonresSpecNames);
Int16 gSavedCases = 1, gSavedYears = 1;
KV_PLAN_STATE(gSavedCases, gSavedYears);
basic::Array1<Int16> gOldCasesYears{{0, 1}};
KV_WORKING_STATE(gOldCasesYears);
Int16 gOldColumnCount = 1;
KV_WORKING_STATE(gOldColumnCount);
basic::Array1<Int16> gColumnRemap{{1, 40}};
KV_PLAN_STATE(gColumnRemap);
Int16 gRoundScale = 1;
KV_PLAN_STATE(gRoundScale);
Int16 gCentsOption = 0;
KV_PLAN_STATE(gCentsOption);
Int16 gDollarDigits = 7;
KV_PLAN_STATE(gDollarDigits);

Int16 gFilingStatus = 2;
KV_PLAN_STATE(gFilingStatus);
Int16 gOldAnalysisType = 1;
KV_WORKING_STATE(gOldAnalysisType);
Int16 gOldFirstYear = 0;
KV_WORKING_STATE(gOldFirstYear);
Int16 gOldNumCases = 1;
KV_WORKING_STATE(gOldNumCases);
Int16 gOldDataLayout = 0;
KV_WORKING_STATE(gOldDataLayout);
basic::Array1<Int16> gOldAnalysisFlags{{0, 1}};
KV_WORKING_STATE(gOldAnalysisFlags);
Int16 gOldAnnualizationFlag = 0;
KV_WORKING_STATE(gOldAnnualizationFlag);
Int16 gOldExtraNonresCount = 0;
KV_WORKING_STATE(gOldExtraNonresCount);
basic::Array1<std::string> gOldNonresSpecNames{{0, 39}};
KV_WORKING_STATE(gOldNonresSpecNames);
Int16 gPlanHasData = 0;
KV_PLAN_STATE(gPlanHasData);
Int16 gAssumptionsChanged = 0;
KV_WORKING_STATE(gAssumptionsChanged);
Int16 gCaseTitlesChanged = 0;
KV_WORKING_STATE(gCaseTitlesChanged);
Int16 gClearingPlan = 0;
KV_WORKING_STATE(gClearingPlan);
Int16 gSavedDataLayout = 0;
KV_WORKING_STATE(gSavedDataLayout);
basic::Array1<Int16> gSavedColumnMap{{0, 40}}, gSavedColumnDisplayPos{{0, 40}};
KV_WORKING_STATE(gSavedColumnDisplayPos, gSavedColumnMap);
basic::Array1<Int16> gSavedColumnHidden{{0, 40}}, gSavedColumnNoPrint{{0, 40}};
KV_WORKING_STATE(gSavedColumnHidden, gSavedColumnNoPrint);

void Build_Column_Maps() {
  Trap_Void([&] {
    // 1. Start empty.
    gColumnMap.Erase();
    gColumnDisplayPos.Erase();
    if (gDataLayout <= 0) {
      // 2. Years within cases: the identity (all 40 columns while the plan is being cleared).
      Int16 n = gClearingPlan != 0 ? Int16(40) : basic::I16(static_cast<long long>(gNumCases) * gNumYears);
      for (Int16 i = 1; i <= n; ++i) {
        gColumnMap(i) = i;
        gColumnDisplayPos(i) = i;
      }
      return;
    }
    // 3. Every other layout shows the cases within each year.
    Int16 j = 0;
    for (Int16 y = 1; y <= gNumYears; ++y) {
      for (Int16 k = 1; k <= gNumCases; ++k) {
        j = basic::I16(j + 1);
        Int16 data = basic::I16((k - 1) * gNumYears + y);
        gColumnMap(j) = data;
        gColumnDisplayPos(data) = j;
      }
    }
  });
}

void Normalize_Analysis_Layout() {
  Trap_Void([&] {
    // 1. At least one case and one year.
    if (gNumCases == 0) gNumCases = 1;
    if (gNumYears == 0) gNumYears = 1;
    // 2. The plan-shape flags from the counts as they stand.
    gMultiYearPlan = basic::Bool(gNumYears > 1);
    gMultiCasePlan = basic::Bool(gNumCases > 1 && gMultiYearPlan == 0);
    // 3. The analysis kind follows its flags.
    if (gMultiNonresident != 0) {
      gAnalysisType = 5;
      gDataLayout = 0;
    } else if (gAnnualizationAnalysis != 0) {
      gAnalysisType = 4;
      gDataLayout = 0;
    } else if (gMinorChildAnalysis != 0) {
      gAnalysisType = 3;
      gDataLayout = 0;
    } else if (gNumYears == 1 && gNumCases > 1) {
      gAnalysisType = 2;
    } else {
      gAnalysisType = 1;
    }
    // 4. An empty plan has one column.
    if (gColumnCount == 0) {
      gColumnCount = 1;
      gDataLayout = 0;
    }
    // 5. A one-column plan: the periods of an annualization, parent and child of a minor child.
    if (gColumnCount == 1) {
      gDataLayout = 0;
      if (gAnnualizationAnalysis != 0) {
        gNumCases = (gFilingStatus == 5 || gFilingStatus == 6) ? 5 : 4;
        gNumYears = 1;
        gColumnCount = gNumCases;
      } else if (gMinorChildAnalysis != 0) {
        gNumCases = 2;
        gNumYears = 1;
        gColumnCount = 2;
      }
    }
    // 6. At most 20 columns and 20 cases.
    if (gColumnCount > 20) gColumnCount = 20;
    if (gNumCases > 20) gNumCases = 20;
    // 7. The program's tax year stands in for a missing first year.
    if (gFirstYear == 0) gFirstYear = gProgramYear;
    // 8. The year of every column.
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (gNumCases > 1 && gNumYears > 1)
        gColumnYears(c) = basic::I16(gFirstYear + (c - 1) % gNumYears);
      else if (gMultiNonresident != 0 || gMultiCasePlan != 0)
        gColumnYears(c) = gFirstYear;
      else
        gColumnYears(c) = basic::I16(gFirstYear + c - 1);
    }
  });
}

void Save_Column_Layout() {
  Trap_Void([&] {
    gSavedDataLayout = gDataLayout;
    for (Int16 i = 0; i <= 40; ++i) {
      gSavedColumnMap(i) = gColumnMap(i);
      gSavedColumnDisplayPos(i) = gColumnDisplayPos(i);
      gSavedColumnHidden(i) = gColumnHidden(i);
      gSavedColumnNoPrint(i) = gColumnNoPrint(i);
    }
    gSavedCases = gNumCases;
    gSavedYears = gNumYears;
  });
}

void Restore_Column_Layout() {
  Trap_Void([&] {
    gDataLayout = gSavedDataLayout;
    for (Int16 i = 0; i <= 40; ++i) {
      gColumnMap(i) = gSavedColumnMap(i);
      gColumnDisplayPos(i) = gSavedColumnDisplayPos(i);
      gColumnHidden(i) = gSavedColumnHidden(i);
      gColumnNoPrint(i) = gSavedColumnNoPrint(i);
    }
    gNumCases = gSavedCases;
    gNumYears = gSavedYears;
    gColumnCount = basic::I16(static_cast<long long>(gNumCases) * gNumYears);
  });
}

void Set_Spec_Column_Layout() {
  Trap_Void([&] {
    // 1. Identity maps over all 40 columns.
    gDataLayout = 0;
    for (Int16 i = 0; i <= 40; ++i) {
      gColumnMap(i) = i;
      gColumnDisplayPos(i) = i;
    }
    // 2. Nothing hidden, everything printed.
    gColumnHidden.Erase();
    gColumnNoPrint.Erase();
    if (gMultiNonresident == basic::True && gSpecSlot != 1) {
      // 3. The states of a multi-nonresident plan side by side.
      gNumCases = basic::I16(gExtraNonresCount + 2);
      gNumYears = 1;
      gColumnCount = gNumCases;
    } else {
      // 4. One case of the specification's years.
      gNumCases = 1;
      gNumYears = gSpecYears(gSpecSlot);
      gColumnCount = gNumYears;
    }
  });
}

void Set_Column_Numbering() {
  gColumnCount = basic::I16(static_cast<long long>(gNumCases) * gNumYears);
  if (gColumnCount > 40) basic::Raise(basic::errSubscript);
  gMultiYearPlan = basic::Bool(gNumYears > 1);
  gMultiCasePlan = basic::Bool(gNumYears == 1 && gNumCases > 1);
  // The display order follows the layout: a grid column shows the data column of the year and case
  // its heading names.
  Build_Column_Maps();
  gColumnYears.Erase();
  for (Int16 c = 1; c <= gColumnCount; ++c) gColumnYears(c) = static_cast<Int16>(gFirstYear + (c - 1) % gNumYears);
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
  gFilingStatus = 2;
  gOldAnalysisType = 1;
  gOldFirstYear = 0;
  gOldNumCases = 1;
  gOldDataLayout = 0;
  gOldAnalysisFlags.Erase();
  gOldAnnualizationFlag = 0;
  gOldExtraNonresCount = 0;
  gOldNonresSpecNames.Erase();
  gPlanHasData = 0;
  gAssumptionsChanged = 0;
  gCaseTitlesChanged = 0;
  gClearingPlan = 0;
  Set_Column_Numbering();
}

namespace {
// The column maps of the one-column plan from the start.
const bool kNumbered = (Set_Column_Numbering(), true);
}  // namespace
