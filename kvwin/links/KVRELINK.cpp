// Renaming links after Save As.
#include "kvwin/links/KVRELINK.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <array>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVPRTLNK.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"

using basic::Int16;

namespace {

// The partners' document of the plan, by service, in the order the documents are renamed.
struct Rename_Partner_Slot {
  const char* service;
  std::string* document;
};
constexpr std::size_t kRenamePartners = 5;
const std::array<Rename_Partner_Slot, kRenamePartners> kRenameSlots{{{"WINWORD", &gWordLinkFile},
                                                                     {"EXCEL", &gExcelLinkFile},
                                                                     {"QPW", &gQuattroLinkFile},
                                                                     {"123W", &gLotusLinkFile},
                                                                     {"WPWIN", &gWordPerfectLinkFile}}};

// One partner of a rename: its slot, and what discovery found.
struct Rename_Partner {
  const char* service = nullptr;
  std::string* document = nullptr;
  bool involved = false, planner_links = false;
  std::string doc, target;
};

std::string Prefix(const std::string& text) { return basic::UCase(text.substr(0, text.find('|'))); }

// The folder of a path with its last separator, and its file name without and with extension.
std::string Folder_Of(const std::string& path) {
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? "" : path.substr(0, at + 1);
}
std::string Base_Of(const std::string& path) {
  const std::string file = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}
std::string Extension_Of(const std::string& path) {
  const std::string file = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? "" : file.substr(dot);
}

bool Path_Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
// Two names of one file on disk (a document not yet on disk is only itself).
bool Same_File(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// c. A conversation on the link's topic opens.
bool Probe_Link(const std::string& topic) { return Partner_Topic_Answers(Link_Topic_Without_Folder(topic)); }

// 3. A document already at the new name: one that cannot be reached or is no file (a folder, a
// device) stops the save (753); one that opens for writing is replaced only when the user agrees
// (637). A file that refuses writing is asked about the same way: the partner saves by writing a
// new file in its place, and nothing the user kept is replaced without asking. False when the
// save is to stop.
bool Check_New_Document(const std::string& target) {
  if (gSavingAs == 0) return true;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return true;
  bool ask = false;
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      ::close(fd);
      ask = true;
    } else {
      ask = errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
    }
  }
  if (!ask) {
    Show_Message(753, "^1" + target);
    return false;
  }
  return Show_Message(637, "^1" + target) != ansCancel;
}

}  // namespace

void Rename_Remote_Link_Sources(const std::string& service, const std::string& new_path) {
  Trap_Void([&] {
    const std::string prefix = basic::UCase(service) + "|";
    const size_t n = prefix.size();
    const std::string folder = Folder_Of(new_path), name = Base_Of(new_path);
    // 2. Each remote link of the partner reads from the saved document.
    for (Int16 i = 1; i <= Remote_Link_Count(); ++i) {
      Remote_Link& l = gRemoteLinks[i];
      if (l.Deleted != 0 || basic::UCase(l.Source.substr(0, n)) != prefix) continue;
      const std::string s = l.Source;
      const size_t b = s.find_last_of("/\\");
      const size_t after = b == std::string::npos ? n : b + 1;
      std::string bracket;
      size_t end = s.size();
      if (basic::UCase(service) == "EXCEL" && after < s.size() && s[after] == '[') {
        bracket = "[";
        end = s.rfind(']');
      }
      const size_t d = end == std::string::npos ? std::string::npos : s.rfind('.', end);
      // Without an extension to keep, the sheet after the book's "]" is kept.
      const std::string rest = d != std::string::npos && d >= after ? s.substr(d)
                               : end != std::string::npos && end < s.size() ? s.substr(end)
                                                                             : "";
      l.Source = s.substr(0, n) + folder + bracket + name + rest;
      bool failed = false;
      if (dde::Link* box = Remote_Link_Conversation(i)) {
        gOpeningLinks = basic::True;
        try {
          box->set_LinkMode(0);
          box->LinkTopic = Link_Topic_Without_Folder(l.Source);
          box->set_LinkMode(1);
        } catch (const basic::RuntimeError&) {
          failed = true;
        }
        gOpeningLinks = 0;
        dde::Process_Pending(0);
      }
      if (failed || Probe_DDE_Server(service, gRemoteLinks[i].Source)) gRemoteLinkRetryPending = basic::True;
    }
    // 3.
    if (gRemoteLinkRetryPending != 0) Retry_Remote_Links();
    // 4. The planner links of the partner are held by the saved document.
    for (Int16 i = 1; i <= Viruruz_Link_Count(); ++i) {
      Viruruz_Link& l = gViruruzLinks[i];
      if (l.Active != 0 && basic::UCase(l.Destination.substr(0, n)) == prefix) l.Destination = l.Destination.substr(0, n) + new_path;
    }
  });
}

