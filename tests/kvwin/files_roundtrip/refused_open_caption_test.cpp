// A damaged plan refused by File Open leaves the open plan as it was, the main window's caption
// with the client's name among it: the message says the plan that was open stays unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

struct Damaged_Plan {
  const char* name;
  const char* line_start;  // the first line of the sample that begins so is replaced
  const char* bad_line;
};

// The sample plan with one line damaged.
const Damaged_Plan kDamagedPlans[] = {
    // The resident specification's first value line names a row beyond its worksheet.
    {"SpecRowBeyond", "SW ", nullptr},
    {"BadAmount", "RW 101 ", "RW 101 2 2 x 2 2 2"},
    {"BadLastLine", "EF", "ZZ"},
};


// Writes the sample with the case's line damaged; gives its path.
std::string Write_Damaged(const Damaged_Plan& d) {
  std::istringstream lines(new_program::Sample_Plan_Text());
  std::ostringstream out;
  std::string line;
  bool done = false, next = false;
  while (std::getline(lines, line)) {
    if (next) {
      line = " 12599 2 2 2";  // the line after the SW record
      next = false;
      done = true;
    } else if (!done && line.rfind(d.line_start, 0) == 0) {
      if (d.bad_line) {
        line = d.bad_line;
        done = true;
      } else {
        next = true;
      }
    }
    out << line << "\n";
  }
  const std::string path = new_program::Folder() + "/plans/" + d.name + ".KV";
  std::ofstream(path, std::ios::binary) << out.str();
  return done ? path : "";
}

TEST(Refused_Open, TheMainWindowKeepsTheOpenPlansCaption) {
  new_program::Start();
  for (const Damaged_Plan& d : kDamagedPlans) {
    SCOPED_TRACE(d.name);
    const std::string path = Write_Damaged(d);
    ASSERT_NE(path, "");
    const std::string seen = new_program::In_New_Program([&] {
      new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
      const std::string before = gMainCaption + " | " + gClientName;
      Shown_Message_Log().clear();
      new_program::Open(path);
      bool refused = false;
      for (const auto& [number, parameter] : Shown_Message_Log()) refused |= number == 600;
      return before + "\n" + gMainCaption + " | " + gClientName + (refused ? "" : " (not refused)");
    });
    EXPECT_EQ(seen,
              "Orv Karvel: Jordan and Casey Whitlock | Jordan and Casey Whitlock\n"
              "Orv Karvel: Jordan and Casey Whitlock | Jordan and Casey Whitlock");
  }
}

}  // namespace
