// The directories dialog's rules.
#include "kvwin/startup/KVPATHDLG.h"

#include <filesystem>
#include <system_error>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "platform/basic/basic.h"

namespace {
Working_Folder_Check Refuse(const std::string& message, const std::string& title = "Directory Error") {
  Working_Folder_Check c;
  c.outcome = Working_Folder_Check::Outcome::Refuse;
  c.message = message;
  c.title = title;
  return c;
}
}  // namespace

Working_Folder_Check Check_Working_Folder_Text(const std::string& text) {
  std::string folder = basic::Trim(text);
  // 1. - 3.
  if (folder.empty()) return Refuse("Missing working directory.", "Caution");
  if (folder[0] != '/') return Refuse("Please specify drive and directory.");
  if (folder.find("//") != std::string::npos || folder.find_first_of("*?") != std::string::npos)
    return Refuse("Invalid directory specification");
  if (folder.back() != '/') folder.push_back('/');
  std::error_code ec;
  const std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  // 4. - 6.
  if (std::filesystem::exists(bare, ec) && !std::filesystem::is_directory(bare, ec))
    return Refuse("Invalid directory specification.");
  Working_Folder_Check c;
  c.folder = folder;
  if (!std::filesystem::exists(bare, ec)) {
    c.outcome = Working_Folder_Check::Outcome::Ask_Create;
    return c;
  }
  // 7.
  std::string probe = folder;
  if (!Is_Not_Removable(probe)) return Refuse("Directory must be located on non removable media.");
  c.outcome = Working_Folder_Check::Outcome::Accept;
  return c;
}

Working_Folder_Check Create_Working_Folder(const std::string& folder) {
  std::error_code ec;
  const std::string bare = folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  if (!std::filesystem::create_directory(bare, ec) || ec)
    return Refuse("Unable to create directory specified by " + bare + ".", "Create Directory Error");
  return Check_Working_Folder_Text(folder);
}

// ---- default-client-files mode ------------------------------------------------------------------

namespace {
bool Network_Workstation() { return gNetworkInstall && !gAdminMode; }
}  // namespace

void Default_Folder_Rules::Load() {
  closed = false;
  // 2.1 A default folder that is gone is replaced.
  if (!Directory_Exists(gDefaultClientDir)) {
    if (Directory_Exists(gClientFolder)) gDefaultClientDir = gClientFolder;
    else if (Network_Workstation() && Directory_Exists(gAdminClientDir)) gDefaultClientDir = gAdminClientDir;
    else gDefaultClientDir = Path_Case_For_Volume(gBuiltInClientDir);
  }
  // 2.2 - 2.3
  text = gDefaultClientDir;
  text_enabled = true;
  opt_last = opt_admin = 0;
  admin_enabled = Network_Workstation();
  if (gUseLastDirAsDefault) {
    opt_last = -1;
    Option_Click(1);
  }
  if (admin_enabled && gUseAdminDirAsDefault) {
    opt_admin = -1;
    opt_last = 0;
    Option_Click(2);
  }
}

void Default_Folder_Rules::Option_Click(int index) {
  text_enabled = index == 0;
  if (index == 0) {
    opt_last = opt_admin = 0;
  } else if (index == 1) {
    opt_last = -1;
    opt_admin = 0;
    if (!Directory_Exists(gClientFolder))
      gClientFolder = Directory_Exists(gDefaultClientDir) ? gDefaultClientDir : Path_Case_For_Volume(gBuiltInClientDir);
    text = gClientFolder;
  } else if (index == 2 && admin_enabled) {
    opt_admin = -1;
    opt_last = 0;
    if (!Directory_Exists(gAdminClientDir))
      gAdminClientDir = Directory_Exists(gDefaultClientDir) ? gDefaultClientDir : Path_Case_For_Volume(gWorkingDir);
    text = gAdminClientDir;
  }
}

void Default_Folder_Rules::OK() {
  // 1. Nothing changed.
  if (text == gDefaultClientDir && opt_last == gUseLastDirAsDefault && opt_admin == gUseAdminDirAsDefault) {
    closed = true;
    return;
  }
  bool success = true;
  // 2. A folder of the user's own.
  if (!opt_last && !opt_admin) {
    std::string d = basic::Trim(text);
    if (d.empty()) {
      Show_Message(586);
      return;
    }
    if (d[0] != '/') {
      Show_Message(583);
      return;
    }
    if (d.size() > 1 && d.back() == '/') d.pop_back();
    if (d.find("//") != std::string::npos || d.find_first_of("*?") != std::string::npos) {
      Show_Message(585, "^1" + text);
      return;
    }
    if (!Directory_Exists(d)) {
      if (Show_Message(612, "^1" + d) != ansYes) return;
      std::error_code ec;
      if (!std::filesystem::create_directory(d, ec) || ec) {
        Show_Message(584, "^1" + d);
        return;
      }
    }
    gDefaultClientDir = Path_Case_For_Volume(d);
    gClientFolder = gDefaultClientDir;
    if (!Ini_Write("Setup", "Default_Data_Directory", gDefaultClientDir)) success = false;
  }
  // 3. - 4. The two switches.
  gUseLastDirAsDefault = opt_last;
  if (gUseLastDirAsDefault) gDefaultClientDir = gClientFolder;
  gUseAdminDirAsDefault = opt_admin;
  if (gUseAdminDirAsDefault) gDefaultClientDir = gAdminClientDir;
  if (!Ini_Write("Setup", "Use_Last_Dir_As_Def_Dir", gUseLastDirAsDefault ? "-1" : "0")) success = false;
  if (!Ini_Write("Setup", "Use_Admin_Dir_As_Def_Dir", gUseAdminDirAsDefault ? "-1" : "0")) success = false;
  // 5.
  if (success) Show_Message(610, "^1default client files directory");
  else Show_Message(587);
  closed = true;
}

void Default_Folder_Rules::Cancel() {
  if (text != gDefaultClientDir || opt_last != gUseLastDirAsDefault || opt_admin != gUseAdminDirAsDefault)
    Show_Message(666, "^1default client files directory");
  closed = true;
}
