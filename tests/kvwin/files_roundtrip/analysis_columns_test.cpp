// Multi-nonresident and minor-child analyses set up in the Assumptions dialog: the columns of a
// plan made one from a plan of a later year show what their own year gives, and the state columns
// of a multi-nonresident plan show an activity item's figures as column 1 does, but take neither
// an activity's K-1 amounts nor a row fed by worksheet 9 from it; each plan saved is the plan its
// file opens in a new program.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/specs/KVMULTISTATE.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"
#include "tests/kvwin/files_roundtrip/state_choosers.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using basic::Int16;

// The active cell committed, as the Assumptions command does before the dialog.
void Commit_Before_The_Dialog() {
  if (frmWsTemplate* f = Active_Ws_Form()) {
    Commit_Cell_Entry(*f);
    Prepare_Active_Cell(*f);
  }
}

// The first item of `combo` whose text is `text`, chosen; false when the combo has none.
bool Choose_Text(Assumptions_Form& f, int combo, const std::string& text) {
  for (size_t k = 0; k < f.items[static_cast<size_t>(combo)].size(); ++k)
    if (f.items[static_cast<size_t>(combo)][k] == text) {
      Choose_Combo_Item(f, combo, static_cast<Int16>(k));
      Validate_Assumption_Combo(f, combo);
      return true;
    }
  return false;
}

// The dialog's OK, the case chooser (when the plan asks which case the analysis starts from)
// taking case 1, and the layout of the new columns; "" when the dialog closed.
std::string Confirm(Assumptions_Form& f) {
  const Choose_Case_Hooks kept = Case_Chooser_Hooks();
  Case_Chooser_Hooks().show = [](Choose_Case_Form& form) {
    if (form.first_list.empty()) return;
    form.first_index = 0;
    form.second_index = form.second_list.empty() ? -1 : 0;
    if (!Choose_Case_OK(form)) Choose_Case_Cancel(form);
  };
  Assumptions_OK(f);
  Case_Chooser_Hooks() = kept;
  if (!f.unloaded) {
    Assumptions_Cancel(f);
    return "the dialog refused the change\n";
  }
  Apply_Cases_Years_Layout();
  return "";
}

// The plan's first year set to `year` in the dialog's first-year combo.
std::string First_Year(const std::string& year) {
  Commit_Before_The_Dialog();
  Assumptions_Form f;
  Assumptions_Load(f);
  if (!Choose_Text(f, 3, year)) return "no first year " + year + "\n";
  return Confirm(f);
}

// A multi-nonresident analysis of `year`: its check box, its year, Nonresident States... where
// the multi-state chooser keeps the resident state it offers and takes Nebraska and Maine in
// place of the states it comes with.
std::string Multi_Nonresident_Of(const std::string& year) {
  Commit_Before_The_Dialog();
  Assumptions_Form f;
  Assumptions_Load(f);
  Set_Multi_Nonresident(f, true);
  if (!Choose_Text(f, 4, year)) return "no multi-nonresident year " + year + "\n";
  state_choosers::Choose_Nonresident_States(f, {"NE.NR", "ME.NR"});
  return Confirm(f);
}

// A minor-child analysis of `year` (the parent and one child).
std::string Minor_Child_Of(const std::string& year) {
  Commit_Before_The_Dialog();
  Assumptions_Form f;
  Assumptions_Load(f);
  Set_Minor_Child(f, true);
  if (!Choose_Text(f, 8, year)) return "no minor-child year " + year + "\n";
  return Confirm(f);
}

