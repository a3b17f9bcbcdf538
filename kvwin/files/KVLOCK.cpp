// Lock files: one line naming the holder, next to the client file.
#include "kvwin/files/KVLOCK.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

std::string gLockFilePath;
KV_PROGRAM_STATE(gLockFilePath);
Int16 gPlanReadOnly = 0;
KV_PLAN_STATE(gPlanReadOnly);

// What the plan's file on disk was when this copy last read or wrote it.
struct Plan_File_Stamp {
  std::string path;
  bool valid = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified_ns = 0;
};
Plan_File_Stamp gPlanFileStamp;
KV_PLAN_STATE(gPlanFileStamp);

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

// ---- a plan open in another copy of the program ------------------------------------------------

namespace {

constexpr const char* kSingleUserId = "KV";

// The moment a process started, in clock ticks since the computer started ("" when it cannot be
// read): a process number that came back to another program is not the copy that wrote the lock.
std::string process_start(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return "";
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // The fields after the name start with the third (the state); the start is the 22nd.
  for (int n = 3; n <= 22; ++n)
    if (!(fields >> field)) return "";
  return field;
}

// The first two lines of a client file's lock: false when there is no lock to read.
bool lock_lines(const std::string& client_path, std::string& holder, std::string& copy) {
  holder.clear();
  copy.clear();
  std::ifstream in(Lock_File_Path(client_path), std::ios::binary);
  if (!in) return false;
  if (!std::getline(in, holder)) return false;
  if (!holder.empty() && holder.back() == '\r') holder.pop_back();
  if (std::getline(in, copy) && !copy.empty() && copy.back() == '\r') copy.pop_back();
  return true;
}

bool takes_part(const std::string& client_path) {
  if (!Is_Lockable_Path(client_path, false)) return false;
  std::string p = client_path;
  return Is_Not_Removable(p);
}

}  // namespace

std::string This_Copy_Id() {
  const long pid = static_cast<long>(::getpid());
  std::string start = process_start(pid);
  return This_Computer_Name() + " " + std::to_string(pid) + " " + (start.empty() ? "0" : start);
}

Plan_Holder Plan_Open_Elsewhere(const std::string& client_path) {
  Plan_Holder h;
  if (!takes_part(client_path)) return h;
  std::string holder, copy;
  if (!lock_lines(client_path, holder, copy)) return h;
  holder = basic::UCase(basic::Trim(holder));
  // A network user's lock in a folder this copy shares.
  if (!holder.empty() && holder != kSingleUserId) {
    h.held = true;
    return h;
  }
  std::istringstream fields(copy);
  std::string computer, start;
  long pid = 0;
  if (!(fields >> computer >> pid)) return h;  // no copy named: nothing to go by
  fields >> start;
  if (computer == This_Computer_Name()) {
    if (pid == static_cast<long>(::getpid())) return h;  // this copy's own lock
    // A copy that has ended holds nothing; nor does another program under its number.
    if (!Process_Running(pid)) return h;
    const std::string now = process_start(pid);
    if (!start.empty() && start != "0" && !now.empty() && now != start) return h;
    h.held = true;
    h.this_computer = true;
    h.computer = computer;
    return h;
  }
  h.held = true;
  h.computer = computer;
  return h;
}

std::string Plan_Holder_Text(const std::string& client_path, const Plan_Holder& holder) {
  std::string where;
  if (holder.this_computer)
    where = " on this computer";
  else if (!holder.computer.empty())
    where = " on the computer " + holder.computer;
  else
    where = " of another user";
  return "^1" + client_path + "^2" + where;
}

void Take_Plan_Lock(const std::string& client_path) {
  // The lock this copy holds goes, when it is still this copy's.
  if (!gLockFilePath.empty()) {
    std::ifstream in(gLockFilePath, std::ios::binary);
    std::string holder, copy;
    std::getline(in, holder);
    std::getline(in, copy);
    in.close();
    if (!copy.empty() && copy.back() == '\r') copy.pop_back();
    if (copy == This_Copy_Id()) ::unlink(gLockFilePath.c_str());
    gLockFilePath.clear();
  }
  if (!takes_part(client_path) || Plan_Open_Elsewhere(client_path).held) return;
  const std::string lock = Lock_File_Path(client_path);
  if (Replace_File_Atomically(lock, std::string(kSingleUserId) + "\r\n" + This_Copy_Id() + "\r\n") == 0)
    gLockFilePath = lock;
  gLastDevError = 0;
}

// ---- the plan's file as this copy last read or wrote it ----------------------------------------

namespace {

// A file's full name, however it was spelled (a file not there yet by its folder's).
std::string full_name(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

bool stamp_of(const std::string& path, Plan_File_Stamp& stamp) {
  struct stat st {};
  stamp = Plan_File_Stamp{};
  stamp.path = full_name(path);
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.valid = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

void Note_Plan_File(const std::string& path) { stamp_of(path, gPlanFileStamp); }

bool Plan_File_Changed_On_Disk(const std::string& path) {
  if (!gPlanFileStamp.valid || path.empty() || full_name(path) != gPlanFileStamp.path) return false;
  Plan_File_Stamp now;
  if (!stamp_of(path, now)) return false;
  return now.device != gPlanFileStamp.device || now.inode != gPlanFileStamp.inode ||
         now.size != gPlanFileStamp.size || now.modified_ns != gPlanFileStamp.modified_ns;
}

bool Save_Over_Changed_File_Allowed(const std::string& path) {
  if (gAutoMode != 0 || !Plan_File_Changed_On_Disk(path)) return true;
  return Show_Message(479, "^1" + path) == ansYes;
}
