// Files and folders a file dialog may look into.
#include "platform/basic/ordinary_files.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace basic {

namespace {

// The file systems that hold no stored files: what they show is made when it is read.
bool On_Pseudo_File_System(const std::string& path) {
  struct statfs fs {};
  if (statfs(path.c_str(), &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0UL:      // proc
    case 0x62656572UL:  // sysfs
    case 0x1cd1UL:      // devpts
    case 0x64626720UL:  // debugfs
    case 0x74726163UL:  // tracefs
    case 0x73636673UL:  // securityfs
    case 0x27e0ebUL:    // cgroup
    case 0x63677270UL:  // cgroup2
    case 0x6e736673UL:  // nsfs
    case 0xcafe4a11UL:  // bpf
    case 0x50495045UL:  // pipefs
    case 0x534f434bUL:  // sockfs
    case 0x42494e4dUL:  // binfmt_misc
    case 0x62656570UL:  // configfs
      return true;
    default: return false;
  }
}

}  // namespace

bool Is_Ordinary_Folder(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return access(path.c_str(), R_OK | X_OK) == 0 && !On_Pseudo_File_System(path);
}

bool Is_Ordinary_File(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return access(path.c_str(), R_OK) == 0 && !On_Pseudo_File_System(path);
}

}  // namespace basic
