// The default letter template.
#include "kvwin/letter/KVLETDEF.h"

#include <filesystem>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTPL.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

bool Install_Default_Letter() {
  const std::string path = Default_Letter_Path();
  if (std::ifstream(path, std::ios::binary).good()) return true;
  const std::string shipped = gProgramDir + (gProgramDir.empty() || gProgramDir.back() == '/' ? "" : "/") + "KVDEFAUL.KVL";
  std::error_code ec;
  if (gDataDir.empty() || !std::filesystem::exists(shipped, ec)) return false;
  std::filesystem::copy_file(shipped, path, ec);
  return !ec;
}

std::string Default_Letter_Path() {
  const bool ends = gDataDir.empty() || gDataDir.back() == '/' || gDataDir.back() == '\\';
  return gDataDir + (ends ? "" : "/") + "KVDEFAUL.KVL";
}

Int16& Default_Letter_Reading() {
  static Int16 reading = 0;
  return reading;
}

void Load_Default_Letter(Int16 keep_body) {
  // 1-3. A template that is not there changes nothing.
  const std::string path = Default_Letter_Path();
  if (!std::ifstream(path, std::ios::binary).good()) return;
  const std::string plan_path = gFilePath;
  const Int16 failed_before = gLoadFailed;
  // 4.
  gLetterLoadFlags(1) = keep_body;
  gFilePath = path;
  gReadingTemplate = -1;
  Default_Letter_Reading() = 1;
  Read_Client_File();
  const bool damaged = Default_Letter_Reading() == 2;
  Default_Letter_Reading() = 0;
  gReadingTemplate = 0;
  // 5. A template that fails leaves no half letter; the message names the template, as there is
  // no plan file and no worksheets in this read.
  if (gLoadFailed) {
    Clear_Letter();
    gLetterFromFile = 0;
    if (damaged) Show_Message(574, "^1" + Path_Case_For_Volume(path));
  } else if (gLetterWindowState != 0) {
    Layout_Letter_Pages();
  }
  // 6.
  gLetterLoadFlags(1) = 0;
  gLoadFailed = failed_before;
  gFilePath = plan_path;
}
