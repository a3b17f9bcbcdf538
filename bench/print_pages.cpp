// Laying out every page of the sample plan: all its worksheets in use, with their custom
// subworksheets, the table of contents and the index, printed on the virtual printer (each page
// a recording, as the preview and the PDF play them).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_plan.h"
#include "bench/bench_print.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "platform/printer/printer.h"

namespace {

void BM_Lay_Out_Every_Page_Of_The_Sample_Plan(benchmark::State& state) {
  if (!Read_Sample_For_Printing(false)) {
    state.SkipWithError("the sample plan could not be read");
    return;
  }
  Print_Request r;
  r.Target = kPrintToPrinter;
  r.Items = kPrintAllActive;
  if (!Run_Print_Request(r) || gPageNo < 3) {
    state.SkipWithError("the job did not print the sample's pages");
    return;
  }
  Int16 pages = 0;
  for (auto _ : state) {
    printer::Printer().Reset();
    Run_Print_Request(r);
    pages = static_cast<Int16>(gPageNo - 1);
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_Lay_Out_Every_Page_Of_The_Sample_Plan)->Unit(benchmark::kMillisecond);

}  // namespace
