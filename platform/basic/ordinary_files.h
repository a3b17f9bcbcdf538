#pragma once
// Files and folders a file dialog may look into: ordinary ones on a disk, never the kernel's
// pseudo file systems (/proc, /sys and their kind), a device, a pipe or a socket, whose reading can
// block the program or never end.

#include <string>

namespace basic {

// A folder that exists, can be listed and entered, and lies on no pseudo file system.
bool Is_Ordinary_Folder(const std::string& path);
// A regular file that can be read and lies on no pseudo file system.
bool Is_Ordinary_File(const std::string& path);

}  // namespace basic
