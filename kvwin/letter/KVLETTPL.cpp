// Letter templates.
#include "kvwin/letter/KVLETTPL.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILENAME.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

std::string gLetterTemplateName;
KV_PLAN_STATE(gLetterTemplateName);

namespace {

bool Ends_With_Kvl(const std::string& s) { return s.size() >= 4 && basic::LCase(s.substr(s.size() - 4)) == ".kvl"; }

std::string Folder_Of(const std::string& path) {
  std::string root, folder, name, ext;
  Int16 too_long = 0;
  Split_Path(path, root, folder, name, ext, too_long);
  return root + folder;
}

}  // namespace

void Clear_Letter() {
  Trap_Void([] {
    // 1.
    Delete_Letter_Links_In_Column(-2);
    gLetterLinks.clear();
    // 2.
    for (Int16 i = 0; i <= 4; ++i) {
      gLetterTexts(i).clear();
      Letter_Atx(i).ClearAll();
      Letter_Atx(i).FontIndex(0);
      Letter_Atx(i).FontTableSize(0);
      Letter_Atx(i).UnDoAction(0);
    }
    // An open window's editors start again on the present page, with the marks while they are shown.
    if (gLetterWindowState != 0) Letter_Window_Take_Texts();
    // 3.
    gLetterTemplateName.clear();
    gLetterChanged = 0;
  });
}

void Ask_Save_Letter(Int16& answer) {
  Trap_Void([&] {
    // 1.
    std::string name = gLetterTemplateName.empty() ? std::string("the template") : gLetterTemplateName;
    if (gOnlineMode != 0 && !gLetterTemplateName.empty()) {
      const size_t slash = name.find_last_of("/\\");
      name = "the template " + Strip_Extension(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    // 2.
    if (gLetterWindowState != 0) {
      for (Int16 i = 0; i <= 4; ++i) {
        if (gLetterTexts(i).empty() && Editor_Is_Empty(i)) continue;
        std::string t = Get_Letter_FText(Letter_Atx(i));
        if (gShowParagraphMarks) t = Letter_Text_Without_Marks(t);
        // The values the links show now are the refresh's, not a change of the preparer's.
        if (Without_Link_Texts(t) != Without_Link_Texts(gLetterTexts(i))) gLetterChanged = -1;
      }
    }
    // 3.
    while (gLetterChanged != 0) {
      answer = Show_Message(60, "^1" + name);
      if (answer == 2) return;
      if (answer == 6) {
        Save_Letter_Template_As();
        continue;
      }
      gLetterChanged = 0;
    }
  });
}

void New_Letter() {
  Trap_Void([] {
    Int16 answer = 0;
    Ask_Save_Letter(answer);
    if (answer == 2) return;
    Clear_Letter();
    Install_Default_Letter();
    Load_Default_Letter(-1);
    gLetterTemplateName.clear();
  });
}

void Open_Letter_Template() {
  Trap_Void([] {
    // 1.
    Int16 answer = 0;
    Ask_Save_Letter(answer);
    if (answer == 2) return;
    // 2.
    File_Dialog_Settings& s = gFileDialog;
    s.title = "Open Letter Template";
    s.help_context = 12114;
    s.default_ext = "kvl";
    s.filter = "All Files (*.*)|*.*|Letter Template Files (*.kvl)|*.kvl";
    s.filter_index = 2;
    s.file_name.clear();
    Int16 cancelled = 0;
    // 3.
    if (Choose_Open_File(s, cancelled) != 0 || cancelled != 0) {
      if (answer == 7) gLetterChanged = -1;
      return;
    }
    // 4.
    const std::string plan_path = gFilePath;
    gFilePath = s.file_name;
    gClientFolder = Folder_Of(gFilePath);
    // 5.
    gReadingTemplate = -1;
    Read_Client_File();
    // 6.
    if (gLoadFailed) {
      Clear_Letter();
      gLoadFailed = 0;
      // The preparer is told when the default template's letter parts were read in its place.
      gLetterFromFile = 0;
      Load_Default_Letter(0);
      if (gLetterFromFile) Show_Message(502, "^1" + Path_Case_For_Volume(Default_Letter_Path()));
    } else if (gLetterWindowState != 0) {
      // (The reader names the letter after a template it read; a file it refused leaves the name.)
      Layout_Letter_Pages();
    }
    gReadingTemplate = 0;
    gFilePath = plan_path;
    if (gLetterWindowState == 0) gWorksheetInUse(-4) = Letter_Exists() ? -1 : 1;
  });
}

void Save_Letter_Template_As() {
  Trap_Void([] {
    // 1.
    File_Dialog_Settings& s = gFileDialog;
    s.title = "Save Letter Template As";
    s.help_context = 12115;
    s.default_ext = "kvl";
    s.filter = "Letter Template Files (*.kvl)|*.kvl";
    s.filter_index = 1;
    s.file_name = !gLetterTemplateName.empty() && !Ends_With_Kvl(gLetterTemplateName) ? gLetterTemplateName + ".kvl"
                                                                                      : gLetterTemplateName;
    const std::string plan_path = gFilePath;
    // The editors' texts are what is saved.
    if (gLetterWindowState != 0) Letter_Editors_To_Texts();
    // 2.
    for (;;) {
      Int16 cancelled = 0;
      if (Choose_Save_File(s, cancelled) != 0 || cancelled != 0) break;
      gFilePath = s.file_name;
      std::string root, folder, name, ext;
      Int16 too_long = 0;
      Split_Path(gFilePath, root, folder, name, ext, too_long);
      gClientFolder = root + folder;
      // 3. The default template lives in the data folder only.
      if (basic::UCase(root + folder) != basic::UCase(gDataDir) && basic::UCase(name + ext) == "KVDEFAUL.KVL") {
        Show_Message(230, "^1KVDEFAUL.KVL^2client letter.  Please save the default client letter template in the folder " +
                              gDataDir);
        continue;
      }
      // 4.
      gWritingTemplate = -1;
      Write_Client_File();
      gWritingTemplate = 0;
      // 5. The save prompt is over after a save, whatever the file's name.
      if (gLastDevError == 0) {
        gLetterTemplateName = gFilePath;
        gLetterChanged = 0;
        break;
      }
      // 6. The writer leaves the old file as it was.
      if (gAutoMode == 0) File_Error_Box_Hook()("Save File As Error", Save_Failure_Text(gFilePath, gLastDevError));
    }
    gFilePath = plan_path;
  });
}
