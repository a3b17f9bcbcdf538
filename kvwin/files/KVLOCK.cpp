// Lock files: one line naming the holder, next to the client file.
#include "kvwin/files/KVLOCK.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <unistd.h>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVSAVEIO.h"

using basic::Int16;

std::string gLockFilePath;
KV_PROGRAM_STATE(gLockFilePath);

namespace {

std::string upper_extension(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return basic::UCase(path.substr(dot));
}

}  // namespace

std::string Lock_File_Path(const std::string& client_path) {
  size_t slash = client_path.find_last_of("/\\");
  size_t dot = client_path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return client_path + ".KLK";
  return client_path.substr(0, dot) + ".KLK";
}

bool Is_Lockable_Path(const std::string& path, bool lock_extension_too) {
  std::string ext = upper_extension(path);
  return ext == ".KV" || ext == ".KVS" || (lock_extension_too && ext == ".KLK");
}

void Read_Lock_File(const std::string& path, std::string& holder, Int16& locked) {
  locked = basic::False;
  holder.clear();
  if (!Is_Lockable_Path(path, true)) return;
  std::string p = path;
  if (!Is_Not_Removable(p)) return;
  std::string lock = upper_extension(path) == ".KLK" ? path : Lock_File_Path(path);
  Int16 n = Free_File();
  File_Open_Input(n, lock);
  if (gLastDevError == 0 && !File_At_End(n)) {
    std::string line;
    File_Line_Input(n, line);
    if (gLastDevError == 0) {
      holder = line;
      locked = basic::True;
    }
  }
  File_Close(n);
  gLastDevError = 0;
}

void Write_Lock_File(const std::string& client_path, const std::string& user_id, Int16& error) {
  error = basic::False;
  if (!Is_Lockable_Path(client_path, false)) return;
  std::string p = client_path;
  if (!Is_Not_Removable(p)) return;
  gLockFilePath = Lock_File_Path(client_path);
  int rc = Replace_File_Atomically(gLockFilePath, basic::UCase(File_Safe_User_Id(user_id)) + "\r\n");
  if (rc != 0) {
    gLastDevError = 0;
    gLockFilePath.clear();
    error = basic::True;
  }
}

void Release_Lock_File() {
  if (!gLockFilePath.empty()) ::unlink(gLockFilePath.c_str());
  gLockFilePath.clear();
}
