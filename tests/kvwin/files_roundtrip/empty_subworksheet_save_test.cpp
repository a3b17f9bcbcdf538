// A custom subworksheet opened under a worksheet's first entry row and left without amounts: the
// row is fed by it while the plan is open, and the subworksheet opens again not in use, the row an
// entry row once more. Saved, opened in a new program and saved again, the plan's file is the
// same: the worksheet's first value line names the same row both times.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/plan_generator.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

// In the program: worksheet 13 (charitable contributions) opened, its first entry row
// double-clicked, which opens a new subworksheet under it; a caption typed there and, when given,
// an amount; its window closed (a window saved with the plan's desktop puts its subworksheet in use
// again when the plan opens). Gives the row, or a failure.
std::string Subworksheet_Under_First_Entry_Row(const std::string& caption, const std::string& amount) {
  using namespace plan_generator;
  frmWsTemplate* charity = Open_Window(13);
  if (!charity) return "#failed\nworksheet 13 did not open\n";
  basic::Int16 row = 0;
  for (basic::Int16 r = 1; r <= gWorksheetRowCount(13) && row == 0; ++r)
    if (Row_Type_Of(13, r) == rtInput) row = r;
  if (row == 0) return "#failed\nworksheet 13 has no entry row\n";
  charity->Double_Click_Grid_Cell(2, row + 1);
  frmWsTemplate* sub = Active_Ws_Form();
  if (!sub || sub->Worksheet() < gFirstCustomWs) return "#failed\nno custom subworksheet opened\n";
  Go(1, 0);
  Type(caption + "{ENTER}");
  if (!amount.empty()) {
    Go(1, 1);
    Type(amount + "{ENTER}");
  }
  Commit_Cell_Entry(*sub);
  if (Row_Type_Of(13, row) != rtFed) return "#failed\nthe row is not fed by its subworksheet\n";
  basic::Int16 slot = 0;
  Find_Ws_Window(sub->Worksheet(), slot);
  Close_Slot_Window(slot);
  Find_Ws_Window(sub->Worksheet(), slot);
  if (slot != 0) return "#failed\nthe subworksheet's window did not close\n";
  return std::to_string(row);
}

TEST(Empty_Subworksheet_Save, APlanWithAnEmptySubworksheetUnderTheFirstEntryRowSavesTheSameAfterAnOpen) {
  new_program::Start();
  const std::string first = new_program::Folder() + "/plans/EMPTY_SUB.KV";
  const std::string second = new_program::Folder() + "/plans/EMPTY_SUB_AGAIN.KV";
  const std::string built = In_New_Program([&] {
    Header_Key_Source() = [] { return basic::Int32{1234567}; };
    const std::string row = Subworksheet_Under_First_Entry_Row("Church", "");
    if (!new_program::Failure_Of(row).empty()) return row;
    new_program::Save_As(first);
    return row;
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  const std::string again = In_New_Program([&] {
    Header_Key_Source() = [] { return basic::Int32{1234567}; };
    new_program::Open(first);
    new_program::Save_As(second);
    return std::string();
  });
  ASSERT_EQ(new_program::Failure_Of(again), "");
  const std::string saved = new_program::File_Text(first);
  ASSERT_NE(saved.find("\r\nCW 715 13" + std::string(std::stoi(built) < 10 ? "0" : "") + built + "\r\n"), std::string::npos)
      << saved;
  // The values and subworksheets (the desktop records before them say where each window's cursor
  // stood, which the open puts at the first cell).
  const std::string again_saved = new_program::File_Text(second);
  ASSERT_NE(again_saved.find("\r\nRW"), std::string::npos) << again_saved;
  EXPECT_EQ(again_saved.substr(again_saved.find("\r\nRW")), saved.substr(saved.find("\r\nRW")));
}

}  // namespace

namespace {

// That plan merged into a plan with a subworksheet of its own under the same row: the merged
// subworksheet hangs under a new "Merged Amount" row of it, and the worksheet's first line, which
// holds no amount, adds no other row.
TEST(Empty_Subworksheet_Save, AMergedPlansEmptyFirstLineAddsNoRowToASubworksheetOfTheOpenPlan) {
  new_program::Start();
  const std::string merged = new_program::Folder() + "/plans/EMPTY_SUB_MERGED.KV";
  const std::string built = In_New_Program([&] {
    const std::string row = Subworksheet_Under_First_Entry_Row("Church", "");
    if (new_program::Failure_Of(row).empty()) new_program::Save_As(merged);
    return row;
  });
  ASSERT_EQ(new_program::Failure_Of(built), "");
  const std::string rows = In_New_Program([&] {
    const std::string row = Subworksheet_Under_First_Entry_Row("Temple", "500");
    if (!new_program::Failure_Of(row).empty()) return row;
    // A plan is saved before another is merged into it.
    new_program::Save_As(new_program::Folder() + "/plans/EMPTY_SUB_OPEN.KV");
    plan_program::Dialog_Answer() = merged;
    Merge_Client_File_Command();
    plan_program::Dialog_Answer().clear();
    // The open plan's subworksheet, row by row: caption, first amount, the subworksheet it opens.
    const basic::Int16 sub = gFirstCustomWs;
    const Custom_Ws_Record& rec = gCustomWsRecords(1);
    std::string text = plan_program::Messages_Told();
    for (basic::Int16 r = 1; r <= gWorksheetRowCount(sub); ++r)
      text += basic::RTrim(rec.Caption(r)) + " | " + std::to_string(static_cast<long>(rec.Value(r, 1))) + " | " +
              std::to_string(gWsFeedPairs(sub).Find_Second(r)) + "\n";
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(rows), "");
  int merged_rows = 0, opening = 0;
  for (size_t at = rows.find("Merged Amount"); at != std::string::npos; at = rows.find("Merged Amount", at + 1)) {
    ++merged_rows;
    const std::string line = rows.substr(at, rows.find('\n', at) - at);
    if (line.substr(line.rfind('|') + 2) != "0") ++opening;
  }
  EXPECT_EQ(merged_rows, 1) << rows;
  EXPECT_EQ(opening, 1) << rows;
}

}  // namespace
