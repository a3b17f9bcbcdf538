// A passive activity's item, its amounts typed into the item worksheet, then the plan's cases or
// years changed in the Assumptions dialog: the plan saved is the plan opened in a new program.
// - The item's worksheet is in use, as the plan opened from the file has it (the file carries
//   every item with its first amount row).
// - The item's amounts, its allowed amounts, the activity's totals and its "Sold this year"
//   answers follow the columns of the change; a column dropped keeps none of them. The item
//   window, open through the change, shows the item's amounts in their new columns.
// - The activity's copy of worksheet 187, out of use, takes nothing in a column the change adds
//   (no file brings back a default answer there).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// A change of the Assumptions dialog: a combo (1 cases, 2 years) and the list position chosen;
// combo 0 is no change.
struct Item_Columns_Case {
  const char* name;
  int combo;
  basic::Int16 pick;
  basic::Int16 columns_after;
  // Where the two amounts typed (1,500 in column 4, -2,500 in column 6) are after the change, 0
  // where they are gone.
  basic::Int16 column_of_1500, column_of_2500;
};
void PrintTo(const Item_Columns_Case& k, std::ostream* out) { *out << k.name; }

class Activity_Item_Columns : public ::testing::TestWithParam<Item_Columns_Case> {};

// The plan built and saved to `path`: its tables' text.
std::string Plan_With_An_Item(const Item_Columns_Case& k, const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    if (gColumnCount != 6) return std::string("#failed\nnot the new plan of two cases of three years\n");
    // A passive activity typed into the Individual Activities window: Passive Yes, the other
    // answers No, then the activity opened on its first item.
    grid::FakeSpread grid;
    if (!Open_Activities_Window(grid)) return std::string("#failed\nno activities window\n");
    grid.SetText(1, 1, "Duplex");
    Commit_Activity_Cell(1, 1, "Duplex");
    for (basic::Int16 col = 2; col <= 8; ++col) {
      // The cell as the window's key handler leaves it for the key.
      const std::string text = gActivityFlags(1, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : col == 2 ? "Yes" : " No";
      grid.SetText(col, 1, text);
      Commit_Activity_Cell(col, 1, text);
    }
    if (!Open_Activity_Item(1, 1).opened) return std::string("#failed\nthe activity did not open\n");
    frmWsTemplate* item = Active_Ws_Form();
    if (!item || item->Worksheet() != 84) return std::string("#failed\nno item worksheet\n");
    // The item's current-year amount (its first value row, 9) in the first year of the second
    // case and in the last column.
    Go(9, 4);
    Type("1500{ENTER}");
    Go(9, 6);
    Type("-2500{ENTER}");
    Commit_Cell_Entry(*item);
    if (gActivityValues(1, 1, 4) != 1500 || gActivityValues(1, 1, 6) != -2500)
      return std::string("#failed\nthe item's amounts were not stored\n");
    if (k.combo != 0) {
      Prepare_Active_Cell(*item);
      Assumptions_Form f;
      Assumptions_Load(f);
      Choose_Combo_Item(f, k.combo, k.pick);
      Validate_Assumption_Combo(f, k.combo);
      Assumptions_OK(f);
      if (!f.unloaded) Assumptions_Cancel(f);
      Apply_Cases_Years_Layout();
    }
    if (gColumnCount != k.columns_after) return std::string("#failed\nthe columns did not change\n");
    // The item's amounts where the change put them, in the item's store and in its worksheet as
    // the window shows it.
    for (auto [column, amount] : {std::pair{k.column_of_1500, 1500.0}, std::pair{k.column_of_2500, -2500.0}}) {
      if (column == 0) continue;
      if (gActivityValues(1, 1, column) != amount)
        return "#failed\nthe item's amount " + std::to_string(amount) + " is not in column " + std::to_string(column) + "\n";
      if (gCellValues(84, 9, column) != amount)
        return "#failed\nthe item worksheet shows no " + std::to_string(amount) + " in column " + std::to_string(column) + "\n";
    }
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST_P(Activity_Item_Columns, TheActivitysTablesAreThoseOfThePlanOpened) {
  new_program::Start();
  const Item_Columns_Case& k = GetParam();
  const std::string path = new_program::Folder() + "/plans/ITEMCOLS_" + k.name + ".KV";
  const std::string built = Plan_With_An_Item(k, path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path,
                                       {"gWorksheetInUse", "gActivityValues", "gActivityItemAmounts", "gActivityResults",
                                        "gItemColumnCodes", "gItemStore187"}),
            "");
}

// The new plan: two cases of 2017 to 2019 (years within cases).
INSTANTIATE_TEST_SUITE_P(Generated_Plans, Activity_Item_Columns,
                         ::testing::Values(Item_Columns_Case{"Unchanged", 0, 0, 6, 4, 6},
                                           // Two cases of one year: column 4 becomes column 2, 6 goes.
                                           Item_Columns_Case{"OneYear", 2, 0, 2, 2, 0},
                                           // Three cases: columns 7 to 9 are new.
                                           Item_Columns_Case{"ThreeCases", 1, 2, 9, 4, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
