// The desktop's mail opener, started by its argument vector.
#include "platform/mail/mail.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace mail {

namespace {

// How long an opener is given to hand the message on or to fail.
constexpr int kSettleMs = 1500;

std::vector<pid_t>& Openers_Running() {
  static std::vector<pid_t> pids;
  return pids;
}

bool Executable_File(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string Find_Program(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return Executable_File(name) ? name : "";
  const char* search = std::getenv("PATH");
  const std::string path = search ? search : "";
  for (std::size_t start = 0;;) {
    const std::size_t colon = path.find(':', start);
    std::string folder = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (folder.empty()) folder = ".";  // an empty entry is the current folder
    const std::string candidate = folder + "/" + name;
    if (Executable_File(candidate)) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return "";
}

std::vector<std::string> Opener_Arguments(const Message& message) {
  std::vector<std::string> args;
  if (!message.subject.empty()) args.insert(args.end(), {"--subject", message.subject});
  if (!message.note_text.empty()) args.insert(args.end(), {"--body", message.note_text});
  for (const std::string& file : message.attachments) args.insert(args.end(), {"--attach", file});
  if (args.empty()) args.push_back("mailto:");
  return args;
}

int Collect_Openers() {
  auto& pids = Openers_Running();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
  return static_cast<int>(pids.size());
}

Result Compose(const Message& message) {
  Collect_Openers();
  const std::string program = Find_Program(kMailOpener);
  if (program.empty()) return {Outcome::No_Mail_Program, 0};
  std::vector<std::string> argv{kMailOpener};
  for (std::string& a : Opener_Arguments(message)) argv.push_back(std::move(a));
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return {Outcome::Failed, 0};
  for (int waited_ms = 0; waited_ms < kSettleMs; waited_ms += 20) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {Outcome::Offered, 0};
      return {Outcome::Failed, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    if (done < 0) return {Outcome::Offered, 0};
    ::usleep(20 * 1000);
  }
  Openers_Running().push_back(pid);
  return {Outcome::Offered, 0};
}

}  // namespace mail
