#pragma once
// The sample plan read from its file into a started worksheet model and an engine reset as the
// start-up leaves it, ready to calculate.
#include <fstream>
#include <sstream>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "tests/kvwin/files_read/reader_fixture.h"

class Sample_Plan_Fixture : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    // The shipped captions give the rows their default types, as at start-up.
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Row_Caption_File();
    Init_Engine_State();
    Reset_Engine_Step_Hooks();
    Reset_Schedule_Tables();
    Reset_Rate_Steps_State();
    Reset_Kvcalcs4_State();
    Initialize_Fed_Brackets();
    Reset_Income_State();
    Reset_Recalc_State();
    Reset_Federal_Tax_State();
    gCalcMessages.Erase();
    gCalcMessageCount = 0;
    gPlanTouched = basic::True;
    Reset_Plan_Data();
    plan_state::Capture_New_Plan();
  }
  void TearDown() override {
    Reset_Engine_Step_Hooks();
    Reader_Fixture::TearDown();
  }
  void read_sample() {
    read_sample_file();
  }
};
