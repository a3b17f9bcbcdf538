#pragma once
// The web update check: asked for by the user (the Web Update dialog) or, when its interval is
// due, by the start-up reminder, it asks the installation's update address (setup.ini UpdateUrl,
// plain HTTP) for the current release and compares it with the program's version. A newer
// release starts the installation's update program (kUpdateProgram in the program folder, only
// when no other user can have changed it); nothing downloaded is run by the program itself. The
// outcome goes to the settings file, where the dialog shows it, and into a floating tip.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

constexpr const char* kNoUpdateComment = "No update available.  You have the latest version.";
constexpr const char* kUpdateComment = "Update available.  Download the latest version.";
constexpr const char* kFailedComment = "Unable to update.  Please try again.";
constexpr const char* kNoConnectionComment = "Unable to connect to the internet.";
// The installation's update program, in the program folder.
constexpr const char* kUpdateProgram = "Update.exe";

// The version before its second "." (head) and after it (tail): "2017.4.2.0" gives "2017.4", "2.0".
void Split_Version(const std::string& version, std::string& head, std::string& tail);
// 1 update available, 2 no update, 0 no "STATES=" release in the answer.
basic::Int16 Parse_Update_Response(const std::string& text, const std::string& local);

struct Web_Update_Services {
  // Whether the host of the address can be reached (a connection within 2000 ms).
  std::function<bool(const std::string& address)> reachable;
  // The body of a GET of the address; false on any failure or time-out.
  std::function<bool(const std::string& address, std::string& body)> get;
  // The floating tip with a beep (the main window).
  std::function<void(const std::string& text, int milliseconds)> tip;
};
Web_Update_Services& Web_Update_Hooks();
void Reset_Web_Update();

// True when the maker's update address (or, when the installation names none, its web site) can
// be reached; otherwise message 327 (with the hint when asked) and the comment "Unable to connect
// to the internet.".
bool Check_Internet(bool hint);
basic::Int16 Ask_Update_Server(const std::string& address, const std::string& local);
void Run_Web_Update_Check();

// The text the dialog shows after "Last Check for Update: " for the stored time of the last check:
// "Never" when there is none, else its date, " at " and its time ("03/07/2024 at 14:05:09").
std::string Last_Check_Text(const std::string& stored);

// The Web Update dialog's rules. OK with check_now asks whether to save a changed plan first and
// then runs the check, unless the user cancels that question.
struct Web_Update_Rules {
  int option = 4;            // 0 On Start Up, 1 Every Day, 2 Every Week, 3 Every Month, 4 Never
  bool check_now = false;
  bool passive_ftp = true;
  std::string last_check;    // the text after "Last Check for Update: "
  std::string result;        // the last outcome
  std::string version;       // the version line
  bool closed = false;

  static basic::Int16 Interval_Of(int option);
  void Load();
  void OK();
  void Cancel();
};
