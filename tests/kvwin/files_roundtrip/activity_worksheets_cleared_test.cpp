// Amounts typed on the partnership worksheet (82) before the plan has a publicly traded
// partnership: an activity typed into the Individual Activities window that is not one, and the
// window closed, clear worksheet 82 by the activity rules. The plan is then calculated without
// those amounts, as the plan opened in a new program after the save is, and the partnership
// worksheets are out of use in it as they are in the plan opened (the file does not say how a
// worksheet came to be out of use).
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The plan built and saved to `path`: its tables' text.
std::string Plan_With_Worksheet_82_Cleared(const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    if (!Open_Window(82)) return std::string("#failed\nworksheet 82 did not open\n");
    Go(10, 1);
    Type("-300{ENTER}");
    Go(12, 1);
    Type("4000{ENTER}");
    if (frmWsTemplate* w = Active_Ws_Form()) Commit_Cell_Entry(*w);
    if (gWorksheetInUse(82) >= 0) return std::string("#failed\nworksheet 82 not in use\n");
    // An activity answered No to every question, then the window closed.
    grid::FakeSpread grid;
    if (!Open_Activities_Window(grid)) return std::string("#failed\nno activities window\n");
    grid.SetText(1, 1, "Oak Street");
    Commit_Activity_Cell(1, 1, "Oak Street");
    for (basic::Int16 col = 2; col <= 8; ++col) {
      // The cell as the window's key handler leaves it for the N key.
      grid.SetText(col, 1, " No");
      Commit_Activity_Cell(col, 1, " No");
    }
    Close_Activities_Window();
    if (gWorksheetInUse(82) < 0) return std::string("#failed\nworksheet 82 still in use\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST(Activity_Worksheets_Cleared, AClearedPartnershipWorksheetLeavesThePlanCalculatedWithoutIt) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/CLEARED82.KV";
  const std::string built = Plan_With_Worksheet_82_Cleared(path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues"}), "");
}

TEST(Activity_Worksheets_Cleared, ThePartnershipWorksheetsAreOutOfUseAsInThePlanOpened) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/CLEARED82USE.KV";
  const std::string built = Plan_With_Worksheet_82_Cleared(path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gWorksheetInUse"}), "");
}

}  // namespace
