#pragma once
// The plan the engine's step tests start from: one case of `years` years from `first_year`, whole
// dollars, the whole calculated range, and income less adjustments fed from worksheet 3 with wages
// and interest fed from their worksheets.

#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace kvtest {

// Empties the cell store and the plan's assumptions.
inline void Empty_Plan() {
  Init_Cell_Store();
  Reset_Plan_Assumptions();
}

// The columns, rounding and range of the plan, after the caller's own resets.
inline void One_Case_Plan(int first_year, int years) {
  gCalcMessageCount = 0;
  gNumCases = 1;
  gNumYears = static_cast<basic::Int16>(years);
  gFirstYear = static_cast<basic::Int16>(first_year);
  Set_Column_Numbering();
  gRoundScale = 1;
  gMoneyUnit = 1;
  gRoundHalf = 0.500001;
  gFromColumn = 1;
  gToColumn = gColumnCount;
  for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
  gRowTypes(1, 3) = rtFed;
  gRowTypes(3, 1) = rtFed;
  gRowTypes(3, 2) = rtFed;
}

}  // namespace kvtest
