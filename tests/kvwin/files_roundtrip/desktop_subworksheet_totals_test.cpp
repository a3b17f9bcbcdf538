// A plan saved with its windows open (the desktop) and opened in a new program: opening the saved
// window of a custom subworksheet without amounts puts it in use again, and that activation writes
// every custom subworksheet's total into the row it feeds. The charitable contributions worksheet
// (13) takes its amounts as positive figures: a subworksheet whose total is -25,000 feeds its row
// with 25,000 after the calculation. The plan opened shows the row as the plan saved does.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

TEST(Desktop_Subworksheet_Totals, ARowFedByASubworksheetShowsTheCalculatedAmountAfterAnOpenWithItsWindows) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/DESKTOP_TOTALS.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    // Worksheet 13 row 29 (a conservation contribution carryover) from a subworksheet with -25,000.
    frmWsTemplate* charity = Open_Window(13);
    if (!charity) return std::string("#failed\nworksheet 13 did not open\n");
    charity->Double_Click_Grid_Cell(2, 30);
    frmWsTemplate* sub = Active_Ws_Form();
    if (!sub || sub->Worksheet() < gFirstCustomWs) return std::string("#failed\nno custom subworksheet opened\n");
    Go(1, 0);
    Type("Land trust{ENTER}");
    Go(1, 1);
    Type("-25000{ENTER}");
    Commit_Cell_Entry(*sub);
    // A second subworksheet, under row 2, with a caption and no amount; its window stays open.
    charity = Open_Window(13);
    if (!charity) return std::string("#failed\nworksheet 13 did not open again\n");
    charity->Double_Click_Grid_Cell(2, 3);
    frmWsTemplate* empty = Active_Ws_Form();
    if (!empty || empty->Worksheet() <= sub->Worksheet()) return std::string("#failed\nno second subworksheet opened\n");
    Go(1, 0);
    Type("Church{ENTER}");
    Commit_Cell_Entry(*empty);
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  // The calculation took the subworksheet's total as a positive figure.
  ASSERT_NE(built.find("gCellValues(13,29,1) = 25000\n"), std::string::npos);
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gRowTypes", "gWorksheetInUse", "gCustomWsRecords"}), "");
}

}  // namespace
