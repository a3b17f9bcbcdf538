// A custom subworksheet made by a double click on a passive activity's item row, in its item window, with an
// amount typed into it; then another passive activity typed and opened from the Individual
// Activities window, whose item worksheet takes the place of the first one's: the plan saved is the
// plan opened in a new program. The item's row opens the subworksheet and is fed its total in both.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using new_program::In_New_Program;

TEST(Item_Row_Subworksheet, TheSubworksheetOfAnItemRowIsSavedAndOpenedWithTheItem) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ITEMROW.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    if (std::string e = typed_activity::Type_And_Open("Rental Oak", true, 84, true); !e.empty()) return "#failed\n" + e + "\n";
    frmWsTemplate* item = Active_Ws_Form();
    // The item's current income (its first value row, 9), and a double click on its AMT adjustment
    // (row 10).
    Go(9, 1);
    Type("1500{ENTER}");
    Commit_Cell_Entry(*item);
    Go(10, 1);
    item->Double_Click_Grid_Cell(2, 10 + 1);
    frmWsTemplate* sub = Active_Ws_Form();
    if (!sub || sub == item || sub->Worksheet() < gFirstCustomWs)
      return std::string("#failed\nno subworksheet of the item's row\n");
    const basic::Int16 made = sub->Worksheet();
    Go(1, 0);
    Type("depreciation{ENTER}");
    Go(1, 1);
    Type("400{ENTER}");
    Commit_Cell_Entry(*sub);
    if (std::string e = typed_activity::Type_And_Open("Rental Pine", true, 84, true); !e.empty()) return "#failed\n" + e + "\n";
    Run_Calculation();
    const basic::Int16 slot = 1;
    if (gItemActivity(slot) != 1 || gWsFeedPairs(static_cast<basic::Int16>(213 + slot)).Find_Second(2) != made ||
        gActivityValues(slot, 2, 1) != 400)
      return "#failed\nthe item's row does not open subworksheet " + std::to_string(made) + " or holds " +
             std::to_string(gActivityValues(slot, 2, 1)) + "\n";
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gWsFeedPairs", "gCustomWsRecords", "gWorksheetInUse", "gWorksheetRowCount",
                                                          "gActivityValues", "gCellValues"}),
            "");
}

}  // namespace
