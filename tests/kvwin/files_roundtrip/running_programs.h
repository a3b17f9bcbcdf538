#pragma once
// Programs that run side by side, as two preparers (or one preparer with two windows) run the
// program on one plan: each a copy (fork) of the program the test process started (new_program.h),
// kept running between the steps the test gives it. A step is a line of text that the program's own
// `serve`, run inside the copy, turns into the program's commands; the text it returns comes back
// to the test. A copy ends when the test lets it go (or when a step ends the program).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include "tests/kvwin/files_roundtrip/new_program.h"

namespace running_programs {

class Running_Program {
 public:
  using Serve = std::function<std::string(const std::string& step)>;

  explicit Running_Program(const Serve& serve) {
    new_program::Start();
    // A program that has ended does not end the test with it when it is given a step.
    signal(SIGPIPE, SIG_IGN);
    int to_copy[2], from_copy[2];
    if (pipe(to_copy) != 0) return;
    if (pipe(from_copy) != 0) {
      close(to_copy[0]);
      close(to_copy[1]);
      return;
    }
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(to_copy[1]);
      close(from_copy[0]);
      for (std::string step; Receive(to_copy[0], step);) {
        std::string answer;
        try {
          answer = serve(step);
        } catch (const std::exception& e) {
          answer = std::string("#failed\nthe step ended with ") + e.what() + "\n";
        }
        if (!Send(from_copy[1], answer)) break;
      }
      std::_Exit(0);
    }
    close(to_copy[0]);
    close(from_copy[1]);
    to_ = to_copy[1];
    from_ = from_copy[0];
  }
  ~Running_Program() { End(); }
  Running_Program(const Running_Program&) = delete;
  Running_Program& operator=(const Running_Program&) = delete;

  // Gives the program a step and waits for what it answers; a program that has ended answers with
  // a text that says so.
  std::string Do(const std::string& step) {
    std::string answer;
    if (pid_ <= 0 || !Send(to_, step) || !Receive(from_, answer)) return "#failed\nthe program has ended\n";
    return answer;
  }
  // The program ends (as a program the preparer closes: its process is gone).
  void End() {
    if (pid_ <= 0) return;
    close(to_);
    close(from_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  pid_t Pid() const { return pid_; }

 private:
  static bool Send(int fd, const std::string& text) {
    const std::uint64_t size = text.size();
    return Write_All(fd, reinterpret_cast<const char*>(&size), sizeof size) && Write_All(fd, text.data(), text.size());
  }
  static bool Receive(int fd, std::string& text) {
    std::uint64_t size = 0;
    if (!Read_All(fd, reinterpret_cast<char*>(&size), sizeof size)) return false;
    text.assign(size, '\0');
    return Read_All(fd, text.data(), text.size());
  }
  static bool Write_All(int fd, const char* data, size_t size) {
    for (size_t at = 0; at < size;) {
      const ssize_t n = write(fd, data + at, size - at);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  static bool Read_All(int fd, char* data, size_t size) {
    for (size_t at = 0; at < size;) {
      const ssize_t n = read(fd, data + at, size - at);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

}  // namespace running_programs
