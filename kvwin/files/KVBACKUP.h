#pragma once
// The automatic backup copy of the open plan (gUserId + ".KVB" in the data folder).

#include <functional>

#include "platform/basic/basic.h"

// Writes the backup copy through the client file writer; with the force flag set whatever the
// plan's changed state, without it only when a plan is open, changed and may be saved. Does
// nothing while a backup is already being written; leaves gFilePath and the output-device flags
// as they were.
void Auto_Backup_Client_File(basic::Int16 force);

// The writer step; installed by the client file writer, replaced by tests.
std::function<void(basic::Int16 force)>& Backup_Writer();
extern int gAutoBackupCalls;
void Reset_Auto_Backup();
