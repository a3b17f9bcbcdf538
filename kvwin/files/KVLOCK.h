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

// ---- a plan open in another copy of the program ------------------------------------------------
// Every copy of a single user's installation has the user id "KV", so its lock names the copy too:
// a second line with the computer, the process and the moment that process started. A lock whose
// copy has ended on this computer (a program that did not close normally) holds nothing.

// This copy of the program as its lock names it: "<computer> <process> <start>".
std::string This_Copy_Id();

// Another copy that has a client file open, as the plan's lock tells it.
struct Plan_Holder {
  bool held = false;
  std::string computer;  // the computer of the copy, "" for a network user's lock
  bool this_computer = false;
};
// The copy, other than this one, that holds the lock of a client file in a single user's
// installation (files of other kinds and on removable drives are never held).
Plan_Holder Plan_Open_Elsewhere(const std::string& client_path);
// The parameter text of the messages that tell of that copy: "^1" the file, "^2" where it runs.
std::string Plan_Holder_Text(const std::string& client_path, const Plan_Holder& holder);
// The lock of a single user's plan moves to client_path: the lock this copy holds goes, and the
// file's lock names this copy unless another copy holds it. A lock that cannot be written is left
// unwritten without a word (the plan is no less open).
void Take_Plan_Lock(const std::string& client_path);

// ---- the plan's file as this copy last read or wrote it ----------------------------------------
// The open plan is read-only: another copy had it open when it was opened, and the preparer chose
// to leave that copy's file alone. Save goes through Save As, which does not replace a file another
// copy holds.
extern basic::Int16 gPlanReadOnly;

// Notes what the plan's file on disk is now (after the plan was read from it or written to it).
void Note_Plan_File(const std::string& path);
// True when path is the file noted last and it has changed on disk since (another copy or another
// program wrote it). A file that is gone has not changed: a save writes it again.
bool Plan_File_Changed_On_Disk(const std::string& path);
// Asks before a save writes over a plan file that changed on disk since this copy read or wrote it:
// true when the save may go on (nothing changed, or the preparer chose to replace it).
bool Save_Over_Changed_File_Allowed(const std::string& path);
