// A state specification read after another is the specification read alone: the sample plan
// opened with File Open in a new program, a resident state chosen in the Choose Resident State
// Spec dialog and then the preparer's own specification file (of the program's data folder), against
// the sample with only that file chosen. The plan is the same, its specification's description too:
// the file has none, and the state chosen before leaves none behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/plan_tables.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// The Choose Resident State Spec dialog, the file's name typed and OK.
void Choose_Resident_Spec(const std::string& file) {
  gSpecSlot = 1;
  Choose_State_Rules dialog;
  dialog.Load();
  dialog.file_text = file;
  dialog.OK();
  gSpecSlot = 0;
  forms::Do_Events();
}

// California's issued specification as a preparer's own file under another name, without the
// description line.
void Write_Own_Spec(const std::string& path) {
  std::ifstream in(std::string(KV_TEST_BIN_DIR) + "/CA.ST", std::ios::binary);
  std::ostringstream out;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) line = "SH2026.1S ZZ Zedland ZZ.ST 0 0 1\r";
    first = false;
    if (line.rfind("SD", 0) == 0) continue;
    out << line << "\n";
  }
  std::ofstream(path, std::ios::binary) << out.str();
}

TEST(State_After_State, TheOwnSpecificationChosenAfterAStateIsTheOneChosenAlone) {
  new_program::Start();
  Write_Own_Spec(new_program::Folder() + "/data/ZZ.ST");
  const std::string sample = std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV";
  for (const char* before : {"CA.ST", "AZ.ST"}) {
    SCOPED_TRACE(before);
    const std::string alone = new_program::In_New_Program([&] {
      new_program::Open(sample);
      forms::Do_Events();
      Choose_Resident_Spec("ZZ.ST");
      return gSpecHeaders(1).Ident + " [" + gSpecDescription(1) + "]\n" + new_program::Tables_Text();
    });
    const std::string after = new_program::In_New_Program([&] {
      new_program::Open(sample);
      forms::Do_Events();
      Choose_Resident_Spec(before);
      Choose_Resident_Spec("ZZ.ST");
      return gSpecHeaders(1).Ident + " [" + gSpecDescription(1) + "]\n" + new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(alone), "");
    ASSERT_EQ(new_program::Failure_Of(after), "");
    EXPECT_EQ(alone.substr(0, alone.find('\n')), "ZZ []");
    EXPECT_EQ(after.substr(0, after.find('\n')), "ZZ []");
    EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(after.substr(after.find('\n') + 1)),
                                       plan_tables::From_Text(alone.substr(alone.find('\n') + 1)),
                                       "after another state", "alone"),
              "");
  }
}

}  // namespace
