// The passive activity worksheets (15, and 22 for the minimum tax) are all figures of the
// calculation, which clears every row of them in each pass. Their rows without a caption only
// separate the groups: they take no entry and open no custom subworksheet. A subworksheet opened
// from one fed nothing the calculation kept; its total came back into the row only in the plan
// opened from the file, until the next calculation.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

TEST(Passive_Spacer_Rows, ARowBetweenTheGroupsOpensNoSubworksheetAndThePlanOpenedIsThePlanSaved) {
  struct Case {
    basic::Int16 worksheet, row;
  } const cases[] = {{22, 8}, {22, 13}, {15, 13}, {15, 18}};
  new_program::Start();
  for (const Case& k : cases) {
    const std::string where = "worksheet " + std::to_string(k.worksheet) + " row " + std::to_string(k.row);
    SCOPED_TRACE(where);
    const std::string path = new_program::Folder() + "/plans/SPACER" + std::to_string(k.worksheet) + "_" +
                             std::to_string(k.row) + ".KV";
    const std::string built = In_New_Program([&] {
      using namespace plan_generator;
      frmWsTemplate* parent = Open_Window(k.worksheet);
      if (!parent) return std::string("#failed\nthe worksheet did not open\n");
      // A double click on the row's first amount cell, and an amount typed where the cursor stands.
      parent->Double_Click_Grid_Cell(2, k.row + 1);
      if (frmWsTemplate* f = Active_Ws_Form(); f && f->Worksheet() >= gFirstCustomWs) {
        Go(1, 0);
        Type("Rental{ENTER}");
        Go(1, 1);
        Type("1200{ENTER}");
      } else {
        Go(k.row, 1);
        Type("1200{ENTER}");
      }
      if (frmWsTemplate* f = Active_Ws_Form()) Commit_Cell_Entry(*f);
      std::string wrong;
      if (gRowTypes(k.worksheet, k.row) != 3) wrong += "row type " + std::to_string(gRowTypes(k.worksheet, k.row)) + "\n";
      if (gWorksheetInUse(gFirstCustomWs) < 0) wrong += "a custom subworksheet opened from the row\n";
      if (!wrong.empty()) return "#failed\n" + wrong;
      new_program::Save_As(path);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gRowTypes", "gCustomWsRecords"}), "");
  }
}

}  // namespace
