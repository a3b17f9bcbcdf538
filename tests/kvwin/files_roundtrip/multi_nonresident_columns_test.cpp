// The state columns of a multi-nonresident plan: each takes column 1's federal return whole, its
// per-column deductions among them, and its own state's nonresident specification, in a new
// program and after another plan alike.
#include <gtest/gtest.h>

#include <sstream>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVMULTISPEC.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVMULTISTATE.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/state_choosers.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using basic::Int16;

// An Oregon resident who files in California and Arizona in 2017, as the cases-by-years set-up
// lays a multi-nonresident analysis out (column 4 the totals): a couple filing jointly with two
// dependents and no income, calculated. Gives each column's exemptions (the summary worksheet's
// row) and taxable income.
std::string Exemptions_Of_A_2017_Plan() {
  kvtest::Lay_Out_Multi_Nonresident_Plan(2017);
  plan_generator::Open_Window(1);
  for (Int16 c = 1; c <= 4; ++c) {
    plan_generator::Go(1, c);
    plan_generator::Type("2{ENTER}");
    plan_generator::Go(2, c);
    plan_generator::Type("4{ENTER}");
  }
  Run_Calculation();
  std::ostringstream out;
  for (Int16 c = 1; c <= gColumnCount; ++c)
    out << "column " << c << ": exemptions " << Cell_Value(kSummaryWs, 19, c) << ", taxable income "
        << Cell_Value(1, 10, c) << "\n";
  return out.str();
}

// 2017 Form 1040 line 42: four exemptions of 4,050 = 16,200 (no phase-out at an adjusted gross
// income of 0); the worksheet's taxable income 0 - 12,700 - 16,200 = -28,900 (line 43 shows 0).
TEST(Multi_Nonresident_Columns, EveryStateColumnTakesColumnOnesExemptions) {
  const std::string fresh = new_program::In_New_Program(Exemptions_Of_A_2017_Plan);
  std::ostringstream expected;
  for (Int16 c = 1; c <= 4; ++c) expected << "column " << c << ": exemptions 16200, taxable income -28900\n";
  EXPECT_EQ(fresh, expected.str());
  // The same plan made after a one-column plan of another year is the same.
  const std::string after = new_program::In_New_Program([] {
    new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
    Run_Calculation();
    new_program::New_Plan();
    return Exemptions_Of_A_2017_Plan();
  });
  EXPECT_EQ(after, fresh);
}

// The nonresident specification worksheets of each state column of the Oregon resident who files
// in California (column 2) and Arizona (column 3) in 2018: the 2018 figures of that state's
// specification file (CA.NR and AZ.NR of 2016 to 2018), its switches on only where it sets them.
std::string Nonresident_Columns() {
  std::ostringstream out;
  for (Int16 c = 2; c <= 3; ++c)
    out << "column " << c << ": standard deduction " << Cell_Value(139, 12, c) << ", personal credit "
        << Cell_Value(127, 2, c) << ", switch 125/1 " << (Cell_Value(125, 1, c) == 2 ? "on" : "off") << "\n";
  return out.str();
}

TEST(Multi_Nonresident_Columns, EachStateColumnHoldsItsOwnSpecificationOfThePlansYear) {
  // California: standard deduction 4,401, personal exemption credit 118, switch 125/1 set;
  // Arizona: 5,312 and 2,200, the switch not set.
  const std::string expected =
      "column 2: standard deduction 4401, personal credit 118, switch 125/1 on\n"
      "column 3: standard deduction 5312, personal credit 2200, switch 125/1 off\n";
  EXPECT_EQ(new_program::In_New_Program([] {
              kvtest::Lay_Out_Multi_Nonresident_Plan();
              return Nonresident_Columns();
            }),
            expected);
  // The plan saved and opened after the sample.
  EXPECT_EQ(new_program::In_New_Program([] {
              kvtest::Lay_Out_Multi_Nonresident_Plan();
              const std::string path = new_program::Folder() + "/plans/MultiNonresidentColumns.KV";
              new_program::Save_As(path);
              new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
              new_program::Open(path);
              return Nonresident_Columns();
            }),
            expected);
}

