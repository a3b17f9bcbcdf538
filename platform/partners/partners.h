#pragma once
// The partner programs of this desktop: LibreOffice Calc and Writer, started with a user profile of
// their own under a temporary folder and a UNO pipe (with their windows where there is a desktop to
// show them on, headless otherwise), and the partner bridge (a Python
// program shipped beside the executable, run by the system's own Python that carries the uno
// module) that offers their link services on the link transport and carries the partners'
// commands out as calls on the open documents.
//
// One session per partner program: a LibreOffice and its bridge, which serves every service the
// program plays. Processes are started with an argument vector, never through a shell; every wait
// is bounded; the processes a session started are ended by their ids when it stops, at the latest
// when the program exits.

#include <string>
#include <vector>

namespace partners {

// The Python program that runs the bridge ("/usr/bin/python3": the uno module belongs to the
// system's Python, not to another one that may come first on the search path).
const std::string& Python_Program();
// The bridge program: kvbridge.py in the program's folder unless set (tests, installations).
std::string Bridge_Script();
void Set_Bridge_Script(const std::string& path);
// Whether a partner program can be started: an executable file, the bridge and its Python.
bool Can_Start(const std::string& program, std::string& why);
// Whether a partner started now shows its windows and documents: a display is there and the
// program itself does not run without one (the offscreen platform).
bool Partners_Show_Windows();

// Starts `program` serving `services` on the link transport's socket folder unless a session of
// that program already runs, and waits at most timeout_ms until the first service answers on
// its command topic. False with `why` set when it does not (what was started is ended again).
bool Start_Session(const std::string& program, const std::vector<std::string>& services, std::string& why,
                   int timeout_ms = 30000);
// A conversation on the link topic ("service|topic") opens within two seconds.
bool Link_Answers(const std::string& link_topic);
// A session of this process serves the service now: its office has come up and its bridge
// answered. A session still starting serves nothing yet.
bool Session_Serves(const std::string& service);
// A session of this process that will serve the service is still starting: its bridge runs and
// waits for its office to come up.
bool Session_Starting(const std::string& service);
// The UNO pipe of the LibreOffice of the session that serves the service ("" when none runs): what
// its user does in it can be done over that pipe too (tests).
std::string Session_Pipe(const std::string& service);
// Ends every session this process started: the bridge first, then its LibreOffice's processes.
void Stop_All_Sessions();

// A text as one string argument of a spreadsheet macro command: between double quotes, an inner
// quote doubled. False (nothing written) for a text that holds a line break, a tab or a NUL, which
// no command string may carry.
bool Quoted_Argument(const std::string& text, std::string& out);

}  // namespace partners
