// The one error reporter, its error log and the boundary guards.
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <exception>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;
using basic::Int32;

Int16 gReportingError = 0;
KV_PROGRAM_STATE(gReportingError);
std::string gCrLf = "\r\n";
KV_PROGRAM_STATE(gCrLf);

namespace {

int g_end_requests = 0;
KV_WORKING_STATE(g_end_requests);

Error_Hooks default_hooks() {
  Error_Hooks h;
  h.emergency_save = [] { Auto_Backup_Client_File(basic::True); };
  h.shut_down = [] { Shut_Down(); };
  // The standard box with the exclamation icon and an OK button.
  h.show_box = [](const std::string& title, const std::string& text) {
    if (Message_Ui_Hooks().standard_box) Message_Ui_Hooks().standard_box(text, title, mbOKOnly + mbExclamation);
  };
  h.default_pointer = [] { Set_Mouse_Pointer(kPointerDefault); };
  h.main_caption = [] { return std::string("Orv Karvel"); };
  h.end_program = [](int code) {
    if (Is_Shipped_Program()) std::_Exit(code);
    ++g_end_requests;
  };
  return h;
}

Error_Hooks& hooks() {
  static Error_Hooks h = default_hooks();
  return h;
}

void end_program() {
  if (hooks().end_program) hooks().end_program(1);
}

void pointer_back() {
  if (hooks().default_pointer) hooks().default_pointer();
}

void show_box(const std::string& error_line) {
  if (gAutoMode) return;
  if (hooks().show_box) hooks().show_box(kUnrecoverableTitle, kUnrecoverableIntro + gCrLf + error_line + ".");
}

// The emergency save and the shutdown report their own errors; such a report finds a report
// under way and ends the program.
void run_final_step(const std::function<void()>& step) {
  if (!step) return;
  try {
    step();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
  }
}

void report(int number, Int32 line, std::string& context) {
  if (gReportingError) {
    end_program();
    return;
  }
  gReportingError = -1;
  try {
    pointer_back();
    if (gCrLf.empty()) gCrLf = "\r\n";
    std::string trimmed = basic::Trim(context);
    if (!trimmed.empty()) context = " " + trimmed;
    std::string error_line = Error_Line_Text(number, line, trimmed.empty() ? std::string() : context);
    show_box(error_line);

    gOutToPrinter = 0;
    gOutToPreview = 0;
    File_Open_Append(1, gPromoteMode ? gLogPath : Error_Log_Path());
    if (gLastDevError == 0) {
      std::string caption = hooks().main_caption ? hooks().main_caption() : std::string();
      std::string loaded;
      if (!gClientFile.empty()) loaded = "Client File Loaded: " + gClientFile;
      else if (!gFilePath.empty() && gAutoMode) loaded = "Client File Loading: " + gFilePath;
      else loaded = "Client File Loaded: None";
      basic::Date_Time now = basic::Now();
      Dev_Print_Line(1, caption + " " + gProgramVersion + " Error Log");
      Dev_Print_Line(1, loaded);
      Dev_Print_Line(1, "Date: " + basic::Date_Text(now, '-') + " Time: " + basic::Time_Text(now));
      Dev_Print_Line(1, error_line);
      Dev_Print_Line(1, "");
      File_Close(1);
    }
  } catch (const basic::RuntimeError& e) {
    // The reporter's own failure: the box tells it without a context; nothing else follows.
    pointer_back();
    if (gCrLf.empty()) gCrLf = "\r\n";
    show_box(Error_Line_Text(e.number(), e.line(), ""));
    end_program();
    return;
  } catch (const std::bad_alloc&) {
    pointer_back();
    show_box(Error_Line_Text(basic::errOutOfMemory, __LINE__, ""));
    end_program();
    return;
  }
  run_final_step(hooks().emergency_save);
  run_final_step(hooks().shut_down);
  end_program();
}

}  // namespace

std::string Error_Line_Text(int number, Int32 line, const std::string& context) {
  return "Code" + basic::Str(number) + ": " + basic::Error_Description(number) + " on line" + basic::Str(line) +
         context;
}

std::string Error_Log_Path() { return gDataDir + gUserId + ".TXT"; }

std::string Plan_Log_Path(const std::string& plan) {
  const size_t slash = plan.find_last_of('/'), dot = plan.find_last_of('.');
  const bool has_dot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_dot ? plan.substr(0, dot + 1) : plan + ".") + "LOG";
}

void Report_Error(Int16 number, Int32 line, std::string& context) { report(number, line, context); }

void Report_Runtime_Error(const basic::RuntimeError& e) {
  std::string context = e.context();
  report(e.number(), e.line(), context);
}

void Report_Out_Of_Memory() {
  std::string context = basic::Current_Routine_Context();
  report(basic::errOutOfMemory, 0, context);
}

void Report_Caught_Error() {
  try {
    throw;
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
  }
}

void Append_Log_Line(const std::string& text) {
  try {
    Int16 n = Free_File();
    File_Open_Append(n, gLogPath);
    Dev_Print_Line(n, text);
    File_Close(n);
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}

void Append_Error_Log_Line(const std::string& text) {
  const Int16 device_error = gLastDevError;
  try {
    const Int16 n = Free_File();
    File_Open_Append(n, Error_Log_Path());
    if (gLastDevError == 0) File_Write_Line(n, text);
    File_Close(n);
  } catch (const basic::RuntimeError&) {
    // No file number is free: the report that follows still tells the error.
  }
  gLastDevError = device_error;
}

Error_Hooks& Error_Reporter_Hooks() { return hooks(); }

void Reset_Error_Reporter() {
  gReportingError = 0;
  gCrLf = "\r\n";
  g_end_requests = 0;
  hooks() = default_hooks();
}

bool Is_Shipped_Program() {
  static const bool shipped = [] {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return false;
    std::string p(buf, static_cast<size_t>(n));
    return basic::UCase(p.substr(p.find_last_of('/') + 1)) == "KVWIN";
  }();
  return shipped;
}

int Program_End_Requests() { return g_end_requests; }

bool Guard_Entry(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
  } catch (const std::exception&) {
    std::string context = basic::Current_Routine_Context();
    report(51, 0, context);  // Internal error
  }
  return false;
}
