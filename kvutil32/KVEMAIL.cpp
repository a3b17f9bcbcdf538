// E-mail of a file: the desktop's mail client opens a new message with the file attached, a subject
// naming the file and the confidentiality note. Nothing is sent by itself: the user adds recipients
// and sends or discards the message in the mail client.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kvutil32/KVU_INTERNAL.h"

namespace {

constexpr const char* kMailLauncher = "xdg-email";
constexpr const char* kNoMailClient =
    "Either there is no default mail client set or the current mail client cannot fulfill the "
    "messaging request.";
constexpr const char* kNote =
    "This e-mail may contain personal information that is privileged and confidential.  If you are "
    "not the intended recipient of this e-mail, please delete the e-mail and any attachment and "
    "notify us immediately.";

}  // namespace

// 0 when the compose window was offered, 1 when no mail client could be used.
KVU_EXPORT std::int16_t EmailAttachment(void* owner, const char* path_arg, std::int16_t nameOnly) {
  std::string path = path_arg ? path_arg : "";
  if (!kvu::Find_Program(kMailLauncher)) {
    kvu::Message_Box(owner, kvu::kProductName, kNoMailClient);
    return 1;
  }
  std::string name = path;
  if (nameOnly != 0) {
    size_t sep = path.find_last_of("/\\");
    if (sep != std::string::npos) name = path.substr(sep + 1);
  }
  // The path and the texts go to the launcher as separate arguments, never through a shell.
  std::vector<std::string> argv{kMailLauncher};
  struct stat st;
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
    argv.insert(argv.end(), {"--subject", "Emailing: " + name, "--body", kNote, "--attach", path});
  } else {
    kvu::Message_Box(owner, kvu::kProductName, "File not found");
    argv.push_back("mailto:");
  }
  if (!kvu::Launch(argv)) {
    kvu::Message_Box(owner, kvu::kProductName, kNoMailClient);
    return 1;
  }
  return 0;
}
