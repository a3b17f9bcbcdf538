#pragma once
// The whole program from its start to its end: what main runs. A test may run it in its own
// process and drive the windows once they are up.
#include <functional>

class frmMDI;

int Run_Program(int argc, char** argv);
// Called once the main window is up, before the event loop runs (tests drive the program here).
std::function<void(frmMDI&)>& Program_Started_Hook();
// Runs once the main window exists, before its start-up (tests answer the boxes of the start).
std::function<void(frmMDI&)>& Main_Window_Created_Hook();

// The desktop session's end as the session manager asks it of the program.
class Session_End {
 public:
  virtual ~Session_End() = default;
  // True when the program may ask the user now (the session manager grants the interaction).
  virtual bool Allows_Interaction() = 0;
  // The program is done asking.
  virtual void Release() = 0;
  // The user kept the program open: the session is not to end.
  virtual void Cancel() = 0;
};
// The program's answer to the session manager's request to keep its work (the main window's
// close as at a session's end when it may ask, else the automatic backup of a changed plan).
void Session_Commit_Data(frmMDI& main_window, Session_End& session);
