// A merge into a plan whose item window shows an item with a custom subworksheet: the item worksheet
// of the window lists that subworksheet under the item's row, and the end of the merge read takes
// away what hangs under that worksheet. It must take away only what the merged file hung there, not
// the open plan's own subworksheet (it used to go with its amounts, and the merged copy with it).
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/files/KVOPEN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using new_program::In_New_Program;

// The subworksheet the item's AMT adjustment row (item row 2) opens, its first amount in each
// column and the item's row total, as a line.
std::string Item_Row(basic::Int16 slot) {
  const basic::Int16 sub = gWsFeedPairs(static_cast<basic::Int16>(213 + slot)).Find_Second(2);
  std::string text = "subworksheet " + std::to_string(sub);
  if (sub < gFirstCustomWs || sub > gLastCustomWs) return text + " none\n";
  text += " rows " + std::to_string(gWorksheetRowCount(sub)) + ":";
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(sub - gFirstCustomWs + 1));
  for (basic::Int16 c = 1; c <= gColumnCount; ++c)
    text += " " + basic::Trim(basic::Str(rec.Value(1, c))) + "/" + basic::Trim(basic::Str(gActivityValues(slot, 2, c)));
  return text + "\n";
}

TEST(Merged_Item_Subworksheet, TheOpenItemsSubworksheetStaysAndTakesTheMergedAmounts) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/ITEMMERGE.KV";
  const std::string merged = In_New_Program([&] {
    using namespace plan_generator;
    // A passive activity opened on its item window; a double click on the item's AMT adjustment
    // row (grid row 11) makes its subworksheet, and 400 is typed into its first row.
    if (std::string e = typed_activity::Type_And_Open("Rental Oak", true, 84, true); !e.empty()) return "#failed\n" + e + "\n";
    frmWsTemplate* item = Active_Ws_Form();
    Go(10, 1);
    item->Double_Click_Grid_Cell(2, 10 + 1);
    frmWsTemplate* sub = Active_Ws_Form();
    if (!sub || sub == item || sub->Worksheet() < gFirstCustomWs)
      return std::string("#failed\nno subworksheet of the item's row\n");
    Go(1, 0);
    Type("depreciation{ENTER}");
    Go(1, 1);
    Type("400{ENTER}");
    Commit_Cell_Entry(*sub);
    Run_Calculation();
    new_program::Save_As(path);
    const std::string before = Item_Row(1);
    // File > Merge Client File of the plan's own file; No to overwriting its years adds the
    // file's case as a new case.
    const basic::Int16 columns = gColumnCount;
    Shown_Message_Answer() = 7;
    plan_program::Dialog_Answer() = path;
    Merge_Client_File_Command();
    plan_program::Dialog_Answer().clear();
    Shown_Message_Answer() = 1;
    if (gColumnCount != 2 * columns) return "#failed\nthe merge gave " + std::to_string(gColumnCount) + " columns\n";
    Run_Calculation();
    return before + Item_Row(1);
  });
  ASSERT_EQ(new_program::Failure_Of(merged), "") << merged;
  // Before: the subworksheet holds 400 in the first column of the plan's three years, and the
  // item's row takes it. After: the same subworksheet, the merged case's first column 400 too.
  const size_t split = merged.find('\n');
  const std::string before = merged.substr(0, split + 1), after = merged.substr(split + 1);
  EXPECT_NE(before.find(" 400/400"), std::string::npos) << before;
  EXPECT_EQ(after.substr(0, after.find(" rows")), before.substr(0, before.find(" rows"))) << after;
  EXPECT_NE(after.find(" rows "), std::string::npos) << after;
  size_t count = 0;
  for (size_t at = after.find(" 400/400"); at != std::string::npos; at = after.find(" 400/400", at + 1)) ++count;
  EXPECT_EQ(count, 2u) << after;
}

}  // namespace
