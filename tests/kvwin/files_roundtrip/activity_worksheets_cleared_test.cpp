// Amounts typed on the partnership worksheet (82) before the plan has a publicly traded
// partnership: an activity typed into the Individual Activities window that is not one, and the
// window closed, clear worksheet 82 by the activity rules. The plan is then calculated without
// those amounts, as the plan opened in a new program after the save is.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

plan_tables::Tables Cell_Tables(const std::string& text) {
  plan_tables::Tables picked;
  for (const plan_tables::Table& t : plan_tables::From_Text(text))
    if (t.name == "gCellValues") picked.push_back(t);
  return picked;
}

TEST(Activity_Worksheets_Cleared, AClearedPartnershipWorksheetLeavesThePlanCalculatedWithoutIt) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/CLEARED82.KV";
  const std::string built = In_New_Program([&] {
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
      grid.SetText(col, 1, "N");
      Commit_Activity_Cell(col, 1, "N");
    }
    Close_Activities_Window();
    if (gWorksheetInUse(82) < 0) return std::string("#failed\nworksheet 82 still in use\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(reopened), "");
  EXPECT_EQ(plan_tables::Differences(Cell_Tables(built), Cell_Tables(reopened), "the plan saved", "the plan reopened", true),
            "");
}

}  // namespace
