// The automatic runs (see the header).
#include "kvwin/startup/KVBATCHRUN.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/startup/KVTRACE.h"

using basic::Int16;

namespace {
// The program's own plan services; the main window adds its close and its event pump.
Batch_Run_Services Program_Services() {
  Batch_Run_Services s;
  s.save_plan = [] { Save_Client_File(); };
  s.load_spec = [](const std::string& path) { return Load_Batch_Spec(path); };
  s.spec_file = [](Int16 slot) { return gSpecFile(slot); };
  return s;
}
}  // namespace

Batch_Run_Services& Batch_Run_Hooks() {
  static Batch_Run_Services hooks = Program_Services();
  return hooks;
}

void Reset_Batch_Run() { Batch_Run_Hooks() = Program_Services(); }

std::string Batch_Output_Name(const std::string& client_path) {
  std::string digits;
  for (size_t i : {2u, 3u, 5u})
    if (i < gVersionNumber.size()) digits += gVersionNumber[i];
  // The extension of the file name is replaced (a "." in a folder name is not an extension).
  const size_t slash = client_path.find_last_of('/');
  const size_t dot = client_path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return client_path + "." + digits;
  return client_path.substr(0, dot + 1) + digits;
}

std::string Batch_Value_Text(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

namespace {

void Write_Rows(std::ofstream& out, Int16 ws, Int16 first, Int16 last) {
  for (Int16 row = first; row <= last && row <= gWorksheetRowCount(ws); ++row) {
    std::string line;
    for (Int16 c = 1; c <= gColumnCount; ++c) line += Batch_Value_Text(Cell_Value(ws, row, gColumnMap(c))) + " ";
    out << line << "\r\n";
  }
}

void Write_Block(std::ofstream& out, bool specs, Int16 slot) {
  auto& hooks = Batch_Run_Hooks();
  out << (hooks.spec_file ? hooks.spec_file(slot) : std::string()) << "\r\n";
  if (specs) {
    Write_Rows(out, 48, 11, 17);
    Write_Rows(out, 48, 19, 25);
  }
  Write_Rows(out, 1, 10, specs ? 28 : 21);
}

}  // namespace

bool Load_Batch_Spec(const std::string& path) {
  // 1. A plain specification file read straight into its slot.
  gFilePath = path;
  const Int16 plain_before = gPlainFileMode;
  gSpecRecheck = -99;
  gPlainFileMode = basic::True;
  const Int16 slots_before = reader::gSpecSlotsRead, columns = gColumnCount;
  // 2. - 3.
  Read_Client_File();
  gColumnCount = columns;
  reader::gSpecSlotsRead = static_cast<Int16>(reader::gSpecSlotsRead | slots_before);
  const bool loaded = !gLoadFailed && !gFileRefused;
  gFileRefused = 0;
  if (loaded) {
    // 4.
    gSpecSlot = path.size() >= 3 && path.compare(path.size() - 3, 3, ".ST") == 0 ? 1 : 2;
    // 5.
    Int16 content = 0;
    std::string kind;
    Check_Spec_Altered(content, kind);
    Reset_Schedule_Flags();
    // 6. The slot's second state worksheet starts empty.
    Int16 ws = gSpecSlot == 1 ? 49 : 149, row = 1, unavailable = 0, handled = 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r)
      for (Int16 c = 1; c <= 20; ++c) Put_Cell_Value(ws, r, c, 0.0);
    Row_Columns_In_Use(ws, row, unavailable, handled);
    // 7. The recalculation, as the first worksheet window runs it.
    const Int16 current = gCurrentWorksheet;
    gCurrentWorksheet = 1;
    Refresh_After_Change(Ws_Form(1));
    gCurrentWorksheet = current;
  }
  // 8.
  gPlainFileMode = plain_before;
  gSpecRecheck = 0;
  return loaded;
}

void Write_Batch_Output(bool specs) {
  basic::RoutineScope scope("KVBATCHRUN.WRITE_BATCH_OUTPUT");
  try {
    // 1. An output file that cannot be made skips the plan.
    std::ofstream out(Batch_Output_Name(gClientFile), std::ios::binary | std::ios::trunc);
    if (!out) return;
    // 2. The plan as loaded.
    Write_Block(out, specs, 1);
    // 3. Every specification of STATES.LST, up to its first blank line.
    if (specs && Batch_Run_Hooks().load_spec) {
      std::ifstream list(gProgramDir + "STATES.LST", std::ios::binary);
      std::string line;
      while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (basic::Trim(line).empty()) break;
        const std::string path = gProgramDir + basic::Trim(line);
        if (!Batch_Run_Hooks().load_spec(path)) continue;
        Write_Block(out, specs, path.size() >= 3 && path.compare(path.size() - 3, 3, ".ST") == 0 ? 1 : 2);
      }
    }
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}

void Run_Automatic(bool specs) {
  auto& hooks = Batch_Run_Hooks();
  if (gPromoteMode) {
    // The promote run: the plan it read is saved unless the load wrote a log.
    if (!gClientFile.empty() && !File_Exists(gLogPath) && hooks.save_plan) hooks.save_plan();
  } else {
    // 1. - 2. The plans of the folder, by name.
    const std::string folder = gOnlineMode ? gDataDir : gProgramDir;
    std::vector<std::string> plans;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file(ec) && name.size() > 3 && basic::UCase(name.substr(name.size() - 3)) == ".KV")
        plans.push_back(name);
    }
    std::sort(plans.begin(), plans.end());
    // 3.
    for (const auto& name : plans) {
      gFilePath = folder + name;
      Retrieve_Client_File();
      if (hooks.do_events) hooks.do_events();
      if (gClientFile.empty()) continue;
      if (gExpandMode) {
        gAutoMode = basic::False;
        if (hooks.save_plan) hooks.save_plan();
        gAutoMode = basic::True;
      } else {
        Write_Batch_Output(specs);
      }
    }
  }
  // 4.
  if (hooks.close_main_window) hooks.close_main_window();
}
