// The resident state entries of a multi-nonresident plan, typed into its worksheets, after the plan
// is saved and opened in a new program: the open takes the plan's states into their columns again,
// and the entries stay as the preparer typed them, not the defaults a new resident state gets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "fuzz/plan_tables.h"

namespace {

using basic::Int16;

// Column 1's resident filing status (worksheet 48 row 1) and personal exemptions (worksheet 49
// row 1).
std::string Resident_Entries() {
  std::ostringstream out;
  out << "filing status " << Cell_Value(48, 1, 1) << ", personal exemptions " << Cell_Value(49, 1, 1) << "\n";
  return out.str();
}

// The Oregon resident who files in California and Arizona: the resident return filed separately
// (3) with three personal exemptions typed on the state exemptions worksheet, calculated, saved.
TEST(Resident_Entries_Reopen, TheResidentFilingStatusAndExemptionsTypedInAMultiNonresidentPlanStayAfterAnOpen) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ResidentEntries.KV";
  const std::string saved = new_program::In_New_Program([&] {
    kvtest::Lay_Out_Multi_Nonresident_Plan();
    plan_generator::Open_Window(48);
    plan_generator::Go(1, 1);
    plan_generator::Type("3{ENTER}");
    plan_generator::Open_Window(49);
    plan_generator::Go(1, 1);
    plan_generator::Type("3{ENTER}");
    Run_Calculation();
    new_program::Save_As(path);
    return Resident_Entries() + "#tables\n" + new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(saved), "");
  const size_t split = saved.find("#tables\n");
  EXPECT_EQ(saved.substr(0, split), "filing status 3, personal exemptions 3\n");
  const std::string reopened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return Resident_Entries() + "#tables\n" + new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(reopened), "");
  const size_t at = reopened.find("#tables\n");
  EXPECT_EQ(reopened.substr(0, at), "filing status 3, personal exemptions 3\n");
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(saved.substr(split + 8)),
                                     plan_tables::From_Text(reopened.substr(at + 8)), "the plan saved",
                                     "the plan reopened", true),
            "");
}

}  // namespace
