#pragma once
// The one error reporter and the boundary guards that hand run-time errors to it.
//
// An unexpected run-time error is a basic::RuntimeError (platform/basic/basic.h), thrown by
// basic::Raise with the context of the innermost basic::RoutineScope. It is caught where control
// enters the program (event handlers, timers, link callbacks, library exports, main) or by a
// routine whose own error tail must report it, and handed to Report_Error.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// Reports an unrecoverable error: box (unless automatic mode), error log entry, emergency save,
// shutdown, end of the program. Returns only in the development case (tests).
void Report_Error(basic::Int16 number, basic::Int32 line, std::string& context);
// Same, for a caught run-time error (its number, line and routine context).
void Report_Runtime_Error(const basic::RuntimeError& e);
// Appends one line to the per-plan log named by gLogPath.
void Append_Log_Line(const std::string& text);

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
Error_Hooks& Error_Reporter_Hooks();
// Resets the reporter for a test (gReportingError back to 0, default hooks).
void Reset_Error_Reporter();

// Runs f at an entry boundary; a run-time error inside it goes to the reporter. Returns false when
// an error was reported.
bool Guard_Entry(const std::function<void()>& f);

// Runs a routine body under its error tail: a run-time error is reported and the routine then
// leaves with `fallback` (the development case is the only one in which control comes back).
template <class R, class F>
R Trap(R fallback, F&& body) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
    return fallback;
  }
}
template <class F>
void Trap_Void(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}
