// A year the Assumptions dialog adds after the last year of the law tables takes its standard
// deduction from the last year's amounts, indexed by the plan's own inflation rate as the plan's
// file gives it.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// The sample plan (its first case married filing jointly, 2016 to 2018, inflation "IN 2.5") opened in the
// program and given a fourth year, 2019. The basic standard deduction for a joint return is
// 12,700 for 2017 (Rev. Proc. 2016-55, section 3.15) and 24,000 for 2018 (Internal Revenue Code
// section 63(c)(7)(A) as amended by Public Law 115-97; 2018 Form 1040 instructions, line 8).
// After 2018 the program indexes the single amount of 12,000 from 2017 by the plan's inflation
// for each year after 2018, rounded down to a multiple of 100, and doubles it for a joint
// return: 2019 is 12,000 x 1.025 = 12,300, twice 24,600.
TEST(Later_Year_Deduction, AYearAddedAfterTheLawTablesIndexesTheStandardDeductionByThePlansInflation) {
  new_program::Start();
  const std::string out = In_New_Program([&] {
    using namespace plan_generator;
    new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
    if (gNumYears != 3 || gColumnYears(3) != 2018) return std::string("#failed\nnot the sample's three years\n");
    Assumptions_Form f;
    Assumptions_Load(f);
    Choose_Combo_Item(f, 2, 3);  // 4 years
    Validate_Assumption_Combo(f, 2);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    if (gNumYears != 4 || gColumnYears(4) != 2019) return std::string("#failed\nno fourth year\n");
    Run_Calculation();
    std::string s;
    for (basic::Int16 c = 2; c <= 4; ++c)
      s += std::to_string(gColumnYears(c)) + " status " + std::to_string(static_cast<int>(gCellValues(1, 1, c))) +
           " standard deduction " + std::to_string(static_cast<long>(gCellValues(1, 8, c))) + " basic " +
           std::to_string(static_cast<long>(gCellValues(175, 1, c))) + "\n";
    return s;
  });
  ASSERT_EQ(new_program::Failure_Of(out), "");
  EXPECT_EQ(out,
            "2017 status 2 standard deduction 12700 basic 12700\n"
            "2018 status 2 standard deduction 24000 basic 24000\n"
            "2019 status 2 standard deduction 24600 basic 24600\n");
}

}  // namespace
