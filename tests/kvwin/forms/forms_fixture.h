#pragma once
// A plan for the tax form tests: the years and cases asked for, the form years of the program
// (1040-ES and W-4 2017, 4868 2016), whole-dollar amounts with digit groups, the forms the build
// compiles beside the program, messages and boxes recorded instead of shown. The engine has the
// federal rate schedules the start-up gives it, and a run-time error goes to `errors_.reports`
// and to the error log of a data folder of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMPRT.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/printer/printer.h"
#include "tests/kvwin/common/recorded_errors.h"

class Form_Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    errors_.Start("kvforms");
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Reset_Schedule_Tables();
    // The main window's Load fills the rate schedule lists before any calculation can run.
    Initialize_Fed_Brackets();
    Reset_Form_Window_Data();
    gRoundScale = 1;
    gNumberFormat = "#,##0";
    gCalcsOn = basic::True;
    gAdminMode = 0;
    gEsYear = 2017;
    gW4Year = 2017;
    gX4868Year = 2016;
    gW4YearMode = gW4YearModeUsed = 0;
    g1040esWindowState = g4868WindowState = gW4WindowState = 0;
    gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
    gPlanChanged = gChangedSinceBackup = 0;
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Message_Ui_Hooks().standard_box = [this](const std::string& text, const std::string& title, basic::Int32) {
      boxes.emplace_back(title, text);
      return basic::Int16{1};
    };
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Message_Ui_Hooks().standard_box = nullptr;
    g1040esWindowState = g4868WindowState = gW4WindowState = 0;
    errors_.Stop();
  }
  // Years first_year .. first_year + years - 1 for each case; every column's filing status.
  void Plan(basic::Int16 first_year, basic::Int16 years, basic::Int16 cases = 1, double status = 2) {
    gFirstYear = first_year;
    gNumYears = years;
    gNumCases = cases;
    Set_Column_Numbering();
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) gCellValues(1, 1, c) = status;
  }
  void Cell(basic::Int16 ws, basic::Int16 row, basic::Int16 column, double v) { gCellValues(ws, row, column) = v; }
  // The three forms printed on a fresh virtual printer, in the order a print job ends with them.
  static printer::Printer_Object& Print_Three_Forms() {
    printer::Printer_Object& p = printer::Printer();
    p.Reset();
    p.ScaleMode = printer::kScalePixels;
    Reset_Output_Device();
    Reset_Page_State();
    gOutToPrinter = -1;
    gPageNo = 1;
    Print_4868_Form();
    Print_Vouchers();
    Print_W4_Form();
    p.EndDoc();
    return p;
  }
  // The identifying fields of the three forms for case 1, a married couple's when spouse is set.
  static void Identify(bool spouse) {
    gEsCase = gW4Case = gX4868Case = 1;
    gEsFirstName = gW4FirstNames(1) = "Jordan";
    gEsLastName = gW4LastNames(1) = "Whitlock";
    gEsSsn = gW4Ssns(1) = gX4868Ssn = "123-45-6789";
    gEsAddress = gW4Address(1) = gX4868Address = "41 Larkspur Lane";
    gEsCity = gW4CityStateZip(1) = "Maple Falls, OR 97000";
    gX4868Name = spouse ? "Jordan and Casey Whitlock" : "Jordan Whitlock";
    gX4868City = "Maple Falls";
    gX4868State = "OR";
    gX4868Zip = "97000";
    if (!spouse) return;
    gEsSpouseFirstName = gW4FirstNames(2) = "Casey";
    gEsSpouseLastName = gW4LastNames(2) = "Whitlock";
    gEsSpouseSsn = gW4Ssns(2) = gX4868SpouseSsn = "987-65-4321";
    gW4Address(2) = gEsAddress;
    gW4CityStateZip(2) = gEsCity;
  }
  std::vector<basic::Int16> messages() const {
    std::vector<basic::Int16> out;
    for (const auto& m : Shown_Message_Log()) out.push_back(m.first);
    return out;
  }
  std::vector<std::pair<std::string, std::string>> boxes;  // title, text
  Recorded_Errors errors_;                                  // errors_.reports: the error box texts
};
