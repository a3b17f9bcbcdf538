#pragma once
// Work run in a copy of this process (fork) made at the point of the call: the copy begins from
// exactly the state the process has then, whatever the work does in it, and hands back the text the
// work returns through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace kvtest {

struct Forked_Result {
  bool started = false;  // the pipe and the copy could be made
  std::string text;      // what the work returned (a failed work: "#failed\n" and why)
  int status = 0;        // how the copy ended, as waitpid gives it
  bool Ended_On_Its_Own() const { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }
};

inline Forked_Result Run_Forked(const std::function<std::string()>& work) {
  Forked_Result r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    try {
      out = work();
    } catch (const std::exception& e) {
      out = std::string("#failed\nthe case ended with ") + e.what() + "\n";
    }
    for (size_t at = 0; at < out.size();) {
      const ssize_t n = write(fds[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    close(fds[1]);
    std::_Exit(0);
  }
  close(fds[1]);
  r.started = true;
  char buffer[65536];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) r.text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

}  // namespace kvtest
