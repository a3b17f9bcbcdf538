#pragma once
// The state of the file commands: the open plan's change flags, the save modes the writer reads,
// the password settings and the installation switches of the file layer.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gPlanChanged;          // the plan changed since it was last saved
extern basic::Int16 gChangedSinceBackup;   // the plan changed since the last automatic backup
extern basic::Array1<basic::Int16> gSpecAltered;  // (slot 1-20) the slot's specification was edited
extern basic::Int16 gSavingUserFile;       // Save or Save As is writing the plan
extern basic::Int16 gSavingAs;             // Save As is writing the plan
extern basic::Int16 gAutoBackupWriting;    // the automatic backup is being written
extern basic::Int16 gLinkRenameFailed;     // the links in other documents could not take the new name
extern basic::Int16 gTempClientFile;       // the plan lives in a file the copy-with-link command named
extern basic::Int16 gReopeningCurrentFile; // the first recent file, the open plan, is being re-opened
extern basic::Int16 gEnableFilePassword;   // [Setup] Enable_File_Password
extern std::string gDefaultFilePassword;   // the default password (kept by the secret store)
extern std::string gClientFolder;          // folder of the last chosen client file
extern basic::Int16 gNetworkInstall;       // network installation: lock files are used
extern basic::Int16 gSaveDesktop;          // the desktop records are written
extern basic::Int16 gBackupInterval;       // [Setup] Auto_Save_Interval in minutes, 0 off
extern basic::Int16 gBackupTimerEnabled;   // the main window's minute timer Auto_Save_Tmr runs

// The specification of a slot (1 to 20) was edited since it was loaded or saved; a slot outside
// that range marks nothing.
void Mark_Slot_Altered(basic::Int16 slot);
// Some slot's specification was edited and not yet saved.
bool Any_Spec_Altered();
// Every slot's mark cleared (the plan was saved or its changes dropped).
void Clear_Spec_Altered();

// The file layer's name for a user id: path separators, control characters and ".." become "_",
// so that the id can name a backup, lock or log file in the data folder and no other.
std::string File_Safe_User_Id(const std::string& user_id);
// The automatic backup's path: gDataDir, the safe user id, ".KVB".
std::string Backup_File_Path();

// Back to the state of a fresh start (tests).
void Reset_File_Commands();
