// A plan opened after another is the plan opened in a new program, and New Client File after any
// plan is a new program's new plan. For every plan A of a small corpus of rich plans (the sample
// with its resident specification, a plan of every record kind with activities, lots, a custom
// subworksheet, notes, links and a letter with links, the same without its custom subworksheet, a
// generated plan, a multi-nonresident plan, an itemizing family resident in Alabama and the same
// family in Indiana)
// and every plan B of it: File Open of A, then File Open of B, gives every table of opening B in a
// new program; File Open of A, then New Client File, gives every table of New in a new program.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVMULTISPEC.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/pending.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"

namespace {

using new_program::In_New_Program;

struct Corpus_Plan {
  std::string name, path;
};

// The corpus, made once per test process: files of the source tree copied into the plans folder,
// and plans built and saved by the program.
// The resident state chosen in the Choose Resident State Spec dialog, by its file name.
void Choose_Resident_State(const std::string& file) {
  gSpecSlot = 1;
  Choose_State_Rules dialog;
  dialog.Load();
  dialog.file_text = file;
  dialog.OK();
  gSpecSlot = 0;
}

// A couple filing jointly with two dependents, wages of 70,000 and 30,000, who itemize 6,000 of
// state income taxes, 4,000 of real estate taxes and 4,000 of gifts to charity, entered as a
// preparer types them.
void Type_Itemizing_Family() {
  auto type = [](basic::Int16 ws, basic::Int16 row, const std::string& amount) {
    plan_generator::Open_Window(ws);
    plan_generator::Go(row, 1);
    plan_generator::Type(amount + "{ENTER}");
  };
  type(1, 1, "2");
  type(1, 2, "4");
  type(9, 1, "70000");
  type(9, 7, "30000");
  type(7, 10, "6000");
  type(7, 18, "4000");
  type(7, 9, "4000");
}

const std::vector<Corpus_Plan>& Corpus() {
  static std::vector<Corpus_Plan> corpus;
  if (!corpus.empty()) return corpus;
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  auto copy = [&](const std::string& name, const std::string& source) {
    std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/" + source, plans + name + ".KV",
                               std::filesystem::copy_options::overwrite_existing);
    corpus.push_back({name, plans + name + ".KV"});
  };
  auto build = [&](const std::string& name, const std::function<void()>& make) {
    const std::string path = plans + name + ".KV";
    In_New_Program([&] {
      make();
      new_program::Save_As(path);
      return std::string();
    });
    corpus.push_back({name, path});
  };
  copy("Sample", "data/samples/SAMPLE.KV");
  copy("EveryRecordKind", "tests/data/fuzz/client_file/seeds/full_plan.KV");
  // The same plan without its custom subworksheet: a letter with a live link, a link to another
  // program and one from it, a lot, an activity with a K-1 and an item, a note.
  copy("LetterLinksLots", "tests/data/roundtrip/letter_links_lots_plan.KV");
  build("Generated", [] {
    plan_generator::Choices choices(20261219, 1);
    plan_generator::Build_Rich_Plan(choices);
  });
  // An Oregon resident who files in California and Arizona in 2018, as the cases-by-years set-up
  // lays a multi-nonresident analysis out; a couple filing jointly with two dependents.
  build("MultiNonresident", [] {
    kvtest::Lay_Out_Multi_Nonresident_Plan();
    plan_generator::Open_Window(1);
    for (basic::Int16 c = 1; c <= 4; ++c) {
      plan_generator::Go(1, c);
      plan_generator::Type("2{ENTER}");
      plan_generator::Go(2, c);
      plan_generator::Type("4{ENTER}");
    }
  });
  // The family as residents of a state whose itemized deductions take every category of the
  // federal detail (Alabama) and of one that takes only a property tax deduction (Indiana).
  for (const char* state : {"AL", "IN"})
    build(std::string("Family") + state, [state] {
      Choose_Resident_State(std::string(state) + ".ST");
      Type_Itemizing_Family();
      Run_Calculation();
    });
  return corpus;
}

std::string Tables_After(const std::vector<std::function<void()>>& commands) {
  return In_New_Program([&] {
    for (const auto& command : commands) command();
    return new_program::Tables_Text();
  });
}

// What differs between a plan reached after A and the same plan reached in a new program.
std::string Compare(const std::string& after_a, const std::string& fresh, const std::string& what) {
  std::string problem = new_program::Failure_Of(after_a);
  if (!problem.empty()) return what + " failed: " + problem;
  problem = new_program::Failure_Of(fresh);
  if (!problem.empty()) return what + " in a new program failed: " + problem;
  return plan_tables::Differences(plan_tables::From_Text(after_a), plan_tables::From_Text(fresh), what,
                                  "the same in a new program");
}

// The message a refused file gave ("" when the file was taken).
std::string Refusal_Of(const std::string& tables_text) {
  for (const plan_tables::Table& t : plan_tables::From_Text(tables_text))
    if (t.name == "messages")
      for (const std::string& l : t.lines)
        if (l.rfind("600 ", 0) == 0) return l;
  return "";
}

class After_Plan : public ::testing::TestWithParam<std::string> {
 protected:
  const Corpus_Plan& a() const {
    for (const Corpus_Plan& p : Corpus())
      if (p.name == GetParam()) return p;
    throw std::runtime_error("no corpus plan " + GetParam());
  }
};