// The states of a multi-nonresident analysis chosen in the Assumptions dialog: its check box, the
// year in its year combo, Nonresident States... where the multi-state chooser keeps the resident
// state it offers and takes the nonresident states named in place of those it comes with, OK; then
// the dialog's OK.
void Choose_Nonresident_States(const std::string& year, const std::vector<std::string>& states,
                               const std::string& resident = "") {
  Apply_Assumptions_Dialog([&] {
    Assumptions_Form f;
    Assumptions_Load(f);
    Set_Multi_Nonresident(f, true);
    for (size_t k = 0; k < f.items[4].size(); ++k)
      if (f.items[4][k] == year) {
        Choose_Combo_Item(f, 4, static_cast<Int16>(k));
        Validate_Assumption_Combo(f, 4);
      }
    state_choosers::Choose_Nonresident_States(f, states, resident);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
  });
}

// South Carolina's standard deduction worksheet (rows 4 to 8) in the column of each state named.
std::string South_Carolina_Standard_Deduction() {
  std::ostringstream out;
  for (Int16 c = 2; c < gColumnCount; ++c) {
    if (gMultiNonresSpecNames(c - 1) != "Sc") continue;
    out << "column " << c << ":";
    for (Int16 r = 4; r <= 8; ++r) out << " " << Cell_Value(159, r, c);
  }
  return out.str();
}

// A joint return with nonresident returns in Arkansas and South Carolina for 2018 (the new plan's
// default resident specification, of 2017 and 2018), calculated: South Carolina's column shows
// the federal standard deduction of a joint return, 24,000 (2018 Form 1040 instructions), which
// South Carolina's return takes as its own. The states chosen again, Michigan, North Carolina and
// South Carolina for 2016, a year the resident specification does not reach (message 20): no state
// figure is calculated, and South Carolina's column, moved from the third to the fourth, keeps
// none of 2018. The plan saved is the plan opened.
TEST(Multi_Nonresident_Columns, AStateColumnMovedToAYearWithoutAStateCalculationKeepsNoFigureOfTheYearBefore) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/MovedStateColumn.KV";
  std::string before;
  const std::string saved = new_program::In_New_Program([&] {
    Choose_Nonresident_States("2018", {"AR.NR", "SC.NR"});
    Run_Calculation();
    before = South_Carolina_Standard_Deduction();
    Choose_Nonresident_States("2016", {"MI.NR", "NC.NR", "SC.NR"});
    Run_Calculation();
    new_program::Save_As(path);
    return "before " + before + "\nafter " + South_Carolina_Standard_Deduction() + "\n#tables\n" + new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(saved), "");
  const size_t split = saved.find("#tables\n");
  EXPECT_EQ(saved.substr(0, split), "before column 3: 24000 24000 24000 0 24000\nafter column 4: 0 0 0 0 0\n");
  const std::string reopened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(saved.substr(split + 8)), plan_tables::From_Text(reopened),
                                     "the plan saved", "the plan reopened", true),
            "");
}

// A California resident with wages of 100,000 who files in Arizona for 2017, calculated: the
// California minimum tax credit pass fills its worksheet (109). The resident state chosen again,
// Wisconsin, whose calculation has no such pass: the plan keeps none of California's figures, and
// the plan saved is the plan opened.
TEST(Multi_Nonresident_Columns, AResidentStateChosenAgainKeepsNoFigureOfTheStateBefore) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ResidentChosenAgain.KV";
  const std::string saved = new_program::In_New_Program([&] {
    std::string california = "California fills worksheet 109 rows";
    Choose_Nonresident_States("2017", {"AZ.NR"}, "CA.ST");
    plan_generator::Open_Window(9);
    plan_generator::Go(1, 1);
    plan_generator::Type("100000{ENTER}");
    Run_Calculation();
    for (Int16 r = 1; r <= gWorksheetRowCount(109); ++r)
      if (Cell_Value(109, r, 1) != 0) california += " " + std::to_string(r);
    Choose_Nonresident_States("2017", {"AZ.NR"}, "WI.ST");
    Run_Calculation();
    new_program::Save_As(path);
    return california + "\nresident " + gSpecFile(1) + "\n#tables\n" + new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(saved), "");
  const size_t split = saved.find("#tables\n");
  EXPECT_EQ(saved.substr(0, split), "California fills worksheet 109 rows 3 5 6 7\nresident WI.ST\n");
  const std::string reopened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(saved.substr(split + 8)), plan_tables::From_Text(reopened),
                                     "the plan saved", "the plan reopened", true),
            "");
}

