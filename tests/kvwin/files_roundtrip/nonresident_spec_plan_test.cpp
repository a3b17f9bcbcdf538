// A plan with a nonresident state specification, saved and opened again: the state chosen in the
// Choose Nonresident State Spec dialog of the Assumptions, an amount typed on one of its
// worksheets, the plan saved with Save As and opened with File Open in a new program. The plan
// opened is the plan saved, every table and the tax of every column; the same for a
// multi-nonresident plan, and for that plan reopened and turned back into a plan of one
// nonresident state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECS.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/pending.h"

namespace {

using new_program::In_New_Program;

// The nonresident state chosen as the Assumptions' Nonresident State... button chooses it: the
// Choose Nonresident State Spec dialog, its New York box ticked when asked, the file's name typed
// and OK.
void Choose_Nonresident_State(const std::string& file, bool new_york = false) {
  gSpecSlot = 2;
  Choose_State_Rules dialog;
  dialog.Load();
  if (new_york) dialog.NY_Click(true);
  dialog.file_text = file;
  dialog.OK();
  gSpecSlot = 0;
}

// The event loop after a command: the keys the command sent to the program's windows (the cursor
// to the first cell after a plan is opened) are delivered before the preparer types.
void Back_To_The_Event_Loop() { forms::Do_Events(); }

// "" when the plan saved to `path` by `build` in a new program is the plan File Open gives in
// another new program, else where they differ. With `as_built` the plan compared is the plan
// calculated just before Save As.
std::string Saved_And_Opened(const std::string& name, const std::function<void()>& build, bool as_built = false) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
  const std::string saved = In_New_Program([&] {
    build();
    Run_Calculation();
    const std::string built = as_built ? new_program::Tables_Text() : std::string();
    new_program::Save_As(path);
    return as_built ? built : new_program::Tables_Text();
  });
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  if (const char* keep = std::getenv("KV_ROUNDTRIP_KEEP")) {
    std::ofstream(std::string(keep) + "/" + name + ".saved") << saved;
    std::ofstream(std::string(keep) + "/" + name + ".reopened") << reopened;
    std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".KV", std::filesystem::copy_options::overwrite_existing);
  }
  std::string problem = new_program::Failure_Of(saved);
  if (!problem.empty()) return "building the plan failed: " + problem;
  problem = new_program::Failure_Of(reopened);
  if (!problem.empty()) return "opening the saved plan failed: " + problem;
  return plan_tables::Differences(plan_tables::From_Text(saved), plan_tables::From_Text(reopened), "the plan saved",
                                  "the plan reopened", true);
}

struct Nonresident_Case {
  const char* spec;          // the nonresident specification file chosen
  basic::Int16 window, row;  // where the amount is typed
  const char* amount;
  bool new_york = false;     // the New York Nonresident box ticked too
};

// A joint return with wages of 90,000, typed on the main worksheet and the wages worksheet: ""
// or what failed.
std::string Type_Joint_Return_With_Wages_Of_90000() {
  if (!plan_generator::Open_Window(1)) return "#failed\nworksheet 1 did not open\n";
  plan_generator::Go(1, 1);
  plan_generator::Type("2{ENTER}");
  if (!plan_generator::Open_Window(9)) return "#failed\nworksheet 9 did not open\n";
  plan_generator::Go(1, 1);
  plan_generator::Type("90000{ENTER}");
  return "";
}

// The sample couple (Oregon residents) with a nonresident state: an amount on California's minimum
// tax credit worksheet (other adjustments), and for the other states the other taxes of the other
// nonresident main worksheet; New Jersey with New York as a second nonresident state.
const Nonresident_Case kNonresidentCases[] = {
    {"CA.NR", 110, 4, "200000"},
    {"AZ.NR", 148, 29, "250"},
    {"IL.NR", 148, 29, "250"},
    {"KY.NR", 148, 29, "250"},
    {"NJ.NR", 148, 29, "250", true},
};

TEST(Nonresident_Spec_Plan, ThePlanSavedWithItsNonresidentStateIsThePlanOpened) {
  for (const Nonresident_Case& c : kNonresidentCases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(Saved_And_Opened(std::string("NR_") + c.spec, [&c] {
                new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
                Back_To_The_Event_Loop();
                Choose_Nonresident_State(c.spec, c.new_york);
                Back_To_The_Event_Loop();
                ASSERT_EQ(gSpecFile(2), c.spec);
                ASSERT_NE(plan_generator::Open_Window(c.window), nullptr);
                plan_generator::Go(c.row, 1);
                plan_generator::Type(std::string(c.amount) + "{ENTER}");
              }),
              "");
  }
}

