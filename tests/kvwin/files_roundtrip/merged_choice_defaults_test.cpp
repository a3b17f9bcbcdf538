// The answers of a merged file's choice rows: a client file keeps a choice row only where it holds
// an answer other than the row's default, and its open gives the default to the rest. File > Merge
// Client File of the plan's own file, its cases added, must give the added cases the answers the
// plan's cases have. The added cases used to keep no answer there (0), and were figured as
// unanswered.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

TEST(Merged_Choice_Defaults, TheAddedCasesTakeTheAnswersTheMergedPlanHas) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  std::ofstream(plans + "SAMPLE0.KV", std::ios::binary) << new_program::Sample_Plan_Text();
  const std::string differences = In_New_Program([&] {
    new_program::Open(plans + "SAMPLE0.KV");
    new_program::Save_As(plans + "SAMPLE.KV");
    if (gClientFile != plans + "SAMPLE.KV") return std::string("#failed\nthe sample was not saved\n");
    const basic::Int16 columns = gColumnCount;
    // No to overwriting the plan's years: the file's cases are added after the plan's.
    Shown_Message_Answer() = 7;
    plan_program::Dialog_Answer() = plans + "SAMPLE.KV";
    Merge_Client_File_Command();
    plan_program::Dialog_Answer().clear();
    Shown_Message_Answer() = 1;
    if (gColumnCount != 2 * columns) return "#failed\nthe merge gave " + std::to_string(gColumnCount) + " columns\n";
    std::string text;
    int rows = 0;
    for (basic::Int16 w = 1; w <= 190; ++w) {
      if (gWorksheetInUse(w) >= 0 || Is_Res_State_Ws(w) || Is_Other_Nonres_Ws(w) || Is_NY_Nonres_Ws(w) ||
          Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w))
        continue;
      for (basic::Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        if (gRowTypes(w, r) != rtChoice) continue;
        ++rows;
        for (basic::Int16 c = 1; c <= columns; ++c)
          if (gCellValues(w, r, c + columns) != gCellValues(w, r, c))
            text += "worksheet " + std::to_string(w) + " row " + std::to_string(r) + " column " + std::to_string(c + columns) +
                    ": " + basic::Trim(basic::Str(gCellValues(w, r, c + columns))) + " where column " + std::to_string(c) +
                    " has " + basic::Trim(basic::Str(gCellValues(w, r, c))) + "\n";
      }
    }
    if (rows == 0) return std::string("#failed\nno choice row in use\n");
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(differences), "") << differences;
  EXPECT_EQ(differences, "");
}

}  // namespace