// The K-1 lines of one activity typed into its K-1 worksheet (64) in a multi-nonresident plan:
// the line's row, the amounts typed in column 1 and column 2 (a state column; "" none), and the
// row the line posts into.
struct Typed_K1_Line {
  Int16 row;
  const char* column1;
  const char* column2;
  Int16 target_ws, target_row;
};
const Typed_K1_Line kTypedK1Lines[] = {
    {6, "1000", "5000", 6, 3},   // interest income, both columns
    {2, "20000", "", 5, 22},     // ordinary business income, column 1 only
    {9, "", "3000", 5, 14},      // royalties, the state column only
};

std::string Posted_K1_Targets() {
  std::ostringstream out;
  for (const Typed_K1_Line& l : kTypedK1Lines) {
    out << "row " << l.target_ws << "." << l.target_row << ":";
    for (Int16 c = 1; c <= 2; ++c) out << " " << Cell_Value(l.target_ws, l.target_row, c);
    out << "\n";
  }
  return out.str();
}

// Those lines in a plan that files in Arizona for 2017, calculated: each state column takes
// column 1's federal return, K-1 rows among it. The analysis turned back into two cases of 2017
// (its check box cleared, cases 2): the second column holds the K-1 amounts typed in it again,
// as the plan saved and opened has them, and the plan saved is the plan opened.
TEST(Multi_Nonresident_Columns, AK1AmountTypedInAStateColumnIsPostedThereAgainWhenTheAnalysisIsTurnedBack) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/K1StateColumn.KV";
  const std::string saved = new_program::In_New_Program([&] {
    Choose_Nonresident_States("2017", {"AZ.NR"});
    const std::string typed = typed_activity::Type_And_Open("Smith Partners", false, kK1ItemsWs, true);
    if (!typed.empty()) return typed + "\n#tables\n";
    for (const Typed_K1_Line& l : kTypedK1Lines)
      for (Int16 c = 1; c <= 2; ++c) {
        const std::string amount = c == 1 ? l.column1 : l.column2;
        if (amount.empty()) continue;
        plan_generator::Go(l.row, c);
        plan_generator::Type(amount + "{ENTER}");
      }
    Run_Calculation();
    const std::string during = Posted_K1_Targets();
    Apply_Assumptions_Dialog([] {
      Assumptions_Form f;
      Assumptions_Load(f);
      Set_Multi_Nonresident(f, false);
      for (size_t k = 0; k < f.items[1].size(); ++k)
        if (f.items[1][k] == "2") {
          Choose_Combo_Item(f, 1, static_cast<Int16>(k));
          Validate_Assumption_Combo(f, 1);
        }
      Assumptions_OK(f);
      if (!f.unloaded) Assumptions_Cancel(f);
    });
    Run_Calculation();
    const std::string after = Posted_K1_Targets();
    new_program::Save_As(path);
    return "during\n" + during + "after " + std::to_string(gNumCases) + " cases\n" + after + "#tables\n" +
           new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(saved), "");
  const size_t split = saved.find("#tables\n");
  EXPECT_EQ(saved.substr(0, split),
            "during\n"
            "row 6.3: 1000 1000\n"
            "row 5.22: 20000 20000\n"
            "row 5.14: 0 0\n"
            "after 2 cases\n"
            "row 6.3: 1000 5000\n"
            "row 5.22: 20000 0\n"
            "row 5.14: 0 3000\n");
  const std::string reopened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(saved.substr(split + 8)), plan_tables::From_Text(reopened),
                                     "the plan saved", "the plan reopened", true),
            "");
}

}  // namespace
