#pragma once
// The desktop's openers (xdg-open, xdg-email): small programs that hand a page, a file or a new
// message to the program the user has chosen for it and end. Each is started by its argument
// vector, never through a shell, so that a path or a text goes to it as one argument whatever
// characters it holds.

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop {

enum class Opened {
  Handed_On,  // the opener ended well, or is still running after a short wait (it is taking it)
  Failed,     // the opener could not be started, or ended with a failure
};

struct Open_Result {
  Opened outcome = Opened::Failed;
  int exit_code = 0;  // the opener's exit status when it ended with a failure (-1: no status)
};

// Starts the opener (a name looked up on the search path, or a path) with the arguments after its
// name. An opener ends at once when it has passed its request on, or with a failure when nothing
// on the desktop takes it: a short wait tells the two apart. One still running after the wait has
// reached its program; it is put on `running` and collected later, never waited for longer.
Open_Result Start_Opener(const std::string& program, const std::vector<std::string>& arguments,
                         std::vector<pid_t>& running);

// Starts a program of the installation (an absolute path) with no arguments in `working_dir`,
// without waiting for it; it is put on `running`. Only a program no other user can have put there
// is started: a regular executable file owned by the superuser or by this user, which neither
// the file nor its folder lets a group or others write. Otherwise nothing is started and
// `refusal` says why.
bool Start_Installed_Program(const std::string& path, const std::string& working_dir, std::vector<pid_t>& running,
                             std::string& refusal);

// Collects the openers of `running` that have ended; the number still running.
int Collect_Openers(std::vector<pid_t>& running);

}  // namespace desktop
