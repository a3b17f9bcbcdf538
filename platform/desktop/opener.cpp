// The desktop's openers, started by their argument vector.
#include "platform/desktop/opener.h"

#include <spawn.h>
#include <sys/stat.h>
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

namespace {

// Whether a file or folder could have been changed by another user than this one.
bool Others_Can_Change(const struct stat& st) {
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return true;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

bool Start_Installed_Program(const std::string& path, const std::string& working_dir, std::vector<pid_t>& running,
                             std::string& refusal) {
  Collect_Openers(running);
  refusal.clear();
  if (path.empty() || path.front() != '/') {
    refusal = "not a full path";
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    refusal = "not found";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    refusal = "not a plain file";
    return false;
  }
  if (::access(path.c_str(), X_OK) != 0) {
    refusal = "not a program";
    return false;
  }
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  struct stat dir {};
  if (Others_Can_Change(st) || ::stat(folder.c_str(), &dir) != 0 || Others_Can_Change(dir)) {
    refusal = "another user can change it";
    return false;
  }
  // Nor a folder above it: another user who could rename one could put another program in its
  // place. A shared folder with the sticky bit (as /tmp) lets nobody rename what is not theirs.
  for (std::string up = folder.substr(0, folder.size() - 1); !up.empty();) {
    up = up.substr(0, up.find_last_of('/'));
    struct stat above {};
    if (::stat(up.empty() ? "/" : up.c_str(), &above) != 0 ||
        (Others_Can_Change(above) && (above.st_mode & S_ISVTX) == 0)) {
      refusal = "another user can change a folder above it";
      return false;
    }
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!working_dir.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
  std::string program = path;
  char* args[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, args, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    refusal = "could not be started";
    return false;
  }
  running.push_back(pid);
  return true;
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
