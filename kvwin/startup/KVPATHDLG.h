#pragma once
// The directories dialog's rules in working-folder mode: what OK does with the typed folder.

#include <string>

struct Working_Folder_Check {
  enum class Outcome { Accept, Refuse, Ask_Create };
  Outcome outcome = Outcome::Refuse;
  std::string message;  // the refusal's text
  std::string title;    // its title
  std::string folder;   // the folder, ending in "/", when accepted or to be created
};

// OK in working-folder mode with the typed text: an empty text, a relative path, a file or a
// folder on a removable drive is refused with its message; a missing folder is offered for
// creation; an existing writable folder is accepted.
Working_Folder_Check Check_Working_Folder_Text(const std::string& text);
// Creates the folder (one level) after the user agreed; the refusal when it cannot be made.
Working_Folder_Check Create_Working_Folder(const std::string& folder);
