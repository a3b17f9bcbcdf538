// One full recalculation of a plan of 20 columns (4 cases of 5 years) with entries on the main
// worksheets: wages, interest and dividends, capital gains, itemized deductions.

#include <benchmark/benchmark.h>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

void Set_Up_Plan() {
  Init_Cell_Store();
  Reset_Plan_Assumptions();
  Init_Engine_State();
  Reset_Income_State();
  Reset_Engine_Step_Hooks();
  Reset_Recalc_State();
  Initialize_Fed_Brackets();  // as the start-up does
  for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
  gWorksheetRowCount(kSummaryWs) = 65;
  gNumCases = 4;
  gNumYears = 5;
  gFirstYear = 2015;
  Set_Column_Numbering();
  gSavedCases = gNumCases;
  gSavedYears = gNumYears;
  gRowTypes(1, 3) = rtFed;
  gRowTypes(3, 1) = rtFed;
  gRowTypes(3, 2) = rtFed;
  gRowTypes(1, 7) = rtFed;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double k = c;
    Put_Cell_Value(1, 1, c, c % 2 ? 1.0 : 2.0);
    Put_Cell_Value(1, 2, c, c % 2 ? 1.0 : 3.0);
    Put_Cell_Value(9, 1, c, 60000 + 1000 * k);
    Put_Cell_Value(9, 7, c, 20000 + 500 * k);
    Put_Cell_Value(6, 2, c, 1200 + 10 * k);
    Put_Cell_Value(6, 12, c, 800);
    Put_Cell_Value(1, 4, c, -500);
    Put_Cell_Value(1, 5, c, 2500);
    Put_Cell_Value(7, 11, c, 4000);
    Put_Cell_Value(7, 18, c, 9000);
    Put_Cell_Value(7, 9, c, 1500);
    Put_Cell_Value(21, 7, c, 2);
  }
}

void BM_Recalculate_20_Columns(benchmark::State& state) {
  Set_Up_Plan();
  // A recalculation that stops at an error would be timed as a fast one: the last column must
  // have its tax.
  Run_Calculation();
  if (!(Cell(1, 21, 20) > 0)) {
    state.SkipWithError("the recalculation of the plan did not complete");
    return;
  }
  for (auto _ : state) {
    Run_Calculation();
    benchmark::DoNotOptimize(gSummaryValues(33, 20));
  }
}
BENCHMARK(BM_Recalculate_20_Columns)->Unit(benchmark::kMillisecond);

}  // namespace