// The qualified business income deduction is a deduction of the years 2018 to 2025 (Internal
// Revenue Code section 199A(i), Public Law 115-97 section 11011); 2017 has none. A plan of 2023
// with 81,580 entered as the deduction's other adjustments (worksheet 189 row 22, its first
// column) is made an analysis of 2017. The main worksheet's row of the deduction and the summary's
// then show none in the first column, and the summary's deductions and exemptions are the 2017
// standard deduction of a joint return, 12,700 (Rev. Proc. 2016-55 section 3.15; 2017 Form 1040
// instructions, line 40), with no exemption counted.
TEST(Analysis_Of_An_Earlier_Year, TakesNoQualifiedBusinessIncomeDeductionOfTheYearItsFiguresCameFrom) {
  struct Kind {
    const char* name;
    std::string (*make)(const std::string&);
  };
  const Kind kinds[] = {{"multi-nonresident", Multi_Nonresident_Of}, {"minor child", Minor_Child_Of}};
  new_program::Start();
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = new_program::Folder() + "/plans/EARLIER_" + std::string(kind.name).substr(0, 5) + ".KV";
    std::string figures;
    const std::string built = new_program::In_New_Program([&] {
      std::string problem = First_Year("2023");
      plan_generator::Open_Window(189);
      plan_generator::Go(22, 1);
      plan_generator::Type("81580{ENTER}");
      if (gCellValues(1, 9, 1) != 81580) problem += "no deduction of 81,580 in 2023\n";
      problem += kind.make("2017");
      if (gColumnYears(1) != 2017) problem += "column 1 is not of 2017\n";
      figures = "deduction row " + std::to_string(gCellValues(1, 9, 1)) + ", summary " +
                std::to_string(gSummaryValues(31, 1)) + " and " + std::to_string(gSummaryValues(32, 1)) + "\n";
      new_program::Save_As(path);
      return figures + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(built.substr(0, built.find("#tables\n")), "deduction row 0.000000, summary 0.000000 and 12700.000000\n");
    EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path, {"gCellValues", "gSummaryValues"}),
              "");
  }
}

// A multi-nonresident analysis of 2018 (Nebraska and Maine), set up from a new plan, with a passive activity whose one
// item has 15,000 of income in the first column, calculated: every state column is column 1's
// federal return, the item's allowed amounts among them (income of a passive activity is allowed
// in full, 2018 Instructions for Form 8582, Part I). The Assumptions dialog confirmed with only the
// client's name changed shows the item window again from the item's figures: each column shows
// them as before, and as the plan opened from its file shows them.
TEST(Multi_Nonresident_Item_Window, ShowsTheStateColumnsTheItemsAllowedAmountsAgain) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/EARLIER_ITEM.KV";
  const auto allowed = [] {
    std::string s;
    for (Int16 r : {13, 14}) {
      s += "row " + std::to_string(r) + ":";
      for (Int16 c = 1; c <= gColumnCount; ++c) s += " " + std::to_string(static_cast<long>(gCellValues(84, r, c)));
      s += "\n";
    }
    return s;
  };
  std::string shown;
  const std::string built = new_program::In_New_Program([&] {
    std::string problem = Multi_Nonresident_Of("2018");
    problem += typed_activity::Type_And_Open("Rental", true, 84, true);
    plan_generator::Go(9, 1);
    plan_generator::Type("15000{ENTER}");
    Commit_Before_The_Dialog();
    shown = "calculated\n" + allowed();
    Assumptions_Form f;
    Assumptions_Load(f);
    f.client_name = "Smith";
    problem += Confirm(f);
    shown += "shown again\n" + allowed();
    new_program::Save_As(path);
    return shown + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  const std::string each = "row 13: 15000 15000 15000 15000\nrow 14: 15000 15000 15000 15000\n";
  EXPECT_EQ(built.substr(0, built.find("#tables\n")), "calculated\n" + each + "shown again\n" + each);
  EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path,
                                       {"gCellValues", "gActivityItemAmounts", "gActivityResults"}),
            "");
}

