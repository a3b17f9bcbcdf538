// E-mail of a file: the desktop's mail program opens a new message with the file attached, a
// subject naming the file and the confidentiality note. Nothing is sent by itself: the user adds
// recipients and sends or discards the message in the mail program.
#include <sys/stat.h>

#include <string>

#include "kvutil32/KVU_INTERNAL.h"

namespace {

constexpr const char* kNoMailClient =
    "Either there is no default mail client set or the current mail client cannot fulfill the "
    "messaging request.";
constexpr const char* kNote =
    "This e-mail may contain personal information that is privileged and confidential.  If you are "
    "not the intended recipient of this e-mail, please delete the e-mail and any attachment and "
    "notify us immediately.";

}  // namespace

// 0 when the new message was offered, 1 when no mail program could be used.
KVU_EXPORT std::int16_t EmailAttachment(void* owner, const char* path_arg, std::int16_t nameOnly) {
  std::string path = path_arg ? path_arg : "";
  // The desktop's mail opener stands where the mail system was: without one nothing is offered.
  if (!kvu::Find_Program(mail::kMailOpener)) {
    kvu::Message_Box(owner, kvu::kProductName, kNoMailClient);
    return 1;
  }
  std::string name = path;
  if (nameOnly != 0) {
    size_t sep = path.find_last_of("/\\");
    if (sep != std::string::npos) name = path.substr(sep + 1);
  }
  mail::Message message;
  struct stat st;
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
    message.subject = "Emailing: " + name;
    message.note_text = kNote;
    message.attachments.push_back(path);
  } else {
    kvu::Message_Box(owner, kvu::kProductName, "File not found");
  }
  // The opener could not be started, or the desktop has no mail program to take the message.
  if (!kvu::Send_Mail(message)) {
    kvu::Message_Box(owner, kvu::kProductName, kNoMailClient);
    return 1;
  }
  return 0;
}
