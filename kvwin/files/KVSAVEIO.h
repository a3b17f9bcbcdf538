#pragma once
// Putting a whole file on disk so that a failure never loses the file it replaces.
//
// Replace_File_Atomically writes the new content to a temporary file in the target's folder,
// flushes it to disk, renames it over the target and flushes the folder. Every step goes through
// the operations below, which tests replace to inject a failure at any one of them.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

// The operating-system calls of a save, each with the POSIX meaning and result (-1 and errno on
// failure).
struct Save_File_Ops {
  std::function<int(const std::string& path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, const char* data, size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
  std::function<int(const std::string& from, const std::string& to)> rename;
  std::function<int(const std::string& path)> unlink;
};
Save_File_Ops& Save_File_Hooks();
// The real calls again.
void Reset_Save_File_Hooks();

// Makes bytes the whole content of path. Returns 0, or the run-time error number of the step that
// failed (61 for a full disk). Until the rename the target is untouched and a failure removes the
// temporary file; a failure to flush the folder after the rename is reported although the new
// content is in place, and then `in_place` (when given) is set: the file holds the new content.
// An existing target keeps its permission bits.
int Replace_File_Atomically(const std::string& path, std::string_view bytes, bool* in_place = nullptr);

// Whether Replace_File_Atomically could write path now: the target is no folder and may be
// replaced, and its folder takes a new file (one is made there and removed again). Returns 0, or
// the run-time error number the save would give. Nothing of the target changes.
int Check_File_Can_Be_Replaced(const std::string& path);

// The temporary file's name for a target (in the target's folder, hidden, unique per call): a dot,
// the target's name, the computer, the process and a count, ".kvtmp".
std::string Temporary_Save_Name(const std::string& path);
// Removes the temporary files that saves of path left in its folder when they never finished (the
// program was ended part-way): those of a process of this computer that is no longer running.
// Nothing else is touched: no other file's temporary files, nothing of another name, none of
// another computer (whose process numbers mean nothing here). Every save of a file does this first.
void Remove_Leftover_Saves(const std::string& path);

// This computer's name as file names and lock files carry it (no blanks, no separators).
std::string This_Computer_Name();
// True when a process of that number runs on this computer.
bool Process_Running(long pid);
