// Reconnecting link sources.
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVPRTLNK.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/partners/partners.h"

using basic::Int16;

Int16 gReconnectingLinks = 0, gExcelRelinkInProgress = 0, gReadLinkFailureNoted = 0;
KV_PROGRAM_STATE(gExcelRelinkInProgress, gReadLinkFailureNoted, gReconnectingLinks);

namespace {

bool File_Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Set_Live(Int16 index, Int16 value) {
  if (index >= 1 && index <= Remote_Link_Count()) gRemoteLinks[index].Live = value;
}

// 16. The box switched off and on again; false when it does not connect.
bool Reconnect_Box(Int16 index) {
  dde::Link* box = Remote_Link_Conversation(index);
  if (box == nullptr) return false;
  bool ok = true;
  gOpeningLinks = basic::True;
  try {
    box->set_LinkMode(0);
    box->set_LinkMode(1);
  } catch (const basic::RuntimeError&) {
    ok = false;
  }
  gOpeningLinks = 0;
  dde::Process_Pending(0);
  return ok;
}

}  // namespace

void Reopen_Link_Sources(const std::string& source, const std::string& item, Int16 index, Int16 connect,
                         Int16& out_of_memory, Int16& failure_noted) {
  Trap_Void([&] {
    // 1. The conversation of the link.
    if (gLoadingClientFile != 0) {
      if (!Load_Remote_Link_Box(index)) {
        out_of_memory = basic::True;
        Show_Message(647, "");
        return;
      }
    } else {
      Set_Live(index, basic::True);
    }
    // A link whose conversation went is given a new one; without one it is not connected.
    if (Remote_Link_Conversation(index) == nullptr) Load_Remote_Link_Box(index);
    dde::Link* box = Remote_Link_Conversation(index);
    if (box == nullptr) {
      Set_Live(index, 0);
      return;
    }
    // 2.-3.
    gOpeningLinks = basic::True;
    try {
      box->set_LinkMode(0);
    } catch (const basic::RuntimeError&) {
    }
    box->LinkTopic = Link_Topic_Without_Folder(source);
    box->LinkItem = item;
    if (connect != basic::True) {
      gOpeningLinks = 0;
      return;
    }
    // 4. The first data it brings is stored.
    Set_Live(index, basic::True);
    gReconnectingLinks = basic::True;
    bool started = true;
    try {
      box->set_LinkMode(1);
    } catch (const basic::RuntimeError&) {
      started = false;
    }
    gOpeningLinks = 0;
    dde::Process_Pending(0);
    // 5.
    const std::string app = source.substr(0, source.find('|'));
    const std::string file = Link_Topic_File(source);
    Int16 noted = 0;
    std::string noted_parameter;
    auto mark_failed = [&] {
      failure_noted = basic::True;
      gRemoteLinkRetryPending = basic::True;
      Set_Live(index, 0);
    };
    [&] {
      // 6. The document answers: nothing more to do, unless it did not take the link itself (it
      // was busy, say). Such a link is marked failed, so that the retry connects it or the user
      // is told, never a link that brings nothing without a word.
      if (!Probe_DDE_Server(app, file)) {
        if (!started) mark_failed();
        return;
      }
      // 7. Both tests, so that a missing document is recorded for the pass too.
      const bool exists = File_Exists(file);
      // A document another office program holds open would stop the partner at its lock: the
      // user is told (once a pass) to close it there; its links stay inactive until an Update.
      if (exists && Tell_Document_Held_Elsewhere(file, failure_noted)) {
        Set_Live(index, 0);
        return;
      }
      if (Document_Already_Opened(file) || !exists) {
        mark_failed();
        return;
      }
      if (!Is_Application_Running(app)) {
        // 9. Online: the user starts the spreadsheet.
        if (gOnlineMode != 0) {
          Prompt_Start_Excel(app);
          if (!Is_Application_Running(app)) {
            mark_failed();
            return;
          }
        } else {
          // 10. Started with the document; a service outside the partner table is refused.
          std::string why;
          if (!Start_Partner_Program(app, file, why)) {
            if (failure_noted != basic::True) {
              Show_Message(733, "^1" + Partner_Shown_Name(app));
              failure_noted = basic::True;
            }
            Set_Live(index, 0);
            return;
          }
          noted = 736;
          noted_parameter = "^1" + Partner_Shown_Name(app) + "^2" + file;
          Set_Live(index, basic::True);
          if (!Reconnect_Box(index)) mark_failed();
          return;
        }
      }
      // 11. The document answers now: the retry connects it.
      if (!Probe_DDE_Server(app, source)) {
        mark_failed();
        return;
      }
      // 12. The open command of a spreadsheet partner.
      const Partner_Program* p = Find_Partner(app);
      std::string command;
      Int16 error = dde::errWontPerform;
      if (p != nullptr && p->spreadsheet && Open_Document_Command(app, file, command)) {
        if (std::string(p->service) == "EXCEL") {
          gOpenedExcelWorkbook = file;
          Close_Excel_Workbook(file);
        }
        error = Partner_Execute(p->command_link, command);
        dde::Process_Pending(0);
      }
      if (error != 0) {
        if (error == dde::errBusy) Show_Message(757, "^1" + Partner_Shown_Name(app));
        mark_failed();
        return;
      }
      noted = 751;
      noted_parameter = "^1" + file + "^2" + Partner_Shown_Name(app);
      Set_Live(index, basic::True);
      if (!Reconnect_Box(index)) mark_failed();
    }();
    // 13.-14.
    gReconnectingLinks = 0;
    if (noted != 0) Show_Message(noted, noted_parameter);
  });
  gReconnectingLinks = 0;
  gOpeningLinks = 0;
}

