// One full recalculation of a plan of 20 columns (10 cases of the years 2017 and 2018) with a
// resident state: the issued Oklahoma specification read from beside the program, its standard
// deduction and exemptions in use in every column.

#include "bench/bench_plan.h"

#include <filesystem>

#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/startup/KVMSGFILE.h"

namespace {

bool Set_Up_Plan() {
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  gMessageFile = (here / "KVWINMSG.RND").string();
  Load_Message_File();
  Init_Model_Tables();
  Reset_Bench_Engine();
  Reset_State_Spec_Tables();
  Reset_Schedule_Tables();
  Initialize_Fed_Brackets();
  Set_Bench_Plan_Shape(10, 2, 2017, 60);
  for (Int16 w = 1; w <= 190; ++w)
    if (Is_Res_Spec_Ws(w)) gWorksheetInUse(w) = 1;
  Reset_Client_Reader();
  Reset_Merge_State();
  gFilePath = (here / "OK.ST").string();
  gPlainFileMode = basic::True;
  Read_Client_File();
  gPlainFileMode = 0;
  if (gLoadFailed || gSpecYears(1) == 0) return false;
  gNumCases = 10;
  gNumYears = 2;
  Set_Column_Numbering();
  gRowTypes(1, 3) = rtFed;
  gRowTypes(3, 1) = rtFed;
  gRowTypes(3, 2) = rtFed;
  gRowTypes(1, 7) = rtFed;
  gRowTypes(1, 22) = rtFed;
  gRowTypes(48, 2) = rtFed;
  gRowTypes(48, 8) = rtFed;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double k = c;
    Put_Cell_Value(1, 1, c, c % 2 ? 1.0 : 2.0);
    Put_Cell_Value(48, 1, c, c % 2 ? 1.0 : 2.0);
    Put_Cell_Value(49, 1, c, c % 2 ? 1.0 : 3.0);
    Put_Cell_Value(1, 2, c, c % 2 ? 1.0 : 3.0);
    Put_Cell_Value(9, 1, c, 60000 + 1000 * k);
    Put_Cell_Value(9, 7, c, 20000 + 500 * k);
    Put_Cell_Value(6, 2, c, 1200 + 10 * k);
    Put_Cell_Value(1, 4, c, -500);
    Put_Cell_Value(1, 5, c, 2500);
    Put_Cell_Value(7, 11, c, 4000);
    Put_Cell_Value(7, 18, c, 9000);
  }
  return true;
}

void BM_Recalculate_20_Columns_With_Resident_State(benchmark::State& state) {
  if (!Set_Up_Plan()) {
    state.SkipWithError(("OK.ST could not be read: " + gBadLineText + " " + std::to_string(gLoadFailed) + " " + std::to_string(gSpecYears(1)) + " " + std::to_string(gLastDevError) + " " + gFilePath).c_str());
    return;
  }
  if (!Bench_Recalculation_Completes(state)) return;
  for (auto _ : state) {
    Run_Calculation();
    benchmark::DoNotOptimize(gCellValues(48, 22, 20));
  }
  double total = 0;
  for (Int16 c = 1; c <= gColumnCount; ++c) total += gCellValues(48, 22, c);
  state.counters["state_tax_total"] = total;
}
BENCHMARK(BM_Recalculate_20_Columns_With_Resident_State)->Unit(benchmark::kMillisecond);

}  // namespace
