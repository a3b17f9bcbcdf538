#pragma once
// A run of the whole program on the sample plan with a script of a test: the script runs once the
// main window is up, and the program ends after it (the script's changes to the plan are not to be
// saved, so no question holds up the end).

#include <QTimer>
#include <functional>
#include <string>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "tests/common/program_run.h"

namespace kvtest {

// The questions of the start are answered as declined.
class Program_Script_Test : public Unattended_Program_Run_Test {
 protected:
  int Run(const std::function<void(frmMDI&)>& script) {
    std::string exe = std::string(KV_TEST_BIN_DIR) + "/kvwin";
    char* argv[] = {exe.data(), plan_.data(), nullptr};
    Program_Started_Hook() = [script](frmMDI& w) {
      QTimer::singleShot(200, &w, [&w, script] {
        script(w);
        gPlanChanged = gChangedSinceBackup = 0;
        w.close();
        // A close that a window of the script held up is tried once more.
        if (w.isVisible()) QTimer::singleShot(0, &w, [&w] { w.close(); });
      });
    };
    const int code = Run_Program(2, argv);
    Program_Started_Hook() = nullptr;
    return code;
  }
};

}  // namespace kvtest
