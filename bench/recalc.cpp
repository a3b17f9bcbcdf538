// One full recalculation of a plan of 20 columns (4 cases of 5 years) with entries on the main
// worksheets: wages, interest and dividends, capital gains, itemized deductions.

#include "bench/bench_plan.h"

namespace {

void Set_Up_Plan() {
  Reset_Bench_Engine();
  Initialize_Fed_Brackets();  // as the start-up does
  Set_Bench_Plan_Shape(4, 5, 2015, 60);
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
  if (!Bench_Recalculation_Completes(state)) return;
  for (auto _ : state) {
    Run_Calculation();
    benchmark::DoNotOptimize(gSummaryValues(33, 20));
  }
}
BENCHMARK(BM_Recalculate_20_Columns)->Unit(benchmark::kMillisecond);

}  // namespace
