// Partner commands of a Save As.
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/partners/partners.h"

using basic::Int16;

namespace {

const std::string q = "\"";
KV_FIXED_TABLE(q);

bool Is(const Partner_Program& p, const char* service) { return std::string(p.service) == service; }

// A text as a string of a partner whose strings cannot hold a quote: between quotes, or refused.
bool Plain_String(const std::string& text, const char* also_refused, std::string& out) {
  for (char c : text)
    if (c == '"' || c == '\r' || c == '\n' || c == '\t' || c == '\0' || std::strchr(also_refused, c)) return false;
  out = q + text + q;
  return true;
}

// The file name of a document with its extension.
std::string Name_And_Extension(const std::string& doc) {
  std::string root, folder, name, extension;
  Int16 too_long = 0;
  Split_Path(doc, root, folder, name, extension, too_long);
  return name + extension;
}

}  // namespace

// The brace-command partners refuse braces too, since a brace ends their commands.
bool Partner_String(const Partner_Program& p, const std::string& text, std::string& out) {
  if (Is(p, "EXCEL")) return partners::Quoted_Argument(text, out);
  if (Is(p, "QPW") || Is(p, "123W")) return Plain_String(text, "{}", out);
  return Plain_String(text, "", out);
}

std::string Rename_Step_Topic(const Partner_Program& p, const std::string& doc) {
  if (Is(p, "WINWORD")) return "WINWORD|" + doc;
  if (Is(p, "EXCEL")) return "EXCEL|" + Link_Topic_Without_Folder(doc);
  if (Is(p, "QPW")) return "Qpw|" + doc;
  if (Is(p, "123W")) return "123w|" + doc;
  return "WPWin60_Macros|Commands";
}

bool Change_Step_Commands(const Partner_Program& p, const std::string& doc, const std::string& old_path,
                          const std::string& new_path, bool planner_links, std::vector<std::string>& commands) {
  commands.clear();
  std::string name, old_text, new_text;
  if (!Partner_String(p, Name_And_Extension(doc), name)) return false;
  if (Is(p, "WINWORD")) {
    // The paths as field codes write them, checked in their plain form first.
    std::string unused;
    if (!Plain_String(old_path, "", unused) || !Plain_String(new_path, "", unused)) return false;
    const std::string old_field = q + Word_Field_Path(old_path) + q, new_field = q + Word_Field_Path(new_path) + q;
    commands.push_back("[ScreenUpdating(0)][Activate " + name + "]");
    commands.push_back("[StartOfDocument][ViewFieldCodes 1][EditReplace .Find = " + old_field + ", .Replace = " +
                       new_field + ", .MatchCase = 0, .ReplaceAll][EditFind .Find = " + new_field +
                       "][While EditFindFound()][Dim Dlg As EditLinks][GetCurValues Dlg][EditLinks .UpdateMode = 0, "
                       ".Locked = 0, .SavePictureInDoc = 1, .UpdateNow, .Link = " + q + "\\Sel" + q +
                       ", .Application = Dlg.Application, .Item = Dlg.Item, .FileName = Dlg.FileName][CharRight]"
                       "[RepeatFind][Wend][ViewFieldCodes 0][StartOfDocument][ScreenUpdating(1)]");
    return true;
  }
  if (Is(p, "EXCEL")) {
    // The planner links change between these two (Change_Excel_Links).
    commands.push_back("[Echo(False)][Error(False)][Activate(" + name + ")]");
    commands.push_back("[Error(True)][Echo(True)]");
    return true;
  }
  if (!Partner_String(p, old_path, old_text) || !Partner_String(p, new_path, new_text)) return false;
  if (Is(p, "QPW")) {
    commands.push_back("{WindowsOff}{Activate " + name + "}{Group.Define Kvwin, A, IV}{NoteBook.Group_Mode On}"
                       "{SelectBlock A1..A1}");
    if (planner_links) {
      commands.push_back("{Search.Reset}{Search.Block Kvwin:}{Search.Look_In Formula}{Search.Match Part}{Search.Find " +
                         old_text + "}");
      commands.push_back("{Search.ReplaceBy " + new_text + "}{Search.ReplaceAll}");
    }
    commands.push_back("{NoteBook.Group_Mode Off}{Group.Delete Kvwin}{WindowsOn}");
    return true;
  }
  if (Is(p, "123W")) {
    commands.push_back("[Run({WindowsOff})][Run({Window-Activate " + name + "})]");
    if (planner_links)
      commands.push_back("[Run({Select-All})][Run({Edit-Replace-All " + old_text + ";" + q + "Both" + q + ";" +
                         new_text + ";A1})]");
    commands.push_back("[Run({WindowsOn})]");
    return true;
  }
  return false;  // WordPerfect edits link by link (Partner_Change_Step)
}