// The sample couple whose nonresident state was first California, then another: the plan saved is
// the plan opened.
TEST(Nonresident_Spec_Plan, ThePlanWhoseNonresidentStateWasChangedIsThePlanOpened) {
  KV_SKIP_IF_PENDING();
  for (const char* spec : {"AZ.NR", "IL.NR"}) {
    SCOPED_TRACE(spec);
    EXPECT_EQ(Saved_And_Opened(std::string("NR_CHANGED_") + spec, [spec] {
                new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
                Back_To_The_Event_Loop();
                Choose_Nonresident_State("CA.NR");
                Back_To_The_Event_Loop();
                Choose_Nonresident_State(spec);
                Back_To_The_Event_Loop();
                ASSERT_EQ(gSpecFile(2), spec);
              }),
              "");
  }
}

// The same for the new plan of a new program (the default resident specification) and California.
TEST(Nonresident_Spec_Plan, ANewPlanWithCaliforniaSavedIsThePlanOpened) {
  EXPECT_EQ(Saved_And_Opened("NR_NEW_CA", [] {
              Choose_Nonresident_State("CA.NR");
              Back_To_The_Event_Loop();
              ASSERT_EQ(gSpecFile(2), "CA.NR");
              ASSERT_NE(plan_generator::Open_Window(110), nullptr);
              plan_generator::Go(4, 1);
              plan_generator::Type("200000{ENTER}");
            }),
            "");
}

// California's specification has no minimum tax schedule for the couple (message 395). The plan
// saved with its windows open (California's minimum tax credit worksheet among them) is
// calculated once its windows are back: it tells that once, as the plan saved without open windows
// does.
TEST(Nonresident_Spec_Plan, TheMissingMinimumTaxScheduleIsToldOnceWhenThePlanOpens) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/NR_CA_TOLD.KV";
  In_New_Program([&] {
    new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
    Back_To_The_Event_Loop();
    Choose_Nonresident_State("CA.NR");
    Back_To_The_Event_Loop();
    plan_generator::Open_Window(110);
    plan_generator::Go(4, 1);
    plan_generator::Type("200000{ENTER}");
    new_program::Save_As(path);
    return std::string();
  });
  const std::string told = In_New_Program([&] {
    Shown_Message_Log().clear();
    new_program::Open(path);
    int count = 0;
    for (const auto& [number, parameter] : Shown_Message_Log()) count += number == 395 ? 1 : 0;
    return "message 395 told " + std::to_string(count) + " times, " + std::to_string(gSavedWindowPlacements.size() - 1) +
           " windows saved";
  });
  EXPECT_EQ(told, "message 395 told 1 times, 2 windows saved");
}

// A nonresident filing status of 5 (a trust) takes no standard deduction: the couple's California
// standard deduction worksheet, calculated for their joint return, keeps none of its figures once
// the first column's status is 5 (the income row, the minimum and the maximum among them), in the
// plan calculated and in the plan saved and opened in a new program.
TEST(Nonresident_Spec_Plan, ATrustsStandardDeductionWorksheetKeepsNoFigureOfTheCouple) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/NR_CA_TRUST.KV";
  const auto rows_of_column_1 = [] {
    std::string text;
    for (basic::Int16 row : {1, 3, 4, 5, 6, 8}) {
      double v = 0;
      Get_Cell_Value(159, row, 1, v);
      text += " row " + std::to_string(row) + " = " + std::to_string(basic::Is_NA(v) ? 0 : v);
    }
    return text;
  };
  const std::string none = " row 1 = 0.000000 row 3 = 0.000000 row 4 = 0.000000 row 5 = 0.000000 row 6 = 0.000000 row 8 = 0.000000";
  const std::string calculated = In_New_Program([&] {
    new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
    Back_To_The_Event_Loop();
    Choose_Nonresident_State("CA.NR");
    Back_To_The_Event_Loop();
    Run_Calculation();
    double income = 0;
    Get_Cell_Value(159, 1, 1, income);
    if (income == 0) return std::string("the joint return has no income on the worksheet");
    plan_generator::Open_Window(148);
    plan_generator::Go(1, 1);
    plan_generator::Type("5{ENTER}");
    Run_Calculation();
    new_program::Save_As(path);
    return rows_of_column_1();
  });
  EXPECT_EQ(calculated, none);
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return rows_of_column_1();
  });
  EXPECT_EQ(reopened, none);
}

