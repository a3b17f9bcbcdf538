// Generated plans through the program's own save and open: the input's bytes choose a preparer's
// steps (fuzz/plan_generator.h: the assumption set, amounts typed into worksheets, custom
// subworksheets, notes, activities), the plan is saved with Save As and opened with File Open after
// New Client File, and every table a client file gives back must be the plan saved.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz/plan_generator.h"
#include "fuzz/plan_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool started = [] {
    // The program folder of the normal build (its message, caption and batch files).
    const char* program = std::getenv("KV_FUZZ_PROGRAM_DIR");
    const std::string problem = plan_program::Start(program ? std::string(program) + "/" : "build/bin/");
    if (!problem.empty()) {
      std::fprintf(stderr, "the program did not start: %s\n", problem.c_str());
      std::abort();
    }
    return true;
  }();
  (void)started;
  const std::string path = plan_program::Folder() + "/plans/FUZZ" + std::to_string(::getpid()) + ".KV";
  plan_program::New_Plan();
  plan_generator::Choices choices(data, size);
  const plan_generator::Steps steps = plan_generator::Build_Plan(choices);
  plan_program::Save_As(path);
  const plan_tables::Tables saved = plan_tables::Open_Plan_Tables();
  plan_program::New_Plan();
  plan_program::Open(path);
  const std::string differences = plan_tables::Differences(saved, plan_tables::Open_Plan_Tables(), "the plan saved",
                                                           "the plan reopened", true);
  if (!differences.empty() || !plan_program::Reports().empty()) {
    std::fprintf(stderr, "%s", differences.c_str());
    for (const std::string& r : plan_program::Reports()) std::fprintf(stderr, "reported: %s\n", r.c_str());
    std::fprintf(stderr, "steps:\n");
    for (const std::string& s : steps) std::fprintf(stderr, "  %s\n", s.c_str());
    std::abort();
  }
  return 0;
}