// A multi-nonresident analysis of 2017 (Nebraska and Maine) in which worksheet 82, the publicly
// traded partnerships' worksheet, came into use: the walk of its path made row 6 of worksheet 189
// (the qualified business income deduction's partnership amounts, a calculated row) a fed row.
// The Individual Activities window, closed with no activity, takes worksheet 82 out of use again:
// the row is calculated again, not an entry row, and so shows that the deduction does not apply
// in 2017 (Internal Revenue Code section 199A(i)), as the plan opened from its file shows it.
TEST(Multi_Nonresident_Fed_Rows, ACalculatedRowIsCalculatedAgainWhenItsWorksheetGoesOutOfUse) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/FED_ROW.KV";
  const std::string built = new_program::In_New_Program([&] {
    std::string problem = Multi_Nonresident_Of("2017");
    plan_generator::Open_Window(82);
    plan_generator::Go(32, 1);
    plan_generator::Type("1{ENTER}");
    Commit_Before_The_Dialog();
    std::string s = "fed: type " + std::to_string(Row_Type_Of(189, 6)) + "\n";
    grid::FakeSpread grid;
    if (!Open_Activities_Window(grid)) problem += "no activities window\n";
    Close_Activities_Window();
    if (frmWsTemplate* f = Active_Ws_Form()) Refresh_After_Change(f);
    s += "worksheet 82 " + std::string(gWorksheetInUse(82) < 0 ? "in use" : "out of use") + ", type " +
         std::to_string(Row_Type_Of(189, 6)) + ":";
    for (Int16 c = 1; c <= gColumnCount; ++c) s += basic::Is_NA(gCellValues(189, 6, c)) ? " N/A" : " not N/A";
    new_program::Save_As(path);
    return s + "\n#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(built.substr(0, built.find("#tables\n")), "fed: type 2\nworksheet 82 out of use, type 1: N/A N/A N/A N/A\n");
  EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path, {"gCellValues", "gRowTypes"}), "");
}

}  // namespace

namespace {

// The activity's copies of worksheets 187 and 188 (the qualified business income deduction of
// its items and of its K-1) in rows 2 to 19, column by column: the rows that hold a figure (or
// the not-applicable mark), "-" for a column that holds none.
std::string Deduction_Copies_Of_Activity_1() {
  std::string s;
  for (const char* name : {"187", "188"}) {
    const auto& store = std::string(name) == "187" ? gItemStore187 : gItemStore188;
    s += std::string(name) + ":";
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      std::string column;
      for (Int16 r = 2; r <= 19; ++r) {
        const double v = store(1, r, c);
        if (v == 0) continue;
        column += (column.empty() ? "" : ",") + std::to_string(r) + "=" +
                  (basic::Is_NA(v) ? std::string("N/A") : std::to_string(static_cast<long>(v)));
      }
      s += " " + (column.empty() ? std::string("-") : column);
    }
    s += "\n";
  }
  return s;
}

// A couple filing jointly, in a plan of `first_year` to two years later, with an activity that
// is not passive: its K-1 window opened, 1,500 typed into its row 10 in every column (an income
// that the K-1 posts to the return and that is no qualified business income), the plan
// calculated. Then the plan made a multi-nonresident analysis of `analysis_year` (Nebraska and
// Maine).
struct Earlier_Copies_Case {
  const char* name;
  const char* first_year;
  const char* analysis_year;
  // The copies after the change, as the Parts give them (see the test).
  std::string expected;
};
void PrintTo(const Earlier_Copies_Case& k, std::ostream* out) { *out << k.name; }

class Multi_Nonresident_Deduction_Copies : public ::testing::TestWithParam<Earlier_Copies_Case> {};

