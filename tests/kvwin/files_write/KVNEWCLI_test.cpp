// New Client File and the reset after Erase.
#include "kvwin/files/KVNEWCLI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kvwin/specs/KVSPECS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "tests/kvwin/files_write/writer_fixture.h"

namespace {
class NewClientTest : public Writer_Fixture {
 protected:
  void SetUp() override {
    Writer_Fixture::SetUp();
    small_plan();
    gNotes.ReDim({{1, 1}});
    gNotes(1) = Note_Record{-1, 3, 0, 3, 1, "note"};
    gSpecYears(1) = 3;
    gSpecFirstYear(1) = 2016;
    gSpecDescription(1) = "Oregon";
    gPlanChanged = gChangedSinceBackup = -1;
    gClientFile = path("WHITLOCK.KV");
    gClientFileName = "WHITLOCK.KV";
    New_Client_Window_Hooks().go_home = [this] { ++homes_; };
    // The data folder holds the default resident specification, as after a first start.
    write_all(path("KVDEFAUL.ST"),
              "SH2017.4S none KVDEFAUL.ST KVDEFAUL.ST 0 0 0\r\nSD No resident state income tax\r\nSN 1\r\nYR 2017\r\n"
              "TY 1\r\nFS 7\r\nDS No state income tax\r\n1E+12 0\r\n\r\nSW 2017 2\r\n\r\nEF\r\n");
  }
  void TearDown() override {
    Reset_New_Client_Window_Hooks();
    Writer_Fixture::TearDown();
  }
  int homes_ = 0;
};
}  // namespace

TEST_F(NewClientTest, NewClientClearsThePlanAfterTheSaveQuestion) {
  write_all(path("WHITLOCK.KLK"), "KV\r\n");
  gLockFilePath = path("WHITLOCK.KLK");
  Shown_Message_Answer() = 7;  // do not save
  New_Client_File();
  EXPECT_EQ(Shown_Message_Log().front().first, 60);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gChangedSinceBackup, 0);
  EXPECT_EQ(Notes_Upper(), 0);
  EXPECT_EQ(gClientName, "");
  EXPECT_EQ(gClientFile, "");
  EXPECT_EQ(gCaseTitles(1), "");
  double v = -1;
  Get_Cell_Value(3, 3, 1, v);
  EXPECT_EQ(v, 0);
  // The previous client's specification goes; the new client has the default one.
  EXPECT_EQ(gSpecDescription(1), "No resident state income tax");
  EXPECT_EQ(gSpecFirstYear(1), 2017);
  EXPECT_EQ(gWorksheetInUse(1), -1);
  EXPECT_EQ(gActiveWindow, 1);
  EXPECT_EQ(homes_, 1);
  EXPECT_FALSE(std::filesystem::exists(path("WHITLOCK.KLK")));  // the lock is given up
  EXPECT_EQ(gLockFilePath, "");
  // Nothing changed since: the next New Client asks nothing.
  Shown_Message_Log().clear();
  New_Client_File();
  EXPECT_TRUE(Shown_Message_Log().empty());
}

TEST_F(NewClientTest, CancelInTheSaveQuestionKeepsThePlan) {
  Shown_Message_Answer() = 2;
  New_Client_File();
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gClientName, "Jordan and Casey Whitlock");
  EXPECT_EQ(Notes_Upper(), 1);
  EXPECT_EQ(homes_, 0);
}

TEST_F(NewClientTest, EraseKeepsTheSpecificationsAndClearsNotesAndFlags) {
  basic::Int16 freeze = -1, full = 0;
  Erase_Client(freeze, full);
  EXPECT_EQ(gSpecYears(1), 3);
  EXPECT_EQ(gSpecDescription(1), "Oregon");
  EXPECT_EQ(Notes_Upper(), 0);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(homes_, 1);
}

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

// New Client starts the next plan without the last client's state specification (its header
// too), letter change or watched rows, and the main window is named for no client.
TEST_F(NewClientTest, NewClientLeavesNothingOfTheLastClient) {
  gSpecHeaders(1).Ident = "OR17.1";
  gSpecHeaders(1).Name = "OR.ST";
  gLetterChanged = -1;
  gWatchCount = 1;
  gWatchList(1) = 3 * 256 + 3;  // row 3 of worksheet 3, in use in this plan only
  gMainCaption = std::string(kProductName) + ": " + gClientFile;
  Shown_Message_Answer() = 7;  // do not save
  New_Client_File();
  EXPECT_EQ(gSpecHeaders(1).Ident, "none");
  EXPECT_EQ(gSpecDescription(1), "No resident state income tax");  // the default specification
  EXPECT_EQ(gLetterChanged, 0);
  EXPECT_EQ(gWatchCount, 0);
  EXPECT_EQ(gMainCaption, kProductName);
  EXPECT_EQ(gPlanChanged, 0);
}

#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/startup/KVSETTINGS.h"

// New Client writes this session's settings and starts the next plan from the settings as stored:
// their plan structure, and no calculation notice until the new plan is worked on.
TEST_F(NewClientTest, NewClientStartsFromTheStoredSettings) {
  gIniPath = path("KV.INI");
  write_all(gIniPath, "[Setup]\r\nVersion=" + gProgramVersion +
                          "\r\n[Assumptions]\r\nCases=1\r\nYears=4\r\nFirst_Year=2018\r\n");
  gScreenFontName = "Liberation Sans";
  gPlanTouched = -1;
  Shown_Message_Answer() = 7;  // do not save
  New_Client_File();
  EXPECT_EQ(gNumCases, 1);
  EXPECT_EQ(gNumYears, 4);
  EXPECT_EQ(gFirstYear, 2018);
  EXPECT_EQ(gColumnCount, 4);
  EXPECT_EQ(gPlanTouched, 0);
  // The session's own settings were written before they were read again.
  const std::string ini = read_all(gIniPath);
  EXPECT_NE(ini.find("Liberation Sans"), std::string::npos);
  EXPECT_NE(ini.find("Cases=1"), std::string::npos);
  gIniPath.clear();
}
