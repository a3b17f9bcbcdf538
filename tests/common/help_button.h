#pragma once
// The help page a dialog's Help button opens: the button clicked with the mouse through the event
// loop, the help pages those of the build's program folder, the desktop's opener watched.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"

namespace kvtest {

// The file name of the page opened ("" when none was, every page when several were).
inline std::string Help_Page_Opened_By(QPushButton* button) {
  const std::string program_dir = gProgramDir;
  gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
  std::vector<std::string> opened;
  const auto kept = Help_Opener();
  Help_Opener() = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  Help_Opener() = kept;
  gProgramDir = program_dir;
  std::string pages;
  for (const std::string& url : opened) pages += (pages.empty() ? "" : " ") + url.substr(url.rfind('/') + 1);
  return pages;
}

}  // namespace kvtest
