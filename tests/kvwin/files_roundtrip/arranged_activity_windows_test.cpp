// A passive activity's item typed into its item window, then an activity that is not passive added
// in the Individual Activities window and opened: the activities are arranged (the one that is not
// passive goes first, the passive one becomes the second), and the plan saved is the plan opened in
// a new program. The item window still open names the passive activity under its new number, so
// the open brings it back with the activity items worksheet in use and the item's answers; the
// worksheet-list entry the added activity's K-1 worksheet had under its first number is out of use.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using new_program::In_New_Program;

TEST(Arranged_Activity_Windows, TheActivitiesArrangedWithTheirWindowsOpenAreThoseOfThePlanOpened) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ARRANGED.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    if (std::string e = typed_activity::Type_And_Open("Rental Oak", true, 84, false); !e.empty()) return "#failed\n" + e + "\n";
    frmWsTemplate* item = Active_Ws_Form();
    // The item's current-year amount, its first value row (9), in the first column.
    Go(9, 1);
    Type("1500{ENTER}");
    Commit_Cell_Entry(*item);
    if (std::string e = typed_activity::Type_And_Open("A & A", false, 64, false); !e.empty()) return "#failed\n" + e + "\n";
    std::string first, second;
    Get_Activity_Text(1, 1, first);
    Get_Activity_Text(2, 1, second);
    if (first != "A & A" || second != "Rental Oak" || gItemActivity(1) != 2)
      return "#failed\nthe activities were not arranged: " + first + ", " + second + "\n";
    // A K-1 line typed into the added activity's K-1 window goes into its block.
    frmWsTemplate* k1 = Active_Ws_Form();
    Go(2, 1);
    Type("2500{ENTER}");
    Commit_Cell_Entry(*k1);
    if (gActivityK1Block(1) == 0 || gK1Blocks(gActivityK1Block(1), 1, 1) != 2500)
      return std::string("#failed\nthe K-1 line is not the added activity's\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path,
                                       {"gWorksheetInUse", "gItemColumnCodes", "gItemColumnStates", "gActivityValues",
                                        "gCellValues", "gRowTypes", "gWorksheetRowCount", "gK1Blocks"}),
            "");
}

}  // namespace
