// A K-1 line typed for an activity posts into a row that does not apply in any year of the plan
// (Other Miscellaneous Deductions of the itemized deductions worksheet, from 2018 on): the
// calculation leaves only not-applicable marks on the row, and the plan opened from the plan's
// file has the row as the plan saved had it, a row the activity's line feeds, whether or not the
// Individual Activities window was closed before the save (its close turns the fed rows that hold
// nothing back into entry rows). A line whose amount was taken out again leaves an entry row.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

constexpr basic::Int16 kItemizedWs = 7, kMiscRow = 33;
// K-1 line 58, Excess Deductions on Termination, on row 59 of the K-1 worksheet, posts there.
constexpr basic::Int16 kLineRow = 59;

struct Na_Target_Case {
  const char* name;
  const char* second_amount;  // typed over the first in the same cell, or nullptr
  bool close_window;          // the Individual Activities window opened and closed before the save
  basic::Int16 row_type;      // of the target row in the plan saved
};
void PrintTo(const Na_Target_Case& k, std::ostream* out) { *out << k.name; }

class K1_Target_Not_Applicable : public ::testing::TestWithParam<Na_Target_Case> {};

std::string Plan_With_The_Line(const Na_Target_Case& k, const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    // The first year 2019 in the Assumptions dialog: every column is a year without the row.
    Assumptions_Form f;
    Assumptions_Load(f);
    basic::Int16 pick = -1;
    for (size_t i = 0; i < f.items[3].size(); ++i)
      if (f.items[3][i] == "2019") pick = static_cast<basic::Int16>(i);
    if (pick < 0) return std::string("#failed\nno first year 2019\n");
    Choose_Combo_Item(f, 3, pick);
    Validate_Assumption_Combo(f, 3);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    // An activity that is not passive, its answers No: opening it opens its K-1 worksheet.
    grid::FakeSpread grid;
    if (!Open_Activities_Window(grid)) return std::string("#failed\nno activities window\n");
    grid.SetText(1, 1, "Oak Partners");
    Commit_Activity_Cell(1, 1, "Oak Partners");
    for (basic::Int16 col = 2; col <= 8; ++col) {
      const std::string text = gActivityFlags(1, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : " No";
      grid.SetText(col, 1, text);
      Commit_Activity_Cell(col, 1, text);
    }
    if (!Open_Activity_Item(1, 1).opened) return std::string("#failed\nthe activity did not open\n");
    frmWsTemplate* k1 = Active_Ws_Form();
    if (!k1 || k1->Worksheet() != 64) return std::string("#failed\nno K-1 worksheet\n");
    Go(kLineRow, 2);
    Type("52000{ENTER}");
    if (k.second_amount) {
      Go(kLineRow, 2);
      Type(std::string(k.second_amount) + "{ENTER}");
    }
    Commit_Cell_Entry(*k1);
    for (basic::Int16 c = 1; c <= gColumnCount; ++c)
      if (!basic::Is_NA(gCellValues(kItemizedWs, kMiscRow, c)))
        return std::string("#failed\nthe target row applies in column ") + std::to_string(c) + "\n";
    if (k.close_window) {
      grid::FakeSpread again;
      if (!Open_Activities_Window(again)) return std::string("#failed\nno activities window\n");
      Close_Activities_Window();
    }
    if (Row_Type_Of(kItemizedWs, kMiscRow) != k.row_type)
      return "#failed\nthe target row's type is " + std::to_string(Row_Type_Of(kItemizedWs, kMiscRow)) + "\n";
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST_P(K1_Target_Not_Applicable, TheTargetRowIsThatOfThePlanOpened) {
  new_program::Start();
  const Na_Target_Case& k = GetParam();
  const std::string path = new_program::Folder() + "/plans/NATARGET_" + k.name + ".KV";
  const std::string built = Plan_With_The_Line(k, path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gRowTypes", "gCellValues", "gK1Blocks"}), "");
}

INSTANTIATE_TEST_SUITE_P(Generated_Plans, K1_Target_Not_Applicable,
                         ::testing::Values(Na_Target_Case{"WindowClosed", nullptr, true, rtFed},
                                           Na_Target_Case{"WindowNotClosed", nullptr, false, rtFed},
                                           Na_Target_Case{"AmountTakenOut", "0", true, rtInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
