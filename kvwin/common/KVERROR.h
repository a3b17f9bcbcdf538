#pragma once
// The one error reporter and the boundary guards that hand run-time errors to it.
//
// An unexpected run-time error is a basic::RuntimeError (platform/basic/basic.h), thrown by
// basic::Raise with the context of the innermost basic::RoutineScope. It is caught where control
// enters the program (event handlers, timers, link callbacks, library exports, main) or by a
// routine whose own error tail must report it, and handed to Report_Error.

#include <functional>
#include <new>
#include <string>

#include "platform/basic/basic.h"

// Reports an unrecoverable error: box (unless automatic mode), error log entry, emergency save,
// shutdown, end of the program. Returns only in the development case (an executable not named
// "kvwin", such as a test program). A non-blank context becomes one blank and the trimmed text.
void Report_Error(basic::Int16 number, basic::Int32 line, std::string& context);
// Same, for a caught run-time error (its number, line and routine context). Numbers outside the
// 16-bit range are reported as they are.
void Report_Runtime_Error(const basic::RuntimeError& e);
// The error line of the log and the box: "Code", number, ": ", description, " on line", line
// number, and the prepared context.
std::string Error_Line_Text(int number, basic::Int32 line, const std::string& context);
// The path of the error log: gDataDir, gUserId, ".TXT".
std::string Error_Log_Path();
// The promote run's log of a plan: its path up to and including the last "." of the file name
// (a name without one gets a "."), then "LOG".
std::string Plan_Log_Path(const std::string& plan);
// Appends one line to the per-plan log named by gLogPath.
void Append_Log_Line(const std::string& text);
// Appends one line to the error log (Error_Log_Path) on a file number of its own, written straight
// to the file: a print job under way keeps its output device, its device flags, its device error
// and the files it has open. Nothing is written when no file number is free or the log cannot be
// opened.
void Append_Error_Log_Line(const std::string& text);

// The state of the reporter.
extern basic::Int16 gReportingError;
extern std::string gCrLf;

// Hooks the reporter calls; the program installs the real ones at start-up, tests replace them.
struct Error_Hooks {
  std::function<void()> emergency_save;          // Auto_Backup_Client_File with its force flag
  std::function<void()> shut_down;               // Shut_Down
  std::function<void(const std::string& title, const std::string& text)> show_box;  // modal box
  std::function<void()> default_pointer;         // the mouse pointer back to the arrow
  std::function<std::string()> main_caption;     // the main window's current caption
  std::function<void(int code)> end_program;     // ends the process at once
};
// The texts of the box the reporter shows.
constexpr const char* kUnrecoverableTitle = "Unrecoverable Error";
constexpr const char* kUnrecoverableIntro = "Please call 800.555.0142 and report the following error.";
Error_Hooks& Error_Reporter_Hooks();
// Resets the reporter for a test (gReportingError back to 0, default hooks).
void Reset_Error_Reporter();
// True when the running executable is the shipped program ("KVWIN", upper-cased basename): a
// report then ends the process at once. Otherwise the default end_program only counts the request.
bool Is_Shipped_Program();
// How many times the default end_program was asked to end the program in the development case.
int Program_End_Requests();

// Runs f at an entry boundary; a run-time error inside it goes to the reporter (out of memory as
// error 7, any other exception as error 51). Returns false when an error was reported.
bool Guard_Entry(const std::function<void()>& f);

// Reports error 7 for an allocation that failed.
void Report_Out_Of_Memory();

// The error tail of a routine written as a function-try-block, called from its catch (...)
// handler: a run-time error or a failed allocation is reported and the routine ends there; any
// other exception goes on to the caller.
void Report_Caught_Error();

// Runs a routine body under its error tail: a run-time error is reported and the routine then
// leaves with `fallback` (the development case is the only one in which control comes back).
template <class R, class F>
R Trap(R fallback, F&& body) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
    return fallback;
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
    return fallback;
  }
}
template <class F>
void Trap_Void(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
  }
}