// The deduction is one of the years 2018 to 2025 (Internal Revenue Code section 199A(i), Public
// Law 115-97 section 11011). Its worksheet's row 2 is the taxable income before the deduction:
// in 2018 the 1,500 less the standard deduction of a joint return, 24,000 (Rev. Proc. 2018-18
// section 3.02; 2018 Form 1040 instructions, line 8): -22,500. With no qualified business income
// the rows of the limits do not apply (N/A) and the deduction is 0.
// - Made an analysis of 2017, the plan's column 1 (which takes the values of the old column 1,
//   of 2019) has no deduction: the activity's copies hold none of the old column's figures, as
//   the plan opened from its file holds none.
// - Made an analysis of 2018, every state column is column 1's federal return: the copies show
//   column 1's figures in each, as worksheets 187 and 188 show them, and as the plan opened from
//   its file (calculated again) shows them.
TEST_P(Multi_Nonresident_Deduction_Copies, HoldColumnOnesFiguresOfTheAnalysisYearAfterAnOpen) {
  const Earlier_Copies_Case& k = GetParam();
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/QBI_COPIES_" + k.name + ".KV";
  const std::string built = new_program::In_New_Program([&] {
    std::string problem = First_Year(k.first_year);
    problem += typed_activity::Type_And_Open("Bakery", false, 64, true);
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      plan_generator::Go(10, c);
      plan_generator::Type("1500{ENTER}");
    }
    Commit_Before_The_Dialog();
    const std::string before = Deduction_Copies_Of_Activity_1();
    if (before.find("2=") == std::string::npos) problem += "no deduction figures before the change:\n" + before;
    problem += Multi_Nonresident_Of(k.analysis_year);
    const std::string after = Deduction_Copies_Of_Activity_1();
    new_program::Save_As(path);
    return after + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(built.substr(0, built.find("#tables\n")), k.expected);
  EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path, {"gItemStore187", "gItemStore188"}),
            "");
}

// The rows of the limits, not applicable without qualified business income.
constexpr const char* kNotApplicableRows = ",4=N/A,6=N/A,8=N/A,9=N/A,10=N/A,11=N/A,12=N/A,16=N/A,17=N/A,18=N/A";
// Both copies with `column` in each of four columns.
std::string Each_Of_Four(const std::string& column) {
  std::string s;
  for (const char* name : {"187:", "188:"}) s += name + (" " + column) + (" " + column) + (" " + column) + (" " + column) + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Generated_Plans, Multi_Nonresident_Deduction_Copies,
    ::testing::Values(Earlier_Copies_Case{"FromALaterYear", "2019", "2017", "187: - - - -\n188: - - - -\n"},
                      Earlier_Copies_Case{"FromAPlanOfThreeYears", "2018", "2018",
                                          Each_Of_Four("2=-22500" + std::string(kNotApplicableRows))}),
    [](const auto& info) { return std::string(info.param.name); });

// The K-1 lines of a nonpassive activity's window (worksheet 64) in every plan column, as text.
std::string K1_Line_Of_Block(Int16 activity, Int16 line) {
  std::string s = "block line " + std::to_string(line) + ":";
  const Int16 block = gActivityK1Block(activity);
  for (Int16 c = 1; c <= gColumnCount; ++c)
    s += " " + std::to_string(static_cast<long>(block > 0 ? gK1Blocks(block, c, line) : -1));
  return s + "\n";
}

