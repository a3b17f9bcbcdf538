#pragma once
// What the recalculation benchmarks share: the engine reset as the start of the program leaves
// it, the shape of the benchmark's plan, and the check that a recalculation ran to its end (one
// that stops at an error would be timed as a fast one).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVCAPFILE.h"

// The folder of the benchmark program, where the build puts the utility library and data files.
inline std::string Bench_Program_Folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("./x");
  return p.substr(0, p.rfind('/'));
}

// The model's tables, captions and window titles as new, with the messages recorded, not shown.
inline void Reset_Bench_Tables() {
  Record_Shown_Messages(true);
  Init_Cell_Store();
  Init_Model_Tables();
  Init_Caption_Tables();
  Init_Row_Starts();
  Reset_Window_Titles();
  Reset_Plan_Assumptions();
}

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
// With KV_BENCH_CELLS naming a file, a second recalculation (the state the timed loop repeats)
// is run and every cell of every worksheet and the summary are written to the file, one
// "worksheet row column value" line for each nonzero cell with the value's exact bits; two builds
// give the same results when their files are the same.
inline void Write_Bench_Cells(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return;
  for (long w = gCellValues.LBound(1); w <= gCellValues.UBound(1); ++w)
    for (long r = gCellValues.LBound(2); r <= gCellValues.UBound(2); ++r)
      for (long c = gCellValues.LBound(3); c <= gCellValues.UBound(3); ++c)
        if (const double v = gCellValues(w, r, c); v != 0) std::fprintf(out, "%ld %ld %ld %a %.2f\n", w, r, c, v, v);
  for (long r = gSummaryValues.LBound(1); r <= gSummaryValues.UBound(1); ++r)
    for (long c = gSummaryValues.LBound(2); c <= gSummaryValues.UBound(2); ++c)
      if (const double v = gSummaryValues(r, c); v != 0) std::fprintf(out, "summary %ld %ld %a %.2f\n", r, c, v, v);
  std::fclose(out);
}

inline bool Bench_Recalculation_Completes(benchmark::State& state) {
  Run_Calculation();
  if (const char* path = std::getenv("KV_BENCH_CELLS")) {
    Run_Calculation();
    Write_Bench_Cells(path);
  }
  if (Cell(1, 21, gColumnCount) > 0) return true;
  state.SkipWithError("the recalculation of the plan did not complete");
  return false;
}

// The plain plan of bench_recalc: 4 cases of 5 years from 2015, 60 rows on every worksheet, entries
// on the main worksheets: wages, interest and dividends, capital gains, itemized deductions.
inline void Set_Up_Bench_Main_Plan() {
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
