#pragma once
// An activity typed into the next row of the Individual Activities window as the round-trip cases
// type it: Passive Yes or No and the other answers No, then opened.
#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace typed_activity {

// "" when the activity's window opened on worksheet `opens`; with `close_list`, the activities
// window goes then, as it does when the opened window's grid takes the focus.
inline std::string Type_And_Open(const std::string& description, bool passive, basic::Int16 opens, bool close_list) {
  using namespace plan_generator;
  grid::FakeSpread grid;
  if (!Open_Activities_Window(grid)) return "no activities window";
  const basic::Int16 row = static_cast<basic::Int16>(gActivityCount + 1);
  grid.SetText(1, row, description);
  Commit_Activity_Cell(1, row, description);
  for (basic::Int16 col = 2; col <= 8; ++col) {
    const std::string text =
        gActivityFlags(row, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : col == 2 && passive ? "Yes" : " No";
    grid.SetText(col, row, text);
    Commit_Activity_Cell(col, row, text);
  }
  if (!Open_Activity_Item(row, 1).opened) return description + " did not open";
  frmWsTemplate* f = Active_Ws_Form();
  if (!f || f->Worksheet() != opens) return description + " opened no worksheet " + std::to_string(opens);
  if (close_list && gActivitiesWindowOpen) Close_Activities_Window(false);
  return "";
}

}  // namespace typed_activity
