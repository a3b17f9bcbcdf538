#pragma once
// Runs a build tool of build/tools on fixture sources in a temporary folder and reads what it made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Tool_Result {
  int exit_code = -1;
  std::string errors;  // what the tool wrote to its error output
};

// Runs build/tools/<tool> with the arguments (no shell); its error output goes to err_file.
inline Tool_Result Run_Tool(const std::string& tool, const std::vector<std::string>& args, const std::string& err_file) {
  std::string exe = std::string(KV_TEST_BIN_DIR) + "/../tools/" + tool;
  pid_t pid = fork();
  if (pid == 0) {
    FILE* err = std::freopen(err_file.c_str(), "w", stderr);
    (void)err;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Tool_Result r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err_file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  r.errors = ss.str();
  return r;
}

class Tool_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvtoolXXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::ofstream out(path(name), std::ios::binary);
    out << text;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  Tool_Result run(const std::string& tool, const std::vector<std::string>& args) const {
    return Run_Tool(tool, args, path("tool-errors.txt"));
  }

  static long le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b.at(at + k));
    return static_cast<int32_t>(v);
  }
  static long le16(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) |
                                                      (static_cast<unsigned char>(b.at(at + 1)) << 8)));
  }

  std::string dir_;
};
