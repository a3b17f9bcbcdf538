// Partner programs.
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "platform/partners/partners.h"

using basic::Int16;
using basic::Int32;

basic::Array1<std::string> gOpenedDocuments{{1, 5}};
KV_PLAN_STATE(gOpenedDocuments);

namespace {

constexpr const char* kDesktopOffice = "/usr/bin/soffice";

// The name up to its first "." in capitals.
std::string Bare_Name(const std::string& name) {
  const size_t dot = name.find('.');
  return basic::UCase(dot == std::string::npos ? name : name.substr(0, dot));
}

// The last folder separator of a path (paths of older files use the backslash).
size_t Last_Separator(const std::string& path) { return path.find_last_of("/\\"); }

// A partner of this desktop runs: a session of this program, or another's bridge, answers on the
// partner's command link.
bool Partner_Answers(const Partner_Program& p) {
  return partners::Session_Serves(p.service) || partners::Link_Answers(p.command_link);
}

}  // namespace

const std::array<Partner_Program, 5>& Partner_Programs() {
  static const std::array<Partner_Program, 5> table{{
      {"EXCEL", "", "EXCEL", "EXCEL.EXE", "Excel", "EXCEL|System", true},
      {"123W", "MAIN123", "LOTUS 1-2-3", "123W.EXE", "Lotus 1-2-3", "123W|System", true},
      {"QPW", "", "QUATTRO PRO", "QPW.EXE", "Quattro Pro", "QPW|System", true},
      {"WINWORD", "", "WORD", "WINWORD.EXE", "Word", "WINWORD|System", false},
      {"WPWIN", "WPWIN61", "WORDPERFECT", "WPWIN.EXE", "WordPerfect", "WPWin60_Macros|Commands", false},
  }};
  return table;
}

const Partner_Program* Find_Partner(const std::string& name) {
  const std::string bare = Bare_Name(name);
  for (const auto& p : Partner_Programs())
    if (bare == p.service || (*p.other_name && bare == p.other_name)) return &p;
  return nullptr;
}

std::string Partner_Program_Path(const std::string& service) {
  const std::string upper = basic::UCase(service);
  const std::string fallback = upper == "EXCEL" || upper == "WINWORD" ? kDesktopOffice : "";
  return basic::Trim(Ini_String("Partners", upper, fallback));
}

std::string Partner_Shown_Name(const std::string& name) {
  const Partner_Program* p = Find_Partner(name);
  if (!p) return name;
  // A partner turned off (an empty value) still goes by the office program that plays it by default.
  std::string path = Partner_Program_Path(p->service);
  const std::string service = p->service;
  if (path.empty() && (service == "EXCEL" || service == "WINWORD")) path = kDesktopOffice;
  const std::string file = path.substr(path.find_last_of('/') + 1);
  if (file.empty()) return p->display_name;
  const std::string lower = basic::LCase(file);
  if (lower.rfind("soffice", 0) == 0 || lower.rfind("libreoffice", 0) == 0)
    return p->spreadsheet ? "LibreOffice Calc" : "LibreOffice Writer";
  return file;
}

std::string Installed_Partner_Program(const std::string& name) {
  const Partner_Program* p = Find_Partner(name);
  if (!p) return "";
  const std::string path = Partner_Program_Path(p->service);
  struct stat st {};
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      (st.st_mode & 0111) == 0 || ::access(path.c_str(), X_OK) != 0)
    return "";
  return path;
}

bool Start_Partner_Program(const std::string& name, const std::string& document, std::string& why, int timeout_ms) {
  const Partner_Program* p = Find_Partner(name);
  if (!p) {
    why = name + " is not a partner program";
    return false;
  }
  const std::string program = Installed_Partner_Program(p->service);
  if (program.empty()) {
    why = std::string(p->display_name) + " is not installed";
    return false;
  }
  // Every partner that the same program plays is offered by one session.
  std::vector<std::string> services;
  for (const auto& q : Partner_Programs())
    if (Installed_Partner_Program(q.service) == program) services.push_back(q.service);
  if (services.front() != p->service) std::swap(*std::find(services.begin(), services.end(), p->service), services.front());
  if (!partners::Start_Session(program, services, why, timeout_ms)) return false;
  if (document.empty()) return true;
  std::string quoted;
  if (!partners::Quoted_Argument(document, quoted)) {
    why = "the document's name cannot be given to " + std::string(p->display_name);
    return false;
  }
  dde::Link command;
  command.LinkTopic = p->command_link;
  command.LinkTimeout = static_cast<Int16>(std::min(32767, timeout_ms / 100));
  try {
    command.set_LinkMode(2);
    command.LinkExecute("[Open(" + quoted + ")]");
    command.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
    why = std::string(p->display_name) + " did not open " + document;
    return false;
  }
  return true;
}

