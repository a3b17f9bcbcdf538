#pragma once
// Run-time errors that a test's code reports are recorded instead of shown, and the error log they
// write goes to a data folder of the test's own (not the working folder); the program is not ended.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/startup/KVGLOBAL.h"

class Recorded_Errors {
 public:
  // prefix names the scratch folder (a few letters of the test program's own).
  void Start(const std::string& prefix) {
    Reset_Error_Reporter();
    auto& h = Error_Reporter_Hooks();
    h.show_box = [this](const std::string&, const std::string& text) { reports.push_back(text); };
    h.emergency_save = h.shut_down = [] {};
    h.end_program = [](int) {};
    std::string folder = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    dir_ = mkdtemp(folder.data());
    saved_data_dir_ = gDataDir;
    gDataDir = dir_ + "/";
  }
  void Stop() {
    Reset_Error_Reporter();
    gDataDir = saved_data_dir_;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::vector<std::string> reports;  // the texts of the error reporter's box

 private:
  std::string dir_, saved_data_dir_;
};
