// The health coverage worksheet figured for a household, then a number of exemptions typed that
// makes the family too large for it (more than 30: message 665, the worksheet is not computed):
// the plan saved is the plan opened in a new program. No figure of the household as it was stays
// in the column, neither the premium tax credit it posted to the credits (a 2017 column) nor the
// not-applicable marks of the shared responsibility payment rows (a 2019 column); the preparer's
// entries on the worksheet stay.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

constexpr basic::Int16 kHealthWs = 182;

struct Family_Size_Case {
  const char* name;
  basic::Int16 column;  // of the new plan: two cases of 2017 to 2019, years within cases
  bool premiums;        // 12 months of coverage, 5,000 of premiums, 6,000 of benchmark premiums
};
void PrintTo(const Family_Size_Case& k, std::ostream* out) { *out << k.name; }

class Health_Family_Size : public ::testing::TestWithParam<Family_Size_Case> {};

std::string Exemptions(basic::Int16 column, const std::string& typed) {
  using namespace plan_generator;
  frmWsTemplate* f = Open_Window(1);
  if (!f) return "worksheet 1 did not open";
  Go(2, column);
  Type(typed + "{ENTER}");
  Commit_Cell_Entry(*f);
  return "";
}

std::string Plan_With_A_Large_Family(const Family_Size_Case& k, const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    if (gColumnCount != 6) return std::string("#failed\nnot the new plan of two cases of three years\n");
    if (std::string e = Exemptions(k.column, "2"); !e.empty()) return "#failed\n" + e + "\n";
    frmWsTemplate* health = Open_Window(kHealthWs);
    if (!health) return std::string("#failed\nthe health coverage worksheet did not open\n");
    if (k.premiums) {
      for (const auto& [row, amount] : {std::pair<basic::Int16, const char*>{35, "12"}, {36, "5000"}, {37, "6000"}}) {
        Go(row, k.column);
        Type(std::string(amount) + "{ENTER}");
      }
      Commit_Cell_Entry(*health);
      // Household income 0: the credit is the premiums paid, all below the benchmark.
      if (gCellValues(kHealthWs, 43, k.column) != 5000 || gCellValues(10, 36, k.column) != 5000)
        return "#failed\nno credit of 5,000 before the change: " + std::to_string(gCellValues(10, 36, k.column)) + "\n";
    } else if (!basic::Is_NA(gCellValues(kHealthWs, 80, k.column)) || !basic::Is_NA(gCellValues(23, 5, k.column))) {
      return std::string("#failed\nthe payment rows of the later year are not marked before the change\n");
    }
    if (std::string e = Exemptions(k.column, "31"); !e.empty()) return "#failed\n" + e + "\n";
    if (gCellValues(10, 36, k.column) != 0 || gCellValues(kHealthWs, 43, k.column) != 0 ||
        gCellValues(23, 5, k.column) != 0)
      return "#failed\nthe worksheet's figures of the family before stay: credit " +
             std::to_string(gCellValues(10, 36, k.column)) + ", payment " + std::to_string(gCellValues(23, 5, k.column)) +
             "\n";
    if (k.premiums && gCellValues(kHealthWs, 36, k.column) != 5000)
      return std::string("#failed\nthe premiums typed are gone\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST_P(Health_Family_Size, TheColumnIsThatOfThePlanOpened) {
  new_program::Start();
  const Family_Size_Case& k = GetParam();
  const std::string path = new_program::Folder() + "/plans/FAMILY_" + k.name + ".KV";
  const std::string built = Plan_With_A_Large_Family(k, path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gRowTypes"}), "");
}

INSTANTIATE_TEST_SUITE_P(Generated_Plans, Health_Family_Size,
                         ::testing::Values(Family_Size_Case{"CreditOf2017", 1, true},
                                           Family_Size_Case{"MarksOf2019", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