bool Copy_Partner_Reference(const std::string& name, const std::string& sheet, const std::string& range,
                            std::string& why) {
  const Partner_Program* p = Find_Partner(name);
  if (!p || !p->spreadsheet) {
    why = name + " is not a spreadsheet partner";
    return false;
  }
  std::string quoted_sheet, quoted_range;
  if (!partners::Quoted_Argument(sheet, quoted_sheet) || !partners::Quoted_Argument(range, quoted_range)) {
    why = "the sheet or range cannot be given to " + std::string(p->display_name);
    return false;
  }
  dde::Link command;
  command.LinkTopic = p->command_link;
  command.LinkItem = "Selection";
  command.LinkTimeout = Own_Link_Timeout();
  std::string reference;
  try {
    command.set_LinkMode(2);
    command.LinkExecute("[Select(" + quoted_sheet + "," + quoted_range + ")]");
    command.LinkRequest();
    reference = command.Text;
    command.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
    why = std::string(p->display_name) + " did not give a reference to " + sheet + "!" + range;
    return false;
  }
  // Only a reference of this partner reaches the clipboard.
  const size_t bar = reference.find('|');
  if (bar == std::string::npos || basic::UCase(reference.substr(0, bar)) != p->service ||
      reference.find('!') == std::string::npos) {
    why = std::string(p->display_name) + " gave no link reference";
    return false;
  }
  forms::Clipboard_Set_Link(reference);
  return true;
}

void Save_Changed_Partner_Documents() {
  Trap_Void([] {
    for (const Partner_Program& p : Partner_Programs()) {
      if (!partners::Session_Serves(p.service)) continue;
      dde::Link command;
      command.LinkTopic = p.command_link;
      command.LinkItem = "Modified";
      command.LinkTimeout = Own_Link_Timeout();
      std::string listed;
      try {
        command.set_LinkMode(2);
        command.LinkRequest();
        listed = command.Text.substr(0, command.Text.find('\0'));
      } catch (const basic::RuntimeError&) {
        continue;  // a partner that does not answer has nothing to save
      }
      size_t from = 0;
      while (from <= listed.size()) {
        const size_t tab = std::min(listed.find('\t', from), listed.size());
        const std::string path = listed.substr(from, tab - from);
        from = tab + 1;
        std::string quoted;
        if (path.empty() || !partners::Quoted_Argument(path, quoted)) continue;
        if (Show_Message(776, "^1" + path) != ansYes) continue;
        try {
          command.LinkExecute("[Save.Document(" + quoted + ")]");
        } catch (const basic::RuntimeError&) {
          Show_Message(777, "^1" + path);
        }
      }
      try {
        command.set_LinkMode(0);
      } catch (const basic::RuntimeError&) {
      }
    }
  });
}

std::string Partner_Copied_Text(const std::string& command_link) {
  dde::Link command;
  command.LinkTopic = command_link;
  command.LinkItem = "Selection";
  command.LinkTimeout = Own_Link_Timeout();
  try {
    command.set_LinkMode(2);
    command.LinkRequest();
    command.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
    return "";
  }
  return command.Text;
}

bool Is_Application_Running(const std::string& name) {
  return Trap(false, [&] {
    // 1.-2. The title word of the name.
    const std::string bare = Bare_Name(name);
    const Partner_Program* sought = Find_Partner(bare);
    const std::string word = sought ? sought->title_word : bare;
    // 3.-5. The partners that run show their title word in their titles; the word may stand
    // anywhere in a title.
    for (const auto& p : Partner_Programs())
      if (std::string(p.title_word).find(word) != std::string::npos && !Installed_Partner_Program(p.service).empty() &&
          Partner_Answers(p))
        return true;
    return false;
  });
}

std::string Get_Module_Version(const std::string& /*file_name*/) { return ""; }

std::string App_Path_From_Registry(const std::string& program) {
  return Trap(std::string(), [&] {
    // 1. The name with ".EXE", as the partner table knows its program files.
    std::string name = program;
    if (basic::UCase(basic::Right(name, 4)) != ".EXE") name += ".EXE";
    for (const auto& p : Partner_Programs())
      if (basic::UCase(name) == p.program_file) return Installed_Partner_Program(p.service);
    return std::string();
  });
}

