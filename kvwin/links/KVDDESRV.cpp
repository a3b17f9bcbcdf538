#include "kvwin/links/KVDDESRV.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstdlib>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/forms/forms.h"

using basic::Int16;

long gDdeInstance = 0;
KV_PROGRAM_STATE(gDdeInstance);
Int16 gNewConversation = 0;
KV_PROGRAM_STATE(gNewConversation);
Int16 gUpdatingLinks = 0;
KV_PROGRAM_STATE(gUpdatingLinks);
std::string gCompletionPartner;
KV_PROGRAM_STATE(gCompletionPartner);

std::function<void(Int16)>& Paste_Link_Completion_Hook() {
  static std::function<void(Int16)> hook;
  return hook;
}

namespace {

Int16 Upper_Bound() { return static_cast<Int16>(gViruruzLinks.empty() ? 0 : gViruruzLinks.size() - 1); }

bool Topic_Matches(const std::string& topic) {
  return dde::Same_Name(topic, gDdeTopic) || Topic_Names_Same_File(topic, gDdeTopic);
}

// The link number an item names: "LINK(" n ")" in any letter case, n read from its sixth
// character on; 0 for any other item.
Int16 Item_Link_Number(const std::string& item) {
  const std::string upper = basic::UCase(item.substr(0, 255));
  if (upper.size() < 6 || upper.compare(0, 5, "LINK(") != 0 || upper.back() != ')') return 0;
  // The number is read as the runtime reads the leading number of a text.
  const double v = basic::Val(std::string_view(upper).substr(5));
  if (!(v > -32768.5 && v < 32767.5)) return 0;  // a number that does not fit names no link
  return basic::CInt(v);
}

// The record of the link an item names, from the highest index down; 0 when none.
Int16 Find_Item_Link(const std::string& item) {
  const Int16 n = Item_Link_Number(item);
  if (n == 0) return 0;
  for (Int16 i = Upper_Bound(); i >= 1; --i)
    if (gViruruzLinks[i].Link_Number == n) return i;
  return 0;
}

// The command topic of the partner bridges this program started, and of those another copy of the
// program started: the office programs' own Paste Link asks there which figure of a plan is on the
// clipboard, and tells the copy whose figure it is why it pasted nothing.
bool Command_Topic(const dde::Transaction& t) {
  return (t.own_process || t.sibling_process) && dde::Same_Name(t.hsz1, "System");
}

// The planner link on the clipboard ("KVWIN|" plan "!Link(" n ")"), when it names the open plan and
// a link of its table; "" otherwise.
std::string Clipboard_Planner_Link() {
  std::string clip;
  try {
    clip = forms::Clipboard_Link();
  } catch (...) {
    return "";
  }
  const std::string upper = basic::UCase(clip);
  const auto bang = upper.rfind('!');
  if (upper.rfind("KVWIN|", 0) != 0 || bang == std::string::npos || gClientFile.empty()) return "";
  if (!Topic_Matches(clip.substr(6, bang - 6))) return "";
  return Find_Item_Link(clip.substr(bang + 1)) != 0 ? clip : std::string();
}

dde::Reply Connect(const dde::Transaction& t) {
  dde::Reply r;
  // 1.
  if (!dde::Same_Name(t.hsz2, "KVWIN")) return r;
  if (Command_Topic(t)) {
    r.result = 1;
    return r;
  }
  // 2. While a plan is read, the links are being updated or a workbook's links are pointed at this
  // plan, any topic is taken, from this program and the partner bridges it started only: another
  // program gets the open plan's topic alone.
  const bool updating = gUpdatingLinks != 0 || gUpdatingDdeLinks != 0;
  const bool wide = t.own_process && (gLoadingClientFile != 0 || updating || gExcelRelinkInProgress != 0);
  if (!Topic_Matches(t.hsz1) && !wide) {
    dde::Log_Link_Event("a connection on a topic other than the open plan was refused");
    return r;
  }
  r.result = 1;
  // 3.
  if (gLoadingClientFile == 0 && gSavingAs == 0 && !updating) gNewConversation = -1;
  return r;
}

dde::Reply Advise_Start(const dde::Transaction& t) {
  dde::Reply r;
  // 1.
  if (t.format != dde::CF_TEXT || !Topic_Matches(t.hsz1)) return r;
  // 2. The moment a copied link becomes a committed one.
  const Int16 i = Find_Item_Link(t.hsz2);
  if (i != 0 && gViruruzLinks[i].Active != -1) {
    gViruruzLinks[i].Active = -1;
    if (gLastLinkNumber < 32767) ++gLastLinkNumber;
    gPlanTouched = gPlanChanged = gChangedSinceBackup = -1;
  }
  // 3.
  r.result = 1;
  return r;
}

dde::Reply Request(const dde::Transaction& t) {
  dde::Reply r;
  // The figure a partner's own Paste Link pastes.
  if (t.type == dde::XTYP_REQUEST && t.format == dde::CF_TEXT && Command_Topic(t) && dde::Same_Name(t.hsz2, "Clipboard")) {
    const std::string link = Clipboard_Planner_Link();
    if (link.empty()) return r;
    r.data = link + std::string(1, '\0');
    r.result = 1;
    return r;
  }
  // A partner's Paste Link refused (in a document never saved under a full path, or with no figure
  // of the plan on the clipboard): the user is told here, once the partner has its answer.
  const Int16 refusal = !(t.type == dde::XTYP_REQUEST && t.format == dde::CF_TEXT && Command_Topic(t)) ? 0
                        : dde::Same_Name(t.hsz2, "Unsaved")                                               ? 755
                        : dde::Same_Name(t.hsz2, "NoFigure")                                              ? 778
                                                                                                          : 0;
  // Another copy's partner tells only the copy whose figure is on the clipboard.
  if (refusal != 0 && !t.own_process && (refusal != 755 || Clipboard_Planner_Link().empty())) return r;
  if (refusal != 0) {
    dde::After_Transaction([refusal] {
      std::string none;
      Show_Message(refusal, none);
    });
    r.data = std::string(1, '\0');
    r.result = 1;
    return r;
  }
  // 1.
  if (t.format != dde::CF_TEXT || !Topic_Matches(t.hsz1)) return r;
  // 2.
  const Int16 i = Find_Item_Link(t.hsz2);
  if (i == 0 || gViruruzLinks[i].Active == 0) return r;
  const Int16 n = gViruruzLinks[i].Link_Number;
  // 3. The text is sent with its closing NUL.
  bool fresh = false;  // the first answer on a new conversation: a paste, not an update
  if (gClientFile.empty()) {
    r.data = std::string(1, '\0');
  } else {
    std::string kinds;
    fresh = gNewConversation != 0;
    r.data = Viruruz_Link_Text(i, &kinds) + std::string(1, '\0');
    r.kinds = kinds;
    if (gNewConversation != 0) {
      gNewConversation = 0;
      // The colouring speaks to the partner workbooks, the requesting one among them, which waits
      // for this answer: it runs once the answer has gone.
      if (gColorRemoteLinks != 0)
        dde::After_Transaction([] {
          Int16 remove = 0;
          Color_Excel_Links(remove);
        });
    }
  }
  r.result = 1;
  // 5. The link on the clipboard was just pasted: its completion asks the partner where it went.
  // The link stays on the clipboard after a paste, so the later answers of that conversation are
  // updates and ask nothing.
  if (fresh) try {
    const std::string clip = basic::UCase(forms::Clipboard_Link());
    const auto at = clip.find("KVWIN|");
    if (at != std::string::npos) {
      const auto link = clip.find("LINK(", at);
      if (link != std::string::npos && Item_Link_Number(clip.substr(link)) == n && Paste_Link_Completion_Hook()) {
        gCompletionPartner = t.partner;
        Paste_Link_Completion_Hook()(n);
      }
    }
  } catch (...) {
    // A clipboard that cannot be read leaves the completion out.
  }
  return r;
}

}  // namespace

