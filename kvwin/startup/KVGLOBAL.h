#pragma once
// Start-up state: the command-line switches, the program's paths and names, the program version
// and the shutdown routine. (The splash form, the settings file and the global initialisation
// proper come with the start-up code; this module holds what the rest of the program reads.)

#include <string>
#include <vector>

#include "kvwin/startup/KVMSGFILE.h"  // gMessages
#include "platform/basic/basic.h"

// Command-line switches.
extern basic::Int16 gAutoMode;     // "/AUTOMSG" or "/PROMOTE": automatic, unattended mode
extern basic::Int16 gExpandMode;   // "/EXPAND"
extern basic::Int16 gPromoteMode;  // "/PROMOTE": batch conversion with a per-plan log (gLogPath)
extern basic::Int16 gDebugMode;    // "/DEBUG" without "/PRELIM"
extern basic::Int16 gOnlineMode;   // the installation is the online client
extern basic::Int16 gInitialized;  // the first worksheet windows exist

// Paths and names. Folders end in "/"; paths keep their case.
extern std::string gDataDir;         // the user's data folder
extern std::string gProgramDir;      // the folder of the executable
extern std::string gIniPath;         // KV.INI in the data folder
extern std::string gCaptionFile;     // KVCAP.RND in the program folder
extern std::string gBatchIndexPath;  // KVBATCH.NDX in the program folder
extern std::string gUserId;          // "KV" in a single-user installation
extern std::string gBackupFile;      // gUserId + ".KVB"
extern std::string gLogPath;         // per-plan log of the batch conversion
extern std::string gProgramVersion;  // the program version, with its prefixes
extern std::string gBaseVersion;     // the program version without its prefixes
extern std::string gClientFile;      // full path of the loaded plan, "" when none
extern std::string gFilePath;        // the file the file layer is reading or writing now

extern basic::Int32 gWebHandle;       // connection of the integration library, 0 when none
extern basic::Int16 gViewFilename;    // [Setup] View_Filename: the plan's path in the main caption

// Takes the switches of the command line (arguments without the program name).
void Read_Command_Switches(const std::vector<std::string>& args);
// The data folder: KVAPPDATADIR, then an "APPDATADIR=" argument, then $XDG_DATA_HOME/karvel
// (~/.local/share/karvel); always ending in "/".
std::string Choose_Data_Dir(const std::vector<std::string>& args);
// The folder of the running executable, ending in "/".
std::string Executable_Dir();
// Sets the paths and names that follow from gDataDir, gProgramDir and gUserId.
void Set_Program_Paths();

// Sets the fixed worksheet-number globals and the row counts (the part of the global
// initialisation the data model needs).
void Initialize_Globals();
// Row counts of every worksheet and window: built-in worksheets from their row-count list, 0 for
// the activity item windows and custom subworksheets, the fixed counts of the special windows.
void Init_Row_Counts();
// The built-in worksheets' row counts, worksheet 1 first (filled with the worksheet tables).
extern std::vector<basic::Int16> gBuiltInRowCounts;

// The clean-up before the program ends; it does not end the process. The program installs the
// steps it has (lock file, links, help window); tests observe the calls.
void Shut_Down();
extern int gShutDownCalls;

// Back to the state before start-up (tests).
void Reset_Startup_Globals();
