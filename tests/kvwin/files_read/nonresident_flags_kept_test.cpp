// A multi-nonresident plan keeps, for each of its state columns, whether the column's filing status
// and exemption counts have had their one-time defaults: the flags go into the state's "NS" record
// and come back from it, so a reopened plan is not defaulted a second time over what the preparer
// entered since, and a plan opened after another takes none of the other plan's flags.
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/plan/KVMULTISPEC.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/common/multi_nonresident_plan.h"

namespace {

class Nonresident_Flags_Kept : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    // The issued specifications, read from the program folder as the set-up of the plan reads them.
    gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
    gProgramVersion = "2026.1S";
    Reset_State_Spec_Loading();
    gNrFilingStatusSet.Erase();
    gNrExemptionsSet.Erase();
    Header_Key_Source() = [] { return basic::Int32{1234567}; };
  }
  // The program is left with the new plan of its start-up: no state of the analysis laid out here
  // (its names, their specifications' identifiers, the specifications loaded) stays for the next
  // test to take as its own new plan.
  void TearDown() override {
    Header_Key_Source() = Draw_Header_Key;
    plan_state::Reset_To_New_Plan();
    gMultiNonresident = 0;
    gExtraNonresCount = 0;
    gMultiNonresSpecNames.Erase();
    gPendingSpecIdent.Erase();
    gAssumptionsChanged = 0;
    gNrFilingStatusSet.Erase();
    gNrExemptionsSet.Erase();
    Sample_Plan_Fixture::TearDown();
  }
  // An Oregon resident who files in California (column 2) and Arizona (column 3) in 2018, as the
  // cases-by-years set-up lays the analysis out: column 4 holds the totals.
  void set_up_plan() {
    kvtest::Lay_Out_Multi_Nonresident_Plan();
  }
};

TEST_F(Nonresident_Flags_Kept, EachStateColumnsDefaultFlagsSurviveSaveAndReopen) {
  plan_state::Capture_New_Plan();  // the plan of a program just started, which the reopen starts from
  set_up_plan();
  ASSERT_EQ(gSpecHeaders(2).Ident, "CA-NR18.2");
  ASSERT_EQ(gSpecHeaders(3).Ident, "AZ-NR18.3");
  ASSERT_NE(gCaseWsInUse(2, 148), 0);
  ASSERT_NE(gCaseWsInUse(3, 148), 0);
  // A couple filing jointly with two dependents; no state filing status entered yet.
  for (basic::Int16 c = 1; c <= 4; ++c) {
    gCellValues(1, 1, c) = 2;
    gCellValues(1, 2, c) = 4;
  }
  gCellValues(148, 1, 2) = gCellValues(148, 1, 3) = 0;
  // The first calculation gives each new state's blank filing status the federal one.
  Run_Calculation();
  for (basic::Int16 c : {2, 3}) {
    EXPECT_EQ(gCellValues(148, 1, c), 2) << "column " << c;
    EXPECT_EQ(gNrFilingStatusSet(c), basic::True) << "column " << c;
  }
  // California's exemption counts came with the plan when the analysis was set up (they count as
  // defaulted); Arizona's did not.
  gNrExemptionsSet(2) = basic::True;
  const std::string text = Client_File_Text();
  EXPECT_NE(text.find("\r\nNS Ca CA-NR18.2 -1 -1\r\nNS Az AZ-NR18.3 -1 0\r\n"), std::string::npos)
      << text.substr(text.find("\r\nRS"), 80);

  // Reopened by a program just started: the flags are those of the file.
  gNrFilingStatusSet.Erase();
  gNrExemptionsSet.Erase();
  read(text);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gExtraNonresCount, 2);
  EXPECT_EQ(gNrFilingStatusSet(2), basic::True);
  EXPECT_EQ(gNrExemptionsSet(2), basic::True);
  EXPECT_EQ(gNrFilingStatusSet(3), basic::True);
  EXPECT_EQ(gNrExemptionsSet(3), 0) << "Arizona's exemption counts are still to be defaulted";
  EXPECT_EQ(gNrFilingStatusSet(4), 0) << "the totals column has no state of its own";
  // Saved again, the plan writes the same flags.
  const std::string again = Client_File_Text();
  EXPECT_NE(again.find("\r\nNS Ca CA-NR18.2 -1 -1\r\nNS Az AZ-NR18.3 -1 0\r\n"), std::string::npos);

  // A plan opened next (the sample, not a multi-nonresident plan) keeps none of them.
  read_sample();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  for (basic::Int16 c = 1; c <= 4; ++c) {
    EXPECT_EQ(gNrFilingStatusSet(c), 0) << "column " << c;
    EXPECT_EQ(gNrExemptionsSet(c), 0) << "column " << c;
  }
}

