// Not-applicable marks through the Assumptions dialog: the marks the calculation gives a plan are
// those of the plan opened in a new program after the save.
// - OK with nothing changed leaves the plan's figures as they were: with security lots in the
//   plan, the layout step that follows posts the analyzer's totals again without a
//   recalculation, and a row those totals reach that does not apply in the plan's years (the 2003
//   capital gain rows of worksheet 121) keeps its not-applicable mark.
// - Fewer years: a column that held a year from 2018 holds 2017 of the second case, and a
//   worksheet out of use at the change (the adjustments to income, worksheet 3, brought in later
//   by an entry on worksheet 26) shows no mark of the old year there.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

TEST(Assumption_Marks, OkWithoutAChangeKeepsTheMarksOfTheRowsTheLotsReach) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/UNCHANGED.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    // Lots typed into the analyzer window (which puts the capital gain worksheets in use).
    Choices choices(12);
    Steps steps;
    Type_Lots(choices, steps);
    if (steps.empty() || gWorksheetInUse(121) >= 0) return std::string("#failed\nno lots, or worksheet 121 not in use\n");
    // Assumptions, then OK with nothing changed.
    Assumptions_Form f;
    Assumptions_Load(f);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  // 2017 to 2019: the 2003 rows do not apply.
  EXPECT_NE(built.find("gCellValues(121,3,1) = 0.001\n"), std::string::npos);
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues"}), "");
}

TEST(Assumption_Marks, AWorksheetOutOfUseAtAChangeOfYearsShowsNoMarkOfTheOldYears) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ONEYEAR.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    if (gColumnCount != 6 || gColumnYears(2) != 2018 || gWorksheetInUse(3) < 0)
      return std::string("#failed\nnot the new plan of two cases of 2017 to 2019\n");
    // Two cases of one year: column 2 becomes the second case's 2017.
    Assumptions_Form f;
    Assumptions_Load(f);
    Choose_Combo_Item(f, 2, 0);
    Validate_Assumption_Combo(f, 2);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    if (gColumnCount != 2 || gColumnYears(2) != 2017) return std::string("#failed\nthe years did not change\n");
    // An amount on worksheet 26, which brings worksheet 3 into use.
    if (!Open_Window(26)) return std::string("#failed\nworksheet 26 did not open\n");
    Go(15, 2);
    Type("250{ENTER}");
    if (frmWsTemplate* w = Active_Ws_Form()) Commit_Cell_Entry(*w);
    if (gWorksheetInUse(3) >= 0) return std::string("#failed\nworksheet 3 not in use\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(built.find("gCellValues(3,22,2) = 0.001\n"), std::string::npos) << "the 2018 mark of domestic production";
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues"}), "");
}

}  // namespace