// An Oregon resident who files in California and Arizona in 2018 (a multi-nonresident analysis):
// a couple filing jointly (the state columns take column 1's federal return) with wages of 90,000.
TEST(Nonresident_Spec_Plan, AMultiNonresidentPlanSavedIsThePlanOpened) {
  KV_SKIP_IF_PENDING();
  EXPECT_EQ(Saved_And_Opened("NR_MULTI", [] {
              kvtest::Lay_Out_Multi_Nonresident_Plan();
              Back_To_The_Event_Loop();
              ASSERT_EQ(Type_Joint_Return_With_Wages_Of_90000(), "");
            }),
            "");
}

// The multi-nonresident plan above, saved, opened with File Open and turned back through the
// Assumptions dialog's rules: Multi Nonresident unticked and OK, Arizona chosen as the nonresident
// state when the dialog asks for it (the Choose Nonresident State Spec dialog's rules, its file
// typed and OK), and the layout the dialog's command lays out. The plan that results is the plan
// its file opens in a new program: the rows the multi-nonresident plan fed on its paths
// (worksheet 1 rows 8, 11, 14 and 17 to 20 among them) are calculated again, the further state's
// specification and columns are gone. It is taken as it stands before Save As, which gives the
// rows of type 0 their default type.
TEST(Nonresident_Spec_Plan, AMultiNonresidentPlanTurnedBackIsThePlanOpened) {
  new_program::Start();
  // Saved under the name the plan turned back is saved with: the two plans compared have one name.
  const std::string multi = new_program::Folder() + "/plans/NR_MULTI_LEFT.KV";
  const std::string built = In_New_Program([&] {
    kvtest::Lay_Out_Multi_Nonresident_Plan();
    Back_To_The_Event_Loop();
    if (std::string failed = Type_Joint_Return_With_Wages_Of_90000(); !failed.empty()) return failed;
    Run_Calculation();
    new_program::Save_As(multi);
    return std::string();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  EXPECT_EQ(Saved_And_Opened(
                "NR_MULTI_LEFT",
                [&] {
                  new_program::Open(multi);
                  Back_To_The_Event_Loop();
                  ASSERT_NE(gMultiNonresident, 0);
                  State_Spec_Chooser_Hooks().single = [](basic::Int16) {
                    Choose_State_Rules dialog;
                    dialog.Load();
                    dialog.file_text = "AZ.NR";
                    dialog.OK();
                  };
                  ASSERT_NE(plan_generator::Open_Window(1), nullptr);
                  Apply_Assumptions_Dialog([] {
                    Assumptions_Form f;
                    Assumptions_Load(f);
                    Set_Multi_Nonresident(f, false);
                    Assumptions_OK(f);
                    if (!f.unloaded) Assumptions_Cancel(f);
                  });
                  Back_To_The_Event_Loop();
                  ASSERT_EQ(gMultiNonresident, 0);
                  ASSERT_EQ(gSpecFile(2), "AZ.NR");
                },
                true),
            "");
}

}  // namespace

namespace {

// An Oregon resident who files in two nonresident states in 2018, laid out as the cases-by-years
// set-up lays a multi-nonresident analysis out, with wages of 90,000 on a joint return.
void Lay_Out_Two_State_Plan(const char* first, const char* second) {
  gMultiNonresident = basic::True;
  gAnalysisType = 5;
  gExtraNonresCount = 2;
  gNumCases = 4;
  gNumYears = 1;
  gFirstYear = 2018;
  gMultiNonresSpecNames.Erase();
  gMultiNonresSpecNames(0) = "Or";
  gMultiNonresSpecNames(1) = first;
  gMultiNonresSpecNames(2) = second;
  gMultiNonresSpecNames(3) = "Totals";
  gWorksheetInUse(1) = basic::True;
  gAssumptionsChanged = basic::True;
  Apply_Cases_Years_Layout();
  gAssumptionsChanged = 0;
  Back_To_The_Event_Loop();
  ASSERT_EQ(Type_Joint_Return_With_Wages_Of_90000(), "");
}

// How the Choose Nonresident State Spec dialog ends when the plan is turned back; NotShown: the
// plan is turned back with no chooser to show (a program without its windows).
enum class Chooser { ClosedWithoutAChoice, StateTyped, NotShown };

// The plan turned back through the Assumptions dialog's rules (Multi Nonresident unticked, OK),
// the nonresident chooser ending as `how` says (the state typed is `typed`), then calculated.
void Turn_Back(Chooser how, const std::string& typed = "") {
  State_Spec_Chooser_Hooks().single = nullptr;
  if (how == Chooser::ClosedWithoutAChoice)
    State_Spec_Chooser_Hooks().single = [](basic::Int16) {
      Choose_State_Rules dialog;
      dialog.Load();
      dialog.Cancel();
    };
  if (how == Chooser::StateTyped)
    State_Spec_Chooser_Hooks().single = [typed](basic::Int16) {
      Choose_State_Rules dialog;
      dialog.Load();
      dialog.file_text = typed;
      dialog.OK();
    };
  Apply_Assumptions_Dialog([] {
    Assumptions_Form f;
    Assumptions_Load(f);
    Set_Multi_Nonresident(f, false);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
  });
  State_Spec_Chooser_Hooks().single = nullptr;
  Back_To_The_Event_Loop();
  Run_Calculation();
}

// A multi-nonresident plan turned back with its nonresident chooser closed without a choice, or with
// no chooser to show, keeps the state the chooser offers: the first nonresident state, or the state
// after New York when New York comes first (New York then stays as the New York nonresident box).
// The plan is the plan in which that state is typed in the chooser, its nonresident specification
// in its own years (not each former state's specification in the column it had, the plan's year
// alone).
TEST(Nonresident_Spec_Plan, AMultiNonresidentPlanTurnedBackWithNoStateChosenKeepsTheStateOffered) {
  struct Case {
    Chooser how;
    const char *first, *second, *kept;
    bool new_york;
  };
  const Case cases[] = {
      {Chooser::ClosedWithoutAChoice, "Ca", "Az", "CA.NR", false},
      {Chooser::ClosedWithoutAChoice, "Ny", "Ca", "CA.NR", true},
      {Chooser::ClosedWithoutAChoice, "Az", "Ny", "AZ.NR", true},
      {Chooser::NotShown, "Az", "Il", "AZ.NR", false},
      {Chooser::NotShown, "Ny", "Az", "AZ.NR", true},
      {Chooser::NotShown, "Il", "Ny", "IL.NR", true},
  };
  for (const Case& c : cases) {
    const char* ending = c.how == Chooser::NotShown ? "no chooser shown" : "no state chosen";
    SCOPED_TRACE(std::string(c.first) + c.second + ", " + ending);
    new_program::Start();
    const std::string typed = In_New_Program([&] {
      Lay_Out_Two_State_Plan(c.first, c.second);
      Turn_Back(Chooser::StateTyped, c.kept);
      return new_program::Tables_Text();
    });
    const std::string left = In_New_Program([&] {
      Lay_Out_Two_State_Plan(c.first, c.second);
      Turn_Back(c.how);
      std::string text = "#state " + gSpecFile(2) + (gNyNonresident != 0 ? " and New York" : "") + "\n";
      return text + new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(typed), "");
    ASSERT_EQ(new_program::Failure_Of(left), "");
    const std::string state = left.substr(0, left.find('\n'));
    EXPECT_EQ(state, std::string("#state ") + c.kept + (c.new_york ? " and New York" : ""));
    EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(typed), plan_tables::From_Text(left.substr(state.size() + 1)),
                                       "the state typed", ending, true),
              "");
  }
}

// The type of each row the New York nonresident worksheet 112 feeds (worksheet 111 rows 3, 8 and
// 13, worksheet 1 row 25) in the tables of a plan: "3:2 8:2 13:2 25:2" when all are fed.
std::string Rows_Worksheet_112_Feeds(const std::string& tables) {
  std::string types;
  for (const plan_tables::Table& t : plan_tables::From_Text(tables)) {
    if (t.name != "gRowTypes") continue;
    for (const char* row : {"(111,3)", "(111,8)", "(111,13)", "(1,25)"}) {
      std::string type = "0";
      for (const std::string& l : t.lines)
        if (l.rfind(std::string("gRowTypes") + row + " = ", 0) == 0) type = l.substr(l.find(" = ") + 3);
      const std::string r = row;
      types += (types.empty() ? "" : " ") + r.substr(r.find(',') + 1, r.size() - r.find(',') - 2) + ":" + type;
    }
  }
  return types;
}

// The plan turned back, its chooser closed without a choice, a state typed or no chooser shown,
// is the plan its file opens in a new program. With New York kept beside the state, worksheet 112
// stays in use from New York's column: the rows it feeds are fed, in the plan turned back as in
// the plan opened (they were left calculated, and the plan opened had them fed).
TEST(Nonresident_Spec_Plan, AMultiNonresidentPlanTurnedBackIsThePlanItsFileOpens) {
  struct Case {
    const char *first, *second, *kept;
    bool new_york;
  };
  const Case cases[] = {
      {"Az", "Il", "AZ.NR", false},
      {"Ny", "Az", "AZ.NR", true},
      {"Il", "Ny", "IL.NR", true},
      {"Ca", "Az", "CA.NR", false},
      {"Az", "Ca", "AZ.NR", false},
      {"Ny", "Ca", "CA.NR", true},
  };
  for (const Chooser how : {Chooser::ClosedWithoutAChoice, Chooser::StateTyped, Chooser::NotShown})
    for (const Case& c : cases) {
      const std::string name = std::string("NR_BACK_") + std::to_string(static_cast<int>(how)) + c.first + c.second;
      SCOPED_TRACE(name);
      new_program::Start();
      const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
      const std::string saved = In_New_Program([&] {
        Lay_Out_Two_State_Plan(c.first, c.second);
        Turn_Back(how, c.kept);
        new_program::Save_As(path);
        return new_program::Tables_Text();
      });
      ASSERT_EQ(new_program::Failure_Of(saved), "");
      const std::string reopened = In_New_Program([&] {
        new_program::Open(path);
        return new_program::Tables_Text();
      });
      ASSERT_EQ(new_program::Failure_Of(reopened), "");
      if (c.new_york) EXPECT_EQ(Rows_Worksheet_112_Feeds(saved), "3:2 8:2 13:2 25:2");
      EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(saved), plan_tables::From_Text(reopened), "the plan saved",
                                         "the plan reopened", true),
                "");
    }
}

