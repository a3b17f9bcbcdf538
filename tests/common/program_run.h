#pragma once
// The surroundings of a run of the whole program inside a test's process: the offscreen platform,
// a runtime folder and a settings folder of the test's own under `dir`, and a copy of the sample
// plan there, whose path is returned. Program_Run_Test is the fixture of such tests.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/common/temp_dir.h"

namespace kvtest {

inline std::string Program_Run_Surroundings(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir + "run");
  fs::permissions(dir + "run", fs::perms::owner_all);
  // KVTEST_QPA_PLATFORM runs the program on another platform (xcb under a window manager, to see
  // focus and activation as a desktop has them); offscreen otherwise.
  const char* platform = std::getenv("KVTEST_QPA_PLATFORM");
  setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", (dir + "run").c_str(), 1);
  setenv("KVAPPDATADIR", (dir + "data").c_str(), 1);
  const std::string plan = dir + "SAMPLE.KV";
  fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan, fs::copy_options::overwrite_existing);
  return plan;
}

class Program_Run_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program runs once in a process (its tables live for the run); CTest starts each case in
    // a process of its own.
    static int runs = 0;
    if (runs++ > 0) GTEST_SKIP() << "run each case alone (as CTest does)";
    dir_ = Temp_Dir();
    plan_ = Program_Run_Surroundings(dir_);
  }
  std::string dir_, plan_;
};

// A run whose questions of the start are answered as declined (KV_UNATTENDED).
class Unattended_Program_Run_Test : public Program_Run_Test {
 protected:
  void SetUp() override {
    Program_Run_Test::SetUp();
    if (IsSkipped()) return;
    setenv("KV_UNATTENDED", "1", 1);
  }
  void TearDown() override { unsetenv("KV_UNATTENDED"); }
};

}  // namespace kvtest
