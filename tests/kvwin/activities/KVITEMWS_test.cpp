// Item worksheets: the title and rows of a passive activity's item worksheet, its K-1 view, and
// the amounts moved between the worksheet and the item stores in both directions.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

using basic::Int16;

class Item_Worksheets : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Row_Caption_File();
    Build_Choice_Tables();
    Clear_K1_Posting_Tables();
    gActivityViewFlags.Erase();
    gItemListingMode = 0;
    plan(1, 2, 2019);
  }
  void TearDown() override {
    gItemListingMode = 0;
    gActivityViewFlags.Erase();
    Activity_Fixture::TearDown();
  }
  // Activity 1, passive, named Rental, with `items` items in slots 1 to items.
  static void rental(Int16 items) {
    gActivityCount = 1;
    Set_Activity_Text(1, 1, "Rental");
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(1, f) = 1;
    gActivityFlags(1, 4) = 2;
    gActivityItemCount = items;
    for (Int16 s = 1; s <= items; ++s) {
      gItemActivity(s) = 1;
      Set_Activity_Text(s, 2, "Unit " + std::to_string(s));
      gItemFlags(s, 1) = 2;  // Other Ordinary
      gItemFlags(s, 2) = 1;
    }
  }
  static std::string title(Int16 row) { return basic::RTrim(gDynamicRowTitles(row)); }
};

}  // namespace

// The window title by the activity's real-estate and PTP flags, and in listing mode -1.
TEST_F(Item_Worksheets, TheTitleNamesTheActivityAndItsRealEstateKind) {
  struct Case {
    const char* what;
    Int16 material, active, ptp, listing;
    const char* title;
    const char* heading;
  } const cases[] = {
      {"material real estate", 2, 1, 0, 0, "Rental: Material Real Estate", "PASSIVE AND MAPRRA ITEMS:"},
      {"active real estate", 1, 2, 0, 0, "Rental: Active Real Estate", "PASSIVE AND MAPRRA ITEMS:"},
      {"neither", 1, 1, 0, 0, "Rental", "PASSIVE AND MAPRRA ITEMS:"},
      {"a publicly traded partnership (its id in the compact form)", 1, 1, 7, 0, "PTP Rental - &",
       "PASSIVE AND MAPRRA ITEMS:"},
      {"printed: no suffix, the heading marked", 2, 1, 0, -1, "Rental: ", "!PASSIVE AND MAPRRA ITEMS:"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rental(1);
    gActivityFlags(1, 6) = k.material;
    gActivityFlags(1, 1) = k.active;
    gActivityPtpId(1) = k.ptp;
    gItemListingMode = k.listing;
    Show_Activity_Items(214);
    EXPECT_EQ(gWsTitle, k.title);
    EXPECT_EQ(title(2), k.heading);
  }
}

// Rows by the number of items: 7 without items, 21 with one (its block and the next item's
// placeholder), 127 with twelve; a thirteenth item is neither shown nor counted in.
TEST_F(Item_Worksheets, TheRowsFollowTheNumberOfItems) {
  struct Case {
    Int16 items, rows;
  } const cases[] = {{0, 7}, {1, 21}, {2, 31}, {12, 127}, {13, 127}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.items);
    rental(k.items);
    // Without items the worksheet is reached by the activity's number (window 213 + activity).
    gActivityViewFlags(1) = basic::Bool(k.items == 0);
    Show_Activity_Items(214);
    gActivityViewFlags(1) = 0;
    EXPECT_EQ(gGridRowCount, k.rows);
    EXPECT_EQ(gCurrentWorksheet, kActivityItemsWs);
    EXPECT_EQ(title(k.rows - 1), "Totl Passv & MAPRRA:Reg Tx");
    EXPECT_EQ(title(k.rows), "Totl Passive & MAPRRA:AMT");
    if (k.items >= 1) {
      EXPECT_EQ(title(6), "Item 1: Unit 1");
      EXPECT_EQ(title(7), "Type: Other Ordinary");
      EXPECT_EQ(title(8), "Disp G/L:  No");
      EXPECT_EQ(title(9), "Current Income (Loss)");
      EXPECT_EQ(title(14), "Allowed Amount - AMT");
    }
    if (k.items == 1) EXPECT_EQ(gDynamicRowTitles(16), "Item 2: ");
    if (k.items == 2) EXPECT_EQ(title(19), "Current Income (Loss)") << "the second block's value rows";
  }
}