// A nonpassive activity's K-1 line 39 (worksheet 64 row 40) takes 52,000 in column 1 of a one-year
// plan, which then becomes a multi-nonresident analysis of 2017 (Nebraska and Maine). The state
// columns take column 1's federal return at each calculation, but the activity's K-1 lines are the
// activity's own: its block keeps nothing in them, however often the line is typed again in
// column 1 (1,000, then 2,000), and the plan saved, right after the change of the assumptions and
// after the entries, is the plan its file opens in a new program, the K-1 window's cells included.
TEST(Multi_Nonresident_K1_Lines, TheStateColumnsTakeNoK1AmountsOfColumnOne) {
  new_program::Start();
  const std::string after_change = new_program::Folder() + "/plans/K1_CHANGED.KV";
  const std::string after_entries = new_program::Folder() + "/plans/K1_ENTRIES.KV";
  std::string tables_after_change;
  const std::string built = new_program::In_New_Program([&] {
    std::string problem = typed_activity::Type_And_Open("Oak Partners", false, kK1ItemsWs, true);
    frmWsTemplate* k1 = Active_Ws_Form();
    if (!k1) return std::string("#failed\nno K-1 window\n");
    plan_generator::Go(40, 1);
    plan_generator::Type("52000{ENTER}");
    problem += Multi_Nonresident_Of("2017");
    if (gColumnCount != 4) problem += "the analysis has " + std::to_string(gColumnCount) + " columns\n";
    std::string s = "changed: " + K1_Line_Of_Block(1, 39);
    // Worksheet 1's window in front when the plan is saved, the K-1 window behind it.
    plan_generator::Open_Window(1);
    new_program::Save_As(after_change);
    tables_after_change = new_program::Tables_Text();
    // The K-1 window to the front again, as a click on it brings it.
    k1->Activate_Worksheet_Window();
    k1->Grid_Got_Focus();
    if (Active_Ws_Form() != k1) return std::string("#failed\nthe K-1 window did not come to the front\n");
    for (const char* amount : {"1000", "2000"}) {
      plan_generator::Go(40, 1);
      plan_generator::Type(std::string(amount) + "{ENTER}");
      Commit_Cell_Entry(*k1);
    }
    s += "typed again: " + K1_Line_Of_Block(1, 39);
    new_program::Save_As(after_entries);
    return s + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(built.substr(0, built.find("#tables\n")),
            "changed: block line 39: 52000 0 0 0\ntyped again: block line 39: 2000 0 0 0\n");
  EXPECT_EQ(reopened_plan::Differences(tables_after_change, after_change, {"gCellValues", "gK1Blocks"}), "");
  EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), after_entries,
                                       {"gCellValues", "gK1Blocks"}),
            "");
}

}  // namespace

namespace {

// Worksheet 9 of a multi-nonresident analysis of 2017 (Nebraska and Maine): an amount typed into
// row 29 (wages of the underpayment worksheet's withholding) puts the underpayment worksheet in
// use and makes its withholding row 17 a fed row. Every column after the first takes column 1's
// federal return at the calculation, worksheet 9's rows among them: an amount typed into such a
// column is gone then, and the row it fed takes entries again, as the plan its file opens in a new
// program has it; an amount of column 1 keeps the row fed.
TEST(Multi_Nonresident_Ws9_Rows, TheUnderpaymentWithholdingRowIsFedOnlyByAnAmountTheStateColumnsKeep) {
  struct Entry_Case {
    const char* what;
    Int16 column;
    const char* expected;
  };
  const Entry_Case cases[] = {
      {"an amount in column 2", 2, "row 29: 0 0 0 0\nrow 17 type 0\n"},
      {"an amount in column 1", 1, "row 29: 15000 15000 15000 15000\nrow 17 type 2\n"},
  };
  new_program::Start();
  for (const Entry_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = new_program::Folder() + "/plans/WS9_MULTI_" + std::to_string(k.column) + ".KV";
    const std::string built = new_program::In_New_Program([&] {
      std::string problem = Multi_Nonresident_Of("2017");
      frmWsTemplate* wages = plan_generator::Open_Window(9);
      if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
      plan_generator::Go(29, k.column);
      plan_generator::Type("15000{ENTER}");
      Commit_Cell_Entry(*wages);
      std::string s = "row 29:";
      for (Int16 c = 1; c <= gColumnCount; ++c) s += " " + std::to_string(static_cast<long>(Cell_Value(9, 29, c)));
      s += "\nrow 17 type " + std::to_string(Row_Type_Of(32, 17)) + "\n";
      if (gWorksheetInUse(32) >= 0) problem += "the underpayment worksheet is not in use\n";
      new_program::Save_As(path);
      return s + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(built.substr(0, built.find("#tables\n")), k.expected);
    EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path,
                                         {"gCellValues", "gRowTypes", "gWorksheetInUse"}),
              "");
  }
}

}  // namespace

