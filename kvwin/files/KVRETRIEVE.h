#pragma once
// The retrieve driver: the one routine that turns the file named in gFilePath into the open plan
// (or merges it into the open plan with gMergeMode set), with the lock of shared folders, the
// recent-files list and the windows around the read.

#include "platform/basic/basic.h"

extern basic::Int16 gRetrieving;  // -1 while an open runs; a second request meanwhile is dropped

// Opens gFilePath. The caller sets gFilePath (and gMergeMode for a merge) and, for a changed plan,
// has asked Ask_Save_Changes first. A file that is refused, fails part-way or is locked by another
// user leaves the open plan, its windows and the recent-files list as they were.
void Retrieve_Client_File();

// Installs the file commands' services that the reader and the error reporter call: the opening
// of protected plans and the emergency backup. The program calls it at start-up.
void Install_File_Command_Services();
