#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "kvversion.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;
using basic::Int32;

basic::Array1<std::string> gMessages{{1, kMessageCount}};
KV_PROGRAM_STATE(gMessages);
basic::Array1<Int16> gMessageNumbers{{1, 63}};
KV_PROGRAM_STATE(gMessageNumbers);
std::string gMessageFile;
KV_PROGRAM_STATE(gMessageFile);
std::string gVersionNumber = KV_PROGRAM_VERSION;
KV_PROGRAM_STATE(gVersionNumber);

namespace {

constexpr Int16 kTestFileNumber = 5;
const char kSectionMarker = '\x15';  // character 21 stands for the section abbreviation

Int16 Plain_Box(const std::string& text, const std::string& title, Int32 style) {
  auto& ui = Message_Ui_Hooks();
  return ui.standard_box ? ui.standard_box(text, title, style) : static_cast<Int16>(ansNone);
}

bool Hourglass_Showing() { return Mouse_Pointer() == kPointerHourglass; }

void Set_Hourglass(bool on) { Set_Mouse_Pointer(on ? kPointerHourglass : kPointerDefault); }

// A path as the boxes show it. Paths on this system keep their case (a lower-cased path would name
// another file), so the path is shown as it stands.
std::string Shown_Path(const std::string& path) { return path; }

Int32 File_Length(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Int32>(size);
}

}  // namespace

File_Handle Open_Message_File() {
  while (true) {
    File_Open_Input(kTestFileNumber, gMessageFile);
    if (gLastDevError == 0) break;
    bool hourglass = Hourglass_Showing();
    if (hourglass) Set_Hourglass(false);
    Int16 answer = Plain_Box("Unable to access " + Shown_Path(gMessageFile) + " file required for program execution.",
                             "File Access Error", mbRetryCancel + mbExclamation);
    if (answer == ansCancel) {
      Shut_Down();
      End_Program(1);
      return -1;
    }
    if (hourglass) Set_Hourglass(true);
    if (answer != ansRetry) break;
  }
  File_Close(kTestFileNumber);
  return File_Open_Read_Handle(gMessageFile);
}

void Load_Message_File() {
  basic::RoutineScope scope("KVMSGFILE.LOAD_MESSAGE_FILE");
  File_Handle handle = Open_Message_File();
  if (gProgramEnded) return;
  try {
    const Int32 file_length = File_Length(gMessageFile);
    const std::string shown_path = Shown_Path(gMessageFile);
    static const std::string no_message = "48\nNo Message Generated\nUnable to generate message #";
    for (Int16 n = 1; n <= kMessageCount; ++n) {
      Int32 position = 0;
      Int16 length = 0;
      Read_Int32_Entry(handle, n, position);
      Read_Int16_Entry(handle, n, length);
      std::string text;
      long long last = static_cast<long long>(position) + length - 1;
      if (last > file_length || static_cast<long long>(position) + length < 1) {
        const std::string number = std::to_string(n);
        text.reserve(no_message.size() + number.size() + shown_path.size() + 12);
        text.append(no_message).append(number).append(" from ").append(shown_path).append(" file.");
      } else {
        if (length < 0) basic::Raise(basic::errIllegalCall);
        text.assign(static_cast<size_t>(length), ' ');
        Read_Bytes_At(handle, position, text);
      }

      if (n == 1 && text != gVersionNumber && !gDebugMode) {
        Plain_Box("Incorrect version " + text + " of " + shown_path + " in program directory.  Current version " +
                      gVersionNumber + " of " + shown_path +
                      " needed.  Please reinstall the Orv Karvel from original program download.",
                  kProductName, mbExclamation);
        File_Close_Handle(handle);
        Shut_Down();
        End_Program(1);
        return;
      }

      long field_start = 1;
      const bool k1_line = n >= 409 && n <= 470;
      if (k1_line) {
        for (int field = 1; field <= 5; ++field) {
          if (field == 3) gMessageNumbers(n - 407) = basic::CInt(basic::Val(basic::Mid(text, field_start)));
          field_start = basic::InStr(field_start, text, ",") + 1;
        }
      }
      size_t marker;
      while ((marker = text.find(kSectionMarker)) != std::string::npos) {
        if (k1_line && basic::Len(basic::RTrim(basic::Mid(text, field_start))) > 33)
          text.erase(marker, 1);
        else
          text.replace(marker, 1, "Sec ");
      }
      gMessages(n) = std::move(text);
    }
    File_Close_Handle(handle);
  } catch (const basic::RuntimeError& e) {
    File_Close_Handle(handle);
    Report_Runtime_Error(e);
  }
}

void Reset_Message_File() {
  gMessages.ReDim({{1, kMessageCount}});
  gMessageNumbers.ReDim({{1, 63}});
  gMessageFile.clear();
  gVersionNumber = KV_PROGRAM_VERSION;
}
