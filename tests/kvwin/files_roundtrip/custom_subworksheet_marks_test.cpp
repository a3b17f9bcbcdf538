// A custom subworksheet under a row that does not apply: the wages worksheet's withholding of other
// states (worksheet 9 row 25) is not applicable in every column while no nonresident state's
// estimate worksheet is in use, and a subworksheet opened from it shows the marks of its parent
// row in every column. Those marks are the calculation's, not the preparer's: the plan saved
// does not write them as typed amounts, and the plan opened in a new program is the plan saved.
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
  // amount column (a new custom subworksheet), a caption and an amount typed, the plan saved.
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    frmWsTemplate* wages = Open_Window(9);
    if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
    wages->Double_Click_Grid_Cell(2, 26);
    frmWsTemplate* sub = Active_Ws_Form();
    if (!sub || sub->Worksheet() != gFirstCustomWs) return std::string("#failed\nno custom subworksheet opened\n");
    Go(1, 0);
    Type("Employer in Ohio{ENTER}");
    Go(1, 1);
    Type("500{ENTER}");
    Commit_Cell_Entry(*sub);
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");

  // The subworksheet's row is written with amounts only: no mark saved as if typed.
  std::ifstream in(path, std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  const std::string text = file.str();
  const size_t cw = text.find("\r\nCW 715 925\r\n");
  ASSERT_NE(cw, std::string::npos) << text;
  const std::string first_row = text.substr(cw + 14, text.find("\r\n", cw + 14) - cw - 14);
  EXPECT_EQ(first_row.find(".001"), std::string::npos) << first_row;
  EXPECT_NE(first_row.find(",Employer in Ohio"), std::string::npos) << first_row;

  // Opened in a new program: the same plan.
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCustomWsRecords", "gWsFeedPairs"}), "");
}

}  // namespace