bool Probe_DDE_Server(const std::string& service, const std::string& text) {
  return Trap(true, [&] {
    // 1.
    if (gLoadingClientFile) return true;
    // 2. A workbook is reached by its file name.
    std::string topic = Link_Topic_File(text);
    if (basic::UCase(service) == "EXCEL") {
      const size_t at = Last_Separator(topic);
      if (at != std::string::npos) topic = topic.substr(at + 1);
    }
    // 3.-6.
    dde::Link probe;
    probe.LinkTopic = service + "|" + topic;
    probe.LinkTimeout = Own_Link_Timeout();
    try {
      probe.set_LinkMode(2);
      probe.set_LinkMode(0);
      return false;
    } catch (const basic::RuntimeError& e) {
      if (e.number() >= 280 && e.number() <= 299) return true;
      throw;
    }
  });
}

std::string Link_Topic_File(const std::string& text) {
  const size_t bar = text.find('|');
  std::string topic = bar == std::string::npos ? text : text.substr(bar + 1);
  const size_t close = topic.find(']');
  if (close != std::string::npos) topic.resize(close);
  const size_t open = topic.find('[');
  if (open != std::string::npos) topic.erase(open, 1);
  return topic;
}

std::string Link_Topic_Without_Folder(const std::string& link) {
  // 1.-2.
  const size_t bar = link.find('|');
  if (bar == std::string::npos || basic::UCase(link.substr(0, bar)) != "EXCEL") return link;
  // 3. A sheet name holds no folder separator, so the sheet begins after the last one.
  const size_t at = Last_Separator(link);
  if (at == std::string::npos || at < bar) return link;
  return link.substr(0, bar + 1) + link.substr(at + 1);
}

bool Document_Already_Opened(const std::string& path) {
  const std::string upper = basic::UCase(path);
  for (Int16 i = 1; i <= 5; ++i)
    if (gOpenedDocuments(i) == upper) return true;
  for (Int16 i = 1; i <= 5; ++i)
    if (gOpenedDocuments(i).empty()) {
      gOpenedDocuments(i) = upper;
      return false;
    }
  return false;
}

std::string Office_Lock_Holder(const std::string& path, std::string& lock) {
  lock.clear();
  const size_t at = path.find_last_of('/');
  if (at == std::string::npos || at + 1 >= path.size()) return "";
  const std::string file = path.substr(0, at + 1) + ".~lock." + path.substr(at + 1) + "#";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  // The lock of a document this program's own partner has open is its own.
  for (const auto& p : Partner_Programs()) {
    if (!partners::Session_Serves(p.service)) continue;
    dde::Link probe;
    probe.LinkTopic = std::string(p.service) + "|" + path;
    probe.LinkTimeout = Own_Link_Timeout();
    try {
      probe.set_LinkMode(2);
      probe.set_LinkMode(0);
      return "";
    } catch (const basic::RuntimeError&) {
    }
  }
  lock = file;
  // One line: the holder's name, account, machine and the time it was opened, then its profile,
  // separated by commas. Only the first four are shown, in plain characters, and short.
  std::string line;
  std::getline(in, line);
  std::vector<std::string> fields;
  std::string field;
  for (char c : line.substr(0, 512)) {
    if (c == ',' || c == ';') {
      fields.push_back(field);
      field.clear();
      if (c == ';' || fields.size() >= 4) break;
    } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f && field.size() < 60) {
      field += c;
    }
  }
  if (fields.size() < 4 && !field.empty()) fields.push_back(field);
  fields.resize(4);
  const std::string who = !basic::Trim(fields[0]).empty() ? basic::Trim(fields[0]) : basic::Trim(fields[1]);
  std::string holder = who.empty() ? "someone" : who;
  if (!basic::Trim(fields[2]).empty()) holder += " on " + basic::Trim(fields[2]);
  if (!basic::Trim(fields[3]).empty()) holder += ", " + basic::Trim(fields[3]);
  return holder;
}

bool Tell_Document_Held_Elsewhere(const std::string& path, Int16& told) {
  std::string lock;
  const std::string holder = Office_Lock_Holder(path, lock);
  if (holder.empty()) return false;
  if (told != basic::True) Show_Message(779, "^1" + path + "^2" + holder + "^3" + lock);
  told = basic::True;
  return true;
}

std::string Short_Path_Name(const std::string& path) { return path; }

std::string Word_Field_Path(const std::string& path) {
  std::string out = path;
  size_t at = out.find('\\');
  while (at != std::string::npos && (at + 1 >= out.size() || out[at + 1] != '\\')) {
    out.insert(at + 1, 1, '\\');
    at = out.find('\\', at + 2);
  }
  if (out.find(' ') != std::string::npos) out = "\"\"" + out + "\"\"";
  return out;
}

Int16 Excel_Color_Index(Int32 colour) {
  return Trap(Int16{0}, [&] {
    for (Int16 i = 0; i <= 15; ++i)
      if (Color_Palette(i) == colour) return gExcelColorIndex(i);
    return Int16{0};
  });
}
