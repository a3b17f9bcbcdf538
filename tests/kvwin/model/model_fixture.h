#pragma once
// A freshly started worksheet model: empty cell store, the built-in tables, row counts and plan
// globals of a one-case, one-year plan, over the clean reporter and data folder of the common
// fixture. Messages are recorded, not shown.
#include <gtest/gtest.h>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "tests/kvwin/common/common_fixture.h"

class Model_Fixture : public Common_Fixture {
 protected:
  void SetUp() override {
    Common_Fixture::SetUp();
    Reset_Plan_Assumptions();
    Reset_Watch_List();
    Reset_Activity_State();
    Reset_Spec_Globals();
    Reset_Print_State();
    gSpecMode = 0;
    gK1LineTargets.Erase();
    gK1RowCodes.clear();
    gActivityFlags.Erase();
    for (auto& p : gItemPaths.storage()) p.Clear();
    gItemListingMode = 0;
    Reset_Column_Flags();
    Reset_Custom_Ws_Services();
    Reset_Batch_Services();
    gSkipCustomNaMarks = 0;
    Init_Cell_Store();
    Init_Model_Tables();
    Init_Caption_Tables();
    Init_Row_Starts();
    gCurrentWorksheet = 1;
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    // The plan of a program just started: New and every plan read start from it.
    plan_state::Capture_New_Plan();
  }
  // Messages shown so far, by number.
  std::vector<basic::Int16> messages() const {
    std::vector<basic::Int16> v;
    for (auto& m : Shown_Message_Log()) v.push_back(m.first);
    return v;
  }
  // The K-1 lines set up as at start-up: each line posts into its K-1 target row.
  static void setup_k1_lines() {
    for (int i = 1; i <= 62; ++i) gK1LineTargets(i) = gK1TargetRowCodes(i);
    Build_Ws_Feed_Pairs();
  }
  int reports() const { return static_cast<int>(boxes_.size()); }
  // One row of the caption tables.
  static void caption(Int16 ws, Int16 row, const std::string& text, Int16 kind = 0, Int16 type = 0, Int16 help = 0) {
    Int16 g = Global_Row(ws, row);
    std::string t = text;
    t.resize(36, ' ');
    gRowCaptions(g) = t;
    gRowKinds(g) = kind;
    gRowTypeDefaults(g) = type;
    gRowHelpIds(g) = help;
  }
  static void plan(Int16 cases, Int16 years, Int16 first_year = 2017) {
    gNumCases = cases;
    gNumYears = years;
    gFirstYear = first_year;
    Set_Column_Numbering();
  }
};
