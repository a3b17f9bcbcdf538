#pragma once
// A small plan in a fresh model, ready for the writer: two cases over three years from 2016, a
// client, a note, a case title, amounts on worksheet 3 and a custom subworksheet; the header key
// is fixed so that two writes of one plan are the same, and key derivation is at its lowest cost.
#include "kvwin/activities/KVK1.h"
#include <sodium.h>

#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/activities/KVACTREC.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWS.h"
#include "tests/kvwin/model/model_fixture.h"

// The program's CPI adjustment at start-up, before any test changed it (constant-initialised).
inline const double kProgramCpiAdjustPercent = gCpiAdjustPercent;

// The yearly limits as at start-up.
inline void Reset_Yearly_Limits() {
  gCpiAdjustPercent = kProgramCpiAdjustPercent;
  gOasdiBase = gFqRate = 0;
  gCompensationLimit = gDeductionLimit = g401kLimit = g401kCatchUpLimit = 0;
}

class Writer_Fixture : public Model_Fixture {
 protected:
  static constexpr basic::Int32 kKey = 1234567;
  void SetUp() override {
    Model_Fixture::SetUp();
    Reset_File_Commands();
    Reset_Save_Commands();
    Reset_Save_File_Hooks();
    gLockFilePath.clear();
    Header_Key_Source() = [] { return kKey; };
    Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    gProgramVersion = "2017.4S";
    gClientName = "";
    gClientSalutation = "";
    gClientAddress = "";
    gFilePassword = "";
    gClientFile = "";
    gClientFileName = "";
    for (basic::Int16 c = 1; c <= 20; ++c) gCaseTitles(c).clear();
    Erase_Notes();
    Reset_Plan_Tables();
    // The plan of a program just started: New and every plan read start from it.
    plan_state::Capture_New_Plan();
  }
  // The tables of the other record kinds, as at start-up.
  static void Reset_Plan_Tables() {
    Reset_Plan_Print_Settings();
    Reset_Form_Window_Data();
    Reset_Letter_Document();
    Reset_Link_Tables();
    Reset_Security_Lots();
    gActivityCount = gActivityItemCount = 0;
    gActivityFlags.Erase();
    gItemActivity.Erase();
    gItemFlags.Erase();
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
    Reset_Yearly_Limits();
    // The analyzer's print years that the last applied layout left (a plan built here applies
    // none): unset, the writer takes the plan's first and last years.
    gSecPrintYears(0) = gSecPrintYears(1) = 0;
  }
  void TearDown() override {
    Header_Key_Source() = Draw_Header_Key;
    Reset_Plan_Key_Limits();
    Reset_Save_File_Hooks();
    Reset_Save_Commands();
    Reset_File_Commands();
    Erase_Notes();
    Reset_Plan_Tables();
    Model_Fixture::TearDown();
  }
  // The plan of the sample: names, address, amounts on worksheet 3 rows 1 to 4.
  void small_plan() {
    plan(2, 3, 2016);
    gDataLayout = 0;
    gAnalysisType = 1;
    gClientName = "Jordan and Casey Whitlock";
    gClientSalutation = "Jordan";
    gClientAddress = "41 Larkspur Lane\r\nMaple Falls, OR 97000";
    gCaseTitles(1) = "Base case";
    gInflationRate = 0.03;
    gWorksheetInUse(3) = -1;
    gWorksheetRowCount(3) = 4;
    for (basic::Int16 r = 1; r <= 4; ++r) Put_Row_Type(3, r, 0);
    Put_Row_Type(3, 2, 1);  // a calculated row is never written
    Put_Cell_Value(3, 3, 1, 52000.0);
    Put_Cell_Value(3, 3, 4, -1250.5);
    Put_Cell_Value(3, 4, 6, 0.5);
    Put_Cell_Value(3, 2, 1, 777.0);
  }
};
