// Start-up state: switches, paths, version and the shutdown routine.
#include "kvwin/startup/KVGLOBAL.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "kvversion.h"
#include "kvwin/model/KVCELLS.h"

using basic::Int16;

Int16 gAutoMode = 0;
Int16 gExpandMode = 0;
Int16 gPromoteMode = 0;
Int16 gDebugMode = 0;
Int16 gOnlineMode = 0;
Int16 gInitialized = 0;

std::string gDataDir;
std::string gProgramDir;
std::string gIniPath;
std::string gCaptionFile;
std::string gBatchIndexPath;
std::string gUserId = "KV";
std::string gBackupFile = "KV.KVB";
std::string gLogPath;
std::string gProgramVersion = KV_PROGRAM_VERSION;
std::string gBaseVersion = KV_PROGRAM_VERSION;
std::string gClientFile;
std::string gFilePath;

basic::Int32 gWebHandle = 0;
Int16 gViewFilename = 0;

std::vector<Int16> gBuiltInRowCounts;
int gShutDownCalls = 0;

namespace {
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}
}  // namespace

void Read_Command_Switches(const std::vector<std::string>& args) {
  bool prelim = false, debug = false;
  for (const auto& a : args) {
    std::string u = basic::UCase(a);
    if (u == "/AUTOMSG") gAutoMode = basic::True;
    if (u == "/PROMOTE") {
      gAutoMode = basic::True;
      gPromoteMode = basic::True;
    }
    if (u == "/EXPAND") gExpandMode = basic::True;
    if (u == "/DEBUG") debug = true;
    if (u == "/PRELIM") prelim = true;
  }
  if (debug && !prelim) gDebugMode = basic::True;
}

std::string Choose_Data_Dir(const std::vector<std::string>& args) {
  if (const char* env = std::getenv("KVAPPDATADIR"); env && *env) return with_slash(env);
  for (const auto& a : args)
    if (basic::UCase(basic::Left(a, 11)) == "APPDATADIR=" && a.size() > 11) return with_slash(a.substr(11));
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return with_slash(std::string(xdg) + "/karvel");
  const char* home = std::getenv("HOME");
  return with_slash(std::string(home && *home ? home : ".") + "/.local/share/karvel");
}

std::string Executable_Dir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, static_cast<size_t>(n));
  return p.substr(0, p.find_last_of('/') + 1);
}

void Set_Program_Paths() {
  gDataDir = with_slash(gDataDir);
  gProgramDir = with_slash(gProgramDir);
  gIniPath = gDataDir + "KV.INI";
  gCaptionFile = gProgramDir + "KVCAP.RND";
  gBatchIndexPath = gProgramDir + "KVBATCH.NDX";
  gBackupFile = gUserId + ".KVB";
}

void Initialize_Globals() {
  gFirstCustomWs = 715;
  gLastCustomWs = 814;
  gLastItemWindow = 713;
  gWsNumberLimit = 814;
  Init_Row_Counts();
}

void Init_Row_Counts() {
  for (Int16 w = 1; w <= 190; ++w)
    gWorksheetRowCount(w) = w <= static_cast<Int16>(gBuiltInRowCounts.size()) ? gBuiltInRowCounts[w - 1] : 0;
  for (Int16 w = 214; w <= gWsNumberLimit; ++w) gWorksheetRowCount(w) = 0;
  gWorksheetRowCount(-1) = 65;
  if (gInitialized) gWorksheetRowCount(64) = 63;
  gWorksheetRowCount(84) = 109;
  gWorksheetRowCount(-6) = 100;
}

void Shut_Down() { ++gShutDownCalls; }

void Reset_Startup_Globals() {
  gAutoMode = gExpandMode = gPromoteMode = gDebugMode = gOnlineMode = gInitialized = 0;
  gDataDir.clear();
  gProgramDir.clear();
  gIniPath.clear();
  gCaptionFile.clear();
  gBatchIndexPath.clear();
  gUserId = "KV";
  gBackupFile = "KV.KVB";
  gLogPath.clear();
  gProgramVersion = KV_PROGRAM_VERSION;
  gBaseVersion = KV_PROGRAM_VERSION;
  gClientFile.clear();
  gFilePath.clear();
  gShutDownCalls = 0;
  gWebHandle = 0;
  gViewFilename = 0;
}
