// A custom subworksheet opened under a worksheet's first entry row and left without amounts: the
// row is fed by it while the plan is open, and the subworksheet opens again not in use, the row an
// entry row once more. Saved, opened in a new program and saved again, the plan's file is the
// same: the worksheet's first value line names the same row both times.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/plan_generator.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

TEST(Empty_Subworksheet_Save, APlanWithAnEmptySubworksheetUnderTheFirstEntryRowSavesTheSameAfterAnOpen) {
  new_program::Start();
  const std::string first = new_program::Folder() + "/plans/EMPTY_SUB.KV";
  const std::string second = new_program::Folder() + "/plans/EMPTY_SUB_AGAIN.KV";
  const std::string built = In_New_Program([&] {
    using namespace plan_generator;
    Header_Key_Source() = [] { return basic::Int32{1234567}; };
    // Worksheet 13 (charitable contributions): its first entry row double-clicked, which opens a
    // new subworksheet under it; a caption typed there and no amount.
    frmWsTemplate* charity = Open_Window(13);
    if (!charity) return std::string("#failed\nworksheet 13 did not open\n");
    basic::Int16 row = 0;
    for (basic::Int16 r = 1; r <= gWorksheetRowCount(13) && row == 0; ++r)
      if (Row_Type_Of(13, r) == rtInput) row = r;
    if (row == 0) return std::string("#failed\nworksheet 13 has no entry row\n");
    charity->Double_Click_Grid_Cell(2, row + 1);
    frmWsTemplate* sub = Active_Ws_Form();
    if (!sub || sub->Worksheet() < gFirstCustomWs) return std::string("#failed\nno custom subworksheet opened\n");
    Go(1, 0);
    Type("Church{ENTER}");
    Commit_Cell_Entry(*sub);
    if (Row_Type_Of(13, row) != rtFed) return std::string("#failed\nthe row is not fed by its subworksheet\n");
    // Its window closed (a window saved with the plan's desktop puts its subworksheet in use again
    // when the plan opens).
    basic::Int16 slot = 0;
    Find_Ws_Window(sub->Worksheet(), slot);
    Close_Slot_Window(slot);
    Find_Ws_Window(gFirstCustomWs, slot);
    if (slot != 0) return std::string("#failed\nthe subworksheet's window did not close\n");
    new_program::Save_As(first);
    return std::to_string(row);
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
