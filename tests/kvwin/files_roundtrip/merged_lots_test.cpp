// Security lots in a merge: File > Merge Client File into an open plan of two cases, the merged
// file's one case of the same year added as a third case (No to overwriting). Every lot of the
// merged file is added, two equal ones as two lots; a lot the open plan holds already is not added
// again but counts in the added case too. The merged plan is saved with Save As and opened with
// File Open in a new program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// A plan of one year, 2017, with the lots given ("AT" records as the writer writes them).
std::string Lots_Plan_Text(int cases, const std::vector<std::string>& lots) {
  std::vector<std::string> lines = {"2017.4S-32 bit", "TP 214 0 0 715 0", "CN Merged Lots",
                                    "CY " + std::to_string(cases) + " 1", "DY 0", "SV 1",
                                    "NC " + std::to_string(cases), "YR 2017"};
  for (const std::string& l : lots) lines.push_back("AT " + l);
  lines.push_back("EF");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The open plan's lots, one a line: the description and the case mask.
std::string Lots() {
  std::string text;
  for (size_t i = 1; i < gSecurityLots.size(); ++i)
    text += basic::RTrim(gSecurityLots[i].Description) + " " + std::to_string(gSecurityLots[i].IncludeInCase) + "\n";
  return text;
}

TEST(Merged_Lots, EveryMergedLotIsAddedAndAPlanLotItHoldsCountsInTheAddedCase) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  const std::string both = "01/15/2015 06/30/2017 5000 3200 2 0 1 1 Both Corp";
  const std::string own = "03/01/2016 02/01/2017 900 1000 1 0 1 2 Own Corp";
  const std::string twice = "02/10/2015 08/01/2017 700 400 2 0 2 1 Twice Corp";
  std::ofstream(plans + "LOTSOPEN0.KV", std::ios::binary) << Lots_Plan_Text(2, {both, own});
  std::ofstream(plans + "LOTSMRG0.KV", std::ios::binary) << Lots_Plan_Text(1, {both, twice, twice});
  // Both plans as the program writes them.
  const std::string written = new_program::In_New_Program([&]() -> std::string {
    for (const char* name : {"LOTSOPEN", "LOTSMRG"}) {
      new_program::Open(plans + name + "0.KV");
      new_program::Save_As(plans + name + ".KV");
      if (gClientFile != plans + name + ".KV") return std::string("#failed\n") + name + " was not saved\n";
      if (gSecurityLots.size() < 2) return std::string("#failed\n") + name + " holds no lots\n";
    }
    return Lots();
  });
  ASSERT_EQ(new_program::Failure_Of(written), "") << written;
  ASSERT_EQ(written, "Both Corp 1\nTwice Corp 1\nTwice Corp 1\n");

  const std::string merged = new_program::In_New_Program([&]() -> std::string {
    new_program::Open(plans + "LOTSOPEN.KV");
    if (gSecurityLots.size() != 3) return "#failed\nthe open plan's lots: " + Lots();
    // The merged year is one of the plan's: No to overwriting adds its case.
    Shown_Message_Answer() = 7;
    plan_program::Dialog_Answer() = plans + "LOTSMRG.KV";
    Merge_Client_File_Command();
    plan_program::Dialog_Answer().clear();
    Shown_Message_Answer() = 1;
    if (gNumCases != 3) return "#failed\nthe merge gave " + std::to_string(gNumCases) + " cases\n";
    new_program::Save_As(plans + "LOTSDONE.KV");
    return Lots();
  });
  ASSERT_EQ(new_program::Failure_Of(merged), "") << merged;
  const std::string reopened = new_program::In_New_Program([&]() -> std::string {
    new_program::Open(plans + "LOTSDONE.KV");
    if (gClientFile != plans + "LOTSDONE.KV") return std::string("#failed\nthe merged plan did not open\n");
    return Lots();
  });
  // Case 1 of the merged file is case 3 of the plan: bit 2 (mask 4).
  EXPECT_EQ(reopened, "Both Corp 5\nOwn Corp 2\nTwice Corp 4\nTwice Corp 4\n");
  EXPECT_EQ(reopened, merged);
}

}  // namespace