void Reopen_Worksheet_Link_Sources(Int16 worksheet) {
  Trap_Void([&] {
    // The rows above the total, and above the annualization rows of a worksheet that spreads its
    // amounts over the periods.
    Int16 ws = worksheet, top_level = 0, spread = 0;
    Is_Annualized_Worksheet(ws, top_level, spread);
    const int last = gWorksheetRowCount(worksheet) - (spread != 0 ? 2 : 0) - 1;
    std::vector<Int16> found;
    for (int r = 1; r <= last; ++r)
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        Int16 w = worksheet, item = 0, row = static_cast<Int16>(r), column = c;
        const Int16 link = Find_Remote_Link_At(w, item, row, column);
        if (link != 0 && std::find(found.begin(), found.end(), link) == found.end()) found.push_back(link);
      }
    if (found.empty()) return;
    // A pass of its own: each source document is opened once.
    gOpenedDocuments.Erase();
    for (Int16 link : found) {
      Int16 out_of_memory = 0, failure_noted = 0;
      const std::string source = gRemoteLinks[link].Source, item = gRemoteLinks[link].Remote_Item;
      Reopen_Link_Sources(source, item, link, basic::True, out_of_memory, failure_noted);
    }
    if (gRemoteLinkRetryPending != 0) Retry_Remote_Links();
  });
}

void Retry_Remote_Links() {
  Trap_Void([&] {
    // 1.
    const Int16 n = Remote_Link_Count();
    bool first = true;
    // Every live link of the plan stops at once: the plan's figures come from all of its sources
    // or from none of them.
    auto stop_all = [&] {
      for (Int16 k = 1; k <= n && k <= Remote_Link_Count(); ++k)
        if (gRemoteLinks[k].Deleted == 0) Set_Live(k, 0);
    };
    // 2.
    while (gRemoteLinkRetryPending != 0) {
      gRemoteLinkRetryPending = 0;
      const Int16 answer = first ? Int16{ansRetry} : Show_Message(738, "");
      if (answer == ansRetry) {
        for (Int16 i = 1; i <= n && i <= Remote_Link_Count(); ++i) {
          if (gRemoteLinks[i].Deleted != 0) continue;
          gRemoteLinks[i].Live = basic::True;
          if (Remote_Link_Conversation(i) == nullptr) Load_Remote_Link_Box(i);
          const std::string source = gRemoteLinks[i].Source;
          bool ok = false;
          if (dde::Link* box = Remote_Link_Conversation(i)) {
            box->LinkTopic = Link_Topic_Without_Folder(source);
            box->LinkItem = gRemoteLinks[i].Remote_Item;
            ok = Reconnect_Box(i);
          }
          const std::string app = source.substr(0, source.find('|'));
          // A source that does not answer ends the attempt; the next one starts over.
          if (!ok || Probe_DDE_Server(app, Link_Topic_File(source))) {
            gRemoteLinkRetryPending = basic::True;
            stop_all();
            break;
          }
        }
        if (gRemoteLinkRetryPending == 0 && !first) Show_Message(749, "");
      } else {
        stop_all();
        Show_Message(707, "");
      }
      first = false;
    }
  });
}

