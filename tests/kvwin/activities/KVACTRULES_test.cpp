// Activity type rules: the worksheets passive and publicly traded partnership activities need,
// the < 10% owner rule of a PTP, the worksheets cleared when no activity needs them, and the PTP
// column codes kept alike within one PTP id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

using basic::Int16;

class Type_Rules : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    gActivityViewFlags.Erase();
    plan(1, 3, 2019);
    gMoveDirection = 0;
  }

  // Activity a answered: flags 1 to 7 No, then the given ones Yes.
  static void activity(Int16 a, std::vector<Int16> yes, Int32 ptp = 0) {
    if (gActivityCount < a) gActivityCount = a;
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = 1;
    for (Int16 f : yes) gActivityFlags(a, f) = 2;
    gActivityPtpId(a) = ptp;
  }
};

}  // namespace

// A publicly traded partnership counts as a < 10% owner (told once), needs worksheets 29 and 82
// and is never handled as passive; a passive activity needs 28, 86 and row 7 of 15 fed.
TEST_F(Type_Rules, EachTypeActivatesTheWorksheetsItNeeds) {
  struct Case {
    const char* what;
    std::vector<Int16> yes;
    Int16 owner_after;
    std::vector<Int16> shown;
    bool passive_ws, ws28, ptp_ws;
  } const cases[] = {
      {"a PTP of a larger owner", {5}, 2, {264}, false, false, true},
      {"a PTP already under 10%", {3, 5}, 2, {}, false, false, true},
      // Worksheet 28 comes with its passive flag, the passive rule's worksheets do not.
      {"a PTP that is also passive", {4, 5}, 2, {264}, false, true, true},
      {"a passive activity", {4}, 1, {}, true, true, false},
      {"a nonpassive activity", {}, 1, {}, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Init_Cell_Store();
    Shown_Message_Log().clear();
    gActivityCount = 0;
    activity(1, k.yes, 5);
    Int16 answer = 0;
    Apply_Activity_Type_Rules(answer);
    EXPECT_EQ(gActivityFlags(1, 3), k.owner_after);
    EXPECT_EQ(messages(), k.shown);
    EXPECT_EQ(gWorksheetInUse(86) == -1, k.passive_ws);
    EXPECT_EQ(Row_Type_Of(15, 7) == rtFed, k.passive_ws);
    EXPECT_EQ(gWorksheetInUse(28) == -1, k.ws28);
    EXPECT_EQ(gWorksheetInUse(29) == -1, k.ptp_ws);
  }
}

// With no passive activity left, worksheets 15 and 86 are cleared and 28 goes out of use once no
// activity is left; without worksheet 15 in use nothing is cleared.
TEST_F(Type_Rules, WorksheetsNoActivityNeedsAreCleared) {
  gWorksheetInUse(15) = -1;
  gWorksheetInUse(28) = -1;
  gCellValues(86, 3, 1) = 25000;
  gCellValues(15, 3, 1) = -12000;
  activity(1, {});
  Reset_Worksheets_From_Activities();
  EXPECT_EQ(gCellValues(86, 3, 1), 0);
  EXPECT_EQ(gCellValues(15, 3, 1), 0);
  EXPECT_EQ(gWorksheetInUse(28), -1) << "an activity is left";

  gActivityCount = 0;
  gWorksheetInUse(15) = 1;
  gCellValues(86, 3, 1) = 25000;
  Set_Activity_Worksheet_State(28);
  EXPECT_EQ(gCellValues(86, 3, 1), 25000) << "worksheet 15 not in use";
  gWorksheetInUse(15) = -1;
  Set_Activity_Worksheet_State(28);
  EXPECT_EQ(gCellValues(86, 3, 1), 0);
  EXPECT_EQ(gWorksheetInUse(28), 1);
}

// The sold-this-year codes typed for one PTP reach the adjacent activities of its id, not an
// activity of the same id further away; a later activity of the id takes the first one's codes
// where both hold more than a blank and No.
TEST_F(Type_Rules, PtpActivitiesShareTheirColumnCodes) {
  for (Int16 a : {1, 2, 4}) activity(a, {5}, 9);
  activity(3, {5}, 8);
  gCellValues(kActivityItemsWs, 3, 1) = 2;
  gCellValues(kActivityItemsWs, 3, 2) = 1;
  gCellValues(kActivityItemsWs, 3, 3) = 2;
  Sync_Ptp_Item_Codes(1);
  for (Int16 c = 1; c <= 3; ++c) EXPECT_EQ(gItemColumnCodes(2, c), gItemColumnCodes(1, c)) << c;
  EXPECT_EQ(gItemColumnCodes(4, 1), 0) << "not adjacent";
  EXPECT_EQ(messages(), std::vector<Int16>{154});

  // Activity 4 (codes 0, 0, 2) takes the codes of activity 1, the first of its id (2, 1, 0): a 2
  // where it had 0, nothing between 0 and 1, and the source's 0 in place of its 2.
  gItemColumnCodes(4, 1) = 0;
  gItemColumnCodes(4, 2) = 0;
  gItemColumnCodes(4, 3) = 2;
  gItemColumnCodes(1, 2) = 1;
  gItemColumnCodes(1, 3) = 0;
  Sync_Ptp_Column_Codes(4);
  EXPECT_EQ(gItemColumnCodes(4, 1), 2);
  EXPECT_EQ(gItemColumnCodes(4, 2), 0) << "0 and 1 add up to no more than 1";
  EXPECT_EQ(gItemColumnCodes(4, 3), 0);
}

// The current activity opens on its first item when passive, else on its K-1 view.
TEST_F(Type_Rules, TheCurrentActivityOpensOnItsOwnWorksheet) {
  activity(1, {});
  Set_Activity_Text(1, 1, "Smith Partners");
  gCurrentActivity = 1;
  Open_Current_Activity();
  EXPECT_EQ(gCurrentWorksheet, 214);
  EXPECT_NE(gActivityViewFlags(0), 0);
  EXPECT_NE(gActivityViewFlags(1), 0);
  EXPECT_EQ(gCurrentActivityTitle, "Smith Partners");
}
