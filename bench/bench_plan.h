#pragma once
// What the recalculation benchmarks share: the engine reset as the start of the program leaves
// it, the shape of the benchmark's plan, and the check that a recalculation ran to its end (one
// that stops at an error would be timed as a fast one).

#include <benchmark/benchmark.h>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

// The cell store, the plan and the engine's state as new.
inline void Reset_Bench_Engine() {
  Init_Cell_Store();
  Reset_Plan_Assumptions();
  Init_Engine_State();
  Reset_Income_State();
  Reset_Engine_Step_Hooks();
  Reset_Recalc_State();
}

// A plan of the cases and years from the first year, every built-in worksheet with the rows.
inline void Set_Bench_Plan_Shape(Int16 cases, Int16 years, Int16 first_year, Int16 rows) {
  for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = rows;
  gWorksheetRowCount(kSummaryWs) = 65;
  gNumCases = cases;
  gNumYears = years;
  gFirstYear = first_year;
  Set_Column_Numbering();
  gSavedCases = gNumCases;
  gSavedYears = gNumYears;
}

// Runs one recalculation; false (and the benchmark skipped) when the last column has no federal
// tax, the sign of a recalculation that stopped early.
inline bool Bench_Recalculation_Completes(benchmark::State& state) {
  Run_Calculation();
  if (Cell(1, 21, gColumnCount) > 0) return true;
  state.SkipWithError("the recalculation of the plan did not complete");
  return false;
}