// California kept as the plan's nonresident state when a multi-nonresident plan is turned back
// (California's column resolved its worksheet 105 row 2 to 2, the nonresident return, which the
// plan of one state keeps with the rest of the column): the turned-back plan calculates
// California. New wages of 100,000 typed after the turn-back reach California's worksheets in the
// plan calculated and in the plan its file opens: worksheet 148 row 3 is 100,000 and row 14 is
// 91,198, the wages less California's 2018 standard deduction for a joint return, 8,802
// (FTB 2018 Form 540NR Booklet, standard deduction: married/RDP filing jointly $8,802).
TEST(Nonresident_Spec_Plan, CaliforniaKeptWhenAMultiNonresidentPlanIsTurnedBackIsCalculated) {
  struct Case {
    const char *first, *second;
  };
  const Case cases[] = {{"Ca", "Az"}, {"Ny", "Ca"}};
  const auto figures = [] {
    std::string text;
    for (const auto& [w, r] : {std::pair<basic::Int16, basic::Int16>{148, 3}, {148, 14}, {159, 8}}) {
      double v = 0;
      Get_Cell_Value(w, r, 1, v);
      text += " (" + std::to_string(w) + "," + std::to_string(r) + ") " + std::to_string(static_cast<long>(std::lround(v)));
    }
    return text;
  };
  const std::string expected = " (148,3) 100000 (148,14) 91198 (159,8) 8802";
  for (const Chooser how : {Chooser::ClosedWithoutAChoice, Chooser::StateTyped, Chooser::NotShown})
    for (const Case& c : cases) {
      const std::string name = std::string("NR_CA_KEPT_") + std::to_string(static_cast<int>(how)) + c.first + c.second;
      SCOPED_TRACE(name);
      new_program::Start();
      const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
      const std::string calculated = In_New_Program([&] {
        Lay_Out_Two_State_Plan(c.first, c.second);
        Turn_Back(how, "CA.NR");
        if (gSpecFile(2) != "CA.NR") return "the plan kept " + gSpecFile(2);
        if (!plan_generator::Open_Window(9)) return std::string("worksheet 9 did not open");
        plan_generator::Go(1, 1);
        plan_generator::Type("100000{ENTER}");
        Back_To_The_Event_Loop();
        Run_Calculation();
        new_program::Save_As(path);
        return figures();
      });
      EXPECT_EQ(calculated, expected);
      const std::string reopened = In_New_Program([&] {
        new_program::Open(path);
        return figures();
      });
      EXPECT_EQ(reopened, expected);
    }
}

}  // namespace

