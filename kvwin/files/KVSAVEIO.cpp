// Atomic replacement of a file: temporary file, flush, rename, folder flush.
#include "kvwin/files/KVSAVEIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kvwin/common/KVFILEIO.h"
#include "platform/basic/basic.h"

namespace {

Save_File_Ops real_ops() {
  Save_File_Ops ops;
  ops.open = [](const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); };
  ops.write = [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
  ops.fsync = [](int fd) { return ::fsync(fd); };
  ops.close = [](int fd) { return ::close(fd); };
  ops.rename = [](const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); };
  ops.unlink = [](const std::string& path) { return ::unlink(path.c_str()); };
  return ops;
}

std::string folder_of(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

int error_of(int os_error) { return File_Error_Number(os_error ? os_error : EIO); }

constexpr const char* kTemporaryEnd = ".kvtmp";

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string This_Computer_Name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  std::string out;
  for (const char* c = name; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    out += (u <= ' ' || u >= 127 || *c == '/' || *c == '\\') ? '_' : *c;
  }
  return out;
}

namespace {

// The computer as a temporary file's name carries it (at most 24 characters of its name).
std::string computer_part() { return This_Computer_Name().substr(0, 24); }

}  // namespace

bool Process_Running(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void Remove_Leftover_Saves(const std::string& path) {
  if (path.empty()) return;
  const size_t p = path.find_last_of('/');
  const std::string folder = p == std::string::npos ? "." : (p == 0 ? "/" : path.substr(0, p));
  const std::string name = p == std::string::npos ? path : path.substr(p + 1);
  if (name.empty()) return;
  const std::string head = "." + name + ".", end = kTemporaryEnd;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> leftovers;
  const std::string computer = computer_part();
  const long self = static_cast<long>(::getpid());
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry.size() <= head.size() + end.size() || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - end.size(), end.size(), end) != 0)
      continue;
    // What stands between: [computer "."] process "-" count.
    std::string middle = entry.substr(head.size(), entry.size() - head.size() - end.size());
    std::string from;
    if (const size_t dot = middle.rfind('.'); dot != std::string::npos) {
      from = middle.substr(0, dot);
      middle = middle.substr(dot + 1);
    }
    const size_t dash = middle.find('-');
    if (dash == std::string::npos || !all_digits(middle.substr(0, dash)) || !all_digits(middle.substr(dash + 1)))
      continue;
    const std::string full = folder + "/" + entry;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Another computer's are its own to remove: a process number means nothing here.
    if (!from.empty() && from != computer) continue;
    const long pid = std::strtol(middle.substr(0, dash).c_str(), nullptr, 10);
    // This process saves one file at a time: a file of its own number is left over too.
    const bool left_over = pid == self || !Process_Running(pid);
    if (left_over) leftovers.push_back(full);
  }
  ::closedir(dir);
  for (const std::string& f : leftovers) ::unlink(f.c_str());
}

Save_File_Ops& Save_File_Hooks() {
  static Save_File_Ops ops = real_ops();
  return ops;
}

void Reset_Save_File_Hooks() { Save_File_Hooks() = real_ops(); }

std::string Temporary_Save_Name(const std::string& path) {
  static unsigned counter = 0;
  size_t p = path.find_last_of('/');
  std::string folder = p == std::string::npos ? "" : path.substr(0, p + 1);
  std::string name = p == std::string::npos ? path : path.substr(p + 1);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld-%u", static_cast<long>(::getpid()), ++counter);
  // A name the folder can take: the computer's name only while the whole stays short.
  const std::string computer = computer_part();
  if (name.size() + computer.size() + std::strlen(suffix) + 8 > 250) return folder + "." + name + suffix + kTemporaryEnd;
  return folder + "." + name + "." + computer + suffix + kTemporaryEnd;
}

int Check_File_Can_Be_Replaced(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return basic::errBadFileNumber;
  Save_File_Ops& ops = Save_File_Hooks();
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return basic::errPathFileAccess;
  if (exists && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) return error_of(EACCES);
  // The folder takes the temporary file the save writes first: one is made and removed again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const std::string temp = Temporary_Save_Name(path);
    errno = 0;
    const int fd = ops.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ops.close(fd);
      ops.unlink(temp);
      return 0;
    }
    if (errno != EEXIST) {
      const int e = errno;
      return e == ENOENT ? basic::errPathNotFound : error_of(e);
    }
  }
  return error_of(EEXIST);
}

int Replace_File_Atomically(const std::string& path, std::string_view bytes, bool* in_place) {
  if (in_place) *in_place = false;
  if (path.empty() || path.find('\0') != std::string::npos) return basic::errBadFileNumber;
  Save_File_Ops& ops = Save_File_Hooks();
  // What earlier saves of this file left when they were ended part-way goes first.
  Remove_Leftover_Saves(path);
  struct stat st {};
  bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return basic::errPathFileAccess;
  // A file marked read-only stays as it is: the rename below asks only the folder's leave, so the
  // target's own write permission is checked first (its mode bits too, which bind even the
  // administrator here).
  if (exists && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) return error_of(EACCES);
  mode_t mode = exists ? (st.st_mode & 07777) : 0666;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    temp = Temporary_Save_Name(path);
    errno = 0;
    fd = ops.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int e = errno;
    if (e == ENOENT) return basic::errPathNotFound;
    return error_of(e);
  }
  if (exists) (void)::fchmod(fd, mode);  // the umask must not narrow an existing file's bits

  auto fail = [&](int os_error, bool opened) {
    int number = error_of(os_error);
    if (opened) ops.close(fd);
    ops.unlink(temp);
    return number;
  };

  size_t done = 0;
  while (done < bytes.size()) {
    errno = 0;
    ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n == 0 ? ENOSPC : errno, true);
    done += static_cast<size_t>(n);
  }
  errno = 0;
  if (ops.fsync(fd) != 0) return fail(errno, true);
  errno = 0;
  if (ops.close(fd) != 0) return fail(errno, false);
  errno = 0;
  if (ops.rename(temp, path) != 0) return fail(errno, false);
  if (in_place) *in_place = true;

  // The rename is durable only once the folder's entry is on disk.
  errno = 0;
  int dir = ops.open(folder_of(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) return error_of(errno);
  errno = 0;
  int rc = ops.fsync(dir);
  int e = errno;
  ops.close(dir);
  if (rc != 0 && e != EINVAL && e != ENOTSUP) return error_of(e);
  return 0;
}
