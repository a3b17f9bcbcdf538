// A custom subworksheet under a row that does not apply: the wages worksheet's withholding of other
// states (worksheet 9 row 25) is not applicable in every column while no nonresident state's
// estimate worksheet is in use. A double click on that row opens no subworksheet (whose amounts
// would have nowhere to go) and tells the preparer so; the plan saved holds no subworksheet and no
// mark written as a typed amount, and the plan opened in a new program is the plan saved.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

TEST(Custom_Subworksheet_Marks, ASubworksheetUnderARowThatDoesNotApplyIsThePlanSavedAfterAnOpen) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/MARKS.KV";
  // In a new program: worksheet 9 opened from the list, its row 25 double-clicked in its first
  // amount column, an amount typed where the cursor then stands (the row's cell, which takes no
  // keys), the plan saved.
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    frmWsTemplate* wages = Open_Window(9);
    if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
    wages->Double_Click_Grid_Cell(2, 26);
    if (Active_Ws_Form() != wages) return std::string("#failed\na subworksheet opened from a row that does not apply\n");
    if (Shown_Message_Log().empty() || Shown_Message_Log().back().first != 216)
      return std::string("#failed\nthe preparer was not told that the row does not apply\n");
    Type("500{ENTER}");
    Commit_Cell_Entry(*wages);
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");

  // No subworksheet is written, and no mark as if typed.
  const std::string text = new_program::File_Text(path);
  EXPECT_EQ(text.find("\r\nCW 715 "), std::string::npos) << text;

  // Opened in a new program: the same plan.
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCustomWsRecords", "gWsFeedPairs"}), "");
}

}  // namespace