namespace {

// The resident state payments of a plan: worksheet 111 row 2's type (2 while worksheet 47 feeds
// it), worksheet 47 row 15 (the state tax paid in the year), worksheet 1 row 23 (that tax on the
// federal return, negative) of column 1.
std::string Resident_State_Tax_Paid() {
  double paid = 0, federal = 0;
  Get_Cell_Value(47, 15, 1, paid);
  Get_Cell_Value(1, 23, 1, federal);
  return "111,2 type " + std::to_string(Row_Type_Of(111, 2)) + ", 47,15 " +
         std::to_string(std::lround(basic::Is_NA(paid) ? 0 : paid)) + ", 1,23 " +
         std::to_string(std::lround(basic::Is_NA(federal) ? 0 : federal));
}

// Other payments of 1,500 in the year typed on the resident state payments worksheet 47 (row 14).
std::string Type_Resident_State_Payments_Of_1500() {
  if (!plan_generator::Open_Window(47)) return "#failed\nworksheet 47 did not open\n";
  plan_generator::Go(14, 1);
  plan_generator::Type("1500{ENTER}");
  return "";
}

// A plan of one state whose worksheet 47 holds payments, turned into a multi-nonresident analysis
// (whose calculation forms worksheet 47 row 15, the state tax paid in the year, 1,500) and back
// again: worksheet 111 row 2 is fed by worksheet 47 as in the plan of that state made directly, and
// the state tax paid is that plan's. The plan calculated and the plan its file opens hold the state
// tax paid of the plan made directly.
TEST(Nonresident_Spec_Plan, TheStateTaxPaidOfAPlanTurnedBackIsThatOfThePlanMadeDirectly) {
  new_program::Start();
  const std::string direct = In_New_Program([&] {
    if (std::string failed = Type_Joint_Return_With_Wages_Of_90000(); !failed.empty()) return failed;
    if (std::string failed = Type_Resident_State_Payments_Of_1500(); !failed.empty()) return failed;
    Back_To_The_Event_Loop();
    Run_Calculation();
    return Resident_State_Tax_Paid();
  });
  const std::string path = new_program::Folder() + "/plans/NR_BACK_PAID.KV";
  // Run in a new program: the figures of the multi-nonresident plan come back on a first line.
  const std::string both = In_New_Program([&] {
    if (std::string failed = Type_Joint_Return_With_Wages_Of_90000(); !failed.empty()) return failed;
    if (std::string failed = Type_Resident_State_Payments_Of_1500(); !failed.empty()) return failed;
    Back_To_The_Event_Loop();
    kvtest::Lay_Out_Multi_Nonresident_Plan();
    Back_To_The_Event_Loop();
    Run_Calculation();
    const std::string in_multi = Resident_State_Tax_Paid();
    Turn_Back(Chooser::StateTyped, "AZ.NR");
    new_program::Save_As(path);
    return in_multi + "\n" + Resident_State_Tax_Paid();
  });
  const std::string in_multi = both.substr(0, both.find('\n'));
  const std::string turned_back = both.substr(std::min(both.size(), in_multi.size() + 1));
  // The multi-nonresident calculation formed the figure the turn-back must not keep.
  EXPECT_EQ(in_multi.substr(0, in_multi.find(", 1,23")), "111,2 type 2, 47,15 1500");
  EXPECT_EQ(turned_back, direct);
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return Resident_State_Tax_Paid();
  });
  EXPECT_EQ(reopened, direct);
}

}  // namespace
