#pragma once
// What the library's own sources share: the export macro, the making of returned texts and the
// outside services (program launcher, program search, message box) that the program and tests can
// replace.

#include <string>
#include <string_view>
#include <vector>

#include "kvutil32/KVUTIL32_API.h"
#include "platform/mail/mail.h"

#define KVU_EXPORT extern "C" __attribute__((visibility("default")))

namespace kvu {

// A returned text: allocated here, freed by the caller through KVU_FreeText.
KVU_Text Make_Text(std::string_view bytes);

// Starts a program with an argument vector; true when it was started.
bool Launch(const std::vector<std::string>& argv);
// True when the program is found on the search path.
bool Find_Program(const std::string& name);
// Hands a new message to the desktop's mail opener; true when the mail program has it.
bool Send_Mail(const mail::Message& message);
// A message box with the system's title (OK only, or OK and Cancel); true for OK.
bool Message_Box(void* owner, const std::string& title, const std::string& text, bool ok_cancel = false);

// The product name, the title of the library's message boxes.
inline constexpr const char* kProductName = "Orv Karvel";

// The client-file preview text (the file name dialog's peek frame).
std::string Preview_Text(const std::string& path, bool client_label_off);

}  // namespace kvu
