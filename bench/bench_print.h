#pragma once
// The sample plan read and calculated for the print benchmarks: the worksheet list in number
// order, the amount format of eight digits, both stamps, the contents and the index. With every
// worksheet, each built-in worksheet is in use and the empty ones print too.
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_plan.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "platform/printer/printer.h"

inline bool Read_Sample_For_Printing(bool every_worksheet) {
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
  for (basic::Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
    gWsTitles(p) = "Worksheet " + std::to_string(p);
    if (every_worksheet) gWorksheetInUse(p) = -1;
  }
  gNumberFormat = "##,###,##0";
  gStampStyle(0) = 13;
  gStampStyle(1) = 3;
  if (every_worksheet) gPrintEmptyWs(0) = -1;
  gPrintContents(0) = -1;
  gPrintIndex(0) = -1;
  printer::Printer().Reset();
  return true;
}
