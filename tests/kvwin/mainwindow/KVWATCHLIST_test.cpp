// The watch list against the sample plan and the user's stored default, and the watch panel's
// height rules.
#include <gtest/gtest.h>

#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/mainwindow/KVWATCHLIST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/mainwindow/shell_fixture.h"
#include "tests/common/sample_plan.h"

namespace {

using basic::Int16;
using basic::Int32;

class Watch_List : public Shell_Fixture {
 protected:
  void SetUp() override {
    Shell_Fixture::SetUp();
    Reset_Watch_List();
    gIniPath = path("KV.INI");
    gProgramVersion = "2024.1-32 bit";
  }
  void stored(const std::string& list) {
    write_all(gIniPath, "[Setup]\r\nWatch_List_Version=2024.1-32 bit\r\nWatch_List=" + list + "\r\n");
  }
  static void load(Int16 worksheet, Int16 flag, Int16 feed = 0) { Load_Watch_List(worksheet, flag, feed); }
  static std::vector<Int16> entries() {
    std::vector<Int16> v;
    for (Int16 i = 1; i <= gWatchCount; ++i) v.push_back(gWatchList(i));
    return v;
  }
};

// Rows of the sample plan: worksheet 1 rows 6, 8, 9, 10, 13 and 14 are calculated (watchable);
// row 2 (exemptions) is entered; worksheet 5 is not in use.
TEST_F(Watch_List, StoredRowsThatApplyAreAddedOnceAndOthersWaitForTheirWorksheet) {
  read_sample();
  stored("6,1,8,1,10,1,10,1,2,1,3,5,13,9");
  load(-5, -1);
  EXPECT_EQ(entries(), (std::vector<Int16>{6 * 256 + 1, 8 * 256 + 1, 10 * 256 + 1, 13 * 256 + 9}));
  // Worksheet 5 comes into use: a later call takes its row; the others are not added twice.
  gWorksheetInUse(5) = -1;
  gRowTypes(5, 3) = 1;
  load(-5, -1);
  EXPECT_EQ(gWatchCount, 5);
  EXPECT_EQ(gWatchList(5), 3 * 256 + 5);
  // Killing worksheet 9 drops its row, and the entries below move up.
  gWorksheetInUse(9) = 1;
  load(9, -1);
  EXPECT_EQ(entries(), (std::vector<Int16>{6 * 256 + 1, 8 * 256 + 1, 10 * 256 + 1, 3 * 256 + 5}));
  EXPECT_EQ(gWatchList(5), 0);
}

// A plan opened without watched rows of its own takes the stored ones that apply to it.
TEST_F(Watch_List, APlanOpenedWithoutWatchedRowsTakesTheStoredOnes) {
  stored("6,1,8,1,3,5");
  gFilePath = kvtest::Sample_Plan_Copy();
  Retrieve_Client_File();
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_EQ(entries(), (std::vector<Int16>{6 * 256 + 1, 8 * 256 + 1}));  // worksheet 5 is not in use
}

TEST_F(Watch_List, TwelveStoredRowsLoadTheFirstTen) {
  read_sample();
  std::string list;
  for (Int16 r : {6, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19}) list += std::to_string(r) + ",1,";
  list.pop_back();
  stored(list);
  load(-5, 1);
  ASSERT_EQ(gWatchCount, 10);
  EXPECT_EQ(gWatchList(10), 17 * 256 + 1);
  // Items that are no numbers, a row that cannot be packed and an odd item are left out.
  Reset_Watch_List();
  stored("x,1,200,1,6,1,8");
  load(-5, 1);
  EXPECT_EQ(entries(), (std::vector<Int16>{6 * 256 + 1}));
}

TEST_F(Watch_List, SaveWritesRowAndWorksheetOfEachEntryWithTheVersion) {
  gWatchList(1) = 5 * 256 + 1;
  gWatchList(2) = 12 * 256 + 48;
  gWatchList(3) = 3 * 256 + 84;  // the summary report
  gWatchCount = 3;
  Watch_Save();
  EXPECT_EQ(Ini_String("Setup", "Watch_List", ""), "5,1,12,48,3,84");
  EXPECT_EQ(Ini_String("Setup", "Watch_List_Version", ""), "2024.1-32 bit");
  EXPECT_EQ(count_of(610), 1);
  // An empty list removes the key and leaves the version alone.
  Ini_Write("Setup", "Watch_List_Version", std::string("2019.1"));
  gWatchCount = 0;
  Watch_Save();
  EXPECT_EQ(Ini_String("Setup", "Watch_List", "__NOT_FOUND__"), "__NOT_FOUND__");
  EXPECT_EQ(Ini_String("Setup", "Watch_List_Version", ""), "2019.1");
  EXPECT_EQ(count_of(610), 2);
}

Int32 Fitted(Int32 panel) { return panel - 450 - 30; }  // the watch window fitted below the toolbar

TEST(WatchPanel, HeightStaysBetweenAQuarterOfTheClientAndTheWholeClient) {
  struct Case {
    Int32 client, toolbar, height, want;
    bool refit;
  } cases[] = {
      {400, 435, 3000, 435, false},           // no room: the toolbar only
      {6000, 435, 7000, 6000, true},          // higher than the client area
      {8000, 435, 1500, 435 + 2435 - 480, true},  // lower than a quarter plus the toolbar: raised, refitted
      {8000, 435, 3000, 3000, false},
  };
  for (const Case& c : cases) {
    bool refit = false;
    EXPECT_EQ(Fit_Watch_Panel_Height(c.client, c.toolbar, c.height, refit, Fitted), c.want) << c.height;
    EXPECT_EQ(refit, c.refit) << c.height;
  }
  // Dragging the toolbar: up grows the panel short of the client height, down shrinks it to no less
  // than a quarter plus the toolbar; a move past a limit is ignored as a whole.
  EXPECT_EQ(Watch_Drag_Height(3000, 500, 200, 8000, 435), 3300);
  EXPECT_EQ(Watch_Drag_Height(7900, 500, 300, 8000, 435), 7900);
  EXPECT_EQ(Watch_Drag_Height(3000, 200, 500, 8000, 435), 2700);
  EXPECT_EQ(Watch_Drag_Height(2500, 200, 500, 8000, 435), 2500);
}

}  // namespace
