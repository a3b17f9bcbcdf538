// The rows that collect the allowed amounts of the activity items (worksheets 15 and 22 for
// passive activities, 82 and 83 for publicly traded partnerships) are fed rows while some item
// feeds them and input rows otherwise. Opening a plan with activities works that out from the
// items read; a saved plan that nothing feeds, or one never given activities, must show the same
// row types, not the calculated type the save would give an input row without its own default.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The target rows of the allowed amounts whose row type is neither input (0) nor fed (2).
std::string Allowed_Target_Rows_Neither_Input_Nor_Fed() {
  std::string wrong;
  for (basic::Int16 p = 1; p <= 57; ++p) {
    const basic::Int16 ws = static_cast<basic::Int16>(gAllowedTargets(p) / 100);
    const basic::Int16 row = static_cast<basic::Int16>(gAllowedTargets(p) % 100);
    const basic::Int16 t = Row_Type_Of(ws, row);
    if (t != 0 && t != 2) wrong += "(" + std::to_string(ws) + "," + std::to_string(row) + ")=" + std::to_string(t) + " ";
  }
  return wrong;
}

TEST(Allowed_Target_Rows, ANewPlanSavedHasTheTargetRowsAsInputRows) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/TARGETS0.KV";
  const std::string wrong = In_New_Program([&] {
    new_program::Save_As(path);
    return Allowed_Target_Rows_Neither_Input_Nor_Fed();
  });
  EXPECT_EQ(wrong, "");
}

// Generated plans with activities: seed 78 a passive activity without items, seed 7 one with
// partnership rows of the minimum tax.
class Allowed_Target_Rows_Seeds : public ::testing::TestWithParam<int> {};

TEST_P(Allowed_Target_Rows_Seeds, ThePlanSavedHasTheTargetRowTypesOfThePlanOpened) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/TARGETS" + std::to_string(GetParam()) + ".KV";
  std::string wrong;
  const std::string built = In_New_Program([&] {
    plan_generator::Choices choices(GetParam());
    plan_generator::Build_Plan(choices);
    new_program::Save_As(path);
    wrong = Allowed_Target_Rows_Neither_Input_Nor_Fed();
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gRowTypes"}), "");
}

INSTANTIATE_TEST_SUITE_P(Generated, Allowed_Target_Rows_Seeds, ::testing::Values(78, 7));

}  // namespace
