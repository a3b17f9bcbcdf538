// One full recalculation of the plan of bench_recalc (20 columns) holding ten individual
// activities: five nonpassive ones whose K-1 amounts were posted on their first line, and five
// passive ones with one item each.

#include "bench/bench_plan.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"

namespace {

void Add_Ten_Activities() {
  gMessageFile = Bench_Program_Folder() + "/KVWINMSG.RND";
  Load_Message_File();
  Init_K1_Row_Titles(2);
  Clear_Activity_Texts();
  Clear_K1_Posting_Tables();
  Reset_Activity_State();
  gActivityViewFlags(1) = basic::True;  // the K-1 view
  for (Int16 a = 1; a <= 10; ++a) {
    gActivityCount = a;
    Set_Activity_Text(a, 1, "Activity " + std::to_string(a));
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = 1;
    if (a <= 5) {
      Load_K1_Worksheet(static_cast<Int16>(213 + a), 2, kK1ItemsWs);
      for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(kK1ItemsWs, 2, c) = 1000.0 * a + c;
      gPostToTargets = -1;
      Post_K1_Lines(a, 2, 2);
      gPostToTargets = 0;
    } else {
      gActivityFlags(a, 4) = 2;
      const Int16 s = ++gActivityItemCount;
      gItemActivity(s) = a;
      gItemFlags(s, 1) = 2;
      for (Int16 c = 1; c <= gColumnCount; ++c) gActivityValues(s, 1, c) = -2000.0 - c;
    }
  }
  gActivityViewFlags(1) = 0;
}

void BM_Recalculate_20_Columns_With_Ten_Activities(benchmark::State& state) {
  Set_Up_Bench_Main_Plan();
  Add_Ten_Activities();
  if (!Bench_Recalculation_Completes(state)) return;
  for (auto _ : state) {
    Run_Calculation();
    benchmark::DoNotOptimize(gSummaryValues(33, 20));
  }
}
BENCHMARK(BM_Recalculate_20_Columns_With_Ten_Activities)->Unit(benchmark::kMillisecond);

}  // namespace