void Relink_Excel_Workbook() {
  Trap_Void([&] {
    // 1. The spreadsheet runs; it is never started for this.
    if (!Is_Application_Running("EXCEL")) return;
    // 2.-3. The workbooks the plan's links name, by their full paths: the links' workbook, the
    // destinations of the planner links and the sources of the remote links. Whatever workbook
    // happens to be active is left alone.
    std::vector<std::string> books;
    auto add = [&](const std::string& path) {
      if (path.empty()) return;
      for (const std::string& b : books)
        if (basic::UCase(b) == basic::UCase(path)) return;
      books.push_back(path);
    };
    auto is_excel = [](const std::string& link) { return basic::UCase(link.substr(0, 6)) == "EXCEL|"; };
    add(gExcelLinkFile);
    for (Int16 i = 1; i <= Viruruz_Link_Count(); ++i)
      if (is_excel(gViruruzLinks[i].Destination)) add(Link_Topic_File(gViruruzLinks[i].Destination));
    for (Int16 i = 1; i <= Remote_Link_Count(); ++i)
      if (gRemoteLinks[i].Deleted == 0 && is_excel(gRemoteLinks[i].Source)) add(Link_Topic_File(gRemoteLinks[i].Source));
    bool reached = false;
    for (const std::string& book : books) {
      const std::string topic = Rename_Step_Topic(*Find_Partner("EXCEL"), book);
      if (!Partner_Topic_Answers(topic)) continue;
      reached = true;
      // 4.-6. Each of its links to this program names the open plan.
      gExcelRelinkInProgress = basic::True;
      Change_Workbook_Links(topic, [](const std::string& link) {
        const size_t bar = link.find('|'), bang = link.find('!');
        if (basic::UCase(link).find("KVWIN") == std::string::npos || bar == std::string::npos ||
            bang == std::string::npos || bang < bar)
          return std::string();
        return link.substr(0, bar + 1) + gClientFile + link.substr(bang);
      });
      gExcelRelinkInProgress = 0;
    }
    // 8. The plan changed when a workbook was reached.
    if (reached) gPlanChanged = gChangedSinceBackup = basic::True;
  });
  gExcelRelinkInProgress = 0;
}

void Reconnect_Links_After_Open(Int16 update_destinations, Int16 relink_workbook) {
  Trap_Void([&] {
    if (update_destinations != 0) {
      // The file keeps what was typed, not what the calculation makes of it: the plan is figured
      // before the destinations fetch its figures, so that a linked total arrives as the plan
      // shows it and not as 0.
      Recalculate_After_Remote_Data();
      Int16 all = 0, shown = 0, notice = 0;
      Update_DDE_Links(all, shown, notice);
    }
    if (relink_workbook != 0 && Any_DDE_Links()) Relink_Excel_Workbook();
    if (gColorRemoteLinks != 0 && Any_DDE_Links()) {
      Int16 keep = 0;
      Color_Excel_Links(keep);
    }
    if (gRemoteLinkRetryPending != 0) Retry_Remote_Links();
    gReadLinkFailureNoted = 0;
    // What the reconnected sources sent while the plan was read is figured now.
    for (Int16 i = 1; i <= Remote_Link_Count(); ++i)
      if (gRemoteLinks[i].Deleted == 0 && gRemoteLinks[i].Live != 0) {
        Recalculate_After_Remote_Data();
        break;
      }
  });
}