bool Save_Step_Command(const Partner_Program& p, const std::string& target, std::string& command) {
  std::string t;
  if (!Partner_String(p, target, t)) return false;
  if (Is(p, "WINWORD"))
    command = "[ScreenUpdating(0)][FileSaveAs .Name = " + t +
              ", .Format = 0, .LockAnnot = 0, .AddToMru = 1, .RecommendReadOnly = 0, .EmbedFonts = 0, "
              ".NativePictureFormat = 0, .FormsData = 0][ScreenUpdating(1)]";
  else if (Is(p, "EXCEL"))
    command = "[Echo(False)][Error(False)][Save.As(" + t + ")][Error(True)][Echo(True)]";
  else if (Is(p, "QPW"))
    command = "{WindowsOff}{FileSaveAs " + t + ", Replace}{WindowsOn}";
  else if (Is(p, "123W"))
    command = "[Run({WindowsOff})][Run({File-Save " + t + ";" + q + "1-2-3" + q + ";" + q + q + ";" + q + "Replace" +
              q + "})][Run({WindowsOn})]";
  else
    command = "FileSave(" + t + "; WordPerfect_60!; Yes!)";
  return true;
}

std::string WordPerfect_Probe_Command(Int16 n) { return "DDEUpdateLink(" + q + "Link(" + std::to_string(n) + ")" + q + ")"; }

bool WordPerfect_Edit_Command(Int16 n, const std::string& new_path, std::string& command) {
  std::string source;
  if (!Plain_String("KVWIN|" + new_path + "|Link(" + std::to_string(n) + ")", "", source)) return false;
  command = "DDEEditLink( " + q + "Link(" + std::to_string(n) + ")" + q + ";" + q + q + ";" + source + ")";
  return true;
}

