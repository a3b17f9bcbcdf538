#pragma once
// The mail hand-off of the Linux desktop in place of the mail system's programming interface: a
// new message with a file attached goes to the desktop's mail opener (xdg-email), which shows it in
// the mail program the user has chosen, or through the desktop portal. Nothing is sent from here:
// the user adds the recipients and sends or discards the message there.
//
// The opener is started with an argument vector, never through a shell: a subject, a note or a
// path goes to it as one argument, whatever characters it holds.

#include <string>
#include <vector>

namespace mail {

// The program that hands a message to the desktop's mail program.
inline constexpr const char* kMailOpener = "xdg-email";

struct Message {
  std::string subject;                   // none when empty
  std::string note_text;                 // none when empty
  std::vector<std::string> attachments;  // full paths
};

enum class Outcome {
  Offered,          // the mail program has the message (or is still taking it)
  No_Mail_Program,  // no mail opener on the search path
  Failed,           // the opener could not be started, or ended with a failure
};

struct Result {
  Outcome outcome = Outcome::Failed;
  int exit_code = 0;  // the opener's exit status when it ended with a failure
};

// The full path of `name` on the search path (PATH), or "" when no executable file has that name.
// A name holding "/" is taken as a path of its own.
std::string Find_Program(const std::string& name);

// The arguments the opener gets for a message, after its own name: --subject, --body and one
// --attach per file; a message with none of them opens an empty new message ("mailto:").
std::vector<std::string> Opener_Arguments(const Message& message);

// Hands the message to the desktop's mail opener. The opener ends at once when it has passed the
// message on, or with a failure when the desktop cannot take it; one still running after a short
// wait is taking it (a mail program that starts in the foreground) and is collected later, never
// waited for longer.
Result Compose(const Message& message);

// Collects the openers started earlier that have ended; the number still running.
int Collect_Openers();

}  // namespace mail
