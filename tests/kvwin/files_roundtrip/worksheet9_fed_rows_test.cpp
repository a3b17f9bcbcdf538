// Rows of the wages worksheet (9) that bring another worksheet into the plan: an entry into one of
// them (a Medicare wage row, a state's withholding) puts the estimate or withholding worksheet in
// use, and that worksheet's row that takes worksheet 9's amounts becomes a fed row (it opens
// worksheet 9). A withholding row of a nonresident state does not apply while the plan has no
// New York nonresident switch or nonresident specification: it takes no subworksheet and brings
// no worksheet in. The resident withholding rows take an amount in a new plan, whose resident
// estimate worksheet applies though it is not in use yet, and the amount brings it in. The plan is calculated with the worksheet brought in (the withholding
// it takes from worksheet 9 figured), and the fed row takes entries again when the last amount
// that fed it is taken out. The plan saved and opened in a new program has the same fed rows,
// worksheets in use and figures.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

#include <vector>

namespace {

using new_program::In_New_Program;

struct Ws9_Entry_Case {
  const char* what;
  basic::Int16 row, column;  // of worksheet 9
  bool in_subworksheet;      // typed into a custom subworksheet opened from the row
  basic::Int16 target_ws, fed_row;
  bool brought_in;           // the entry puts the target worksheet in use
};

// Each entry typed in a new program, the plan saved with Save As, and its row types compared with
// those of the plan opened in a new program.
void Check_Ws9_Entries(const std::vector<Ws9_Entry_Case>& cases) {
  new_program::Start();
  for (const Ws9_Entry_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = new_program::Folder() + "/plans/WS9_" + std::to_string(k.row) + ".KV";
    const std::string built = In_New_Program([&] {
      using namespace plan_generator;
      frmWsTemplate* wages = Open_Window(9);
      if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
      if (k.in_subworksheet) {
        wages->Double_Click_Grid_Cell(2, k.row + 1);
        frmWsTemplate* sub = Active_Ws_Form();
        if (!k.brought_in) {
          // A row that does not apply takes no subworksheet, so nothing typed can be lost there.
          if (sub != wages) return std::string("#failed\na subworksheet opened from a row that does not apply\n");
          if (Shown_Message_Log().empty() || Shown_Message_Log().back().first != 216)
            return std::string("#failed\nthe preparer was not told that the row does not apply\n");
          new_program::Save_As(path);
          return new_program::Tables_Text();
        }
        if (!sub || sub->Worksheet() != gFirstCustomWs) return std::string("#failed\nno custom subworksheet opened\n");
        Go(1, 0);
        Type("Employer{ENTER}");
        Go(1, k.column);
        Type("1200{ENTER}");
        Commit_Cell_Entry(*sub);
      } else {
        Go(k.row, k.column);
        Type("1200{ENTER}");
        Commit_Cell_Entry(*wages);
        // The amount typed is held, not dropped.
        if (Cell_Value(9, k.row, gColumnMap(k.column)) != 1200)
          return "#failed\nworksheet 9 row " + std::to_string(k.row) + " holds " +
                 std::to_string(Cell_Value(9, k.row, gColumnMap(k.column))) + " after 1200 was typed\n";
      }
      new_program::Save_As(path);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    // The entry fed the target row in the program that made the plan, or left the worksheet out.
    const bool in_use = built.find("gWorksheetInUse(" + std::to_string(k.target_ws) + ") = -1\n") != std::string::npos;
    EXPECT_EQ(in_use, k.brought_in);
    if (k.brought_in)
      ASSERT_NE(built.find("gRowTypes(" + std::to_string(k.target_ws) + "," + std::to_string(k.fed_row) + ") = 2\n"),
                std::string::npos);
    EXPECT_EQ(reopened_plan::Differences(built, path, {"gRowTypes", "gWorksheetInUse", "gCellValues"}), "");
  }
}

TEST(Worksheet9_Fed_Rows, ARowThatAnEntryFedIsFedInThePlanOpened) {
  Check_Ws9_Entries({{"an amount in a row of the underpayment worksheet's wages (row 29)", 29, 2, false, 32, 17, true},
                     {"an amount in the resident state withholding of a new plan (row 23)", 23, 1, false, 47, 8, true},
                     {"an amount in the spouse's resident state withholding of a new plan (row 34)", 34, 1, false, 47, 8, true},
                     {"a subworksheet under the spouse's resident state withholding (row 34)", 34, 1, true, 47, 8, true}});
}

// The new plan has a resident specification, no nonresident one and the New York nonresident
// switch off: the withholding rows of both nonresident kinds do not apply, and a double click on
// one opens no subworksheet and says that it does not apply (message 216).
TEST(Worksheet9_Fed_Rows, ASubworksheetUnderAWithholdingRowThatDoesNotApplyBringsNoWorksheetIn) {
  Check_Ws9_Entries({{"a subworksheet under the other states' withholding (row 25)", 25, 1, true, 113, 8, false},
                     {"a subworksheet under New York's withholding (row 24)", 24, 1, true, 112, 8, false},
                     {"a subworksheet under the spouse's New York withholding (row 35)", 35, 1, true, 112, 8, false},
                     {"a subworksheet under the spouse's other states' withholding (row 36)", 36, 1, true, 113, 8, false}});
}

// An amount typed into a row of worksheet 9 and then taken out again (0 typed over it): the
// worksheet it brought in stays in use, but nothing of worksheet 9 feeds its row any more, which
// takes entries again, as in the plan opened from its file.
TEST(Worksheet9_Fed_Rows, ARowWhoseLastAmountIsTakenOutIsAnEntryRowAgain) {
  struct Cleared_Case {
    const char* what;
    basic::Int16 row;  // of worksheet 9
    basic::Int16 target_ws, fed_row;
  };
  const Cleared_Case cases[] = {
      {"the underpayment worksheet's wages (row 29)", 29, 32, 17},
      {"the resident state withholding of a new plan (row 23)", 23, 47, 8},
  };
  new_program::Start();
  for (const Cleared_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = new_program::Folder() + "/plans/WS9_CLEARED_" + std::to_string(k.row) + ".KV";
    const std::string built = In_New_Program([&] {
      using namespace plan_generator;
      frmWsTemplate* wages = Open_Window(9);
      if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
      std::string s;
      for (const char* amount : {"1200", "0"}) {
        Go(k.row, 1);
        Type(std::string(amount) + "{ENTER}");
        Commit_Cell_Entry(*wages);
        s += std::string(amount) + ": worksheet " + (gWorksheetInUse(k.target_ws) < 0 ? "in use" : "out of use") +
             ", row type " + std::to_string(Row_Type_Of(k.target_ws, k.fed_row)) + "\n";
      }
      new_program::Save_As(path);
      return s + "#tables\n" + new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(built.substr(0, built.find("#tables\n")), "1200: worksheet in use, row type 2\n0: worksheet in use, row type 0\n");
    EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path,
                                         {"gRowTypes", "gWorksheetInUse", "gCellValues"}),
              "");
  }
}

}  // namespace

namespace {

// A custom subworksheet opened from the wages row that feeds the underpayment worksheet (row 16):
// only an amount in it feeds that worksheet's row 17. Left without one (only a caption typed, or
// its amount taken out again by 0) it feeds nothing, also when the underpayment worksheet is in
// the plan; row 17 takes entries in the plan made and in the plan opened in a new program.
TEST(Worksheet9_Fed_Rows, ASubworksheetWithoutAmountsFeedsNoUnderpaymentRow) {
  struct Sub_Case {
    const char* what;
    std::vector<const char*> amounts;  // typed one after the other into the subworksheet's row 1
  };
  const Sub_Case cases[] = {
      {"a caption typed, no amount; the worksheet opened from the list", {}},
      {"an amount typed and taken out again", {"1200", "0"}},
  };
  new_program::Start();
  int n = 0;
  for (const Sub_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = new_program::Folder() + "/plans/WS9_SUB_EMPTY_" + std::to_string(++n) + ".KV";
    const std::string built = In_New_Program([&] {
      using namespace plan_generator;
      frmWsTemplate* wages = Open_Window(9);
      if (!wages) return std::string("#failed\nworksheet 9 did not open\n");
      wages->Double_Click_Grid_Cell(2, 16 + 1);
      frmWsTemplate* sub = Active_Ws_Form();
      if (!sub || sub->Worksheet() != gFirstCustomWs) return std::string("#failed\nno custom subworksheet opened\n");
      Go(1, 0);
      Type("Employer{ENTER}");
      for (const char* amount : k.amounts) {
        Go(1, 1);
        Type(std::string(amount) + "{ENTER}");
        Commit_Cell_Entry(*sub);
      }
      // The underpayment worksheet comes into the plan through its own window where no amount did.
      if (gWorksheetInUse(32) >= 0 && !Open_Window(32)) return std::string("#failed\nworksheet 32 did not open\n");
      if (frmWsTemplate* f = Active_Ws_Form()) Commit_Cell_Entry(*f);
      const std::string s = "worksheet 32 " + std::string(gWorksheetInUse(32) < 0 ? "in use" : "out of use") +
                            ", row 17 type " + std::to_string(Row_Type_Of(32, 17)) + "\n";
      new_program::Save_As(path);
      return s + "#tables\n" + new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(built.substr(0, built.find("#tables\n")), "worksheet 32 in use, row 17 type 0\n");
    EXPECT_EQ(reopened_plan::Differences(built.substr(built.find("#tables\n") + 8), path,
                                         {"gRowTypes", "gWorksheetInUse", "gCellValues"}),
              "");
  }
}

}  // namespace
