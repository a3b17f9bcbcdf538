#include <filesystem>
#include <fstream>

#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/specs/spec_fixture.h"

namespace {

class Spec_Loading : public Spec_Fixture {
 protected:
  std::string body(const std::string& header) {
    return spec_text(header, {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 6"});
  }
};

TEST_F(Spec_Loading, DefaultSpecificationIsLoadedWithItsNotice) {
  write_file("KVDEFAUL.ST", body("SH2018.1S IL17.3 IL.ST IL.ST 0 1 0"));
  write_file("IL.ST", body("SH2018.1S IL17.3 IL.ST IL.ST 1 1 0"));
  Open_Default_State_Spec();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecHeaders(1).Ident, "IL17.3");
  EXPECT_EQ(gSpecYears(1), 2);
  EXPECT_EQ(parameter_of(407), "^1IL^2");
  EXPECT_FALSE(shown(104));
  EXPECT_EQ(gDefaultSpecNotice, 0);
}

TEST_F(Spec_Loading, DefaultSpecificationWithValuesLoadsIntoTheWorksheetsStartUpLeftEmpty) {
  // As start-up leaves them: the resident specification worksheets have no rows.
  Reset_Row_Counts(gResSpecWsList.Text());
  ASSERT_EQ(gWorksheetRowCount(67), 0);
  std::string text = body("SH2018.1S IL17.3 IL.ST IL.ST 0 1 0");
  text.replace(text.find("SW 2017 2\r\n"), 11, "SW 2017 2\r\n 6702 2175 2225\r\n");
  write_file("KVDEFAUL.ST", text);
  Open_Default_State_Spec();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << parameter_of(80);
  EXPECT_GT(gWorksheetRowCount(67), 2);
  EXPECT_EQ(gCellValues(67, 2, 1), 2175);
  EXPECT_EQ(gCellValues(67, 2, 2), 2225);
  EXPECT_EQ(gSpecYears(1), 2);
}

TEST_F(Spec_Loading, FileOfAnOlderVersionIsWrittenAgainAndTheOnlineClientKeepsACopy) {
  const std::string data = dir() + "/data/";
  std::filesystem::create_directories(data);
  gDataDir = data;
  gOnlineMode = basic::True;
  write_file("IL.ST", body("SH2016.2S IL17.3 IL.ST IL.ST 1 1 0"));
  read_spec(body("SH2016.2S IL17.3 IL.ST IL.ST 1 1 0"), "IL.ST");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  std::string notice;
  Int16 change = 0;
  gFilePath = dir() + "/IL.ST";
  Load_State_Specs(change, 1, notice);
  gOnlineMode = 0;
  EXPECT_EQ(gSpecHeaders(1).Version, "2018.1S");
  auto first_line = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
  };
  EXPECT_EQ(first_line(dir() + "/IL.ST").rfind("SH2018.1S IL17.3", 0), 0u) << first_line(dir() + "/IL.ST");
  EXPECT_EQ(first_line(data + "IL.ST").rfind("SH2018.1S IL17.3", 0), 0u) << "the online copy";
}

TEST_F(Spec_Loading, MissingOrDamagedDefaultSpecificationSaysSo) {
  Open_Default_State_Spec();
  EXPECT_EQ(count_of(104), 1);
  write_file("KVDEFAUL.ST", spec_text("SH2018.1S IL17.3 IL.ST IL.ST 0 1 0",
                                      {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "5000 3", "0 6"}));
  Shown_Message_Log().clear();
  Open_Default_State_Spec();
  EXPECT_NE(gLoadFailed, 0);
  EXPECT_EQ(count_of(104), 1);
  EXPECT_EQ(gSpecYears(1), 0);
}

TEST_F(Spec_Loading, NewerInstalledIssueIsReloaded) {
  write_file("IL.ST", body("SH2018.1S IL17.3 IL.ST IL.ST 1 4 0"));
  struct Case { std::string plan_header; Int16 change; } cases[] = {
      {"SH2018.1S IL17.3 IL.ST IL.ST 1 3 0", 1},  // the installed issue revision 4 is newer
      {"SH2018.1S IL17.3 IL.ST IL.ST 1 4 0", 0},  // the same revision of a current issue
      {"SH2018.1S IL15.1 IL.ST IL.ST 1 4 0", 1},  // a withdrawn revision is replaced whatever its number
  };
  for (const auto& c : cases) {
    read_spec(body(c.plan_header), "OTHER.ST");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Shown_Message_Log().clear();
    gPlanDataReset = basic::True;  // the specification came with a plan
    Int16 change = -1;
    std::string notice;
    Load_State_Specs(change, 1, notice);
    EXPECT_EQ(change, c.change) << c.plan_header;
    // A plan keeps its current specification without a notice; a replaced one is told once.
    if (c.change == 0) EXPECT_EQ(count_of(120), 0);
    if (c.change == 1) {
      Int16 previous = 0;
      Notify_New_State_Specs(change, 1, notice, previous);
      EXPECT_EQ(count_of(120), 1) << c.plan_header;
      EXPECT_EQ(parameter_of(120).rfind("^1 and ", 0), 0u) << parameter_of(120);
      EXPECT_EQ(previous, 1);
      EXPECT_EQ(change, 0);
      EXPECT_EQ(gSpecHeaders(1).Issue_Revision, 4);
      EXPECT_EQ(gSpecHeaders(1).Ident, "IL17.3");
    }
  }
}

TEST_F(Spec_Loading, ReloadNeverReadsOutsideTheProgramFolder) {
  write_file("IL.ST", body("SH2018.1S IL17.3 IL.ST IL.ST 1 4 0"));
  read_spec(body("SH2018.1S IL17.3 IL.ST IL.ST 1 3 0"), "IL.ST");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  gSpecFile(1) = "../IL.ST";  // as a damaged or hostile plan file could name it
  Shown_Message_Log().clear();
  Int16 change = 1, previous = 0;
  std::string notice;
  Notify_New_State_Specs(change, 1, notice, previous);
  EXPECT_EQ(parameter_of(123), "^1../IL");
  EXPECT_EQ(gSpecHeaders(1).Issue_Revision, 3);  // nothing was read
}

TEST_F(Spec_Loading, WithdrawnIdentifierTakesItsSuccessorsName) {
  write_file("MAINE.ST", body("SH2018.1S ME17.4 MAINE.ST MAINE.ST 1 2 0"));
  read_spec(body("SH2018.1S ME-JT&SG94.1 ME-JOINT.ST ME-JOINT.ST 1 1 0"), "ME-JOINT.ST");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Int16 change = -1;
  std::string notice;
  Load_State_Specs(change, 1, notice);
  EXPECT_EQ(change, 1);
  EXPECT_EQ(gSpecHeaders(1).Name, "MAINE.ST");
  EXPECT_EQ(gSpecFile(1), "MAINE.ST");
  EXPECT_EQ(gPrevSpecName, "ME-JOINT.ST");
  // Without the successor installed the old names stay and the user is told.
  std::remove((dir() + "/MAINE.ST").c_str());
  read_spec(body("SH2018.1S ME-JT&SG94.1 ME-JOINT.ST ME-JOINT.ST 1 1 0"), "ME-JOINT.ST");
  Shown_Message_Log().clear();
  Load_State_Specs(change, 1, notice);
  EXPECT_EQ(change, 0);
  EXPECT_EQ(gSpecHeaders(1).Name, "ME-JOINT.ST");
  EXPECT_EQ(parameter_of(123), "^1ME-JOINT");
  // The successor table, first fitting row first.
  struct Case { std::string name; Int16 slot; std::string file; } cases[] = {
      {"NE-JOINT.ST", 1, "NEBRASKA.ST"}, {"MD-30X.ST", 1, "MD-WORCE.ST"}, {"ND(37S).NR", 2, "ND-1.NR"},
      {"NDX.ST", 1, "ND-2.ST"},          {"NJ-NY.NR", 2, "NEWJER.NR"},    {"ODD.ST", 1, "MO.ST"}};
  for (const auto& c : cases) EXPECT_EQ(Successor_Spec_File(c.name, c.slot), c.file) << c.name;
  EXPECT_TRUE(Old_Spec_Identifier("CTNY96.1"));
  EXPECT_TRUE(Old_Spec_Identifier("MO92.2"));
  EXPECT_FALSE(Old_Spec_Identifier("CTNY996.1"));
  EXPECT_FALSE(Old_Spec_Identifier("MO17.4"));
}

TEST_F(Spec_Loading, IssuedFileIsNotOverwrittenOutsideMaintainerMode) {
  write_file("IL.ST", body("SH2018.1S IL17.3 IL.ST IL.ST 1 4 0"));
  read_spec(body("SH2018.1S IL17.3 IL.ST IL.ST 1 4 0"), "IL.ST");
  gFilePath = dir() + "/IL.ST";
  Int16 allowed = 5;
  Check_Spec_File_Header(allowed);
  EXPECT_EQ(allowed, 0);
  EXPECT_EQ(parameter_of(128), "^1IL");
  gFilePath = dir() + "/NEW.ST";
  Check_Spec_File_Header(allowed);
  EXPECT_EQ(allowed, -1);  // nothing there to protect
}

TEST_F(Spec_Loading, OldNewYorkRowMapsOnlyForOldFiles) {
  gSpecHeaders(1).Name = "NYSTATE.ST";
  struct Case { float version; Int16 ws, row, mapped; } cases[] = {
      {2014.4f, 52, 10, 6}, {2014.3f, 52, 10, 6}, {2015.1f, 52, 10, 10}, {2014.4f, 52, 9, 9}, {2014.4f, 51, 10, 10}};
  for (const auto& c : cases) {
    gFileVersion = c.version;
    Int16 row = c.row;
    Map_NY_Old_Row(c.ws, row);
    EXPECT_EQ(row, c.mapped);
  }
}

}  // namespace
