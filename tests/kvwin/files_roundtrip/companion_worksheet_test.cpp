// A worksheet put in use on the way to another keeps the plan's other worksheets as they are when
// the plan is opened again: an amount typed on worksheet 8 puts the capital gains worksheet (4) in
// use on its path, without the worksheet that opening worksheet 4 itself brings in (92, whose path
// leads through 4). The plan opened in a new program has worksheet 92 out of use as the plan
// saved, with its rows and marks.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

TEST(Companion_Worksheet, AWorksheetInUseOnAnothersPathDoesNotBringItsCompanionInAtAnOpen) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/COMPANION.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    if (!Open_Window(8)) return std::string("#failed\nworksheet 8 did not open\n");
    Go(23, 2);
    Type("1200{ENTER}");
    if (frmWsTemplate* w = Active_Ws_Form()) Commit_Cell_Entry(*w);
    if (gWorksheetInUse(4) >= 0 || gWorksheetInUse(92) < 0)
      return std::string("#failed\nnot worksheet 4 in use without 92\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(reopened), "");
  EXPECT_EQ(reopened.find("gWorksheetInUse(92) = -1\n"), std::string::npos) << "worksheet 92 came into use";
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gRowTypes"}), "");
}

}  // namespace
