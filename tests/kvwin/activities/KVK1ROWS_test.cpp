// The K-1 lines of an activity: the lookup of a target row's line, and the copying of the K-1
// block into the K-1 worksheets and back with the year rules of the row codes.

#include <gtest/gtest.h>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTACT.h"

namespace {

class K1_Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gItemActivity.Erase();
    gCellValues.Erase();
    gRowTypes.Erase();
    gColumnYears.Erase();
    gK1LineTargets.Erase();
    gK1LineTargets(1) = 726;     // worksheet 7 row 26
    gK1LineTargets(9) = 3201;    // worksheet 32 row 1
    gK1LineTargets(62) = 18301;  // worksheet 183 row 1
    gK1RowCodes.assign(63, ' ');
    gActivityViewFlags(1) = basic::True;  // the K-1 view: the window is 213 + the activity
  }
  void TearDown() override {
    gK1LineTargets.Erase();
    Clear_K1_Posting_Tables();
    gActivityViewFlags.Erase();
    gColumnYears.Erase();
  }
};

TEST_F(K1_Rows, ALineIsFoundByItsTargetRowOnlyForWorksheetsUpTo213) {
  gK1LineTargets(40) = 726;  // a second line into the target of line 1
  EXPECT_EQ(Find_K1_Line_For_Row(7, 26), 1);  // the lower line
  EXPECT_EQ(Find_K1_Line_For_Row(32, 1), 9);
  EXPECT_EQ(Find_K1_Line_For_Row(183, 1), 62);
  EXPECT_EQ(Find_K1_Line_For_Row(7, 27), 0);
  gK1LineTargets(3) = 21400 + 5;  // never looked for
  EXPECT_EQ(Find_K1_Line_For_Row(214, 5), 0);
  EXPECT_EQ(Find_K1_Line_For_Row(-400, 5), 0);
}

// The year rules of the row codes (K-1 lines whose law starts or ends in a year).
TEST_F(K1_Rows, RowCodesMakeTheirYearsNotApplicable) {
  struct Case { char code; Int16 year; bool na; };
  const Case cases[] = {{'A', 1996, true}, {'A', 1997, false}, {'A', 0, false},  {'B', 2004, true},
                        {'B', 2005, false}, {'C', 2000, true}, {'C', 2001, false}, {'D', 2002, true},
                        {'D', 2003, false}, {'E', 2003, false}, {'E', 2002, true}, {'E', 2004, true},
                        {'E', 0, false},   {'F', 2004, true}, {'F', 2005, false}, {'F', 2017, false},
                        {'F', 2018, true}, {'F', 0, true},    {'G', 2017, true},  {'G', 2018, false},
                        {'G', 2025, false}, {'G', 2026, true}, {'+', 1990, false}, {' ', 1990, false}};
  for (const auto& k : cases)
    EXPECT_EQ(K1_Row_Rule_Not_Applicable(k.code, k.year), k.na) << k.code << " " << k.year;
}

TEST_F(K1_Rows, LoadingShowsTheBlockAndSavingStoresMarksAsZero) {
  const Int16 activity = 3, window = 213 + activity;
  for (Int16 c = 1; c <= 3; ++c) gColumnYears(c) = static_cast<Int16>(2016 + c);  // 2017 to 2019
  gK1RowCodes[5 - 1] = 'G';  // line 4 (row 5): 2018 to 2025 only
  Int16 block = 0;
  Alloc_K1_Block(activity, block);
  ASSERT_NE(block, 0);
  gK1Blocks(block, 1, 4) = 700;
  gK1Blocks(block, 2, 4) = 800;
  gK1Blocks(block, 3, 1) = 900;
  gRowTypes(kK1ItemsWs, 8) = 12;
  gRowTypes(kK1ItemsWs, 9) = 12;

  Load_K1_Worksheet(window, 2, kK1ItemsWs);
  EXPECT_EQ(gWorksheetInUse(kK1ItemsWs), -1);
  EXPECT_TRUE(basic::Is_NA(gCellValues(kK1ItemsWs, 5, 1)));  // 2017
  EXPECT_EQ(gCellValues(kK1ItemsWs, 5, 2), 800);
  EXPECT_EQ(gCellValues(kK1ItemsWs, 2, 3), 900);
  // Every line takes entries, line 7 (row 8, the qualified dividends) as the others.
  EXPECT_EQ(gRowTypes(kK1ItemsWs, 8), 0);
  EXPECT_EQ(gRowTypes(kK1ItemsWs, 9), 0);

  // The activity items worksheet outside printing takes the values without the year rule.
  Load_K1_Worksheet(window, 2, kActivityItemsWs);
  EXPECT_EQ(gCellValues(kActivityItemsWs, 5, 1), 700);
  EXPECT_EQ(gRowTypes(kActivityItemsWs, 8), 0);
  // While the activities print, the items worksheet shows the years the line does not apply to.
  gPrintingActivities = basic::True;
  Load_K1_Worksheet(window, 2, kActivityItemsWs);
  gPrintingActivities = 0;
  EXPECT_TRUE(basic::Is_NA(gCellValues(kActivityItemsWs, 5, 1)));
  EXPECT_EQ(gCellValues(kActivityItemsWs, 5, 2), 800);

  gCellValues(kK1ItemsWs, 5, 2) = 850;
  gCellValues(kK1ItemsWs, 3, 2) = basic::BlankMark;
  Save_K1_Worksheet(window, 2, kK1ItemsWs);
  EXPECT_EQ(gK1Blocks(block, 1, 4), 0);  // the N/A cell
  EXPECT_EQ(gK1Blocks(block, 2, 4), 850);
  EXPECT_EQ(gK1Blocks(block, 2, 2), 0);
  EXPECT_EQ(gK1Blocks(block, 3, 1), 900);
}

TEST_F(K1_Rows, AnActivityWithoutABlockGetsAClearedOne) {
  Int16 other = 0;
  Alloc_K1_Block(1, other);
  gK1Blocks(2, 1, 1) = 55;  // left over in the next free block
  gCellValues(kK1ItemsWs, 2, 1) = 99;
  Load_K1_Worksheet(213 + 2, 2, kK1ItemsWs);
  EXPECT_EQ(gActivityK1Block(2), 2);
  EXPECT_EQ(gK1Blocks(2, 1, 1), 0);
  EXPECT_EQ(gCellValues(kK1ItemsWs, 2, 1), 0);
  // Windows outside the item windows and activities outside 1 to 500 do nothing.
  gCellValues(kK1ItemsWs, 2, 1) = 99;
  Load_K1_Worksheet(213, 2, kK1ItemsWs);
  Load_K1_Worksheet(714, 2, kK1ItemsWs);
  EXPECT_EQ(gCellValues(kK1ItemsWs, 2, 1), 99);
  // An item window names its slot; the slot's owner is the activity.
  gActivityViewFlags(1) = 0;
  gItemActivity(7) = 1;
  gK1Blocks(other, 1, 1) = 12;
  Load_K1_Worksheet(213 + 7, 2, kK1ItemsWs);
  EXPECT_EQ(gCellValues(kK1ItemsWs, 2, 1), 12);
}

}  // namespace
