#pragma once
// A freshly started worksheet model: empty cell store, the built-in tables, row counts and plan
// globals of a one-case, one-year plan, over the clean reporter and data folder of the common
// fixture. Messages are recorded by the message stand-in.
#include <gtest/gtest.h>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSGSTB.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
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
    Init_Cell_Store();
    Init_Model_Tables();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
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
};
