#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"

#include <algorithm>

using basic::Int16;
using basic::Int32;

Int16 gMessagesFailed = basic::False;
KV_PROGRAM_STATE(gMessagesFailed);
Int16 gMessageShown = basic::False;
KV_PROGRAM_STATE(gMessageShown);
Int16 gProgramEnded = basic::False;
KV_PROGRAM_STATE(gProgramEnded);

namespace {

bool g_recording = false;
KV_PROGRAM_STATE(g_recording);

Message_Ui Quiet_Ui() {
  Message_Ui ui;
  ui.standard_box = [](const std::string&, const std::string&, Int32) -> Int16 { return ansNone; };
  ui.message_window = [](bool) {};
  ui.refocus_active_control = [] {};
  ui.do_events = [] {};
  ui.show_help = [](Int16) {};
  ui.request_open_window = [](Int16) {};
  ui.write_setting = [](const std::string&, const std::string&, const std::string&) {};
  return ui;
}

bool Hourglass_Showing() { return Mouse_Pointer() == kPointerHourglass; }

void Set_Hourglass(bool on) { Set_Mouse_Pointer(on ? kPointerHourglass : kPointerDefault); }

void Refocus() {
  auto& ui = Message_Ui_Hooks();
  if (!ui.refocus_active_control) return;
  try {
    ui.refocus_active_control();
  } catch (...) {
    // No active control: nothing to give the focus to.
  }
}

// Online mode: a parameter that names a file in a braced folder of the data folder keeps only the
// file name ("<data folder>{Plans}/SMITH.KV" becomes "SMITH.KV"), whatever the case of its letters.
void Strip_Data_Folder_Paths(std::string& parameter) {
  if (gDataDir.empty()) return;
  const std::string key = basic::UCase(gDataDir) + "{";
  while (true) {
    long at = basic::InStr(basic::UCase(parameter), key);
    if (at == 0) break;
    long brace = at + static_cast<long>(key.size()) - 1;
    long back = basic::InStr(brace, parameter, "\\");
    long slash = basic::InStr(brace, parameter, "/");
    long sep = back == 0 ? slash : (slash == 0 ? back : std::min(back, slash));
    // Without a separator after the brace there is no file name to keep: the rest goes.
    if (sep == 0) sep = static_cast<long>(parameter.size());
    parameter.erase(static_cast<size_t>(at - 1), static_cast<size_t>(sep - at + 1));
  }
}

}  // namespace

Message_Ui& Message_Ui_Hooks() {
  static Message_Ui ui = Quiet_Ui();
  return ui;
}

std::string Input_Box(const std::string& prompt, const std::string& title, const std::string& text) {
  return Message_Ui_Hooks().input_box ? Message_Ui_Hooks().input_box(prompt, title, text) : std::string();
}

void Reset_Message_Ui() { Message_Ui_Hooks() = Quiet_Ui(); }

void End_Program(int code) {
  gProgramEnded = basic::True;
  auto& hooks = Error_Reporter_Hooks();
  if (hooks.end_program) hooks.end_program(code);
}

void Record_Shown_Messages(bool on) { g_recording = on; }

std::vector<std::pair<Int16, std::string>>& Shown_Message_Log() {
  static std::vector<std::pair<Int16, std::string>> log;
  return log;
}

Int16& Shown_Message_Answer() {
  static Int16 answer = ansOK;
  return answer;
}

void Reset_Message_State() {
  g_recording = false;
  Shown_Message_Log().clear();
  Shown_Message_Answer() = ansOK;
  gMessagesFailed = basic::False;
  gMessageShown = basic::False;
  gProgramEnded = basic::False;
}

void Message_Text(Int16 number, std::string& text) {
  gMessagesFailed = basic::False;
  if (number >= 1 && number <= kMessageCount) {
    text = gMessages(number);
    return;
  }
  gMessagesFailed = basic::True;
  bool hourglass = Hourglass_Showing();
  if (hourglass) Set_Hourglass(false);
  auto& ui = Message_Ui_Hooks();
  if (ui.standard_box)
    ui.standard_box("Unable to generate message #" + std::to_string(number) + " from KVWINMSG.RND file.",
                    "No Message Generated", mbExclamation);
  Refocus();
  if (hourglass) Set_Hourglass(true);
}

