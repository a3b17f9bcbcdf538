// The Assumptions dialog confirmed with OK and nothing changed leaves the plan's figures as they
// were: with security lots in the plan, the layout step that follows posts the analyzer's totals
// again without a recalculation, and a row those totals reach that does not apply in the plan's
// years (the 2003 capital gain rows of worksheet 121) keeps its not-applicable mark. The plan
// saved then is the plan opened in a new program.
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

TEST(Unchanged_Assumptions, OkWithoutAChangeKeepsTheMarksOfTheRowsTheLotsReach) {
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
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(reopened), "");
  EXPECT_EQ(plan_tables::Differences(Cell_Tables(built), Cell_Tables(reopened), "the plan saved", "the plan reopened", true),
            "");
}

}  // namespace
