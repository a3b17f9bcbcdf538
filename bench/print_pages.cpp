// Laying out every page of the sample plan: all its worksheets in use, with their custom
// subworksheets, the table of contents and the index, printed on the virtual printer (each page
// a recording, as the preview and the PDF play them).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_plan.h"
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

bool Read_Sample_Plan() {
  Reset_Bench_Tables();
  Reset_Bench_Engine();
  gMessageFile = Bench_Program_Folder() + "/KVWINMSG.RND";
  Load_Message_File();
  gCaptionFile = Bench_Program_Folder() + "/KVCAP.RND";
  Load_Row_Caption_File();
  Reset_Client_Reader();
  Reset_Plan_Print_Settings();
  std::ifstream in(std::string(KV_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().empty()) return false;
  gFilePath = "SAMPLE.KV";
  Read_Client_File_Bytes(text.str());
  if (gLoadFailed) return false;
  Run_Calculation();
  // The worksheet list in number order and the amount format of eight digits.
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
    gWsTitles(p) = "Worksheet " + std::to_string(p);
  }
  gNumberFormat = "##,###,##0";
  gStampStyle(0) = 13;
  gStampStyle(1) = 3;
  gPrintContents(0) = -1;
  gPrintIndex(0) = -1;
  printer::Printer().Reset();
  return true;
}

void BM_Lay_Out_Every_Page_Of_The_Sample_Plan(benchmark::State& state) {
  if (!Read_Sample_Plan()) {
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
