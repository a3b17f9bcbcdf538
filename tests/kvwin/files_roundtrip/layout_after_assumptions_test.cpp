// A multi-nonresident plan whose year was changed with the Assumptions command, the filing status
// and other taxes of California's nonresident return typed afterwards, then a column hidden with
// Hide Columns: the layout of the hidden column is no change of the assumptions. The plan keeps
// what the preparer typed, and it is not set up and calculated again as after a change of the
// assumptions: the preparer is asked whether printing follows the hidden columns, and is not told
// again what its calculation tells (California's missing minimum tax schedule, message 395).
#include <gtest/gtest.h>

#include <string>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

// Worksheet 148's first rows, a line a row.
std::string Rows_Of_148() {
  std::string text;
  for (basic::Int16 r : {1, 2, 29}) {
    text += "row " + std::to_string(r) + ":";
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) text += " " + std::to_string(gCellValues(148, r, c));
    text += "\n";
  }
  return text;
}

TEST(Layout_After_Assumptions, HidingAColumnAfterTheAssumptionsCommandKeepsThePlanAndDoesNotCalculateItAgain) {
  const std::string out = In_New_Program([] {
    kvtest::Lay_Out_Multi_Nonresident_Plan(2018);
    forms::Do_Events();
    if (!plan_generator::Open_Window(1)) return std::string("#failed\nworksheet 1 did not open\n");
    plan_generator::Go(1, 1);
    plan_generator::Type("2{ENTER}");
    // The Assumptions command: the year 2017 typed, OK.
    Apply_Assumptions_Dialog([] {
      Assumptions_Form f;
      Assumptions_Load(f);
      Type_Combo_Text(f, 4, "2017");
      Validate_Assumption_Combo(f, 4);
      Assumptions_OK(f);
      if (!f.unloaded) Assumptions_Cancel(f);
    });
    forms::Do_Events();
    if (gFirstYear != 2017 || gMultiNonresident == 0) return std::string("#failed\nthe assumptions did not change\n");
    // California's nonresident return: other taxes of 250, married filing separately.
    if (!plan_generator::Open_Window(148)) return std::string("#failed\nworksheet 148 did not open\n");
    plan_generator::Go(29, 2);
    plan_generator::Type("250{ENTER}");
    plan_generator::Go(1, 2);
    plan_generator::Type("3{ENTER}");
    Run_Calculation();
    const std::string typed = Rows_Of_148();
    // Hide Columns: Arizona's column ticked, OK.
    Column_Chooser_Show_Hook() = [](Eliminate_Cases_Form& form) {
      form.checked[3] = true;
      Eliminate_Cases_Click(form, 3);
      Eliminate_Cases_OK(form);
    };
    Shown_Message_Log().clear();
    Hide_Columns_Command();
    Column_Chooser_Show_Hook() = nullptr;
    forms::Do_Events();
    std::string told;
    for (const auto& [number, parameter] : Shown_Message_Log()) told += " " + std::to_string(number);
    return "#typed\n" + typed + "#hidden\n" + Rows_Of_148() + "#changed " + std::to_string(gHiddenColumnsChanged) +
           "\n#told" + told + "\n";
  });
  ASSERT_EQ(new_program::Failure_Of(out), "");
  const size_t hidden = out.find("#hidden\n");
  ASSERT_NE(hidden, std::string::npos) << out;
  const std::string typed = out.substr(7, hidden - 7);
  EXPECT_NE(typed.find("row 1: 0.000100 3.000000"), std::string::npos) << typed;
  EXPECT_NE(typed.find("row 29: 0.000100 250.000000"), std::string::npos) << typed;
  EXPECT_NE(out.find("#changed -1\n"), std::string::npos) << "no column was hidden: " << out;
  EXPECT_EQ(out.substr(hidden + 8, out.find("#changed") - hidden - 8), typed) << out;
  EXPECT_NE(out.find("#told 524\n"), std::string::npos) << out;
}

}  // namespace
