#pragma once
// A plan of a few columns with the engine state reset, for the rate schedule, capital-gain,
// payroll and state refund steps. Run-time errors are captured instead of ending the program.

#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"

class RatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Error_Reporter();
    auto& h = Error_Reporter_Hooks();
    h.show_box = [this](const std::string&, const std::string& text) { boxes_.push_back(text); };
    h.emergency_save = [] {};
    h.shut_down = [] {};
    h.end_program = [](int) {};
    dir_ = std::filesystem::temp_directory_path() / ("kvrates" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    gDataDir = dir_.string() + "/";
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Reset_Engine_Step_Hooks();
    Reset_Schedule_Tables();
    Reset_Rate_Steps_State();
    Reset_Kvcalcs4_State();
    Initialize_Fed_Brackets();
    gCalcMessages.Erase();
    gCalcMessageCount = 0;
    gRoundScale = 1;
    gInflationRate = 0;
    gCpiAdjustPercent = 1.770066597;
    gOasdiBase = 0;
    gCompensationLimit = gDeductionLimit = g401kLimit = g401kCatchUpLimit = 0;
    for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 70;
  }
  void TearDown() override {
    Reset_Engine_Step_Hooks();
    Reset_Error_Reporter();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // One case of `years` years from `first_year`; every column gets the filing status.
  void Plan(int first_year, double status, int years = 1) {
    gNumCases = 1;
    gNumYears = static_cast<Int16>(years);
    gFirstYear = static_cast<Int16>(first_year);
    Set_Column_Numbering();
    gFromColumn = 1;
    gToColumn = gColumnCount;
    for (int c = 1; c <= gColumnCount; ++c) gCellValues(1, 1, c) = status;
    gCalcColumn = 1;
  }
  // Builds the schedule of the column's year and status into its own tables.
  void Build(int col = 1) {
    gCalcColumn = static_cast<Int16>(col);
    gSchedColumn = static_cast<Int16>(col);
    Int16 year = gColumnYears(col);
    BUILD_SCHEDULES(gFedSchedules, year, gCellValues(1, 1, col));
  }
  double& At(int ws, int row, int col = 1) { return gCellValues(ws, row, col); }
  bool Queued(int code) const {
    for (int i = 1; i <= 10 && i <= gCalcMessageCount; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
  std::vector<std::string> boxes_;
  std::filesystem::path dir_;
};

// A whole recalculation from worksheet entries: the engine's state reset as a new plan has it.
class EngineRecalcTest : public RatesTest {
 protected:
  void SetUp() override {
    RatesTest::SetUp();
    Reset_Income_State();
    Reset_Recalc_State();
    Reset_Federal_Tax_State();
    gPlanTouched = basic::True;
    gCurrentWorksheet = 1;
    gSchedFilingStatusUsed.Erase();
    gRebuildSchedules = 0;
  }
  // A plan of one column of the year: the filing status, the exemption count and the taxpayer's
  // wages on worksheet 9 feeding the federal main worksheet.
  void One_Column(int year, double status, double exemptions, double wages) {
    SetUp();
    gNumCases = 1;
    gNumYears = 1;
    gFirstYear = static_cast<Int16>(year);
    Set_Column_Numbering();
    gSavedCases = 1;
    gSavedYears = 1;
    Put_Cell_Value(1, 1, 1, status);
    Put_Cell_Value(1, 2, 1, exemptions);
    gRowTypes(1, 3) = rtFed;
    gRowTypes(3, 1) = rtFed;
    Put_Cell_Value(9, 1, 1, wages);
  }
};

