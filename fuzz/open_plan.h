#pragma once
// The plan a reader target holds open while it reads an input, as a preparer has a plan open when
// he opens, merges or reads a file into it: tests/data/fuzz/open_plan.KV (two cases of two years,
// with notes, a lot, letter and spreadsheet links, an activity and a custom subworksheet), read
// from the targets' reset. A read that refuses the input leaves that plan as it was, table by
// table, as the round trip compares plans (fuzz/plan_tables.h).
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_setup.h"
#include "fuzz/plan_tables.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace fuzz {

// The open plan's file: KV_FUZZ_OPEN_PLAN names it, else the one of the sources where the fuzz
// build or the tests' build says they are.
inline const std::string& Open_Plan_Text() {
  static const std::string text = [] {
    const char* path = std::getenv("KV_FUZZ_OPEN_PLAN");
#if defined(KV_FUZZ_OPEN_PLAN_FILE)
    if (path == nullptr || *path == 0) path = KV_FUZZ_OPEN_PLAN_FILE;
#elif defined(KV_TEST_SOURCE_DIR)
    if (path == nullptr || *path == 0) path = KV_TEST_SOURCE_DIR "/tests/data/fuzz/open_plan.KV";
#endif
    std::string t;
    if (path != nullptr && *path != 0) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      t = s.str();
    }
    if (t.empty()) {
      std::fprintf(stderr, "no open plan to read the inputs into (KV_FUZZ_OPEN_PLAN)\n");
      std::abort();
    }
    return t;
  }();
  return text;
}

// The reset, then the open plan read as the program opens a plan (no mode flag); its tables.
inline plan_tables::Tables Open_The_Plan() {
  Reset_For_Next_Input();
  const basic::Int16 template_flag = gReadingTemplate, plain_flag = gPlainFileMode;
  gReadingTemplate = gPlainFileMode = 0;
  gFilePassword.clear();
  gFilePath = "/fuzz/OPEN.KV";
  Read_Client_File_Bytes(Open_Plan_Text());
  if (gLoadFailed != 0 || gFileRefused != 0) {
    std::fprintf(stderr, "the open plan was refused: %s %s\n", gBadFileText.c_str(), gBadLineText.c_str());
    std::abort();
  }
  gReadingTemplate = template_flag;
  gPlainFileMode = plain_flag;
  return plan_tables::Open_Plan_Tables();
}

// Whether the last read refused its input (damaged, refused at its first line, or of the other
// kind): the open plan must then be as it was.
inline bool Read_Refused(bool other_kind) {
  return gLoadFailed != 0 || gFileRefused != 0 || gFileOfOtherKind != 0 || other_kind;
}

// "" when the open plan holds the tables it held before the refused read; else what differs.
inline std::string Refused_Read_Changes(const plan_tables::Tables& before) {
  return plan_tables::Differences(before, plan_tables::Open_Plan_Tables(), "the plan open before",
                                  "the plan after the refused read");
}

}  // namespace fuzz
