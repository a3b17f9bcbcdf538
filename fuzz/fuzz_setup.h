#pragma once
// What every fuzz target of the readers shares: a started worksheet model whose messages are
// recorded, not shown, and whose error reporter never ends the process. A run-time error caught
// inside a reader means a check is missing: the target stops on it so that the input is kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace fuzz {

// Set by the targets whose loaders refuse damaged files through the error reporter by design.
inline bool& Reports_Are_Answers() {
  static bool answers = false;
  return answers;
}

inline int& Reported_Errors() {
  static int n = 0;
  return n;
}

inline void Start_Model() {
  static bool started = false;
  if (started) return;
  started = true;
  Error_Reporter_Hooks().end_program = [](int) {};
  Error_Reporter_Hooks().show_box = [](const std::string&, const std::string& text) {
    ++Reported_Errors();
    std::fprintf(stderr, "reported: %s\n", text.c_str());
    if (!Reports_Are_Answers()) __sanitizer_print_stack_trace();  // where the caught error was reported from
  };
  Error_Reporter_Hooks().emergency_save = [] {};
  Error_Reporter_Hooks().shut_down = [] {};
  if (const char* lib = std::getenv("KV_FUZZ_KVUTIL32")) kvutil32::Set_Library_Path(lib);
  Record_Shown_Messages(true);
  gProgramVersion = "2017.4S";
  Init_Cell_Store();
  Init_Model_Tables();
  Init_Caption_Tables();
  Init_Row_Starts();
  Reset_Plan_Assumptions();
  Reset_Plan_Data();
  // The empty plan is the new plan, as the program's start-up makes it.
  plan_state::Capture_New_Plan();
}

// The program's row types, from the caption file of the program folder the run names
// (KV_FUZZ_PROGRAM_DIR), as at start-up: the reader takes values for entry rows only, and the
// calculation of a plan read figures the rows the program figures. Without it every row is an
// entry row.
inline bool Load_Program_Row_Types() {
  Start_Model();
  const char* dir = std::getenv("KV_FUZZ_PROGRAM_DIR");
  if (dir == nullptr || *dir == 0) return false;
  gCaptionFile = std::string(dir) + "/KVCAP.RND";
  Load_Row_Caption_File();
  Reset_Plan_Data();
  plan_state::Capture_New_Plan();
  return true;
}

// After one input: the messages forgotten, a reported run-time error stops the run. The message
// and caption file loaders refuse a damaged file through the error reporter by design (the
// program cannot run without them); there a report is an answer, not a fault.
inline void End_Input(bool reports_are_answers = false) {
  Shown_Message_Log().clear();
  if (Reported_Errors() && !reports_are_answers) std::abort();
  Reported_Errors() = 0;
  gReportingError = 0;
}

inline std::string Temp_Path(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name + "." + std::to_string(::getpid());
}

}  // namespace fuzz

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/worksheet/KVWSVIEW.h"

namespace fuzz {
// The reset of the reader targets between inputs: every variable of the open plan takes its
// new-plan value, as New Client File gives it (a letter template or a state specification read
// into the open plan starts no new plan of its own: without this an input would read over what the
// inputs before it left), the column tables follow from the new plan's layout, and what a load
// appends to or marks beyond the plan's variables is emptied.
inline void Reset_For_Next_Input() {
  plan_state::Reset_To_New_Plan();
  Set_Column_Numbering();
  Build_Ws_Feed_Pairs();
  for (auto& p : gItemPaths.storage()) p.Clear();
  for (Int16 w = gFirstCustomWs; w <= gLastCustomWs; ++w) {
    gWorksheetRowCount(w) = 0;
    gWorksheetInUse(w) = 0;
  }
  Erase_Notes();
  // The activity tables an input fills: counts and block mappings (a block is zeroed when it is
  // handed out again).
  gActivityCount = gActivityItemCount = 0;
  gActivityK1Block.Erase();
  gK1BlockUsed.Erase();
  // The lists a read appends to give their buffers back: a list emptied but keeping its buffer
  // leaves the run with more memory than it started with whenever the input held more entries.
  auto release = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
  release(gSignRuleCalls);
  release(gSecurityLots);
  release(gLetterLinks);
  Reset_Link_Tables();
  // The row marks shown, recorded for each worksheet row ever marked: with no windows, nothing
  // reads them.
  gShownRowMarks.clear();
}
}  // namespace fuzz
