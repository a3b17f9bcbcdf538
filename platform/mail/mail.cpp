// The desktop's mail opener, started by its argument vector.
#include "platform/mail/mail.h"

#include "platform/desktop/opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace mail {

namespace {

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

int Collect_Openers() { return desktop::Collect_Openers(Openers_Running()); }

Result Compose(const Message& message) {
  const std::string program = Find_Program(kMailOpener);
  if (program.empty()) return {Outcome::No_Mail_Program, 0};
  const desktop::Open_Result r = desktop::Start_Opener(program, Opener_Arguments(message), Openers_Running());
  if (r.outcome == desktop::Opened::Handed_On) return {Outcome::Offered, 0};
  return {Outcome::Failed, r.exit_code};
}

}  // namespace mail
