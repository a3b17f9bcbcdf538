// File > Merge Client File of the plan's own file, its cases added after the plan's: each added case
// is the plan's case it came from, so every worksheet of the plan shows in the added columns what it
// shows in the columns they repeat, entries and figures alike. The plans are generated (each seed
// builds one as a preparer would, fuzz/plan_generator.h), saved, and merged into themselves in the
// program that saved them.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/pending.h"

namespace {

using new_program::In_New_Program;

// The cells of the added columns that differ from the columns they repeat. A specification's
// worksheets hold its years, not the plan's columns, and are left out, as a worksheet out of use is:
// its cells are no part of the plan (no window shows them, no file keeps them, and the worksheet
// coming into use fills them afresh). Worksheets 187 and 188 show
// the figures of the activity the activity windows show, which the merge closes: each activity's
// own copies of them are compared.
std::string Added_Case_Differences(basic::Int16 columns) {
  std::string text;
  for (basic::Int16 w = 187; w <= 188; ++w) {
    const basic::Array3<double>& copy = w == 187 ? gItemStore187 : gItemStore188;
    for (basic::Int16 a = 1; a <= gActivityCount; ++a)
      for (basic::Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
        for (basic::Int16 c = 1; c <= columns; ++c)
          if (copy(a, r, c + columns) != copy(a, r, c))
            text += "worksheet " + std::to_string(w) + " of activity " + std::to_string(a) + " row " +
                    std::to_string(r) + " column " + std::to_string(c + columns) + ": " +
                    basic::Trim(basic::Str(copy(a, r, c + columns))) + " where column " + std::to_string(c) +
                    " has " + basic::Trim(basic::Str(copy(a, r, c))) + "\n";
  }
  for (basic::Int16 w = 1; w <= 190; ++w) {
    if (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w) || gWorksheetInUse(w) != -1 || w == 187 || w == 188) continue;
    for (basic::Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
      for (basic::Int16 c = 1; c <= columns; ++c)
        if (gCellValues(w, r, c + columns) != gCellValues(w, r, c))
          text += "worksheet " + std::to_string(w) + " row " + std::to_string(r) + " (row type " +
                  std::to_string(gRowTypes(w, r)) + ") column " + std::to_string(c + columns) + ": " +
                  basic::Trim(basic::Str(gCellValues(w, r, c + columns))) + " where column " + std::to_string(c) +
                  " has " + basic::Trim(basic::Str(gCellValues(w, r, c))) + "\n";
  }
  return text;
}

struct Merged_Seed {
  std::uint32_t seed;
  const char* name;
};
void PrintTo(const Merged_Seed& m, std::ostream* out) { *out << "seed " << m.seed; }

// Seeds whose merged plan once differed in its added cases, each named after what differed.
const Merged_Seed kMergedSeeds[] = {
    {1, "TheNewYorkFilingStatusOfAWorksheetOutOfUse"},
    {13, "TheActivityDeductionWorksheetsShown"},
    {49, "TheRentalAllowanceAfterTheWindowOfWorksheet82Closes"},
};

class Merged_Cases_Test : public ::testing::TestWithParam<Merged_Seed> {};

TEST_P(Merged_Cases_Test, EachAddedCaseShowsWhatTheCaseItRepeatsShows) {
  KV_SKIP_IF_PENDING();
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/MERGED" + std::to_string(GetParam().seed) + ".KV";
  const std::string text = In_New_Program([&] {
    plan_generator::Choices choices(GetParam().seed, 2);
    std::string steps;
    for (const std::string& s : plan_generator::Build_Plan(choices)) steps += "  " + s + "\n";
    new_program::Save_As(path);
    const basic::Int16 columns = gColumnCount;
    // No to overwriting the plan's years: the file's cases are added after the plan's.
    Shown_Message_Answer() = 7;
    plan_program::Dialog_Answer() = path;
    Merge_Client_File_Command();
    plan_program::Dialog_Answer().clear();
    Shown_Message_Answer() = 1;
    if (gColumnCount != 2 * columns) return "#failed\nthe merge gave " + std::to_string(gColumnCount) + " columns\n";
    const std::string d = Added_Case_Differences(columns);
    return d.empty() ? d : d + "steps:\n" + steps;
  });
  ASSERT_EQ(new_program::Failure_Of(text), "") << text;
  EXPECT_EQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Generated_Plans, Merged_Cases_Test, ::testing::ValuesIn(kMergedSeeds),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.param.seed); });

}  // namespace