// A state whose specification gave the plan no identifier (its file was not there when the
// analysis was set up) is written with an empty identifier field: the record still reads back as
// that state with no identifier and its two flags, and is written the same again. (The flags were
// read as the identifier and the filing status flag was lost, so the reopened plan defaulted the
// state's filing status again.)
TEST_F(Nonresident_Flags_Kept, AStateWithoutAnIdentifierKeepsItsFlags) {
  set_up_plan();
  gPendingSpecIdent(2) = "";
  gNrFilingStatusSet(3) = basic::True;
  gNrExemptionsSet(3) = 0;
  const std::string text = Client_File_Text();
  ASSERT_NE(text.find("\r\nNS Az  -1 0\r\n"), std::string::npos) << text.substr(text.find("\r\nRS"), 80);
  gNrFilingStatusSet.Erase();
  gNrExemptionsSet.Erase();
  read(text);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gExtraNonresCount, 2);
  EXPECT_EQ(gMultiNonresSpecNames(2), "Az");
  EXPECT_EQ(gNrFilingStatusSet(3), basic::True);
  EXPECT_EQ(gNrExemptionsSet(3), 0);
  EXPECT_EQ(gMultiNonresSpecNames(1), "Ca");
  EXPECT_EQ(gPendingSpecIdent(1), "CA-NR18.2");
  const std::string again = Client_File_Text();
  const size_t at = text.find("\r\nRS");
  EXPECT_EQ(again.substr(again.find("\r\nRS"), 60), text.substr(at, 60));
}

// A file that failed to read leaves the open plan's flags as they were.
TEST_F(Nonresident_Flags_Kept, AFailedReadLeavesTheOpenPlansFlags) {
  set_up_plan();
  gNrFilingStatusSet(2) = basic::True;
  gNrExemptionsSet(3) = basic::True;
  read(lines({"2017.4S-32 bit", "CNBroken", "CY 3 1", "DY 0", "SV 5", "NC 3", "YR 2016", "RS CA 1", "NS OR 3 0 x"}));
  ASSERT_NE(gLoadFailed, 0);
  EXPECT_EQ(gNrFilingStatusSet(2), basic::True);
  EXPECT_EQ(gNrExemptionsSet(3), basic::True);
}

}  // namespace