void Rename_Links_After_Save_As() {
  std::vector<Renamed_Partner_Document> renamed;
  Rename_Links_After_Save_As(renamed);
}

void Rename_Links_After_Save_As(std::vector<Renamed_Partner_Document>& renamed) {
  renamed.clear();
  Trap_Void([&] {
    std::array<Rename_Partner, kRenamePartners> partners;
    for (std::size_t i = 0; i < kRenamePartners; ++i) {
      partners[i].service = kRenameSlots[i].service;
      partners[i].document = kRenameSlots[i].document;
    }
    auto find = [&](const std::string& service) -> Rename_Partner* {
      for (auto& p : partners)
        if (service == p.service) return &p;
      return nullptr;
    };
    bool word_manual = false;
    std::string word_manual_doc;
    // 1. Discovery: the partners whose documents hold links that answer now.
    for (Int16 i = 1; i <= Remote_Link_Count(); ++i) {
      const Remote_Link& l = gRemoteLinks[i];
      if (l.Deleted == -1) continue;
      const std::string service = Prefix(l.Source);
      Rename_Partner* p = find(service);
      if (p == nullptr || service == "WINWORD" || service == "WPWIN") continue;
      if (Probe_Link(l.Source) && !Probe_DDE_Server(service, l.Source)) {
        p->involved = true;
        if (p->doc.empty()) p->doc = Link_Topic_File(l.Source);
      }
    }
    for (Int16 i = 1; i <= Viruruz_Link_Count(); ++i) {
      const Viruruz_Link& l = gViruruzLinks[i];
      if (l.Active == 0 || l.Destination.find('|') == std::string::npos) continue;
      const std::string service = Prefix(l.Destination);
      Rename_Partner* p = find(service);
      if (p == nullptr) continue;
      bool answers = false;
      if (service == "WPWIN") {
        const Partner_Program& wp = *Find_Partner("WPWIN");
        if (Partner_Topic_Answers(wp.command_link)) {
          answers = Partner_Execute(wp.command_link, WordPerfect_Probe_Command(l.Link_Number)) == 0;
          if (!answers) Show_Message(784, "");
        }
      } else {
        answers = Probe_Link(l.Destination);
      }
      if (!answers || Probe_DDE_Server(service, l.Destination)) continue;
      if (service == "WINWORD" && basic::Val(Get_Module_Version("WINWORD.EXE")) >= 8) {
        word_manual = true;
        word_manual_doc = Link_Topic_File(l.Destination);
        continue;
      }
      p->involved = true;
      if (service != "WINWORD" && service != "WPWIN") p->planner_links = true;
      if (p->doc.empty()) p->doc = Link_Topic_File(l.Destination);
    }
    // 2.-3. The new names, each checked before anything changes. The documents go beside the new
    // plan when the setting says so, else stay in their own folders; they take the plan's name and
    // keep their own format's extension.
    const std::string plan_folder = Folder_Of(gFilePath), plan_name = Base_Of(gFilePath);
    for (auto& p : partners) {
      if (std::string(p.service) == "WINWORD" && word_manual) {
        const std::string old = p.document->empty() ? word_manual_doc : *p.document;
        Show_Message(767, "^1" + Partner_Shown_Name("WINWORD") + "^2" + old + "^3" + plan_name + Extension_Of(old));
        continue;
      }
      if (!p.involved) continue;
      if (!p.document->empty()) p.doc = *p.document;
      const std::string folder = gLinkSaveSame != 0 || gOnlineMode != 0 ? plan_folder : Folder_Of(p.doc);
      p.target = folder + plan_name + Extension_Of(p.doc);
      if (!Check_New_Document(p.target)) {
        gLinkRenameFailed = basic::True;
        return;
      }
    }
    // 4. The server answers under the new path before any partner re-points a link to it.
    Register_DDE_Topic(gFilePath);
    // 5. Each partner saves its document under the new name and the plan's links follow it. Only
    // Save As has the partner change its links to the plan first: on a save or a backup in online
    // mode the plan keeps its path, so the links inside the documents stay right.
    const bool saving_as = gSavingAs != 0;
    for (auto& p : partners) {
      if (!p.involved) continue;
      // Outside Save As no new name was checked: a different file already at the new name is never
      // written over; that partner's document and links stay as they are.
      if (!saving_as && !Same_File(p.doc, p.target) && Path_Exists(p.target)) continue;
      const Partner_Program& program = *Find_Partner(p.service);
      const std::string display = Partner_Shown_Name(program.service);
      const std::string service = p.service;
      const bool excel = service == "EXCEL", word = service == "WINWORD", wordperfect = service == "WPWIN";
      const std::string about = p.doc + "^4" + gClientFile + "^5" + gFilePath;
      const std::string saved = "^1" + display + "^2" + p.doc + "^3" + p.target;
      // The spreadsheet tells of its changed links and its saved document on Save As only.
      const bool tell_changed = word || wordperfect || (p.planner_links && (!excel || saving_as));
      const bool tell_saved = !excel || saving_as;
      const Int16 e1 = saving_as ? Partner_Change_Step(program, p.doc, gClientFile, gFilePath, p.planner_links) : Int16(0);
      if (e1 == 0) {
        if (tell_changed) Show_Message(766, "^1Changed^2" + display + "^3" + about);
        gSavingPartnerDocument = basic::True;
        const bool new_file = !Path_Exists(p.target);
        const Int16 e2 = Partner_Save_Step(program, p.doc, p.target);
        if (e2 == 0) {
          if (tell_saved) Show_Message(759, saved);
          if (saving_as && !Same_File(p.doc, p.target))
            renamed.push_back({service, p.doc, p.target, p.planner_links, new_file});
          *p.document = p.target;
          Rename_Remote_Link_Sources(service, p.target);
        } else if (!(excel && gAutoBackupWriting != 0)) {
          // The spreadsheet's failed save during the automatic backup is not told.
          if (e2 == dde::errBusy) Show_Message(757, "^1" + display);
          Show_Message(767, saved);
        }
        gSavingPartnerDocument = 0;
      } else {
        // A busy partner is named first (WordPerfect named itself inside its change step).
        if (e1 == dde::errBusy && !wordperfect) Show_Message(757, "^1" + display);
        if (word || wordperfect || p.planner_links)
          Show_Message(766, "^1Failed to change^2" + display + "^3" + about);
        else
          Show_Message(767, saved);
      }
    }
  });
  gSavingPartnerDocument = 0;
}