// A PTP activity's items of the self-employment Types become Other Ordinary, told once; an item
// with a Type and no disposition yet shows " No" and keeps it.
TEST_F(Item_Worksheets, PtpItemsLoseTheSelfEmploymentTypesWithOneMessage) {
  rental(2);
  gActivityFlags(1, 5) = 2;
  gItemFlags(1, 1) = 13;
  gItemFlags(2, 1) = 14;
  gItemFlags(2, 2) = 0;
  Show_Activity_Items(214);
  EXPECT_EQ(gItemFlags(1, 1), 2);
  EXPECT_EQ(gItemFlags(2, 1), 2);
  EXPECT_EQ(title(7), "Type: Other Ordinary");
  EXPECT_EQ(title(18), "Disp G/L:  No");
  EXPECT_EQ(gItemFlags(2, 2), 1);
  EXPECT_EQ(messages(), std::vector<Int16>{273});
}

// The stores fill the item worksheet's cells and row types; what is typed there goes back into
// the stores, but not from a worksheet of seven rows or fewer.
TEST_F(Item_Worksheets, AmountsGoBetweenTheWorksheetAndTheItemStores) {
  rental(1);
  gActivityValues(1, 1, 2) = -4000;  // current loss, second year
  gActivityValues(1, 3, 1) = -900;   // prior unallowed loss
  gActivityItemAmounts(1, 0, 1) = -2500;
  gActivityResults(1, 1, 2) = -3100;
  gItemColumnCodes(1, 2) = 2;
  Show_Activity_Items(214);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 9, 2), -4000);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 11, 1), -900);
  EXPECT_EQ(Row_Type_Of(kActivityItemsWs, 11), 6) << "an unset prior-loss row";
  EXPECT_EQ(gCellValues(kActivityItemsWs, 13, 1), -2500);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 21, 2), -3100);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 3, 2), 2);

  gCellValues(kActivityItemsWs, 9, 1) = -1200;
  gCellValues(kActivityItemsWs, 3, 1) = 2;
  Refresh_Item_Header_Rows(214, 7);
  EXPECT_EQ(gActivityValues(1, 1, 1), 0) << "seven rows write no items back";
  EXPECT_EQ(gItemColumnCodes(1, 1), 2) << "the sold codes go back in any case";
  Refresh_Item_Header_Rows(214, 21);
  EXPECT_EQ(gActivityValues(1, 1, 1), -1200);
  EXPECT_EQ(gItemColumnStates(1, 3), 6);
}

// A nonpassive activity, and a passive one in the K-1 view, show the 62 K-1 lines.
TEST_F(Item_Worksheets, TheK1ViewShowsTheK1Lines) {
  rental(1);
  gActivityFlags(1, 4) = 1;
  gActivityViewFlags(1) = basic::True;  // window 213 + activity
  Show_Activity_Items(214);
  EXPECT_EQ(gGridRowCount, 63);
  EXPECT_EQ(gCurrentWorksheet, kK1ItemsWs);
  EXPECT_EQ(title(1), "NONPASSIVE ITEMS:");
  EXPECT_EQ(title(2), "Ordinary Business Income (Loss)");
  EXPECT_EQ(gWsTitle, "Rental");
  gActivityFlags(1, 4) = 2;
  gActivityViewFlags(0) = basic::True;
  Show_Activity_Items(214);
  EXPECT_EQ(gGridRowCount, 63);
}
