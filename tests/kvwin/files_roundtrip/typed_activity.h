#pragma once
// An activity typed into the next row of the Individual Activities window as the round-trip cases
// type it: Passive Yes or No and the other answers No, then opened.
#include <functional>
#include <string>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace typed_activity {

// "" when an activity typed into the next row of the Individual Activities window, with the
// answer `answer(column, row)` in each of its columns 2 to `last_column`, opened its window (on
// worksheet `opens`, unless 0); with `close_list`, the activities window goes then, as it does
// when the opened window's grid takes the focus.
inline std::string Type_And_Open_Answering(const std::string& description, basic::Int16 last_column,
                                           const std::function<std::string(basic::Int16, basic::Int16)>& answer,
                                           basic::Int16 opens, bool close_list) {
  using namespace plan_generator;
  grid::FakeSpread grid;
  if (!Open_Activities_Window(grid)) return "no activities window";
  const basic::Int16 row = static_cast<basic::Int16>(gActivityCount + 1);
  grid.SetText(1, row, description);
  Commit_Activity_Cell(1, row, description);
  for (basic::Int16 col = 2; col <= last_column; ++col) {
    const std::string text = answer(col, row);
    grid.SetText(col, row, text);
    Commit_Activity_Cell(col, row, text);
  }
  if (!Open_Activity_Item(row, 1).opened) return description + " did not open";
  if (opens != 0) {
    frmWsTemplate* f = Active_Ws_Form();
    if (!f || f->Worksheet() != opens) return description + " opened no worksheet " + std::to_string(opens);
  }
  if (close_list && gActivitiesWindowOpen) Close_Activities_Window(false);
  return "";
}

// Passive Yes or No and the other answers No (N/A where they do not apply).
inline std::string Type_And_Open(const std::string& description, bool passive, basic::Int16 opens, bool close_list) {
  return Type_And_Open_Answering(
      description, 8,
      [passive](basic::Int16 col, basic::Int16 row) -> std::string {
        using namespace plan_generator;
        return gActivityFlags(row, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : col == 2 && passive ? "Yes" : " No";
      },
      opens, close_list);
}

}  // namespace typed_activity