void Put_Back_Renamed_Links(const std::vector<Renamed_Partner_Document>& renamed) {
  Trap_Void([&] {
    // The server answers under the old path again before any document's links are pointed back.
    if (!gClientFile.empty()) Register_DDE_Topic(gClientFile);
    for (auto r = renamed.rbegin(); r != renamed.rend(); ++r) {
      const Partner_Program* program = Find_Partner(r->service);
      if (program == nullptr) continue;
      const std::string display = Partner_Shown_Name(program->service);
      // The document's links name the old plan again, then it goes back under its own name.
      gSavingPartnerDocument = basic::True;
      Int16 e = Partner_Change_Step(*program, r->new_document, gFilePath, gClientFile, r->planner_links);
      if (e == 0) e = Partner_Save_Step(*program, r->new_document, r->old_document);
      gSavingPartnerDocument = 0;
      if (e != 0) {
        // The partner keeps the document under the new name, and the plan's links stay with it.
        if (e == dde::errBusy) Show_Message(757, "^1" + display);
        Show_Message(767, "^1" + display + "^2" + r->new_document + "^3" + r->old_document);
        continue;
      }
      for (const Rename_Partner_Slot& slot : kRenameSlots)
        if (r->service == slot.service) *slot.document = r->old_document;
      Rename_Remote_Link_Sources(r->service, r->old_document);
      if (r->new_file && !Same_File(r->new_document, r->old_document)) ::unlink(r->new_document.c_str());
    }
  });
  gSavingPartnerDocument = 0;
}