TEST_P(After_Plan, OpeningAnyPlanAfterItIsOpeningThatPlanInANewProgram) {
  KV_SKIP_IF_PENDING();
  const Corpus_Plan& first = a();
  for (const Corpus_Plan& b : Corpus()) {
    const std::string fresh = Tables_After({[&] { new_program::Open(b.path); }});
    // A plan a new program refuses is a fault of its own (the plan it keeps is not B's).
    if (const std::string refused = Refusal_Of(fresh); !refused.empty()) {
      ADD_FAILURE() << b.name << " does not open in a new program: " << refused;
      continue;
    }
    const std::string after = Tables_After({[&] { new_program::Open(first.path); }, [&] { new_program::Open(b.path); }});
    const std::string problem = Compare(after, fresh, "opening " + b.name + " after " + first.name);
    EXPECT_EQ(problem, "") << b.name;
  }
}

TEST_P(After_Plan, NewClientFileAfterItIsANewProgramsNewPlan) {
  KV_SKIP_IF_PENDING();
  const Corpus_Plan& first = a();
  const std::string fresh = Tables_After({[] { new_program::New_Plan(); }});
  const std::string after = Tables_After({[&] { new_program::Open(first.path); }, [] { new_program::New_Plan(); }});
  EXPECT_EQ(Compare(after, fresh, "New Client File after " + first.name), "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, After_Plan,
                         ::testing::Values("Sample", "EveryRecordKind", "LetterLinksLots", "Generated", "MultiNonresident",
                                           "FamilyAL", "FamilyIN"),
                         [](const auto& info) { return info.param; });

// Choosing another resident state in the open plan gives the state return that choosing that state
// first gives: nothing of the state chosen before stays in it. (The state worksheets the state before
// took into use stay in use, as the dialog leaves them.)
TEST(Resident_State_Change, ChoosingIndianaAfterAlabamaGivesIndianasReturn) {
  auto state_return = [] {
    std::string text;
    for (basic::Int16 ws : {48, 52})
      for (basic::Int16 r = 1; r <= gWorksheetRowCount(ws); ++r)
        text += "[" + std::to_string(ws) + "," + std::to_string(r) + "] " + basic::Str(gCellValues(ws, r, 1)) + "\n";
    return text;
  };
  const std::string after_alabama = new_program::In_New_Program([&] {
    new_program::New_Plan();
    Type_Itemizing_Family();
    Choose_Resident_State("AL.ST");
    Run_Calculation();
    Choose_Resident_State("IN.ST");
    Run_Calculation();
    return state_return();
  });
  const std::string indiana = new_program::In_New_Program([&] {
    new_program::New_Plan();
    Type_Itemizing_Family();
    Choose_Resident_State("IN.ST");
    Run_Calculation();
    return state_return();
  });
  EXPECT_EQ(after_alabama, indiana);
}

}  // namespace

namespace {
// A state figure the preparer types on the resident main worksheet that every state has: an other
// tax adjustment of 250.
void Type_State_Figure() {
  ASSERT_NE(plan_generator::Open_Window(48), nullptr);
  plan_generator::Go(18, 1);
  plan_generator::Type("250{ENTER}");
}

// A plan whose resident state was changed from Alabama to Indiana, saved and opened again, is the
// plan of the same family saved with Indiana chosen first: none of the state worksheets Alabama's
// specification took into use comes back with the open, the plan the change left is the plan its
// file gives, and the state figure typed while Alabama was chosen stays.
TEST(Resident_State_Change, IndianaAfterAlabamaSavedAndOpenedIsIndianasPlan) {
  KV_SKIP_IF_PENDING();
  new_program::Start();
  // The two plans under one file name, in two folders.
  const std::string changed_path = new_program::Folder() + "/plans/changed/FAMILY.KV";
  const std::string indiana_path = new_program::Folder() + "/plans/indiana/FAMILY.KV";
  for (const std::string& p : {changed_path, indiana_path})
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  const std::string changed_saved = In_New_Program([&] {
    new_program::New_Plan();
    Type_Itemizing_Family();
    Choose_Resident_State("AL.ST");
    Run_Calculation();
    Type_State_Figure();
    Choose_Resident_State("IN.ST");
    Run_Calculation();
    new_program::Save_As(changed_path);
    return new_program::Tables_Text();
  });
  In_New_Program([&] {
    new_program::New_Plan();
    Type_Itemizing_Family();
    Choose_Resident_State("IN.ST");
    Run_Calculation();
    Type_State_Figure();
    Run_Calculation();
    new_program::Save_As(indiana_path);
    return std::string();
  });
  const std::string changed = Tables_After({[&] { new_program::Open(changed_path); }});
  const std::string indiana = Tables_After({[&] { new_program::Open(indiana_path); }});
  EXPECT_EQ(Compare(changed, indiana, "the plan changed from Alabama to Indiana, opened"), "");
  // The plan the change left is the plan its file gives.
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(changed_saved), plan_tables::From_Text(changed),
                                     "the plan changed from Alabama to Indiana, saved", "the plan reopened", true),
            "");
  // The figure typed while Alabama was chosen is in the plan opened.
  EXPECT_NE(changed.find("\ngCellValues(48,18,1) = 250\n"), std::string::npos);
}
}  // namespace
