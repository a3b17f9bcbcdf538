#pragma once
// A whole recalculation of a one-case plan from worksheet entries, with the engine's state reset
// as a new plan has it and run-time errors captured instead of ending the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "tests/kvwin/engine/engine_plan.h"

class SpecialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Error_Reporter();
    auto& h = Error_Reporter_Hooks();
    h.show_box = [this](const std::string&, const std::string& text) { boxes_.push_back(text); };
    h.emergency_save = [] {};
    h.shut_down = [] {};
    h.end_program = [](int) {};
    dir_ = std::filesystem::temp_directory_path() / ("kvspecial" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    gDataDir = dir_.string() + "/";
  }
  void TearDown() override {
    Reset_Engine_Step_Hooks();
    Reset_Error_Reporter();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // One case of `years` years from `first_year`, every column of the filing status, with wages
  // and interest fed from their worksheets.
  void Plan(int first_year, double status, int years = 1) {
    kvtest::Empty_Plan();
    Init_Engine_State();
    Reset_Engine_Step_Hooks();
    Reset_Schedule_Tables();
    Reset_Rate_Steps_State();
    Reset_Kvcalcs4_State();
    Reset_Income_State();
    Reset_Recalc_State();
    Reset_Federal_Tax_State();
    Reset_Federal_Special_State();
    Initialize_Fed_Brackets();
    Clear_Calc_Messages();
    kvtest::One_Case_Plan(first_year, years);
    gSavedCases = 1;
    gSavedYears = static_cast<Int16>(years);
    gMultiYearPlan = years > 1 ? basic::True : 0;
    gPlanTouched = basic::True;
    gCurrentWorksheet = 1;
    gSchedFilingStatusUsed.Erase();
    gRebuildSchedules = 0;
    gInflationRate = 0;
    gCpiAdjustPercent = 1.770066597;
    gOasdiBase = 0;
    gCompensationLimit = gDeductionLimit = g401kLimit = g401kCatchUpLimit = 0;
    for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 70;
    for (int c = 1; c <= gColumnCount; ++c) {
      Put(1, 1, c, status);
      Put(1, 2, c, status == 2 ? 2 : 1);
    }
  }
  static void Put(int ws, int row, int col, double v) {
    Put_Cell_Value(static_cast<Int16>(ws), static_cast<Int16>(row), static_cast<Int16>(col), v);
  }
  static double& At(int ws, int row, int col = 1) { return gCellValues(ws, row, col); }
  bool Queued(int code) const {
    for (int i = 1; i <= 10 && i <= gCalcMessageCount; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
  std::vector<std::string> boxes_;
  std::filesystem::path dir_;
};