Int16 Run_Partner_Commands(const Partner_Program& p, const std::string& topic, const std::vector<std::string>& commands,
                           bool stop_at_failure, bool tell_busy, Int16 timeout) {
  Int16 result = 0;
  dde::Link macro;
  macro.LinkTopic = topic;
  macro.LinkTimeout = Own_Link_Timeout();
  auto note = [&](const basic::RuntimeError& e) {
    result = static_cast<Int16>(e.number());
    if (tell_busy && e.number() == dde::errBusy) Show_Message(757, "^1" + Partner_Shown_Name(p.service));
  };
  try {
    macro.set_LinkMode(2);
  } catch (const basic::RuntimeError& e) {
    note(e);
  }
  // The conversation opens within the link timeout; its commands wait as long as they may take.
  if (timeout > 0) macro.LinkTimeout = std::max(timeout, macro.LinkTimeout);
  for (const std::string& command : commands) {
    try {
      macro.LinkExecute(command);
    } catch (const basic::RuntimeError& e) {
      note(e);
      if (stop_at_failure) break;
    }
    dde::Process_Pending(0);
  }
  try {
    macro.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  return result;
}

Int16 Change_Workbook_Links(const std::string& topic, const std::function<std::string(const std::string&)>& renamed) {
  dde::Link book;
  book.LinkTopic = topic;
  book.LinkItem = "LinkSources";
  book.LinkTimeout = Own_Link_Timeout();
  Int16 result = 0;
  try {
    book.set_LinkMode(2);
    book.LinkRequest();
    const std::string sources = book.Text;
    size_t start = 0;
    while (start < sources.size()) {
      size_t end = sources.find_first_of("\t\r\n", start);
      if (end == std::string::npos) end = sources.size();
      const std::string s = sources.substr(start, end - start);
      start = end + 1;
      const std::string to_link = renamed(s);
      if (to_link.empty()) continue;
      std::string from, to;
      if (!partners::Quoted_Argument(s, from) || !partners::Quoted_Argument(to_link, to)) return kPartnerPathRefused;
      try {
        book.LinkExecute("[Change.Link(" + from + "," + to + ",2)]");
      } catch (const basic::RuntimeError& e) {
        result = static_cast<Int16>(e.number());
      }
    }
    book.set_LinkMode(0);
  } catch (const basic::RuntimeError& e) {
    // The workbook cannot tell its links: they cannot be changed, and the step says so.
    result = static_cast<Int16>(e.number());
  }
  return result;
}

Int16 Change_Excel_Links(const std::string& doc, const std::string& old_path, const std::string& new_path) {
  // Only the links whose topic is exactly the old plan path change.
  const std::string sought = "|" + basic::UCase(old_path) + "!";
  return Change_Workbook_Links(Rename_Step_Topic(*Find_Partner("EXCEL"), doc), [&](const std::string& s) {
    const size_t bar = s.find('|'), bang = s.find('!');
    if (bar == std::string::npos || bang == std::string::npos || bang < bar ||
        basic::UCase(s.substr(bar, bang - bar + 1)) != sought)
      return std::string();
    return s.substr(0, bar + 1) + new_path + s.substr(bang);
  });
}

Int16 Partner_Change_Step(const Partner_Program& p, const std::string& doc, const std::string& old_path,
                          const std::string& new_path, bool planner_links) {
  const std::string topic = Rename_Step_Topic(p, doc);
  if (Is(p, "WPWIN")) {
    // One edit per active planner link of WordPerfect; the first failure ends the step.
    std::vector<std::string> edits;
    for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
      const Viruruz_Link& l = gViruruzLinks[i];
      const size_t bar = l.Destination.find('|');
      if (l.Active == 0 || bar == std::string::npos || basic::UCase(l.Destination.substr(0, bar)) != "WPWIN") continue;
      std::string command;
      if (!WordPerfect_Edit_Command(l.Link_Number, new_path, command)) return kPartnerPathRefused;
      edits.push_back(command);
    }
    if (edits.empty()) return dde::errWontPerform;  // nothing was edited
    return Run_Partner_Commands(p, topic, edits, true);
  }
  std::vector<std::string> commands;
  if (!Change_Step_Commands(p, doc, old_path, new_path, planner_links, commands)) return kPartnerPathRefused;
  // The rename tells of a busy partner after the step, by the step's result.
  if (!Is(p, "EXCEL") || !planner_links) return Run_Partner_Commands(p, topic, commands, false, false);
  Int16 result = Run_Partner_Commands(p, topic, {commands.front()}, false, false);
  if (const Int16 links = Change_Excel_Links(doc, old_path, new_path)) result = links;
  if (const Int16 last = Run_Partner_Commands(p, topic, {commands.back()}, false, false)) result = last;
  return result;
}

Int16 Partner_Save_Step(const Partner_Program& p, const std::string& doc, const std::string& target) {
  std::string command;
  if (!Save_Step_Command(p, target, command)) return kPartnerPathRefused;
  return Run_Partner_Commands(p, Rename_Step_Topic(p, doc), {command}, false, false, kPartnerSaveTimeout);
}
