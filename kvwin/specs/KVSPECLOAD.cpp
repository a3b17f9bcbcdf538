#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILENAME.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

Int16 gSpecRecheck = 0, gRetrieveDefaultSpec = 0, gDefaultSpecNotice = 0, gSpecMaintainerMode = 0;
KV_WORKING_STATE(gDefaultSpecNotice, gRetrieveDefaultSpec, gSpecMaintainerMode, gSpecRecheck);
std::string gPrevSpecName, gPrevSpecFile;
KV_WORKING_STATE(gPrevSpecFile, gPrevSpecName);

void Reset_State_Spec_Loading() {
  gSpecRecheck = gRetrieveDefaultSpec = gDefaultSpecNotice = gSpecMaintainerMode = 0;
  gPrevSpecName.clear();
  gPrevSpecFile.clear();
}

namespace {

bool Matches(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != text[i]) return false;
  return true;
}

bool Begins(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

bool Current(const std::string& ident) { return kvutil32::CHKSPEC(ident) != 0; }

std::string Ny_Text() { return gNyNonresident ? reader::Message_Body(306) : std::string(); }

// The issue revision of the installed file when its identifier is current, else -1.
Int16 Installed_Revision(const std::string& file) {
  Int16 missing = 0;
  Read_Spec_File_Header(file, missing);
  if (missing == 0 && Current(gPendingSpecHeader.Ident)) return gPendingSpecHeader.Issue_Revision;
  return -1;
}

bool Preliminary_Run() { return !gProgramVersion.empty() && gProgramVersion.back() == 'P'; }

// "^1 and X resident state^2..." or, with the nonresident one waiting, both in one message.
void Plan_Notice(const std::string& base, std::string& notice, const std::string& newer) {
  if (!notice.empty()) {
    Show_Message(120, "^1, " + newer + base + " resident state specifications and " + notice + " nonresident state" +
                          "^2" + Ny_Text());
    notice.clear();
  } else {
    Show_Message(120, "^1 and " + newer + base + " resident state" + "^2" + Ny_Text());
  }
}

}  // namespace

bool Old_Spec_Identifier(const std::string& ident) {
  static const std::string kOld =
      "|NE-JT&SG92.2|NE-SG&HD92.2|NE-JT&SP92.2|NE-SP&SG92.2|MO92.2|ME-JT&SG94.1|ME-HD&SG94.1|MD93.3|MS-HD&SG97.2|"
      "MS-JT&SG97.2|MD30-97.2|MD58-97.2|";
  if (kOld.find("|" + ident + "|") != std::string::npos) return true;
  for (const char* p : {"CTNY??.?", "NJ-NY??.?", "ND??.?", "ND37S??.?", "MS-SEP??.?", "MO-HD&SG??.?", "MO-JOINT??.?",
                        "MS-SEP-NR??.?"})
    if (Matches(ident, p)) return true;
  return false;
}

std::string Successor_Spec_File(const std::string& name, Int16 slot) {
  static const std::pair<const char*, const char*> kBases[] = {
      {"NE-", "NEBRASKA"}, {"ME-", "MAINE"},   {"MARYLAND", "MD-50"}, {"MISS", "MISS"},   {"MD-30", "MD-WORCE"},
      {"MD-58", "MD-CARRO"}, {"NJ-NY", "NEWJER"}, {"CONN-NY", "CONN"}, {"ND(37S)", "ND-1"}, {"ND", "ND-2"}};
  std::string base = "MO";
  for (auto& [head, successor] : kBases)
    if (Begins(name, head)) {
      base = successor;
      break;
    }
  return base + (slot == 1 ? ".ST" : ".NR");
}

void Empty_State_Spec_Slot(Int16 slot) {
  Clear_State_Spec_Schedules(slot);
  gSpecFirstYear(slot) = 0;
  gSpecYears(slot) = 0;
  Reset_State_Spec_Header(slot);
  gSpecDescription(slot).clear();
  gWorksheetInUse(slot == 1 ? 66 : 123) = 1;
}

void Open_Default_State_Spec(bool tell_loaded) {
  // 8. The worksheet list shows the specification headings as they are now, on every way out.
  struct Refresh_List {
    ~Refresh_List() {
      Select_Worksheet_In_List(66);
      Select_Worksheet_In_List(123);
    }
  } refresh;
  // Start-up leaves the specification worksheets without rows; the default file may carry values.
  Ready_Resident_Spec_Worksheets();
  gFilePath = gDataDir + "KVDEFAUL.ST";
  {
    std::ifstream probe(gFilePath, std::ios::binary);
    if (!probe) {
      Show_Message(104, "");
      return;
    }
  }
  gDefaultSpecNotice = gLoadFailed || !tell_loaded ? 0 : basic::True;
  gPlainFileMode = basic::True;
  gReadingDefaultSpec = basic::True;
  Read_Client_File();
  gReadingDefaultSpec = 0;
  gPlainFileMode = 0;
  if (!gLoadFailed && !gFileRefused && !gMultiNonresident && (reader::gSpecSlotsRead & 1)) {
    std::string notice;
    Int16 change = 0, previous = 0;
    Load_State_Specs(change, 1, notice);
    if (change) Notify_New_State_Specs(change, 1, notice, previous);
  }
  gDefaultSpecNotice = 0;
  if (gLoadFailed) {
    Empty_State_Spec_Slot(2);
    Empty_State_Spec_Slot(1);
  }
  if (gSpecYears(1) == 0) Show_Message(104, "");
  // 7. An annualization plan applies its filing status again, as if it had been 0.
  if (gAnnualizationAnalysis) Apply_Annualization_Filing_Status(0.0, 0);
}

