// File > Merge Client File of a file older than the oldest version the program opens, or older
// than the oldest it merges, tells that it is too old to be merged, and the open plan stays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

std::string Old_Merged_Plan(const std::string& first_line) {
  return first_line + "\r\nCN Old Merged\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 1990\r\nCT 1 Merged\r\nEF\r\n";
}

TEST(Merge_Too_Old, AMergedFileOlderThanTheOldestVersionIsTooOldToMerge) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  struct Case {
    const char* name;
    const char* first_line;
  };
  const Case cases[] = {{"1990.1, below the oldest version opened (1991.2)", "1990.1-32 bit"},
                        {"1997.4, below the oldest version merged (1998.1)", "1997.4-32 bit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string old_file = plans + "OLDMERGE.KV";
    std::ofstream(old_file, std::ios::binary) << Old_Merged_Plan(c.first_line);
    const std::string outcome = new_program::In_New_Program([&]() -> std::string {
      // The plan to merge into: the new plan, saved.
      new_program::Save_As(plans + "INTO.KV");
      Shown_Message_Log().clear();
      const std::string name = gClientName;
      const basic::Int16 cases = gNumCases;
      plan_program::Dialog_Answer() = old_file;
      Merge_Client_File_Command();
      plan_program::Dialog_Answer().clear();
      std::string told;
      for (const auto& [number, parameter] : Shown_Message_Log()) told += std::to_string(number) + " " + parameter + "\n";
      return told + (gClientName == name && gNumCases == cases ? "the plan stays" : "the plan changed");
    });
    EXPECT_EQ(outcome, "787 ^1" + old_file + "\nthe plan stays");
  }
}

}  // namespace
