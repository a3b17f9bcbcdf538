#include "kvwin/links/KVPLCOMP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/links/KVLNKOPT.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"

using basic::Int16;

Int16 gCompletionBusy = 0;
KV_WORKING_STATE(gCompletionBusy);

std::function<std::string(const std::string&)>& Completion_Module_Version() {
  static std::function<std::string(const std::string&)> version = Get_Module_Version;
  return version;
}

namespace {

enum class Partner { None, Word, Excel, Quattro, Lotus, WordPerfect };

struct Partner_Rules {
  const char* prefix;      // of the link's destination
  const char* topic;       // its command topic
  const char* name;        // in messages
  std::vector<std::string> query;
  bool path_as_text;       // the partner leaves the path as text (else as its link reference)
  bool online_refused;
  bool gives_number_back;  // a failure gives the link number back
  std::string* remembered;
};

Partner Identify(const std::string& text) {
  const std::string t = basic::UCase(text);
  auto has = [&](const char* s) { return t.find(s) != std::string::npos; };
  if (has("WORD")) return Partner::Word;  // tried first, also for a longer name holding it
  if (has("EXCEL") || has("XLDDE")) return Partner::Excel;
  if (has("THORDDESYSTEM") || has("QPW")) return Partner::Quattro;
  if (has("LOTUS 1-2-3") || has("123W")) return Partner::Lotus;
  // The class name alone is WordPerfect's only while WordPerfect runs.
  if ((has("DMGCLIENTCLASS") && Is_Application_Running("WPWIN")) || has("WPWIN")) return Partner::WordPerfect;
  return Partner::None;
}

Partner_Rules Rules(Partner p) {
  const std::string q = "\"";
  switch (p) {
    case Partner::Word:
      return {"WINWORD|", "WINWORD|System", "Word",
              {"[EditBookMark .Name=" + q + "MyMark" + q + ", .Add]",
               "[StartOfDocument][Insert FileName$()][ExtendSelection][StartOfDocument][EditCut][If ExistingBookMark(" + q +
                   "MyMark" + q + ") Then][EditGoTo " + q + "MyMark" + q + "][EditBookMark .Name=" + q + "MyMark" + q +
                   ", .Delete][End If]"},
              true, true, false, &gWordLinkFile};
    case Partner::Excel:
      return {"EXCEL|", "EXCEL|System", "Excel", {"[Copy()]"}, false, false, true, &gExcelLinkFile};
    case Partner::Quattro:
      return {"QPW|", "Qpw|System", "Quattro Pro", {"{EditCopy}"}, false, true, true, &gQuattroLinkFile};
    case Partner::Lotus:
      return {"123W|", "123w|System", "Lotus 1-2-3", {"[Run({Edit-Copy})]"}, false, true, true, &gLotusLinkFile};
    case Partner::WordPerfect:
      return {"WPWIN|", "WPWin60_Macros|Commands", "WordPerfect",
              {"PosDocVeryTop()InsertFileNameWithPath()SelectCharPrevious()EditCut()"}, true, true, true,
              &gWordPerfectLinkFile};
    case Partner::None:
      break;
  }
  return {};
}

std::vector<std::string> Undo_Commands(Partner p, Int16 n, const std::string& document) {
  const std::string q = "\"", number = std::to_string(n);
  switch (p) {
    case Partner::Word: {
      // The names go in as the word processor's strings; one it cannot carry sends no undo.
      std::string file, plan;
      const Partner_Program& word = *Find_Partner("WINWORD");
      if (!Partner_String(word, std::filesystem::path(document).filename().string(), file) ||
          !Partner_String(word, gClientFile, plan))
        return {};
      return {"[ScreenUpdating(0)][Activate " + file + "]",
              "[EditLinks .UpdateMode = 0, .Locked = 0, .SavePictureInDoc = 1, .KillLink, .Link = " + q + "\\Sel" + q +
                  ", .Application = " + q + "KVWIN" + q + ", .Item = " + q + "Link(" + number + ")" + q +
                  ", .FileName = " + plan + "][ScreenUpdating(1)]"};
    }
    case Partner::Excel: return {"[Echo(False)][Error(False)][Edit.Delete()][Error(True)][Echo(True)]"};
    case Partner::Quattro: return {"{WindowsOff}{EditClear}{WindowsOn}"};
    case Partner::Lotus: return {"[Run({WindowsOff})][Run({Edit-Clear})][Run({WindowsOn})]"};
    case Partner::WordPerfect: return {"DDEDeleteLink(" + q + "Link(" + number + ")" + q + ")"};
    case Partner::None: break;
  }
  return {};
}

// One conversation with the partner's command topic: open, the commands, a yield, the busy check,
// close. Errors of the link steps are passed over; false when it could not be opened.
bool Converse(const Partner_Rules& rules, const std::vector<std::string>& commands) {
  dde::Link macro;
  macro.LinkTimeout = Own_Link_Timeout();
  macro.LinkTopic = rules.topic;
  int last_error = 0;
  bool opened = true;
  try {
    macro.set_LinkMode(2);
  } catch (const basic::RuntimeError& e) {
    last_error = e.number();
    opened = false;
  }
  if (opened)
    for (const std::string& c : commands) try {
        macro.LinkExecute(c);
      } catch (const basic::RuntimeError& e) {
        last_error = e.number();
      }
  gCompletionBusy = basic::True;
  dde::Process_Pending(0);
  gCompletionBusy = 0;
  if (last_error == dde::errBusy) Show_Message(757, "^1" + Partner_Shown_Name(rules.name));
  try {
    macro.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  return opened;
}

bool Full_Path(const std::string& d) {
  return (!d.empty() && d[0] == '/') || d.rfind("\\\\", 0) == 0 || d.find(':') != std::string::npos;
}

}  // namespace

void Complete_Paste_Link(Int16 n, const std::string& partner) {
  try {
    // 1.
    if (gMainLoading != 0 || gLoadingClientFile != 0 || gUpdatingDdeLinks != 0 || gReconnectingLinks != 0 ||
        gUpdatingLinks != 0 || gCompletionBusy != 0)
      return;
    // 2. The newest record with that number.
    Int16 i = 0;
    for (Int16 k = Viruruz_Link_Count(); k >= 1 && i == 0; --k)
      if (gViruruzLinks[k].Link_Number == n) i = k;
    if (i == 0) return;
    // 3.
    const Partner p = Identify(partner);
    if (p != Partner::None) {
      const Partner_Rules rules = Rules(p);
      // 4. Ask where the link went.
      // The clipboard is emptied first, so that only what the partner copies is read: never this
      // program's own reference left there, nor text copied earlier. What the user copied is put
      // back afterwards: a paste never takes the copied link away, so it can be pasted again.
      struct Kept_Clipboard {
        std::string link = forms::Clipboard_Link();
        std::string text = forms::Clipboard_Text();
        bool back = false;
        void Put_Back() {
          if (back) return;
          back = true;
          forms::Clipboard_Clear();
          if (basic::UCase(link).rfind("KVWIN|", 0) == 0) forms::Clipboard_Set_Link(link);
          if (!text.empty()) forms::Clipboard_Set_Text(text);
        }
        // Also when the partner never answered or the conversation failed.
        ~Kept_Clipboard() {
          try {
            Put_Back();
          } catch (...) {
          }
        }
      } kept;
      forms::Clipboard_Clear();
      const bool opened = Converse(rules, rules.query);
      if (p != Partner::WordPerfect || opened) {
        std::string d;
        // A partner of another process gives its copy on its command topic instead.
        if (rules.path_as_text) {
          d = forms::Clipboard_Text();
          if (d.empty() && opened) d = Partner_Copied_Text(rules.topic);
          if (p == Partner::WordPerfect && d.find("No data") != std::string::npos) d.clear();
        } else {
          std::string ref = forms::Clipboard_Link();
          if (ref.empty() && opened) ref = Partner_Copied_Text(rules.topic);
          d = Link_Topic_File(ref.substr(0, ref.find('!')));
        }
        kept.Put_Back();
        // 5. The document is checked.
        Int16 code = 0;
        std::error_code ec;
        if (rules.online_refused && gOnlineMode != 0) code = 579;
        else if (!rules.remembered->empty() && !d.empty() && !dde::Same_Name(d, *rules.remembered)) code = 754;
        else if (!Full_Path(d)) code = 755;
        else if (!std::filesystem::exists(d, ec)) code = 769;
        if (code == 0 && gClientFile.empty()) code = 728;
        if (code != 0) {
          // 6. The link goes and the paste is undone in the partner.
          Delete_Viruruz_Link(i);
          if (rules.gives_number_back && gLastLinkNumber > 0) --gLastLinkNumber;
          Converse(rules, Undo_Commands(p, n, d));
          if (code == 769)
            Show_Message(769, "^1" + d + "^2" + Partner_Shown_Name(rules.name));
          else
            Show_Message(code, "");
        } else {
          // 7. The document's path is kept as the partner gave it: a path keeps its letters' case.
          *rules.remembered = d;
          gViruruzLinks[i].Destination = rules.prefix + d;
        }
        // 8. Word 7 and 8 bring their links up to date themselves: the user is told so.
        if (p == Partner::Word) {
          const double version = basic::Val(Completion_Module_Version()("WINWORD.EXE"));
          if (version > 6 && version < 9) Show_Message(577, "");
        }
      }
    }
    // 9. The linked cells take their colours.
    Int16 slot = 0;
    Find_Ws_Window(gViruruzLinks[i].Worksheet, slot);
    if (slot > 0) Apply_Grid_Colors(slot);
    if (gColorRemoteLinks != 0) {
      Int16 restore = basic::False;
      Color_Excel_Links(restore);
    }
  } catch (const basic::RuntimeError& e) {
    gCompletionBusy = 0;
    if (e.number() == 14 || e.number() == 520 || e.number() == 521) return;
    Report_Runtime_Error(e);
  }
}
