// Writing the PDF of a plan of 20 columns (4 cases of 5 years) with 60 worksheets in use, each of
// 40 rows with an amount in every column: the whole job, from the dispatcher to the file's bytes.
// And the PDF of the sample plan with every one of its worksheets in use (the empty ones printed
// too), with the table of contents and the index.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_plan.h"
#include "bench/bench_print.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "platform/printer/printer.h"

namespace {

void Set_Up_Plan() {
  Reset_Bench_Tables();
  gNumCases = 4;
  gNumYears = 5;
  gFirstYear = 2022;
  gDollarDigits = 8;
  Set_Column_Numbering();
  for (Int16 w = 101; w <= 160; ++w) {
    gTitleSlotWs(w - 100) = w;
    gWsPosition(w) = static_cast<Int16>(w - 100);
    gWsTitles(w - 100) = "Worksheet " + std::to_string(w);
    gWorksheetRowCount(w) = 40;
    gWorksheetInUse(w) = -1;
    for (Int16 r = 1; r <= 40; ++r) {
      const Int16 g = Global_Row(w, r);
      gRowCaptions(g) = std::string("Amount row ") + std::to_string(r);
      gRowCaptions(g).resize(36, ' ');
      for (Int16 c = 1; c <= 20; ++c) gCellValues(w, r, c) = 1234 * r + c;
    }
  }
  Reset_Plan_Print_Settings();
  gNumberFormat = "##,###,##0";
  gStampStyle(0) = 13;
  gStampStyle(1) = 3;
  printer::Printer().Reset();
}

// The job run once for each timing; the pages of its last run.
Int16 Timed_Print_Job(benchmark::State& state, const Print_Request& r) {
  Int16 pages = 0;
  for (auto _ : state) {
    Run_Print_Request(r);
    pages = gPageNo;
  }
  return pages;
}

void BM_Write_Pdf_Of_Sixty_Worksheets(benchmark::State& state) {
  Set_Up_Plan();
  const std::string path = (std::filesystem::temp_directory_path() / "kv_bench_print.pdf").string();
  Print_Request r;
  r.Target = kPrintToPdf;
  r.Items = kPrintAllActive;
  r.Path = path;
  // Of the sixty, the worksheets that apply to the plan print (the automatic selection marks
  // them), each on pages of its own across.
  const Int16 ran = Run_Print_Request(r);
  Int16 marked = 0;
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) marked += gWsPrintFlags(p) != 0;
  if (!ran || !std::filesystem::exists(path) || marked == 0 || gPageNo <= marked) {
    state.SkipWithError("the PDF job did not print every marked worksheet");
    return;
  }
  state.counters["pages"] = Timed_Print_Job(state, r);
  state.counters["worksheets"] = marked;
  std::filesystem::remove(path);
}
BENCHMARK(BM_Write_Pdf_Of_Sixty_Worksheets)->Unit(benchmark::kMillisecond);

// The sample plan with every built-in worksheet in use and the empty ones printed: each worksheet
// of the list, the contents and the index in one PDF.
void BM_Write_Pdf_Of_The_Sample_With_Every_Worksheet(benchmark::State& state) {
  if (!Read_Sample_For_Printing(true)) {
    state.SkipWithError("the sample plan could not be read");
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "kv_bench_every_ws.pdf").string();
  Print_Request r;
  r.Target = kPrintToPdf;
  r.Items = kPrintAllActive;
  r.Path = path;
  if (!Run_Print_Request(r) || !std::filesystem::exists(path) || gPageNo < 40) {
    state.SkipWithError("the PDF job did not print every worksheet");
    return;
  }
  state.counters["pages"] = Timed_Print_Job(state, r);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_Write_Pdf_Of_The_Sample_With_Every_Worksheet)->Unit(benchmark::kMillisecond);

}  // namespace
