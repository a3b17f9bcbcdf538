#pragma once
// A clean reporter and file layer over a temporary data folder, with the box, the emergency save,
// the shutdown and the end of the program recorded instead of carried out.
#include <gtest/gtest.h>

#include "kvwin/common/KVPLANSTATE.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"

class Common_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test builds its own empty plan: the first New or plan read takes the state it finds then
    // as the new plan, unless the test captures one.
    plan_state::Forget_New_Plan();
    Reset_Error_Reporter();
    Reset_File_IO();
    Reset_Output_Device();
    Reset_Startup_Globals();
    Reset_Auto_Backup();
    gProgramEnded = 0;  // a program starts running; a test that ended it leaves the next none
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvtestXXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    gDataDir = dir_ + "/";
    gProgramVersion = "2024.1";
    basic::Set_Clock([] { return basic::Date_Time{2024, 3, 7, 14, 5, 9}; });
    auto& h = Error_Reporter_Hooks();
    h.show_box = [this](const std::string& title, const std::string& text) { boxes_.push_back(title + "|" + text); };
    h.main_caption = [] { return std::string("Orv Karvel - [SMITH.KV]"); };
    h.emergency_save = [this] { events_.push_back("save"); };
    h.shut_down = [this] { events_.push_back("shutdown"); };
    h.end_program = [this](int) { events_.push_back("end"); };
  }
  void TearDown() override {
    Reset_File_IO();
    basic::Set_Clock({});
    Reset_Error_Reporter();
    Reset_Startup_Globals();
    Reset_Output_Device();
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string read_all(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void write_all(const std::string& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
  std::string log_text() const { return read_all(Error_Log_Path()); }

  std::string dir_;
  std::vector<std::string> boxes_;
  std::vector<std::string> events_;
};