namespace {

// Rows 9 to 11 of worksheet 84 (the first item's current-year amount, minimum-tax adjustment and
// prior-year unallowed loss) and the same three amounts in the item's store, column by column.
std::string First_Item_Amounts() {
  std::string s;
  for (Int16 block = 1; block <= 3; ++block) {
    s += "block " + std::to_string(block) + ": cells";
    for (Int16 c = 1; c <= gColumnCount; ++c) s += " " + std::to_string(static_cast<long>(gCellValues(84, 8 + block, c)));
    s += ", item";
    for (Int16 c = 1; c <= gColumnCount; ++c) s += " " + std::to_string(static_cast<long>(gActivityValues(1, block, c)));
    s += "\n";
  }
  return s;
}

// A passive activity's item takes, in column 1 of a one-year plan, 2,000 of minimum-tax
// adjustment (worksheet 84 row 10) and 1,500 of prior-year unallowed loss (row 11, held
// negative); a nonpassive activity's K-1 window is then opened, and with it in front the plan
// becomes a multi-nonresident analysis of 2017 (Nebraska and Maine). Each state column takes
// column 1's current-year amounts of the items, not their other amounts: the item window shows
// in every column what the item holds, the state columns keep none of column 1's adjustment and
// loss when an amount is typed in the item window afterwards (15,000 of income in column 1), and
// the plan saved, at both times, is the plan its file opens in a new program.
TEST(Multi_Nonresident_Item_Window, ShowsInEachStateColumnTheItemsOwnAmounts) {
  new_program::Start();
  const std::string after_change = new_program::Folder() + "/plans/ITEM_CHANGED.KV";
  const std::string after_entry = new_program::Folder() + "/plans/ITEM_ENTRY.KV";
  std::string tables_after_change;
  const std::string built = new_program::In_New_Program([&] {
    std::string problem = typed_activity::Type_And_Open("Rental", true, 84, true);
    frmWsTemplate* items = Active_Ws_Form();
    if (!items) return std::string("#failed\nno item window\n");
    plan_generator::Go(10, 1);
    plan_generator::Type("2000{ENTER}");
    plan_generator::Go(11, 1);
    plan_generator::Type("1500{ENTER}");
    problem += typed_activity::Type_And_Open("Oak Partners", false, kK1ItemsWs, true);
    problem += Multi_Nonresident_Of("2017");
    if (gColumnCount != 4) problem += "the analysis has " + std::to_string(gColumnCount) + " columns\n";
    std::string s = "changed\n" + First_Item_Amounts();
    new_program::Save_As(after_change);
    tables_after_change = new_program::Tables_Text();
    items->Activate_Worksheet_Window();
    items->Grid_Got_Focus();
    if (Active_Ws_Form() != items) return std::string("#failed\nthe item window did not come to the front\n");
    plan_generator::Go(9, 1);
    plan_generator::Type("15000{ENTER}");
    Commit_Cell_Entry(*items);
    s += "typed\n" + First_Item_Amounts();
    new_program::Save_As(after_entry);
    return s + "#tables\n" + new_program::Tables_Text() + (problem.empty() ? "" : "#failed\n" + problem);
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(built.substr(0, built.find("#tables\n")),
            "changed\n"
            "block 1: cells 0 0 0 0, item 0 0 0 0\n"
            "block 2: cells 2000 0 0 0, item 2000 0 0 0\n"
            "block 3: cells -1500 0 0 0, item -1500 0 0 0\n"
            "typed\n"
            "block 1: cells 15000 15000 15000 15000, item 15000 15000 15000 15000\n"
            "block 2: cells 2000 0 0 0, item 2000 0 0 0\n"
            "block 3: cells -1500 0 0 0, item -1500 0 0 0\n");
  EXPECT_EQ(reopened_plan::Differences(tables_after_change, after_change, {"gCellValues", "gActivityValues"}), "");
  EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), after_entry,
                                       {"gCellValues", "gActivityValues"}),
            "");
}

}  // namespace
