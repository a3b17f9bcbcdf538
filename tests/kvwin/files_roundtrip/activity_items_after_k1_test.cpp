// A K-1 line typed for an owner of less than 10 percent, the plan's cases or years changed in the
// Assumptions dialog, and a passive activity's item worksheet shown (opened after the change, or
// open through it): the plan saved is the plan opened in a new program. The activities' columns
// follow the change through the activity items worksheet (84); the item worksheet shown holds its
// own activity's rows and nothing of the other activity's K-1 lines or of the owners' totals.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

using new_program::In_New_Program;

// K-1 line 32 stands on row 33 of the K-1 worksheet.
constexpr basic::Int16 kK1LineRow = 33;

struct Items_After_K1_Case {
  const char* name;
  int combo;  // 1 cases, 2 years
  basic::Int16 pick;
  basic::Int16 columns_after;
  bool item_open_first;  // the passive activity's item window opened (and typed in) before the change
};
void PrintTo(const Items_After_K1_Case& k, std::ostream* out) { *out << k.name; }

class Activity_Items_After_K1 : public ::testing::TestWithParam<Items_After_K1_Case> {};

// An activity typed into the Individual Activities window, answered No except Passive (column 2)
// when `passive` and less than 10 percent owner (column 7) when `small_owner`, then opened.
// "" when its window opened on the worksheet `ws`.
std::string Type_And_Open_Activity(basic::Int16 row, const char* description, bool passive, bool small_owner,
                                   basic::Int16 ws) {
  using namespace plan_generator;
  grid::FakeSpread grid;
  if (!Open_Activities_Window(grid)) return "no activities window";
  grid.SetText(1, row, description);
  Commit_Activity_Cell(1, row, description);
  for (basic::Int16 col = 2; col <= 8; ++col) {
    const bool yes = (col == 2 && passive) || (col == 7 && small_owner);
    // The cell as the window's key handler leaves it for the key.
    const std::string text = gActivityFlags(row, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : yes ? "Yes" : " No";
    grid.SetText(col, row, text);
    Commit_Activity_Cell(col, row, text);
  }
  if (small_owner && gActivityFlags(row, 3) != 2) return "the activity is not an owner of less than 10 percent";
  if (!Open_Activity_Item(row, 1).opened) return "the activity did not open";
  frmWsTemplate* f = Active_Ws_Form();
  if (!f || f->Worksheet() != ws) return "the activity's window is not worksheet " + std::to_string(ws);
  return "";
}

// The passive activity's first item: its current-year amount (row 9) in column 1.
std::string Type_Item_Amount() {
  using namespace plan_generator;
  frmWsTemplate* item = Active_Ws_Form();
  if (!item || item->Worksheet() != 84) return "no item worksheet";
  Go(9, 1);
  Type("15000{ENTER}");
  Commit_Cell_Entry(*item);
  return "";
}

std::string Plan_With_Items_After_K1(const Items_After_K1_Case& k, const std::string& path) {
  return In_New_Program([&] {
    using namespace plan_generator;
    auto failed = [](const std::string& why) { return "#failed\n" + why + "\n"; };
    if (gColumnCount != 6) return failed("not the new plan of two cases of three years");
    std::string why;
    if (k.item_open_first) {
      why = Type_And_Open_Activity(1, "Duplex", true, false, 84);
      if (why.empty()) why = Type_Item_Amount();
      if (!why.empty()) return failed(why);
    }
    const basic::Int16 owner = k.item_open_first ? 2 : 1;
    why = Type_And_Open_Activity(owner, "Oak Partners", false, true, 64);
    if (!why.empty()) return failed(why);
    frmWsTemplate* k1 = Active_Ws_Form();
    Go(kK1LineRow, 4);
    Type("52000{ENTER}");
    Commit_Cell_Entry(*k1);
    Prepare_Active_Cell(*k1);
    Assumptions_Form f;
    Assumptions_Load(f);
    Choose_Combo_Item(f, k.combo, k.pick);
    Validate_Assumption_Combo(f, k.combo);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
    if (gColumnCount != k.columns_after) return failed("the columns did not change");
    if (!k.item_open_first) {
      why = Type_And_Open_Activity(2, "Duplex", true, false, 84);
      if (why.empty()) why = Type_Item_Amount();
      if (!why.empty()) return failed(why);
    }
    // Below the item worksheet's rows (one item: rows 1 to 21) the worksheet holds nothing.
    for (basic::Int16 r = 22; r <= 63; ++r)
      for (basic::Int16 c = 1; c <= 40; ++c)
        if (gCellValues(84, r, c) != 0)
          return failed("worksheet 84 holds " + std::to_string(gCellValues(84, r, c)) + " in row " + std::to_string(r) +
                        " column " + std::to_string(c));
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST_P(Activity_Items_After_K1, TheItemWorksheetIsThatOfThePlanOpened) {
  new_program::Start();
  const Items_After_K1_Case& k = GetParam();
  const std::string path = new_program::Folder() + "/plans/ITEMSAFTERK1_" + k.name + ".KV";
  const std::string built = Plan_With_Items_After_K1(k, path);
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(reopened_plan::Differences(built, path,
                                       {"gCellValues", "gRowTypes", "gActivityValues", "gK1Blocks", "gUnder10OwnerTotals"}),
            "");
}

// The new plan: two cases of 2017 to 2019 (years within cases).
INSTANTIATE_TEST_SUITE_P(Generated_Plans, Activity_Items_After_K1,
                         ::testing::Values(
                             // Three cases: the K-1 amount stays in column 4.
                             Items_After_K1_Case{"ThreeCases", 1, 2, 9, false},
                             // Two cases of one year: the K-1 amount moves to column 2.
                             Items_After_K1_Case{"OneYear", 2, 0, 2, false},
                             Items_After_K1_Case{"ThreeCasesItemWindowOpen", 1, 2, 9, true},
                             Items_After_K1_Case{"OneYearItemWindowOpen", 2, 0, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
