// The directories dialog's rules in working-folder mode.
#include "kvwin/startup/KVPATHDLG.h"

#include <filesystem>
#include <system_error>

#include "kvwin/common/KVPATHS.h"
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
