// The K-1 worksheet of an activity whose K-1 lines are typed is in use in the plan, as it is in
// the plan opened from the plan's file: the file carries the lines of every activity with K-1
// amounts, and reading them puts the activity's K-1 worksheet in use.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The generated plan of seed 78: an activity made in the Individual Activities window, its K-1
// worksheet opened and K-1 lines typed into it. Only the worksheets in use are compared here.
TEST(Activity_K1_In_Use, AnActivitysK1WorksheetWithTypedLinesIsInUseAsAfterAnOpen) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/K1INUSE.KV";
  const std::string built = In_New_Program([&] {
    plan_generator::Choices choices(78);
    plan_generator::Build_Plan(choices);
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gWorksheetInUse"}), "");
}

}  // namespace