void Load_State_Specs(Int16& change, Int16 slot, std::string& notice) {
  change = 0;
  if (gFileRefused) return;
  if (gLoadFailed) {
    if (reader::gSpecSlotsRead & slot) {
      reader::gSpecSlotsRead = static_cast<Int16>(reader::gSpecSlotsRead & ~slot);
      Empty_State_Spec_Slot(slot);
    }
    return;
  }
  if (gSpecRecheck == -99) return;
  State_Spec_Header& h = gSpecHeaders(slot);
  // 4. A specification file of an older program version is written again in this version.
  if (!gPlanDataReset && !Preliminary_Run()) {
    std::string mine = h.Version, running = gProgramVersion;
    if (Spec_Version_Number(mine) != Spec_Version_Number(running)) {
      h.Version = gProgramVersion;
      const Int16 before = gSpecEditResident;
      gSpecEditResident = basic::True;
      Write_Client_File();
      gSpecEditResident = before;
      // The online client keeps its own copy in the data folder, under the file's own name.
      if (gOnlineMode && !gDataDir.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path from(gFilePath), to = fs::path(gDataDir) / from.filename();
        if (!fs::equivalent(from, to, ec)) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
      }
    }
  }
  std::string candidate;
  bool converted = false;
  std::string old_name, old_file;
  Int16 file_revision = -1, name_revision = -1;
  auto notice_loaded = [&] {
    const std::string base = Strip_Extension(gSpecFile(slot));
    if (gRetrieveDefaultSpec) {
      if (slot == 2 && (reader::gSpecSlotsRead & 1)) {
        notice = base;
        return;
      }
      Plan_Notice(base, notice, "");
    } else if (gPlanDataReset) {
      // A plan keeps its own current specification without a word; only a newer issue of the
      // other slot that replaced the plan's is told (with this one).
      if (slot == 2 && (reader::gSpecSlotsRead & 1)) return;
      if (!notice.empty()) Plan_Notice(base, notice, "");
    } else if (gDefaultSpecNotice) {
      Show_Message(407, "^1" + base + "^2" + Ny_Text());
    }
  };
  // 5. A slot without identifier: reload when the installed file is a newer own revision.
  if (h.Ident == "none") {
    Int16 missing = 0;
    Read_Spec_File_Header(gSpecFile(slot), missing);
    if (missing == 0 && gPendingSpecHeader.Own_Revision > h.Own_Revision) {
      change = 1;
      return;
    }
    notice_loaded();
    return;
  }
  // 6. A withdrawn issue takes its successor's name.
  gPrevSpecName.clear();
  if (Old_Spec_Identifier(h.Ident)) {
    converted = true;
    const std::string successor = Successor_Spec_File(h.Name, slot);
    if (Begins(successor, "CONN") || Begins(successor, "NEWJER")) {
      gNyNonresident = basic::True;
      for (Int16 c = 1; c <= 40; ++c)
        if (gColumnYears(c) > 1990) gCellValues(104, 1, c) = 2;
    }
    gPrevSpecName = h.Name;
    old_name = h.Name;
    old_file = gSpecFile(slot);
    if (gSpecFile(slot) == h.Name) gSpecFile(slot) = successor;
    h.Name = successor;
    h.File = gSpecFile(slot);
    candidate = successor;
  }
  // 7-8. Currency and the candidate file.
  const bool current = Current(h.Ident);
  file_revision = Installed_Revision(gSpecFile(slot));
  name_revision = Installed_Revision(h.Name);
  if (name_revision > file_revision) {
    if (name_revision > h.Issue_Revision || !current) candidate = h.Name;
  } else if (file_revision > h.Issue_Revision || !current) {
    candidate = gSpecFile(slot);
  }
  bool usable = false;
  if (!candidate.empty()) {
    change = candidate != h.Name ? 1 : (gSpecFile(slot) != h.Name ? 2 : 1);
    if (change == 1 && file_revision != -1) return;
    if (change == 2 && name_revision != -1) {
      gPrevSpecFile = gSpecFile(slot);
      gSpecFile(slot) = h.Name;
      h.File = h.Name;
      return;
    }
    usable = false;
  } else {
    notice_loaded();
    return;
  }
  // 12. No usable newer issue: the old names stay.
  (void)usable;
  change = 0;
  if (converted) {
    h.Name = old_name;
    gSpecFile(slot) = old_file;
    h.File = old_file;
  }
  const std::string base = Strip_Extension(gSpecFile(slot));
  if (h.Issued)
    Show_Message(123, "^1" + base);
  else
    Show_Message(122, "^1" + base + "^2" + Strip_Extension(h.Name));
  if (slot == 1 && gFilePath == gDataDir + "KVDEFAUL.ST" && h.Issued) {
    Empty_State_Spec_Slot(1);
    reader::gSpecSlotsRead = static_cast<Int16>(reader::gSpecSlotsRead & ~1);
  }
}

