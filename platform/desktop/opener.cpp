// The desktop's openers, started by their argument vector.
#include "platform/desktop/opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace desktop {

namespace {

// How long an opener is given to hand its request on or to fail.
constexpr int kSettleMs = 1500;
constexpr int kStepMs = 20;

}  // namespace

Open_Result Start_Opener(const std::string& program, const std::vector<std::string>& arguments,
                         std::vector<pid_t>& running) {
  Collect_Openers(running);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return {Opened::Failed, -1};
  for (int waited_ms = 0; waited_ms < kSettleMs; waited_ms += kStepMs) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {Opened::Handed_On, 0};
      return {Opened::Failed, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    if (done < 0) return {Opened::Handed_On, 0};
    ::usleep(kStepMs * 1000);
  }
  running.push_back(pid);
  return {Opened::Handed_On, 0};
}

int Collect_Openers(std::vector<pid_t>& running) {
  std::erase_if(running, [](pid_t pid) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
  return static_cast<int>(running.size());
}

}  // namespace desktop
