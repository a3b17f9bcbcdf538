#pragma once
// Lock files of shared client-file folders. A lock is advisory: it names the user who has the plan
// open, and only this program honours it.

#include <string>

#include "platform/basic/basic.h"

extern std::string gLockFilePath;  // the lock file this copy holds, "" when none

// The lock file of a client file: its path with ".KLK" in place of the extension (".KV" and ".KVS"
// of one base name share one lock).
std::string Lock_File_Path(const std::string& client_path);
// True for a path whose extension takes part in locking (.KV, .KVS, or a lock file's own .KLK).
bool Is_Lockable_Path(const std::string& path, bool lock_extension_too);

// Reads the lock of a client file (or a lock file named directly): holder = its first line and
// locked true when that line can be read. Files of other kinds and on removable drives are never
// locked. Clears gLastDevError.
void Read_Lock_File(const std::string& path, std::string& holder, basic::Int16& locked);
// Writes the lock of a client file naming user_id and makes it gLockFilePath; on failure error is
// set and gLockFilePath empty. Files of other kinds and on removable drives get no lock.
void Write_Lock_File(const std::string& client_path, const std::string& user_id, basic::Int16& error);
// Deletes the lock this copy holds, whoever it names, and forgets it.
void Release_Lock_File();
