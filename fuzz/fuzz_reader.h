#pragma once
// One fuzz input through the client file reader, as the kind of file that the path and the mode
// flag name: the reader keeps the open plan as the program's reads do (and puts it back when it
// refuses the input), asks once for a password (then the prompt is cancelled), and a run-time
// error caught inside the reader stops the run, since a check is missing. What the reader takes,
// the writer writes, the reader reads again and the writer writes once more: the two texts must
// be the same (fuzz/reader_roundtrip.h). A plan read is then calculated, as the program calculates
// every plan it opens: an amount the reader takes that the calculation cannot carry stops the run.
// Each input is read into a plan opened first (fuzz/open_plan.h): a read that refuses the input
// and leaves that plan otherwise than it was stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <exception>
#include <typeinfo>

#include <dlfcn.h>
#include <execinfo.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/asan_interface.h>

#include "fuzz/fuzz_setup.h"
#include "fuzz/open_plan.h"
#include "fuzz/reader_roundtrip.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"

// Every run-time error raised inside a reader is a missing check, and the reader catches it far
// from where it was raised. Most raises are answers the program expects and takes (a link that no
// program answers), so each raise of the input keeps only its message and the addresses of its
// stack, without the heap; the stacks are named and printed only when the input stops the run.
namespace fuzz {
struct Raise_Record {
  char text[240];
  void* frames[48];
  int depth;
};
inline Raise_Record gRaises[16];
inline int gRaiseCount = 0;  // raises of this input, the records keep the first 16

inline void Print_Raises() {
  for (int r = 0; r < gRaiseCount && r < 16; ++r) {
    std::fprintf(stderr, "raised: %s\n", gRaises[r].text);
    for (int f = 0; f < gRaises[r].depth; ++f) {
      char where[1024];
      __sanitizer_symbolize_pc(gRaises[r].frames[f], "%p %F %L", where, sizeof where);
      std::fprintf(stderr, "    #%d %s\n", f, where);
    }
  }
  if (gRaiseCount > 16) std::fprintf(stderr, "(%d raises more)\n", gRaiseCount - 16);
}

[[noreturn]] inline void Stop_Run(const char* what, const std::string& detail) {
  Print_Raises();
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}
}  // namespace fuzz

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  using Throw = void (*)(void*, std::type_info*, void (*)(void*));
  static const auto real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (*type == typeid(basic::RuntimeError)) {
    const int r = fuzz::gRaiseCount++;
    if (r < 16) {
      fuzz::Raise_Record& rec = fuzz::gRaises[r];
      std::snprintf(rec.text, sizeof rec.text, "%s", static_cast<basic::RuntimeError*>(object)->what());
      rec.depth = ::backtrace(rec.frames, 48);
    }
  }
  __asan_handle_no_return();
  real(object, type, destroy);
  __builtin_unreachable();
}

namespace fuzz {

// mode: the reader's flag for this kind of file (gReadingTemplate, gPlainFileMode), or none.
inline void Read_Input(const std::uint8_t* data, size_t size, const char* path, basic::Int16* mode) {
  Start_Model();
  static const bool terminate_named = (std::set_terminate([] {
                                         Print_Raises();
                                         std::abort();
                                       }),
                                       true);
  (void)terminate_named;
  gRaiseCount = 0;
  gReaderKeepsPlan = basic::True;
  // The header key the writer draws, fixed so that two writes of one plan are the same text.
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  static int tries = 0;
  // The first read goes into the open plan; the read of the written text starts from the plan's
  // data emptied when it is a plan, and from the same open plan when it is a letter template or a
  // specification, which are read into a plan and written from one.
  auto read = [&](std::string_view bytes, bool reset_first) {
    if (reset_first && mode) Open_The_Plan();
    else if (reset_first) Reset_For_Next_Input();
    gFilePassword.clear();
    tries = 0;
    Client_Reader_Hooks().ask_password = [] { return tries++ == 0 ? std::string("fuzz") : std::string(); };
    gFilePath = path;
    if (mode) *mode = -1;
    const int faults = gReaderFaults;
    Read_Client_File_Bytes(bytes);
    gReadingTemplate = 0;
    gPlainFileMode = 0;
    if (gReaderFaults != faults) Stop_Run("reader fault", gBadLineText);
  };
  // The plan the preparer has open when the input is read.
  const plan_tables::Tables before = Open_The_Plan();
  Shown_Message_Log().clear();
  read(std::string_view(reinterpret_cast<const char*>(data), size), false);
  // A file of the other kind (a letter template read as a plan, a plan read as a template) is
  // turned away with message 278 and reads nothing: the open plan stays, and nothing of the input
  // is there to write.
  bool other_kind = false;
  for (const auto& m : Shown_Message_Log()) other_kind = other_kind || m.first == 278;
  if (Read_Refused(other_kind)) {
    const std::string changed = Refused_Read_Changes(before);
    if (!changed.empty()) Stop_Run("the refused read changed the open plan", changed);
  } else {
    // The written file is read as the program reads a file: the plan's data emptied first.
    const std::string problem = Write_Read_Write(mode, [&](const std::string& text) { read(text, true); });
    if (!problem.empty()) Stop_Run("write, read, write", problem);
    // The plan opened is calculated (the federal rate schedules are set up once, as at start-up).
    if (mode == nullptr && gLoadFailed == 0 && gFileRefused == 0) {
      static const bool schedules = (Initialize_Fed_Brackets(), true);
      (void)schedules;
      const int reported = Reported_Errors();
      Run_Calculation();
      if (Reported_Errors() != reported) Stop_Run("the calculation of the plan read", "a run-time error was reported");
    }
  }
  if (Reported_Errors()) Print_Raises();
  // What the read built goes within the run that built it, so that the open plan between inputs
  // holds the same as before the first (the sanitizer's leak check runs an input again whenever
  // its mallocs and frees differ).
  Reset_For_Next_Input();
  End_Input();
}

}  // namespace fuzz
