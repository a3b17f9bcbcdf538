// One full recalculation of a plan of 20 columns (4 cases of 5 years) that runs the federal
// special computations: passive activities with a rental loss carried between the years, the
// underpayment penalty of every column and the W-4 worksheet, besides the main worksheets.

#include "bench/bench_plan.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"

namespace {

void Set_Up_Plan() {
  Reset_Bench_Engine();
  Reset_Federal_Special_State();
  Initialize_Fed_Brackets();  // as the start-up does
  Set_Bench_Plan_Shape(4, 5, 2014, 70);
  gMultiYearPlan = basic::True;
  gRowTypes(1, 3) = rtFed;
  gRowTypes(3, 1) = rtFed;
  gRowTypes(3, 2) = rtFed;
  gRowTypes(3, 5) = rtFed;
  gRowTypes(23, 13) = rtFed;
  gWorksheetInUse(185) = -1;
  // Two activities: a rental with a loss, and an activity with an ordinary income.
  gActivityCount = 2;
  gActivityItemCount = 2;
  gItemActivity(1) = 1;
  gItemActivity(2) = 2;
  gItemFlags(1, 1) = 2;
  gItemFlags(2, 1) = 2;
  gActivityFlags(1, 1) = 2;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double k = c;
    Put_Cell_Value(1, 1, c, c % 2 ? 1.0 : 2.0);
    Put_Cell_Value(1, 2, c, c % 2 ? 1.0 : 3.0);
    Put_Cell_Value(9, 1, c, 110000 + 1000 * k);
    Put_Cell_Value(9, 16, c, 500);
    Put_Cell_Value(185, 1, c, gColumnYears(c) + 0.0101);
    Put_Cell_Value(6, 2, c, 1200 + 10 * k);
    Put_Cell_Value(32, 13, c, 15000);
    Put_Cell_Value(185, 5, c, 26);
    Put_Cell_Value(185, 9, c, 4000);
    gActivityValues(1, 1, c) = -30000;
    gActivityValues(2, 1, c) = 4000;
  }
}

void BM_Recalculate_Special_20_Columns(benchmark::State& state) {
  Set_Up_Plan();
  if (!Bench_Recalculation_Completes(state)) return;
  for (auto _ : state) {
    Run_Calculation();
    benchmark::DoNotOptimize(gCellValues(23, 13, 20));
  }
  // What the steps left in the last column, to show that the plan reaches them.
  state.counters["penalty"] = gCellValues(23, 13, gColumnCount);
  state.counters["allowances"] = gCellValues(185, 32, gColumnCount);
  state.counters["carryover"] = gActivityValues(1, 3, gColumnCount);
}
BENCHMARK(BM_Recalculate_Special_20_Columns)->Unit(benchmark::kMillisecond);

}  // namespace
