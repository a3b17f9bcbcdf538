// The links dialog's Update command: the chosen remote links reconnected to their source
// documents (the document opened, or its program started, when the link does not come back by
// itself; the first failure ends the command), or the chosen planner links sent to their
// destinations again.
#include "kvwin/links/KVLNKUPD.h"

#include <filesystem>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKDLG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"

using basic::Int16;
using basic::UCase;

namespace {

constexpr char kQ = '"';

std::string Before(const std::string& text, char c) { return text.substr(0, text.find(c)); }
std::string After(const std::string& text, char c) {
  const auto p = text.find(c);
  return p == std::string::npos ? std::string() : text.substr(p + 1);
}

bool On_Disk(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// What a line's link is known by: its program, its document and the key that groups the links of
// one document (for a workbook, every sheet).
struct Link_Names {
  std::string app, doc, key;
};

Link_Names Names(bool remote, Int16 index) {
  if (remote) {
    const std::string& s = gRemoteLinks[index].Source;
    return {Before(s, '|'), Link_Topic_File(s), UCase(Before(s, ']'))};
  }
  const std::string& d = gViruruzLinks[index].Destination;
  return {Before(d, '|'), After(d, '|'), UCase(d)};
}

bool Usable(bool remote, Int16 index) {
  return remote ? index <= Remote_Link_Count() && gRemoteLinks[index].Deleted != -1
                : index <= Viruruz_Link_Count() && gViruruzLinks[index].Active != 0;
}

// The lines one command works on.
struct Chosen {
  int current = -1;
  std::string key, set;
  bool several = false, all_same = false;
  int first = 0, last = -1;
  bool Worked_On(const Links_Half& h, bool remote, int line) const {
    const Int16 index = h.map[line];
    if (!Usable(remote, index)) return false;
    if (several && set.find("," + h.lines[line] + ",") == std::string::npos) return false;
    if (all_same && Names(remote, index).key != key) return false;
    return true;
  }
};

// Choosing the lines, steps 1 to 5 (the form is disabled by the caller).
bool Choose_Lines(Links_Form& f, bool remote, Chosen& c) {
  Links_Half& h = remote ? f.to : f.from;
  // 1.
  c.current = h.list_index >= 0 ? h.list_index : h.current_line;
  if (c.current < 0 || c.current >= static_cast<int>(h.lines.size())) return false;
  c.key = Names(remote, h.map[c.current]).key;
  c.first = c.last = c.current;
  // 2.
  std::string wording;
  Collect_Selected_Links(f, remote, c.set, wording);
  const auto selected = std::count(h.selected.begin(), h.selected.end(), true);
  c.several = selected > 1;
  // 3.
  const bool expand = remote && f.expand_update_pending;
  if (expand) c.all_same = true;
  // 4. One question, about the first other line of the same document.
  if (!c.several && !expand) {
    for (int i = 0; i < static_cast<int>(h.lines.size()); ++i) {
      if (i == c.current || !Usable(remote, h.map[i])) continue;
      const Link_Names other = Names(remote, h.map[i]);
      if (other.key != c.key) continue;
      const std::string parameter = std::string(remote ? "^1to^2from source^3" : "^1from^2to destination^3") +
                                    other.doc + "^4" + Partner_Shown_Name(other.app);
      c.all_same = Show_Message(756, parameter) == ansYes;
      break;
    }
  }
  // 5.
  if (c.several || c.all_same) {
    c.first = 0;
    c.last = static_cast<int>(h.lines.size()) - 1;
  }
  return true;
}

// The open command of a spreadsheet for a document; "" when the program has none, or when the
// document's name holds a double quote, which the command cannot carry.
std::string Open_Command(const std::string& app, const std::string& doc) {
  if (doc.find(kQ) != std::string::npos) return std::string();
  const std::string quoted = kQ + doc + kQ;
  const std::string upper = UCase(app);
  if (upper == "EXCEL") return "[Echo(False)][Open(" + quoted + ")][Echo(True)]";
  if (upper == "123W") return "[Run({WindowsOff})][Run({File-Open " + quoted + "})][Run({WindowsOn})]";
  if (upper == "QPW") return "{WindowsOff}{FileOpen " + quoted + ", Open Supporting}{WindowsOn}";
  return std::string();
}

// Sends the open command on the program's command topic; the error number (0 when it went).
int Send_Open_Command(const Link_Names& n) {
  dde::Link macro;
  macro.LinkTimeout = Own_Link_Timeout();
  macro.LinkTopic = n.app + "|System";
  int error = 0;
  try {
    macro.set_LinkMode(2);
    const std::string command = Open_Command(n.app, n.doc);
    if (command.empty()) basic::Raise(285);
    macro.LinkExecute(command);
  } catch (const basic::RuntimeError& e) {
    error = e.number();
  }
  dde::Process_Pending(0);
  try {
    macro.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  return error;
}

struct Remote_Pass {
  Links_Form& f;
  Chosen c;
  bool asked = false;

  // The link's conversation switched off and on again; after the command's first attempt a
  // failure asks whether to try again.
  bool Reconnect(Int16 index, const Link_Names& n) {
    for (;;) {
      const bool started = Open_Remote_Link_Conversation(index);
      const bool failed = !started || Probe_DDE_Server(n.app, n.doc);
      if (!failed) return true;
      if (!asked || Show_Message(738, "") == ansCancel) return false;
    }
  }

  // The first failure ends the command: the links it would work on are shown inactive.
  void Abandon(Int16 number, const std::string& parameter) {
    gUpdatingLinks = gReconnectingLinks = 0;
    for (int i = c.first; i <= c.last && i < static_cast<int>(f.to.lines.size()); ++i)
      if (c.Worked_On(f.to, true, i)) gRemoteLinks[f.to.map[i]].Live = 0;
    Busy_Cursor_Off();
    Show_Message(number, parameter);
    f.enabled = true;
    Show_Remote_Link_Details(f);
    f.focus = Links_Focus::to;
  }

  std::string Source_Parameter(const Link_Names& n) const {
    return "^1Source^2" + n.doc + "^3" + Partner_Shown_Name(n.app);
  }

  // One link, step 2; false when the command was abandoned.
  bool Update_Line(Int16 index) {
    Link_Names n = Names(true, index);
    // 2.1-2.3
    gRemoteLinks[index].Live = basic::True;
    const bool back = Reconnect(index, n);
    asked = true;
    if (back) return true;
    // 2.4
    if (!On_Disk(n.doc) || Document_Already_Opened(n.doc)) {
      Abandon(735, Source_Parameter(n));
      return false;
    }
    // Held open by an office program outside this program: the user closes it there first.
    std::string lock;
    if (const std::string holder = Office_Lock_Holder(n.doc, lock); !holder.empty()) {
      Abandon(779, "^1" + n.doc + "^2" + holder + "^3" + lock);
      return false;
    }
    // 2.5
    if (!Is_Application_Running(n.app)) {
      if (gOnlineMode != 0) {
        Prompt_Start_Excel(n.app);
        if (!Is_Application_Running(n.app)) {
          Abandon(752, "^1source^2" + n.doc + "^3" + Partner_Shown_Name(n.app));
          return false;
        }
      } else {
        if (std::string why; !Start_Partner_Program(n.app, n.doc, why)) {
          Abandon(733, "^1" + Partner_Shown_Name(n.app));
          return false;
        }
        dde::Process_Pending(0);
        if (!Reconnect(index, n)) {
          Abandon(735, Source_Parameter(n));
          return false;
        }
        Show_Message(736, "^1" + Partner_Shown_Name(n.app) + "^2" + n.doc);
        return true;
      }
    }
    // 2.6 The program runs but the document does not answer: it is opened there.
    if (Probe_DDE_Server(n.app, gRemoteLinks[index].Source)) {
      const int error = Send_Open_Command(n);
      if (error != 0) {
        if (error == 288) Show_Message(757, "^1" + Partner_Shown_Name(n.app));
        Abandon(752, "^1source^2" + n.doc + "^3" + Partner_Shown_Name(n.app));
        return false;
      }
      if (!Reconnect(index, n)) {
        Abandon(735, Source_Parameter(n));
        return false;
      }
      Show_Message(751, "^1" + n.doc + "^2" + Partner_Shown_Name(n.app));
      return true;
    }
    // 2.7
    if (!Reconnect(index, n)) {
      Abandon(735, Source_Parameter(n));
      return false;
    }
    return true;
  }

  // False when the command was abandoned.
  bool Run() {
    // 1. The paste-link completion leaves the reconnected sources' answers alone.
    gUpdatingLinks = gReconnectingLinks = basic::True;
    // 2.
    for (int i = c.first; i <= c.last && i < static_cast<int>(f.to.lines.size()); ++i) {
      if (f.to.map[i] > Remote_Link_Count()) {
        Fill_Link_List(f, true);
        break;
      }
      if (!c.Worked_On(f.to, true, i)) continue;
      if (!Update_Line(f.to.map[i])) return false;
    }
    // 3.
    gUpdatingLinks = gReconnectingLinks = 0;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    f.enabled = true;
    Show_Remote_Link_Details(f);
    f.focus = Links_Focus::to;
    return true;
  }
};

}  // namespace

void Update_Selected_Links(Links_Form& f) {
  // 1.
  Busy_Cursor_On();
  // 2.
  bool relink = false;
  if (!gExcelLinkFile.empty() && gOnlineMode != 0) relink = Probe_DDE_Server("EXCEL", gExcelLinkFile);
  // 3.
  gOpenedDocuments.Erase();
  // 4.
  const bool remote = Remote_Half_Current(f) || f.expand_update_pending;
  if (remote) {
    Remote_Pass pass{f, {}};
    f.enabled = false;
    bool completed = true;
    try {
      if (Choose_Lines(f, true, pass.c)) completed = pass.Run();
    } catch (...) {
      gUpdatingLinks = gReconnectingLinks = 0;
      f.enabled = true;
      Busy_Cursor_Off();
      throw;
    }
    f.enabled = true;
    if (!completed) return;
  } else {
    Links_Half& h = f.from;
    const int line = h.list_index >= 0 ? h.list_index : h.current_line;
    // Planner pass 1: a link without a destination has nothing to update.
    if (line >= 0 && line < static_cast<int>(h.map.size()) &&
        gViruruzLinks[h.map[line]].Destination.find('|') != std::string::npos) {
      f.enabled = false;
      Chosen c;
      if (Choose_Lines(f, false, c)) {
        // 2. Each failure message and the word processor's notice once for the command.
        Int16 error_shown = 0, word_notice_shown = 0;
        for (int i = c.first; i <= c.last && i < static_cast<int>(h.lines.size()); ++i) {
          if (h.map[i] > Viruruz_Link_Count()) {
            Fill_Link_List(f, false);
            break;
          }
          if (!c.Worked_On(h, false, i)) continue;
          Int16 index = h.map[i];
          Update_DDE_Links(index, error_shown, word_notice_shown);
        }
      }
      // 3.
      f.enabled = true;
      f.focus = Links_Focus::from;
    }
  }
  // 5.
  if (relink) Relink_Excel_Workbook();
  Busy_Cursor_Off();
}
