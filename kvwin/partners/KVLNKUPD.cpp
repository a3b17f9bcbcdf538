// Updating planner links in destination programs.
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sys/stat.h>

#include <algorithm>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"

using basic::Int16;

Int16 gUpdatingDdeLinks = 0;
KV_PROGRAM_STATE(gUpdatingDdeLinks);
std::string gOpenedExcelWorkbook;
KV_PROGRAM_STATE(gOpenedExcelWorkbook);

namespace {

bool File_Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Name_With_Extension(const std::string& doc) {
  std::string root, folder, name, extension;
  Int16 too_long = 0;
  Split_Path(doc, root, folder, name, extension, too_long);
  return name + extension;
}

std::string Macro_Topic(const std::string& app) {
  return basic::UCase(app) == "WPWIN" ? "WPWin60_Macros|Commands" : app + "|System";
}

// Sends the commands on one conversation; the link error left, 0 when all went through. A command
// that fails does not keep the later ones back: the spreadsheet's last command removes the macro
// sheet the earlier ones put into the workbook. An unknown partner, or commands that could not be
// formed, leave 285.
Int16 Send(const std::string& topic, const std::vector<std::string>& commands) {
  dde::Link macro;
  macro.LinkTopic = topic;
  macro.LinkTimeout = Own_Link_Timeout();
  Int16 error = 0;
  try {
    macro.set_LinkMode(2);
    for (const std::string& c : commands) {
      try {
        macro.LinkExecute(c);
      } catch (const basic::RuntimeError& e) {
        error = static_cast<Int16>(e.number());
      }
    }
  } catch (const basic::RuntimeError& e) {
    error = static_cast<Int16>(e.number());
  }
  dde::Process_Pending(0);
  try {
    macro.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  return error;
}

// Waits until the destination answers under its own topic; the user may stop waiting (738).
void Wait_For_Destination(const std::string& app, const std::string& doc_topic) {
  const bool wordperfect = basic::UCase(app) == "WPWIN";
  for (;;) {
    const Int16 error = Send(wordperfect ? "WPWin60_Macros|Commands" : doc_topic, {});
    if (error == 0) return;
    if (Show_Message(738, "") == ansCancel) return;
  }
}

int Major_Version(const std::string& file) { return static_cast<int>(basic::Val(Get_Module_Version(file))); }

void Update_One_Viruruz_Link(Int16 index, Int16& error_shown, bool& word_notice) {
  Viruruz_Link& l = gViruruzLinks[index];
  const std::string destination = l.Destination;
  const std::string app = destination.substr(0, destination.find('|'));
  const std::string doc = Link_Topic_File(destination);
  const std::string doc_topic = app + "|" + Link_Topic_File(Link_Topic_Without_Folder(destination));
  const std::string macro_topic = Macro_Topic(app);
  // The partner by the name of the program the user sees, in every message.
  const std::string shown = Partner_Shown_Name(app);
  auto first_failure = [&](Int16 number, const std::string& parameter) {
    if (error_shown == basic::True) return;
    Show_Message(number, parameter);
    error_shown = basic::True;
  };
  Int16 pending = 0;
  std::string pending_parameter;
  // 1. The document on disk.
  if (!File_Exists(doc)) {
    first_failure(735, "^1Destination^2" + doc + "^3" + shown);
    return;
  }
  // A destination another office program holds open is not opened here: the user is told once.
  auto held_elsewhere = [&]() -> bool {
    std::string lock;
    const std::string holder = Office_Lock_Holder(doc, lock);
    if (holder.empty()) return false;
    first_failure(779, "^1" + doc + "^2" + holder + "^3" + lock);
    return true;
  };
  // The open command: 4.1-4.6.
  auto open_document = [&]() -> bool {
    if (held_elsewhere()) return false;
    if (basic::UCase(app) == "EXCEL") {
      gOpenedExcelWorkbook = doc;
      Close_Excel_Workbook(doc);
    }
    std::string command;
    const Int16 error = Open_Document_Command(app, doc, command) ? Send(macro_topic, {command}) : Int16{285};
    if (error != 0) {
      if (error == dde::errBusy) Show_Message(757, "^1" + shown);
      first_failure(752, "^1destination^2" + doc + "^3" + shown);
      return false;
    }
    pending = 751;
    pending_parameter = "^1" + doc + "^2" + shown;
    dde::Process_Pending(0);
    Wait_For_Destination(app, doc_topic);
    return true;
  };
  // 2. The program is not running: started with the document, once a pass.
  bool reached = false;
  if (!Is_Application_Running(app)) {
    if (!Document_Already_Opened(doc)) {
      if (gOnlineMode != 0) {
        Prompt_Start_Excel(app);
        if (!Is_Application_Running(app)) {
          first_failure(752, "^1destination^2" + doc + "^3" + shown);
          return;
        }
        if (!open_document()) return;
      } else {
        std::string why;
        if (held_elsewhere()) return;
        if (!Start_Partner_Program(app, doc, why)) {
          first_failure(733, "^1" + shown);
          return;
        }
        pending = 736;
        pending_parameter = "^1" + shown + "^2" + doc;
        dde::Process_Pending(0);
        Wait_For_Destination(app, doc_topic);
      }
      reached = true;
    }
  }
  // 4. The running program: the document opened unless it answers or was opened in this pass.
  if (!reached && Probe_DDE_Server(app, destination) && !Document_Already_Opened(doc))
    if (!open_document()) return;
  // 5.
  if (pending != 0) Show_Message(pending, pending_parameter);
  // 6.-9. The update of this link.
  std::vector<std::string> commands;
  bool notice = false;
  Int16 error = 285;
  if (Update_Link_Commands(app, doc, gClientFile, l.Link_Number, commands, notice))
    error = commands.empty() ? Int16{0} : Send(macro_topic, commands);
  if (notice) word_notice = true;
  // 10. Not updated: told, the link keeps its state.
  if (error != 0) {
    if (error == dde::errBusy) Show_Message(757, "^1" + shown);
    const std::string hint = basic::UCase(app) == "WPWIN"
                                 ? "  Please make sure the file is loaded in WordPerfect and then retry the operation."
                                 : "";
    first_failure(705, "^1" + doc + "^2" + shown + "^3" + hint);
    return;
  }
  // 11.-12.
  Viruruz_Link& now = gViruruzLinks[index];
  const bool unused_custom =
      now.Worksheet >= gFirstCustomWs && now.Worksheet <= gLastCustomWs && gWorksheetInUse(now.Worksheet) == 0;
  now.Active = unused_custom ? Int16{0} : basic::True;
  Post_Link_Advise();
}

}  // namespace

bool Open_Document_Command(const std::string& app, const std::string& doc, std::string& command) {
  const Partner_Program* p = Find_Partner(app);
  std::string d;
  if (p == nullptr || !Partner_String(*p, doc, d)) return false;
  const std::string service = p->service;
  if (service == "EXCEL") command = "[Echo(False)][Open(" + d + ")][Echo(True)]";
  else if (service == "123W") command = "[Run({WindowsOff})][Run({File-Open " + d + "})][Run({WindowsOn})]";
  else if (service == "WINWORD") command = "[ScreenUpdating(0)][FileOpen(" + d + ")][ScreenUpdating(1)]";
  else if (service == "QPW") command = "{WindowsOff}{FileOpen " + d + ", Open Supporting}{WindowsOn}";
  else command = "FileOpen(" + d + ")";
  return true;
}

bool Update_Link_Commands(const std::string& app, const std::string& doc, const std::string& client_file, Int16 n,
                          std::vector<std::string>& commands, bool& word_notice) {
  commands.clear();
  const Partner_Program* p = Find_Partner(app);
  if (p == nullptr) return false;
  const std::string service = p->service;
  const std::string number = std::to_string(n);
  const std::string q = "\"";
  std::string name, path;
  // The plan's path goes inside the partner's strings: it must be one the partner can carry.
  if (!Partner_String(*p, Name_With_Extension(doc), name) || !Partner_String(*p, client_file, path) ||
      client_file.find('"') != std::string::npos)
    return false;
  const std::string link_text = "KVWIN|" + client_file + "!Link(" + number + ")";
  if (service == "EXCEL") {
    commands = {"[Echo(False)]",
                "[Activate(" + name + ")]",
                "[Workbook.Insert(3)][Formula(" + q + "=Error(False)" + q + "," + q + "R1C1" + q + ")]",
                "[Formula(" + q + "=Update.Link(" + q + q + link_text + q + q + ", 2)" + q + "," + q + "R2C1" + q + ")]",
                "[Formula(" + q + "=Return()" + q + "," + q + "R3C1" + q + ")][Select(" + q + "R1C1" + q + ")][Run(" +
                    q + "R1C1" + q + ")][Error(False)][Workbook.Delete()][Error(True)][Echo(True)]"};
  } else if (service == "123W") {
    commands = {"[Run({WindowsOff})][Run({Window-Activate " + name + "})][Run({Link-Update})][Run({WindowsOn})]"};
  } else if (service == "QPW") {
    std::string head;
    if (!Partner_String(*p, "KVWIN|" + client_file, head)) return false;
    commands = {"{WindowsOff}{Activate " + name + "}{Links.Refresh " + head + "}{WindowsOn}"};
  } else if (service == "WPWIN") {
    commands = {WordPerfect_Probe_Command(n)};
  } else {
    const int v = Major_Version("WINWORD.EXE");
    if (v < 8)
      commands = {"[ScreenUpdating(0)][Activate " + name + "][StartOfDocument][ViewFieldCodes 1][On Error Goto Ignore]"
                  "[EditFind .Find = " + q + "KVWIN " + Word_Field_Path(client_file) + " Link(" + number + ")" + q +
                  ", .Direction = 0, .MatchCase = 0, .WholeWord = 0, .PatternMatch = 0, .SoundsLike = 0, .Format = 0, "
                  ".Wrap = 2][EditLinks .UpdateMode = 0, .Locked = 0, .SavePictureInDoc = 1, .UpdateNow, .Link = " +
                  q + "\\Sel" + q + ", .Application = " + q + "KVWIN" + q + ", .Item = " + q + "Link(" + number + ")" +
                  q + ", .FileName = " + path + "][Ignore: ViewFieldCodes 0][StartOfDocument][ScreenUpdating(1)]"};
    if (v > 6 && v < 9) word_notice = true;
  }
  return true;
}

void Prompt_Start_Excel(const std::string& application) {
  Trap_Void([&] {
    if (!App_Path_From_Registry("EXCEL").empty() && basic::UCase(application) == "EXCEL" && gOnlineMode != 0 &&
        !Is_Application_Running("EXCEL"))
      Show_Message(580, "");
  });
}

void Update_DDE_Links(Int16& link_index, Int16& error_shown, Int16& word_notice_shown) {
  Trap_Void([&] {
    // 1.
    gUpdatingDdeLinks = basic::True;
    bool word_notice = false;
    const bool all = link_index == 0;
    const Int16 bound = Viruruz_Link_Count();
    if (all) {
      // 2. Every record with a destination, whatever its state.
      for (link_index = 1; link_index <= bound; ++link_index)
        if (gViruruzLinks[link_index].Destination.find('|') != std::string::npos)
          Update_One_Viruruz_Link(link_index, error_shown, word_notice);
    } else if (link_index >= 1 && link_index <= bound &&
               gViruruzLinks[link_index].Destination.find('|') != std::string::npos) {
      // 3.
      Update_One_Viruruz_Link(link_index, error_shown, word_notice);
    }
    // 4.-6.
    gUpdatingDdeLinks = 0;
    if (word_notice && word_notice_shown != basic::True) {
      Show_Message(577, "");
      word_notice_shown = basic::True;
    }
    if (all && bound > 0 && gColorRemoteLinks != 0) {
      Int16 keep = 0;
      Color_Excel_Links(keep);
    }
  });
  gUpdatingDdeLinks = 0;
}
