#pragma once
// The directories dialog's rules: what OK does with the typed folder in working-folder mode, and
// the default client-files folder in its other mode.

#include <string>

#include "platform/basic/basic.h"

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

// The directories dialog in default-client-files mode (Options, Default Directory): the folder
// typed ("&User Specified:"), the folder last used ("&Last Accessed") or, on a network
// workstation, the administrator's folder ("&Network Server").
struct Default_Folder_Rules {
  std::string text;              // Path_Txt
  basic::Int16 opt_last = 0;     // Path_Opt(1)
  basic::Int16 opt_admin = 0;    // Path_Opt(2)
  bool admin_enabled = false;    // Path_Opt(2) can be chosen
  bool text_enabled = true;      // Path_Txt and Browse
  bool closed = false;

  void Load();
  void Option_Click(int index);
  void OK();
  void Cancel();
};