void Notify_New_State_Specs(Int16& change, Int16 slot, std::string& notice, Int16& previous) {
  Int16 k = change;
  previous = change;
  change = 0;
  const State_Spec_Header& h = gSpecHeaders(slot);
  if ((gPrevSpecName.empty() || gPrevSpecName == h.Name) && gProgramVersion.find(h.Version) != std::string::npos &&
      h.Issue_Revision > 0 && h.Issued)
    k = 0;
  if (!Plain_Spec_File_Name(gSpecFile(slot))) {
    // A file name that points outside the program folder is not read.
    const std::string base = Strip_Extension(gSpecFile(slot));
    if (h.Issued)
      Show_Message(123, "^1" + base);
    else
      Show_Message(122, "^1" + base + "^2" + Strip_Extension(h.Name));
    gFileRefused = 0;
    return;
  }
  gFilePath = gProgramDir + gSpecFile(slot);
  const Int16 plan_records = gPlanDataReset, slots_before = reader::gSpecSlotsRead;
  const Int16 plain_before = gPlainFileMode;
  gSpecRecheck = -99;
  gPlainFileMode = basic::True;
  Read_Client_File();
  gPlanDataReset = plan_records;
  reader::gSpecSlotsRead = static_cast<Int16>(reader::gSpecSlotsRead | slots_before);
  gSpecRecheck = 0;
  gPlainFileMode = plain_before;
  const State_Spec_Header& now = gSpecHeaders(slot);
  const std::string base = Strip_Extension(gSpecFile(slot));
  if (gLoadFailed || gFileRefused) {
    if (now.Issued)
      Show_Message(123, "^1" + base);
    else if (k != 0)
      Show_Message(122, "^1" + base + "^2" + Strip_Extension(now.Name));
  } else if (k == 0) {
    if (gPlanDataReset)
      Plan_Notice(base, notice, "");
    else
      Show_Message(233, "^1" + base + "^2" + Ny_Text());
  } else if (k == 1) {
    if (gPlanDataReset) {
      if (slot == 2 && (reader::gSpecSlotsRead & 1)) {
        notice = "new " + base;
        gFileRefused = 0;
        return;
      }
      Plan_Notice(base, notice, "new ");
    } else {
      Show_Message(233, "^1New " + base + "^2" + Ny_Text());
    }
  } else {
    const std::string old_file = Strip_Extension(gPrevSpecFile);
    if (!gPrevSpecName.empty())
      Show_Message(234, "^1" + old_file + "^2" + Strip_Extension(gPrevSpecName) + "^3" + base);
    else
      Show_Message(215, "^1" + old_file + "^2" + base);
  }
  if (!notice.empty()) {
    Show_Message(120, "^1 and " + notice + " nonresident state" + "^2" + Ny_Text());
    notice.clear();
  }
  gFileRefused = 0;
}

void Check_Spec_File_Header(Int16& allowed) {
  allowed = 0;
  std::ifstream in(gFilePath, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    allowed = -1;
    return;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Int16 slot = 1;
  Parse_State_Spec_Header(line, slot);
  const State_Spec_Header& disk = gPendingSpecHeader;
  Int16 button = 0;
  auto ends_with = [](const std::string& s, const std::string& tail) {
    return !tail.empty() && s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (disk.Issued) {
    if (!ends_with(gFilePath, disk.File) || !ends_with(gFilePath, gSpecFile(slot)) || !gSpecHeaders(slot).Issued ||
        !gSpecMaintainerMode) {
      Show_Message(128, "^1" + disk.File.substr(0, disk.File.find('.')));
      return;
    }
    button = Show_Message(127, "^1" + gSpecFile(slot).substr(0, gSpecFile(slot).find('.')));
  } else {
    button = Show_Message(601, "");
  }
  allowed = button == 1 ? -1 : 0;
}

void Map_NY_Old_Row(Int16 worksheet, Int16& row) {
  const std::string name = basic::UCase(gSpecHeaders(1).Name);
  if (gFileVersion <= 2014.4f && (name == "NYCITY.ST" || name == "NYSTATE.ST") && worksheet == 52 && row == 10) row = 6;
}
