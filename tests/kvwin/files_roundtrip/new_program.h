#pragma once
// A new program for every plan: the program's own start-up (the splash form's Load and Activate,
// the main window's start-up with the message and caption files, the global set-up and the
// settings) runs once in the test process, which then never touches a plan; each case runs in a
// copy of that process made at that point (fork), so it begins from exactly the state a program
// has after its start, whatever other cases did. A case hands back text (the tables of the plan it
// ended with) through a pipe.
// The program and its commands are those of fuzz/plan_program.h.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "fuzz/plan_program.h"
#include "kvwin/letter/KVLETDEF.h"
#include "tests/common/forked_run.h"

namespace new_program {

using plan_program::Folder;
using plan_program::New_Plan;
using plan_program::Open;
using plan_program::Reports;
using plan_program::Save_As;
using plan_program::Tables_Text;

// The program's start-up, once per test process, over the build's program folder.
// Whether the data folder held the default letter template when the program started.
inline int& Default_Letter_At_Start() {
  static int there = -1;  // not started yet
  return there;
}

inline void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::string problem = plan_program::Start(std::string(KV_TEST_BIN_DIR) + "/");
  Default_Letter_At_Start() = std::filesystem::exists(Default_Letter_Path()) ? 1 : 0;
  // The folder goes with the test process (not with the copies, which end by _Exit).
  static const pid_t owner = getpid();
  std::atexit([] {
    if (getpid() == owner) std::filesystem::remove_all(Folder());
  });
  ASSERT_EQ(problem, "");
}

// New Client Letter puts the default letter template into the data folder, where a program started
// afterwards finds it at its start. The copies all come from the one program started before it was
// there, so at the end of each test the folder goes back to what that program found.
class Data_Folder_As_Started : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    if (Default_Letter_At_Start() == 0) std::filesystem::remove(Default_Letter_Path(), ec);
  }
};
inline const bool data_folder_as_started = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Data_Folder_As_Started);
  return true;
}();

// Runs `work` in a new program (a copy of the started one) and gives what it returned; a program
// that ended on its own gives a text that says how.
inline std::string In_New_Program(const std::function<std::string()>& work) {
  Start();
  const kvtest::Forked_Result r = kvtest::Run_Forked(work);
  if (!r.started) return "#failed\nno pipe\n";
  std::string text = r.text;
  if (r.Ended_On_Its_Own())
    text += "#failed\nthe program ended: " +
            (WIFSIGNALED(r.status) ? "signal " + std::to_string(WTERMSIG(r.status)) : "status " + std::to_string(WEXITSTATUS(r.status))) +
            "\n";
  return text;
}

// The bytes of a file ("" when there is none).
inline std::string File_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bundled sample plan's file.
inline std::string Sample_Plan_Text() { return File_Text(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"); }

// The failure a case's text carries ("" when none).
inline std::string Failure_Of(const std::string& text) {
  const size_t at = text.find("#failed\n");
  return at == std::string::npos ? "" : text.substr(at + 8);
}

}  // namespace new_program
