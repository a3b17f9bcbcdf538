// Rows whose default type is calculated that the state set-up leaves to their payments worksheet:
// the state income taxes worksheet's nonresident tax paid in the year, for the year and refund
// received (worksheet 111 rows 4, 9 and 14) in a plan with a nonresident state. They are fed while
// the nonresident state payments worksheet is in use (a multi-nonresident plan feeds them from its
// state columns) and calculated rows otherwise, as the row's window shows them, so no amount is
// typed into such a row as an entry. An amount typed into the row's cell through its window, the
// plan saved with Save As and opened with File Open in a new program: the row keeps through the
// save what it had before it, the plan opened holds the row as it was and is the plan the save
// left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECS.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

struct Entry_Row_Case {
  const char* what;
  std::function<void()> lay_out;  // the plan before the amount is typed
  basic::Int16 row;               // of worksheet 111
  basic::Int16 column;            // display column typed into
  const char* amount;
};

// The row's type and the amounts of its columns, a line.
std::string Row_Text(basic::Int16 w, basic::Int16 r) {
  basic::Int16 type = 0;
  Get_Row_Type(w, r, type);
  std::string text = "type " + std::to_string(type) + ":";
  for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
    double v = 0;
    Get_Cell_Value(w, r, c, v);
    text += " " + std::to_string(v);
  }
  return text;
}

void Sample_With_California() {
  new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
  forms::Do_Events();
  gSpecSlot = 2;
  Choose_State_Rules dialog;
  dialog.Load();
  dialog.file_text = "CA.NR";
  dialog.OK();
  gSpecSlot = 0;
  forms::Do_Events();
}

void Multi_Nonresident_Couple() {
  kvtest::Lay_Out_Multi_Nonresident_Plan();
  forms::Do_Events();
  plan_generator::Open_Window(1);
  plan_generator::Go(1, 1);
  plan_generator::Type("2{ENTER}");
}

TEST(State_Entry_Rows, ARowTheStateSetUpLeavesToItsPaymentsWorksheetKeepsThroughTheSaveWhatItsWindowShows) {
  const Entry_Row_Case cases[] = {
      {"the multi-nonresident couple, California's nonresident tax paid in the year", Multi_Nonresident_Couple, 4, 2, "1500"},
      {"the multi-nonresident couple, California's nonresident tax paid for the year", Multi_Nonresident_Couple, 9, 2, "700"},
      {"the multi-nonresident couple, Arizona's nonresident refund received", Multi_Nonresident_Couple, 14, 3, "300"},
      {"the sample couple with California, nonresident tax paid in the year", Sample_With_California, 4, 1, "1500"},
  };
  new_program::Start();
  for (const Entry_Row_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = new_program::Folder() + "/plans/ENTRY_ROW_" + std::to_string(k.row) + "_" +
                             std::to_string(k.column) + ".KV";
    // The row before and after Save As, the plan's tables after it.
    const std::string saved = In_New_Program([&] {
      k.lay_out();
      if (!plan_generator::Open_Window(111)) return std::string("#failed\nworksheet 111 did not open\n");
      plan_generator::Go(k.row, k.column);
      plan_generator::Type(std::string(k.amount) + "{ENTER}");
      Run_Calculation();
      const std::string row_before = Row_Text(111, k.row);
      new_program::Save_As(path);
      Run_Calculation();
      return "#row before\n" + row_before + "\n#row after\n" + Row_Text(111, k.row) + "\n#tables after\n" +
             new_program::Tables_Text();
    });
    if (new_program::Failure_Of(saved) != "") {
      ADD_FAILURE() << new_program::Failure_Of(saved);
      continue;
    }
    const auto part = [&](const char* name, const char* next) {
      const size_t from = saved.find(name) + std::string(name).size();
      return saved.substr(from, next ? saved.find(next) - from : std::string::npos);
    };
    const std::string row_before = part("#row before\n", "#row after\n");
    EXPECT_EQ(part("#row after\n", "#tables after\n"), row_before) << "the save changed the row";
    const std::string after = part("#tables after\n", nullptr);
    const std::string reopened = In_New_Program([&] {
      new_program::Open(path);
      return "#row\n" + Row_Text(111, k.row) + "\n#tables\n" + new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(reopened), "");
    EXPECT_EQ(reopened.substr(5, reopened.find("#tables\n") - 5), row_before) << "the row of the plan reopened";
    EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(after),
                                       plan_tables::From_Text(reopened.substr(reopened.find("#tables\n") + 8)),
                                       "the plan saved", "the plan reopened", true),
              "");
  }
}

}  // namespace