bool Topic_Names_Same_File(const std::string& requested, const std::string& current) {
  // 1.
  if (gOnlineMode == 0) return false;
  // 2.
  const std::string asked = requested.substr(0, 255);
  const auto slash = asked.find_last_of("\\/");
  if (asked.empty() || slash == std::string::npos) return false;
  // 3.
  const std::string name = basic::UCase(asked.substr(slash + 1));
  // 4.
  if (current.empty() || name.empty()) return false;
  // 5. The open plan's path ends with that file name after a folder separator.
  const std::string here = basic::UCase(current);
  return here.size() > name.size() && here.compare(here.size() - name.size(), name.size(), name) == 0 &&
         (here[here.size() - name.size() - 1] == '\\' || here[here.size() - name.size() - 1] == '/');
}

dde::Reply DDE_Server_Callback(const dde::Transaction& t) {
  return Trap(dde::Reply{}, [&] {
    switch (t.type) {
      case dde::XTYP_CONNECT:
        return Connect(t);
      case dde::XTYP_ADVSTART:
        return Advise_Start(t);
      case dde::XTYP_REQUEST:
      case dde::XTYP_ADVREQ:
        return Request(t);
      default:
        return dde::Reply{};
    }
  });
}

void Register_DDE_Topic(const std::string& path) { gDdeTopic = path; }

void Start_DDE_Server() {
  if (gDdeInstance != 0) return;
  gDdeInstance = dde::Initialize(DDE_Server_Callback);
  std::string why;
  // A server that cannot be offered leaves the program without incoming links; the rest goes on.
  dde::Name_Service_Register(gDdeInstance, "KVWIN", &why);
}

void Stop_DDE_Server() {
  if (gDdeInstance == 0) return;
  dde::Uninitialize(gDdeInstance);
  gDdeInstance = 0;
}

int gLinkAdvisePosts = 0;
KV_PROGRAM_STATE(gLinkAdvisePosts);

void Post_Link_Advise() {
  Trap_Void([] {
    ++gLinkAdvisePosts;
    // 1.-2.
    if (gLinkRemapFlags(1) != 0 || gLoadingClientFile != 0 || Upper_Bound() == 0 || gDdeInstance == 0) return;
    // 3.
    for (Int16 i = 1; i <= Upper_Bound(); ++i)
      if (gViruruzLinks[i].Active == -1)
        dde::Post_Advise(gDdeInstance, gDdeTopic, "Link(" + std::to_string(gViruruzLinks[i].Link_Number) + ")");
  });
}
