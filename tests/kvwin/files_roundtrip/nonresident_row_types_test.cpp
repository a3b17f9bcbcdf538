// The row types of the nonresident worksheets after the states or the years of a plan change in the
// Assumptions dialog: the rows the calculation or the rules of one state type by the states of the
// plan are those of the plan set up so from the start, and those of the plan saved and opened with
// File Open in a new program. A state chosen before leaves nothing of its types behind.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVMULTISTATE.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/state_choosers.h"

namespace {

using basic::Int16;

// The dialog's OK, the layout applied and the plan calculated, as the main window does after it.
void Press_OK(Assumptions_Form& f) {
  Assumptions_OK(f);
  if (!f.unloaded) {
    ADD_FAILURE() << "the Assumptions dialog refused its OK";
    Assumptions_Cancel(f);
  }
  Apply_Cases_Years_Layout();
  Run_Calculation();
}

// A multi-nonresident analysis of a year with the nonresident states named (files such as
// "NC.NR"), in the order given: its check box, its year combo, then Nonresident States..., where
// the multi-state chooser keeps the resident state it offers and takes the named states in place
// of those it comes with, and OK.
void Multi_Nonresident(const std::string& year, const std::vector<std::string>& states) {
  Assumptions_Form f;
  Assumptions_Load(f);
  Set_Multi_Nonresident(f, true);
  state_choosers::Pick(f, 4, year);
  state_choosers::Choose_Nonresident_States(f, states);
  Press_OK(f);
}

// A plan of one nonresident state: the Choose Nonresident State Spec dialog, the file's name typed
// and OK, then the plan calculated.
void One_Nonresident_State(const std::string& file) {
  gSpecSlot = 2;
  Choose_State_Rules dialog;
  dialog.Load();
  dialog.file_text = file;
  dialog.OK();
  gSpecSlot = 0;
  Run_Calculation();
}

// The years of the plan and its first year, in the dialog's combos.
void Years(const std::string& years, const std::string& first_year) {
  Assumptions_Form f;
  Assumptions_Load(f);
  state_choosers::Pick(f, 2, years);
  state_choosers::Pick(f, 3, first_year);
  Press_OK(f);
}

// The row types of the other-nonresident worksheets, a line each row.
std::string Nonresident_Row_Types() {
  std::ostringstream out;
  for (Int16 w = 148; w <= 163; ++w)
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) out << w << "." << r << " " << gRowTypes(w, r) << "\n";
  return out.str();
}

// The lines of two listings that differ, "" when none.
std::string Differing_Lines(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string l, m, out;
  while (std::getline(x, l)) {
    if (!std::getline(y, m)) m = "(nothing)";
    if (l != m) out += l + " | " + m + "\n";
  }
  return out;
}

struct Change {
  const char* name;
  std::function<void()> before;  // the plan as it was
  std::function<void()> change;  // what the Assumptions dialog changed
  std::function<void()> fresh;   // the plan as it is now, set up so from the start
};

// The steps: a plan set up with states or years, then changed in the Assumptions dialog.
const Change kChanges[] = {
    // The ratio row of the exemptions (149.11) is a plain number where Colorado or Maryland
    // prorates by the ratio; North Carolina's own rule leaves the row's type as it finds it.
    {"states chosen again",
     [] { Multi_Nonresident("2017", {"CO.NR", "NC.NR", "MD.NR"}); },
     [] { Multi_Nonresident("2018", {"NC.NR", "PA.NR"}); },
     [] { Multi_Nonresident("2018", {"NC.NR", "PA.NR"}); }},
    // The resident specification (2017 and 2018) has no year 2016: no state column is
    // calculated, and the ratio rows of the federal tax deduction (151.20) and of the standard
    // deduction (159.10) keep their own types, which the calculation of 2017 changed; row 2 of
    // worksheet 160, fed while a state of 2017 used worksheet 151, is an entry row again.
    {"a year the resident specification has not",
     [] { Multi_Nonresident("2017", {"UT.NR", "AL.NR", "NC.NR"}); },
     [] { Multi_Nonresident("2016", {"MA.NR", "GA.NR"}); },
     [] { Multi_Nonresident("2016", {"MA.NR", "GA.NR"}); }},
    // California's calculation of 2017 and 2018 makes the ratio row of the standard deduction
    // (159.10) a calculated row; the resident specification has no year 2016, where no column is
    // calculated and the row keeps its own type (a plain number).
    {"the years of the calculation dropped",
     [] {
       Years("2", "2017");
       One_Nonresident_State("CA.NR");
     },
     [] { Years("1", "2016"); },
     [] {
       Years("1", "2016");
       One_Nonresident_State("CA.NR");
     }},
    // One state's rules type rows 2 and 13 of worksheet 160 by its options (California's make
    // row 13 a calculated row); a multi-nonresident plan types neither.
    {"one nonresident state, then several",
     [] { One_Nonresident_State("CA.NR"); },
     [] { Multi_Nonresident("2018", {"OR.NR", "MA.NR"}); },
     [] { Multi_Nonresident("2018", {"OR.NR", "MA.NR"}); }},
};

class Nonresident_Row_Types_Test : public ::testing::TestWithParam<Change> {};
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

TEST_P(Nonresident_Row_Types_Test, AreThoseOfThePlanSetUpSoAndOfThePlanOpened) {
  const Change& c = GetParam();
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/NR_ROW_TYPES.KV";
  const std::string changed = new_program::In_New_Program([&] {
    plan_generator::Open_Window(1);
    c.before();
    c.change();
    const std::string types = Nonresident_Row_Types();
    new_program::Save_As(path);
    return types;
  });
  const std::string from_the_start = new_program::In_New_Program([&] {
    plan_generator::Open_Window(1);
    c.fresh();
    return Nonresident_Row_Types();
  });
  const std::string opened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return Nonresident_Row_Types();
  });
  ASSERT_EQ(new_program::Failure_Of(changed), "");
  ASSERT_EQ(new_program::Failure_Of(opened), "");
  EXPECT_EQ(Differing_Lines(changed, opened), "") << "changed | opened";
  EXPECT_EQ(Differing_Lines(changed, from_the_start), "") << "changed | set up so from the start";
}

INSTANTIATE_TEST_SUITE_P(Assumptions, Nonresident_Row_Types_Test, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

}  // namespace
