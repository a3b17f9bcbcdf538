// KV_STANDIN: the file commands start-up calls, until the client file reader and writer land.
// Retrieve_Client_File takes any readable file as the open plan (it reads nothing of it);
// Open_Start_Up_File is the hand-over path as the file commands will run it.
#include "kvwin/files/KVSTARTOPEN.h"

#include <filesystem>
#include <system_error>

#include "kvwin/common/KVRECENT.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/basic/basic.h"

void Retrieve_Client_File() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(gFilePath, ec)) {
    gClientFile.clear();
    return;
  }
  gClientFile = gFilePath;
  gClientFileName = std::filesystem::path(gFilePath).filename().string();
  Add_Recent_File(gClientFile);
}

void Open_Start_Up_File() {
  const std::string ini = gDataDir + "KV.INI";
  std::string line = basic::Trim(Ini_String("Setup", "Command_Line_File", "", ini));
  if (line.empty()) return;
  Ini_Write("Setup", "Command_Line_File", "", ini);
  long at = basic::InStr(basic::UCase(line), "/GOTOWS(");
  if (at > 0) {
    long close = basic::InStr(at, line, ")");
    line = basic::Left(line, at - 1) + (close > 0 ? basic::Mid(line, close + 1) : std::string());
  }
  line = basic::Trim(line);
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  if (line.empty()) return;
  gFilePath = line;
  Retrieve_Client_File();
}
