// Stand-in for the worksheet windows' cases-by-years layout: the plan side of it (counts, flags,
// maps and column years); the window side comes with the worksheet window.

#include "kvwin/worksheet/KVLAYOUT.h"

#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"

#define KV_STANDIN

KV_STANDIN int gLayoutApplications = 0;

KV_STANDIN void Apply_Cases_Years_Layout() {
  ++gLayoutApplications;
  gColumnCount = basic::I16(static_cast<long long>(gNumCases) * gNumYears);
  gMultiYearPlan = basic::Bool(gNumYears > 1);
  gMultiCasePlan = basic::Bool(gNumYears == 1 && gNumCases > 1);
  Build_Column_Maps();
  for (basic::Int16 c = 1; c <= gColumnCount; ++c)
    gColumnYears(c) = basic::I16(gFirstYear + (c - 1) % gNumYears);
  if (gAnalysisType == 4 && gOldFirstYear != gFirstYear) {
    basic::Int16 s = gFilingStatus, a0 = 0, a1 = gAnalysisType, r = basic::True, p = 0;
    Annualize_All_Worksheets(s, a0, a1, r, p);
  }
}
