// Program entry point: the start-up steps that exist so far, then the main window.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER_qt.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/Message_Frm.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Install_Qt_Pointer_And_Beep();
  const bool quit_after_start = qEnvironmentVariableIsSet("KV_QUIT_AFTER_START");

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  Read_Command_Switches(args);
  gProgramDir = Executable_Dir();
  gDataDir = Choose_Data_Dir(args);
  Set_Program_Paths();
  gMessageFile = gProgramDir + "KVWINMSG.RND";

  Install_Message_Windows();
  if (quit_after_start) {
    // Unattended start (CI): a box is written to the error output and answered with Cancel, so a
    // start-up failure ends the program instead of waiting.
    Message_Ui_Hooks().standard_box = [](const std::string& text, const std::string& title, basic::Int32) -> basic::Int16 {
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
      return ansCancel;
    };
  }
  auto& hooks = Error_Reporter_Hooks();
  hooks.main_caption = [] { return gMainCaption; };

  frmMDI main_window;
  gMainLoading = basic::True;
  Load_Message_File();
  if (gProgramEnded) return 1;
  Init_Cell_Store();
  Reset_Row_Captions();
  Init_Model_Tables();
  Load_Window_Titles();
  if (gProgramEnded) return 1;
  Init_Row_Starts();
  Load_Row_Caption_File();
  if (gProgramEnded) return 1;
  // The federal rate schedule literals, once, before any calculation can run.
  Initialize_Fed_Brackets();
  gMainLoading = basic::False;
  gInitialized = basic::True;

  Set_Main_Caption(basic::False);
  main_window.show();
  if (quit_after_start) QTimer::singleShot(0, &app, [&] { main_window.close(); });
  return app.exec();
}
