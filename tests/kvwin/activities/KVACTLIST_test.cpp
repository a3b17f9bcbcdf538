// The activity listing of a K-1 target row: one row per activity with its amounts of the line that
// posts into the row, "N/A" where the line does not apply in a column's year, and the total row
// with the target row's own values.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/grid/FakeSpread.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

using basic::Int16;

constexpr Int16 kQualifiedDividendsLine = 7;  // from 2003 on

class Activity_Listing : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    plan(1, 2, 2002);  // 2002 and 2003
    g_.set_MaxCols(4);
    g_.set_MaxRows(10);
    gActivityViewFlags(1) = basic::True;
  }
  void TearDown() override {
    gActivityViewFlags.Erase();
    Activity_Fixture::TearDown();
  }
  // Activity a's qualified dividends in 2003, typed and posted.
  static void post(Int16 a, const std::string& name, double amount) {
    if (gActivityCount < a) gActivityCount = a;
    Set_Activity_Text(a, 1, name);
    Load_K1_Worksheet(static_cast<Int16>(213 + a), 2, kK1ItemsWs);
    gCellValues(kK1ItemsWs, kQualifiedDividendsLine + 1, 2) = amount;
    gPostToTargets = -1;
    Post_K1_Lines(a, kQualifiedDividendsLine + 1, 2);
    gPostToTargets = 0;
  }
  std::string cell(Int16 col) {
    std::string t;
    g_.GetText(col, g_.Row(), t);
    return basic::Trim(t);
  }
  grid::FakeSpread g_;
};

}  // namespace

TEST_F(Activity_Listing, EachActivityShowsItsShareOfTheTargetRow) {
  post(1, "Smith Partners", 300);
  post(2, "Oak LP", 450);
  const Int16 target = gK1LineTargets(kQualifiedDividendsLine);
  gAnalysisTarget(0) = static_cast<Int16>(target / 100);
  gAnalysisTarget(1) = static_cast<Int16>(target % 100);
  Set_Activity_View_Title();
  EXPECT_EQ(gWsTitle, "Qualified Dividends - Individual Activities");
  struct Case {
    Int16 row;
    const char* title;
    Int16 kind;
    const char* y2002;
    const char* y2003;
  } const cases[] = {
      {1, "  1 Smith Partners", 0, "N/A", "300"},
      {2, "  2 Oak LP", 0, "N/A", "450"},
      {3, "   Total", 1, "0", "750"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row);
    g_.set_Row(k.row + 1);
    std::string text;
    Int16 kind = -1;
    Activity_Row_Text(g_, k.row, text, kind);
    EXPECT_EQ(text, k.row <= 2 ? gRowBulletStar + k.title : std::string(k.title));
    EXPECT_EQ(kind, k.kind);
    EXPECT_EQ(cell(2), k.y2002);
    EXPECT_EQ(cell(3), k.y2003);
    // Every amount and "N/A" carries the worksheet cells' suffix, so they line up with them.
    for (Int16 col : {2, 3}) {
      std::string raw;
      g_.GetText(col, g_.Row(), raw);
      ASSERT_GE(raw.size(), gNumberSuffix.size()) << col;
      EXPECT_EQ(raw.substr(raw.size() - gNumberSuffix.size()), gNumberSuffix) << col << " '" << raw << "'";
    }
  }
}

// The printed listing of the same row: no mark before the titles, the total from the target row
// with a double rule, "N/A" kept as the mark where the line does not apply; the title names the
// line and the display slot holds the page.
TEST_F(Activity_Listing, ThePrintedListingIsBuiltInTheDisplaySlot) {
  post(1, "Smith Partners", 300);
  post(2, "Oak LP", 450);
  const Int16 target = gK1LineTargets(kQualifiedDividendsLine);
  const Int16 ws = static_cast<Int16>(target / 100), row = static_cast<Int16>(target % 100);
  gItemListingMode = -1;
  gK1ListingPrint = 0;
  Set_Activity_View_For_Row(ws, row);
  gItemListingMode = 0;
  EXPECT_EQ(gK1ListingPrint, basic::True);
  EXPECT_EQ(gWsTitle, " Qualified Dividends - Individual Activities ");
  EXPECT_EQ(gCurrentWorksheet, kDisplaySlotWs);
  EXPECT_EQ(gBatchPageLines, 52);
  EXPECT_EQ(gGridRowCount, 3) << "two activities and the total";
  EXPECT_EQ(gDynamicRowTitles(1), "  1 Smith Partners");
  EXPECT_EQ(gDynamicRowTitles(2), "  2 Oak LP");
  EXPECT_EQ(gDynamicRowTitles(3), "   Total");
  EXPECT_EQ(gListRowKinds(3), 2);
  EXPECT_EQ(Row_Type_Of(kDisplaySlotWs, 3), rtCalculated);
  EXPECT_TRUE(basic::Is_NA(gCellValues(kDisplaySlotWs, 1, 1))) << "2002: before qualified dividends";
  EXPECT_EQ(gCellValues(kDisplaySlotWs, 2, 2), 450);
  EXPECT_EQ(gCellValues(kDisplaySlotWs, 3, 2), 750);
  gK1ListingPrint = 0;
}

// A row no K-1 line posts into has no printed listing.
TEST_F(Activity_Listing, ARowNoLinePostsIntoHasNoPrintedListing) {
  post(1, "Smith Partners", 300);
  gK1ListingPrint = 0;
  gCurrentWorksheet = 1;
  Set_Activity_View_For_Row(1, 1);
  EXPECT_EQ(gK1ListingPrint, 0);
  EXPECT_EQ(gCurrentWorksheet, 1);
}

// 120 activities at 52 lines a page: the tables start with activities 1, 53 and 105, and the
// total follows activity 120 on the third. Printing the item worksheets, a listing whose first
// 52 activities hold nothing on the line starts with activity 53.
TEST_F(Activity_Listing, ThePrintedListingComesAPageTableAtATime) {
  for (Int16 a = 1; a <= 120; ++a) post(a, "Fund " + std::to_string(a), a > 52 ? 10 : 0);
  const Int16 target = gK1LineTargets(kQualifiedDividendsLine);
  gK1ListingTarget(0) = static_cast<Int16>(target / 100);
  gK1ListingTarget(1) = static_cast<Int16>(target % 100);
  gCurrentK1Line = kQualifiedDividendsLine;
  gBatchPageLines = 52;
  Int16 first = 53;
  Build_K1_Listing_Page(first);
  EXPECT_EQ(gDynamicRowTitles(1), " 53 Fund 53");
  first = 105;
  Build_K1_Listing_Page(first);
  EXPECT_EQ(gDynamicRowTitles(16), "120 Fund 120");
  EXPECT_EQ(gDynamicRowTitles(17), "   Total");
  EXPECT_EQ(gCellValues(kDisplaySlotWs, 17, 2), 680) << "68 funds of 10";
  EXPECT_EQ(gDynamicRowTitles(18), "") << "the rows after the total are empty";
  // The first table is passed over only while the item worksheets are built for printing.
  first = 1;
  Build_K1_Listing_Page(first);
  EXPECT_EQ(first, 1);
  gItemListingMode = -1;
  Build_K1_Listing_Page(first);
  gItemListingMode = 0;
  EXPECT_EQ(first, 53);
  EXPECT_EQ(gDynamicRowTitles(1), " 53 Fund 53");
}
