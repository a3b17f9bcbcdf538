#pragma once
// An Oregon resident who files in California (column 2) and Arizona (column 3) in 2018, as the
// cases-by-years set-up lays a multi-nonresident analysis out: column 4 holds the totals. The year
// is 2018 unless another is given.
#include "kvwin/plan/KVMULTISPEC.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVLAYOUT.h"

namespace kvtest {

inline void Lay_Out_Multi_Nonresident_Plan(basic::Int16 year = 2018) {
  gMultiNonresident = basic::True;
  gAnalysisType = 5;
  gExtraNonresCount = 2;
  gNumCases = 4;
  gNumYears = 1;
  gFirstYear = year;
  gMultiNonresSpecNames.Erase();
  gMultiNonresSpecNames(0) = "Or";
  gMultiNonresSpecNames(1) = "Ca";
  gMultiNonresSpecNames(2) = "Az";
  gMultiNonresSpecNames(3) = "Totals";
  gWorksheetInUse(1) = basic::True;
  gAssumptionsChanged = basic::True;
  Apply_Cases_Years_Layout();
  gAssumptionsChanged = 0;
}

}  // namespace kvtest
