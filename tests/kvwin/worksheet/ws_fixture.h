#pragma once
// A small plan in worksheet windows without a screen: one case of three years from 2024, whole
// dollars with seven dollar digits, the federal main worksheet (1) and the income worksheet (3)
// with a few captioned rows: wages (3, 1) an input row, a date row (3, 14) that leads to no subworksheet, income less adjustments
// (1, 3) fed from worksheet 3. Windows are frmWsTemplate forms in slots;
// keys go to the active window's grid through the forms runtime, one input scope per key, so the
// keys a handler sends arrive after it in the order sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/model/model_fixture.h"

class Ws_Fixture : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    kvutil32::Set_Library_Path(std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so");
    forms::Reset_Forms_Runtime();
    Reset_Window_Titles();
    title(1, 1, "Federal Main Worksheet");
    title(2, 3, "Income");
    title(3, 6, "Interest and Dividends");
    title(4, 9, "Wages, Salaries, Tips");
    title(5, 35, "New York Nonresident");
    Reset_Ws_Windows();
    Reset_Worksheet_Window_State();
    Reset_Worksheet_Settings();
    Reset_Undo_List();
    Reset_Recalc_State();
    Initialize_Fed_Brackets();  // as the start-up does
    gColumnChanged.Erase();
    gWindowRefreshes = 0;
    gMainLoading = 0;
    gDollarDigits = 7;
    gCentsOption = 0;
    plan(1, 3, 2024);
    for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 0;
    gWorksheetRowCount(1) = 5;
    gWorksheetRowCount(3) = 14;
    caption(1, 1, "Filing Status", 0, 5);
    caption(1, 2, "Number of Exemptions", 0, 0);
    caption(1, 3, "Income Less Adjustments", 0, 2);
    caption(1, 4, "Short-Term Capital Gain (Loss)", 0, 0);
    caption(1, 5, "Adjusted Gross Income", 1, 1);
    caption(3, 1, "Wages, Salaries, Tips", 0, 0);
    caption(3, 2, "Interest and Dividends", 0, 0);
    caption(3, 3, "Income", 0, 3);
    caption(3, 4, "Total Income", 2, 1);
    caption(3, 14, "Date Placed in Service", 0, 8);
    gWorksheetInUse(1) = -1;
    gWorksheetInUse(3) = -1;
    gRowTypes(1, 3) = rtFed;
    Set_New_Plan_Defaults();
    Apply_Cases_Years_Layout();
    gInitialized = basic::True;
    Put_Cell_Value(3, 2, 1, 500.0);
    Put_Cell_Value(3, 2, 2, 600.0);
    forms::Set_Key_Target(Deliver_Sent_Key);
    Open_Ws_Window_Hook() = [this](Int16 w) { open(w); };
  }
  void TearDown() override {
    EXPECT_EQ(reports(), 0) << (boxes_.empty() ? "" : boxes_.back());  // no handler ran into a run-time error
    Open_Ws_Window_Hook() = nullptr;
    windows_.clear();
    Reset_Ws_Windows();
    forms::Reset_Forms_Runtime();
    Model_Fixture::TearDown();
  }
  // The title of a worksheet at a position of the worksheet list.
  static void title(Int16 position, Int16 worksheet, const std::string& text) {
    gTitleSlotWs(position) = worksheet;
    gWsPosition(worksheet) = position;
    gWsTitles(position) = text;
  }
  frmWsTemplate& open(Int16 worksheet) {
    windows_.push_back(std::make_unique<frmWsTemplate>());
    frmWsTemplate& f = *windows_.back();
    f.Move(120, 450, 9000, 4000);
    Load_Ws_Form(f, worksheet);
    return f;
  }
  void activate(frmWsTemplate& f) {
    f.Activate_Worksheet_Window();
    f.Grid_Got_Focus();
  }
  static void keys(const std::string& k) { Type_Into_Active_Window(k); }
  static std::string text(frmWsTemplate& f, int col, int row) {
    std::string t;
    f.Grid().GetText(col, row, t);
    return t;
  }
  // Puts the cursor on a data row and display column of the active window.
  static void go(Int16 row, Int16 column) {
    gGoToExactCell = -1;
    Go_To_Cell(row, column);
  }
  std::vector<std::unique_ptr<frmWsTemplate>> windows_;
};
