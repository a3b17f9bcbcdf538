#pragma once
// A temporary folder of this test process alone, made on first use, with a trailing "/". Tests run
// as parallel processes, so fixed file names in the shared temporary folder would collide.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kvtest {

inline const std::string& Temp_Dir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvtestXXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return std::string(made ? made : std::filesystem::temp_directory_path().c_str()) + "/";
  }();
  return dir;
}

}  // namespace kvtest
