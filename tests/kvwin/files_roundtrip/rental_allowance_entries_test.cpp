// Amounts typed on the rental allowance worksheet (86), opened from the worksheet list, in a plan
// whose activity is not passive: the plan saved with the activity's window open holds them, and the plan opened from its file in a new program holds them too, with the same
// calculated rows.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The plan built and saved to `path`: its tables' text.
std::string Plan_With_Rental_Allowance_Entries(const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    if (!Open_Window(86)) return std::string("#failed\nworksheet 86 did not open\n");
    Go(2, 1);
    Type("-300{ENTER}");
    Go(4, 1);
    Type("-25000{ENTER}");
    if (frmWsTemplate* w = Active_Ws_Form()) Commit_Cell_Entry(*w);
    if (gCellValues(86, 4, 1) != -25000) return std::string("#failed\nrow 4 of worksheet 86 not typed\n");
    if (gWorksheetInUse(15) >= 0) return std::string("#failed\nworksheet 15 not in use " + std::to_string(gWorksheetInUse(86)) + "\n");
    // An activity answered No to every question, then opened from the window (its K-1 lines).
    grid::FakeSpread grid;
    if (!Open_Activities_Window(grid)) return std::string("#failed\nno activities window\n");
    grid.SetText(1, 1, "Royalty");
    Commit_Activity_Cell(1, 1, "Royalty");
    for (basic::Int16 col = 2; col <= 8; ++col) {
      grid.SetText(col, 1, " No");
      Commit_Activity_Cell(col, 1, " No");
    }
    if (!Open_Activity_Item(1, 1).opened) return std::string("#failed\nthe activity did not open\n");
    if (gActivityCount < 1) return std::string("#failed\nno activity\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST(Rental_Allowance_Entries, TheTypedAmountsAndTheirCalculationComeBackFromTheFile) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/RENTAL86.KV";
  const std::string built = Plan_With_Rental_Allowance_Entries(path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gWorksheetInUse"}), "");
}

}  // namespace