void Split_Message_Entry(const std::string& entry, std::string& type_line, std::string& title,
                         std::string& body) {
  size_t lf = entry.find('\n');
  if (lf == std::string::npos) {
    type_line.clear();
    title.clear();
    body = entry;
  } else {
    type_line = entry.substr(0, lf);
    std::string rest = entry.substr(lf + 1);
    size_t lf2 = rest.find('\n');
    if (lf2 == std::string::npos) {
      title.clear();
      body = rest;
    } else {
      title = rest.substr(0, lf2);
      body = rest.substr(lf2 + 1);
    }
  }
  if (title.empty()) title = kProductName;
}

std::string Fill_Message_Markers(std::string body, const std::string& parameter) {
  size_t caret;
  while ((caret = body.find('^')) != std::string::npos) {
    if (caret + 1 >= body.size()) {
      body.erase(caret);  // a caret at the very end marks nothing
      continue;
    }
    std::string marker = body.substr(caret, 2);
    std::string piece;
    size_t at = parameter.find(marker);
    if (at != std::string::npos) {
      size_t start = at + 2;
      size_t end = parameter.find('^', start);
      piece = parameter.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    // A piece that brings its own leading blank (a worksheet's name as the activities name it)
    // takes the place of a marker that the body already has a blank before: the box shows one.
    if (caret > 0 && body[caret - 1] == ' ') piece.erase(0, std::min(piece.find_first_not_of(' '), piece.size()));
    body = basic::Replace(body, marker, piece);
  }
  return body;
}

float Message_Type_Of(const std::string& type_line, bool first_only) {
  float sum = 0;
  size_t start = 0;
  while (true) {
    size_t plus = type_line.find('+', start);
    std::string part = type_line.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    sum += static_cast<float>(basic::Val(part));
    if (first_only || plus == std::string::npos) break;
    start = plus + 1;
  }
  return sum;
}

Int16 Automatic_Answer(float first_number) {
  if (first_number == 0) return ansOK;
  if (first_number == 1) return ansOK;
  if (first_number == 2) return ansIgnore;
  if (first_number == 3 || first_number == 4) return ansYes;
  if (first_number == 5) return ansCancel;
  return ansNone;
}

Int16 Show_Message(Int16 number, const std::string& parameter) {
  std::string copy = parameter;
  return Show_Message(number, copy);
}

Int16 Show_Message(Int16 number, std::string& parameter) {
  if (g_recording) {
    Shown_Message_Log().push_back({number, parameter});
    return Shown_Message_Answer();
  }
  return Trap<Int16>(ansNone, [&]() -> Int16 {
    std::string entry;
    Message_Text(static_cast<Int16>(number < 0 ? -static_cast<int>(number) : number), entry);
    if (gMessagesFailed) return ansNone;

    if (gOnlineMode) Strip_Data_Folder_Paths(parameter);

    std::string type_line, title, body;
    Split_Message_Entry(entry, type_line, title, body);
    body = Fill_Message_Markers(body, parameter);

    float type = Message_Type_Of(type_line, gAutoMode != 0);

    bool hourglass = Hourglass_Showing();
    if (hourglass) Set_Hourglass(false);

    Int16 answer = ansNone;
    if (gAutoMode || gExpandMode) {
      answer = gAutoMode ? Automatic_Answer(type) : static_cast<Int16>(ansOK);
      if (gPromoteMode && (number == 64 || number == 206 || number == 600)) Append_Log_Line(body);
    } else if (gOnlineMode && gMainLoading && body.find("specifications") != std::string::npos) {
      Int16 n = number < 0 ? number : static_cast<Int16>(-number);
      answer = Show_Message_Form(body, title, n, type, basic::True);
    } else if (type >= 0 && number >= 0) {
      auto& ui = Message_Ui_Hooks();
      ++gModalCount;
      try {
        if (ui.standard_box) answer = ui.standard_box(body, title, basic::CLng(type));
      } catch (...) {
        answer = ansNone;  // no active window to own the box: nothing is shown
      }
      --gModalCount;
    } else {
      answer = Show_Message_Form(body, title, number, -type, basic::True);
    }

    Refocus();
    if (hourglass) Set_Hourglass(true);
    gMessageShown = basic::True;
    return answer;
  });
}