namespace {

// A saved multi-nonresident plan opened by File Open (after another plan) takes each of its
// nonresident specifications into its column again, so the states are calculated: the file holds
// their names, not the specifications, and opening it lays the plan out as a changed assumption
// set does.
TEST_F(Nonresident_Flags_Kept, AMultiNonresidentPlanOpenedTakesItsSpecificationsAgain) {
  set_up_plan();
  for (basic::Int16 c = 1; c <= 4; ++c) {
    gCellValues(1, 1, c) = 2;
    gCellValues(1, 2, c) = 4;
  }
  Run_Calculation();
  // Each state's tax as the plan figures it (the Federal Main Worksheet's state rows).
  auto state_taxes = [] {
    std::vector<double> v;
    for (basic::Int16 c = 1; c <= 4; ++c) v.push_back(gCellValues(1, 22, c)), v.push_back(gCellValues(1, 24, c));
    return v;
  };
  const std::vector<double> taxes = state_taxes();
  ASSERT_NE(taxes[3], 0) << "California's tax";
  const std::string path = dir() + "/STATES.KV";
  {
    std::ofstream out(path, std::ios::binary);
    out << Client_File_Text();
  }
  read_sample();  // the plan open before
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(gMultiNonresident, 0);
  gOldAnalysisFlags(1) = 0;
  // The program's own layout step after an open, as its main window installs it.
  New_Client_Window_Hooks().apply_cases_years_layout = [] { Apply_Cases_Years_Layout(); };
  gFilePath = path;
  Retrieve_Client_File();
  New_Client_Window_Hooks().apply_cases_years_layout = nullptr;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_NE(gMultiNonresident, 0);
  // The plan's own first line and version after the specification files its layout read, as the
  // notices for older files and the saved desktop read them.
  std::string first_line;
  {
    std::ifstream in(path, std::ios::binary);
    std::getline(in, first_line);
    if (!first_line.empty() && first_line.back() == '\r') first_line.pop_back();
  }
  EXPECT_EQ(gFileFirstLine, first_line);
  EXPECT_EQ(gFileVersion, static_cast<float>(basic::Val(first_line)));
  EXPECT_EQ(gSpecHeaders(2).Ident, "CA-NR18.2");
  EXPECT_EQ(gSpecHeaders(3).Ident, "AZ-NR18.3");
  EXPECT_NE(gCaseWsInUse(2, 148), 0);
  EXPECT_NE(gCaseWsInUse(3, 148), 0);
  EXPECT_FALSE(shown(108)) << "no message that the plan holds no specification";
  EXPECT_EQ(state_taxes(), taxes);
  EXPECT_EQ(gOldAnalysisFlags(1), 0) << "the open leaves the assumptions dialog's record alone";
}

}  // namespace

namespace {

// A plan that leaves the multi-nonresident analysis forgets which state columns had their
// defaults: taken up again, each state's blank filing status and counts get them anew.
TEST_F(Nonresident_Flags_Kept, LeavingTheAnalysisForgetsTheColumnsDefaults) {
  set_up_plan();
  gNrFilingStatusSet(2) = gNrExemptionsSet(2) = basic::True;
  gOldAnalysisFlags(1) = -1;  // the plan was multi-nonresident when the assumptions opened
  gOldExtraNonresCount = 2;
  gMultiNonresident = 0;
  Apply_Analysis_State_Specs();
  EXPECT_EQ(gNrFilingStatusSet(2), 0);
  EXPECT_EQ(gNrExemptionsSet(2), 0);
}

}  // namespace

namespace {

// A plan not yet of the analysis whose nonresident specification is stored under another name
// than the file it was loaded from: taken into a multi-nonresident analysis, its first nonresident
// column takes the stored specification, and the preparer is told (message 907).
TEST_F(Nonresident_Flags_Kept, TheFirstNonresidentColumnTakesTheSpecificationsStoredName) {
  gSpecHeaders(2).Name = "Calif.nr";
  gSpecFile(2) = "CA.NR";
  gOldAnalysisFlags(1) = 0;
  set_up_plan();
  EXPECT_EQ(gMultiNonresSpecNames(1), "Calif");
  EXPECT_EQ(parameter_of(907), "^1CA.NR^2Calif.nr");
  EXPECT_TRUE(shown(908)) << "no specification of that name is installed";
  EXPECT_EQ(gSpecHeaders(3).Ident, "AZ-NR18.3") << "the other columns keep theirs";
}

// The same plan whose specification was loaded from the file of its stored name: nothing renamed.
TEST_F(Nonresident_Flags_Kept, AStoredNameOfItsOwnFileRenamesNothing) {
  gSpecHeaders(2).Name = "CA.NR";
  gSpecFile(2) = "ca.nr";
  gOldAnalysisFlags(1) = 0;
  set_up_plan();
  EXPECT_EQ(gMultiNonresSpecNames(1), "Ca");
  EXPECT_FALSE(shown(907));
  EXPECT_EQ(gSpecHeaders(2).Ident, "CA-NR18.2");
}

}  // namespace
