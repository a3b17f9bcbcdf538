// The filing status of a column lives on the federal main worksheet (row 1) and on its copy, the
// filing status worksheet 21 (row 1); a client file gives the copy back and the open takes the
// federal row from it. Columns that an assumption change adds must therefore hold the same status
// in both rows, or the plan opened files the new years otherwise than the plan saved.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The new plan's two cases of 2017 to 2019, its filing status worksheet opened, given a fourth year (2020) and a third case in the
// Assumptions dialog: the new columns of a plain plan take the list's default status (Joint) on
// both rows, and their filer is not claimed as a dependent.
TEST(Filing_Status_Copy, ColumnsAnAssumptionChangeAddsFileAsTheirCopySaysAfterAnOpen) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/MOREYEARS.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    if (gColumnCount != 6 || gNumYears != 3) return std::string("#failed\nnot the new plan of two cases of three years\n");
    // The filing status worksheet opened, which puts it in use.
    if (!Open_Window(21) || gWorksheetInUse(21) >= 0) return std::string("#failed\nworksheet 21 not in use\n");
    Assumptions_Form f;
    Assumptions_Load(f);
    Choose_Combo_Item(f, 1, 2);
    Validate_Assumption_Combo(f, 1);
    Choose_Combo_Item(f, 2, 3);
    Validate_Assumption_Combo(f, 2);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    if (gColumnCount != 12 || gColumnYears(4) != 2020) return std::string("#failed\nthe cases and years did not change\n");
    std::string wrong;
    // Columns 4 and 8 (2020 of cases 1 and 2) and 9 to 12 (case 3) are new.
    for (basic::Int16 c : {4, 8, 9, 10, 11, 12}) {
      const std::string at = "column " + std::to_string(c) + ": ";
      if (gCellValues(1, 1, c) != gCellValues(21, 1, c))
        wrong += at + "worksheet 1 row 1 = " + std::to_string(gCellValues(1, 1, c)) + ", worksheet 21 row 1 = " +
                 std::to_string(gCellValues(21, 1, c)) + "\n";
      if (gCellValues(1, 1, c) != 2) wrong += at + "filing status " + std::to_string(gCellValues(1, 1, c)) + "\n";
      if (gCellValues(21, 3, c) == 2) wrong += at + "claimed as a dependent\n";
    }
    if (!wrong.empty()) return "#failed\n" + wrong;
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gSummaryValues"}), "");
}

}  // namespace
