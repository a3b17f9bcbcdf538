// The allowed-amount listing window (-3) as the worksheet grid builder shows it: its title, a row
// per item that feeds the target row with the item's allowed amounts, the "   Total" row of the
// listed amounts, the rows cut back to those listed, and the item each row shows for the double
// click that opens the Individual Activities window on it.
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

using basic::Int16;

class Allowed_Listing_Window : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Build_Worksheet_Tables();  // the target table and the Type texts
  }
  void TearDown() override {
    gActivityItemCount = gActivityCount = 0;
    gItemActivity.Erase();
    gItemFlags.Erase();
    gActivityFlags.Erase();
    gActivityItemAmounts.Erase();
    gAllowedListItems.Erase();
    gAllowedTargetPos = 0;
    gDebugMode = 0;
    Ws_Fixture::TearDown();
  }
  // The next item slot: an item of `type` of activity `activity` (a publicly traded partnership
  // or not) with its regular-tax allowed amounts for the plan's three years.
  static void item(Int16 activity, const char* name, bool ptp, Int16 type, double y1, double y2, double y3) {
    if (gActivityCount < activity) gActivityCount = activity;
    Set_Activity_Text(activity, 1, name);
    gActivityFlags(activity, 4) = 2;  // passive
    gActivityFlags(activity, 5) = ptp ? 2 : 1;
    const Int16 s = ++gActivityItemCount;
    gItemActivity(s) = activity;
    gItemFlags(s, 1) = type;
    gActivityItemAmounts(s, 0, 1) = y1;
    gActivityItemAmounts(s, 0, 2) = y2;
    gActivityItemAmounts(s, 0, 3) = y3;
  }
  static std::string trimmed(frmWsTemplate& f, int col, int row) { return basic::RTrim(text(f, col, row)); }
};

constexpr Int16 kPassiveOtherOrdinary = 6;  // row 24 of worksheet 15

}  // namespace

// Passive Other Ordinary: the rental's item, the duplex's second item (its first is a short-term
// gain, its Type another row's) and the cottage's item are listed; the partnership's item, a
// publicly traded partnership's, is not. The total adds the listed amounts.
TEST_F(Allowed_Listing_Window, EachFeedingItemIsARowAndTheTotalAddsThem) {
  item(1, "Elm St Rental", false, 2, -4000, -2500, 0);
  item(2, "Harbor Partners PTP", true, 2, 900, 900, 900);
  item(3, "Oak Duplex", false, 7, 700, 0, 0);
  item(3, "Oak Duplex", false, 2, 1500, 1750, 2000);
  item(4, "Maple Cottage", false, 2, 0, 250, 0);
  ASSERT_EQ(gAllowedTargets(kPassiveOtherOrdinary), 1524);
  gAllowedTargetPos = kPassiveOtherOrdinary;
  frmWsTemplate& w = open(kActivityItemListWs);
  EXPECT_EQ(w.Caption, "Passive Allowed - Other Ordinary");
  struct Row {
    const char* caption;
    const char* y2024;
    const char* y2025;
    const char* y2026;
  } const rows[] = {
      {"* " "  1 Elm St Rental", "-4,000", "-2,500", "0"},
      {"* " "  3 Oak Duplex", "1,500", "1,750", "2,000"},
      {"* " "  4 Maple Cottage", "0", "250", "0"},
      {"   Total", "-2,500", "-500", "2,000"},
  };
  // Five items, three listed: the window keeps the heading and four rows.
  EXPECT_EQ(w.Grid().MaxRows(), 5);
  EXPECT_EQ(gWorksheetRowCount(kActivityItemListWs), 4);
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    const Row& k = rows[r - 1];
    EXPECT_EQ(text(w, 1, r + 1), k.caption);
    EXPECT_EQ(trimmed(w, 2, r + 1), k.y2024);
    EXPECT_EQ(trimmed(w, 3, r + 1), k.y2025);
    EXPECT_EQ(trimmed(w, 4, r + 1), k.y2026);
  }
  EXPECT_EQ(text(w, 2, 2), "-4,000  ") << "amounts carry the cell suffix";
  // The total row is drawn with its double rule, the row above it with a single one.
  EXPECT_EQ(w.Grid().CellAt(2, 5).owner_draw_style, 4);
  EXPECT_EQ(w.Grid().CellAt(2, 4).owner_draw_style, 2);
  // Each item row keeps the item's place among its activity's items: the duplex's is its second.
  ASSERT_GE(gAllowedListItems.UBound(), 3);
  EXPECT_EQ(gAllowedListItems(1), 1);
  EXPECT_EQ(gAllowedListItems(2), 2);
  EXPECT_EQ(gAllowedListItems(3), 1);
  // A double click on the duplex's row opens the Individual Activities window on that item.
  std::vector<Int16> opened;
  Open_Ws_Window_Hook() = [&](Int16 n) { opened.push_back(n); };
  w.Double_Click_Grid_Cell(2, 3);
  EXPECT_EQ(opened, std::vector<Int16>{kActivitiesFormWs});
  EXPECT_EQ(gPendingActivity, 3);
  EXPECT_EQ(gPendingActivityItem, 2);
  gActivitiesFromList = gActivitiesReturnMode = gPendingActivity = gPendingActivityItem = 0;
}

// One feeding item: the item and its total, two rows. In debug mode a total that differs from the
// target row's value says so (message 28) once for each such year; the listing shows its own total.
TEST_F(Allowed_Listing_Window, OneItemGivesTwoRowsAndADifferingTargetIsReportedInDebugMode) {
  item(1, "Elm St Rental", false, 2, 1200, 800, 0);
  Put_Cell_Value(15, 24, 1, 1200);
  Put_Cell_Value(15, 24, 2, 800);
  Put_Cell_Value(15, 24, 3, 300);  // not the item's
  gDebugMode = -1;
  Shown_Message_Log().clear();
  gAllowedTargetPos = kPassiveOtherOrdinary;
  frmWsTemplate& w = open(kActivityItemListWs);
  EXPECT_EQ(w.Grid().MaxRows(), 3);
  EXPECT_EQ(gWorksheetRowCount(kActivityItemListWs), 2);
  EXPECT_EQ(text(w, 1, 3), "   Total");
  EXPECT_EQ(trimmed(w, 4, 3), "0");
  EXPECT_EQ(messages(), std::vector<Int16>{28});
}

// The Difference layout (three cases of one year: the third is the second less the first) shows
// each item's difference computed from its two cases, and the total adds the differences; the
// Adjustment layout computes the middle case, the third less the first.
TEST_F(Allowed_Listing_Window, TheComputedCaseOfEachItemIsShownAndTotalled) {
  plan(3, 1, 2024);
  item(1, "Elm St Rental", false, 2, 1000, 1500, 99);
  item(2, "Oak Duplex", false, 2, -400, -100, 99);
  struct Case {
    Int16 layout;
    const char* rental[3];
    const char* total[3];
  } const cases[] = {
      {4, {"1,000", "1,500", "500"}, {"600", "1,400", "800"}},
      {2, {"1,000", "-901", "99"}, {"600", "-402", "198"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layout);
    gDataLayout = k.layout;
    Set_Column_Numbering();
    gAllowedTargetPos = kPassiveOtherOrdinary;
    frmWsTemplate& w = open(kActivityItemListWs);
    ASSERT_EQ(w.Grid().MaxRows(), 4);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(trimmed(w, c + 2, 2), k.rental[c]) << c;
      EXPECT_EQ(trimmed(w, c + 2, 4), k.total[c]) << c;
    }
  }
  gDataLayout = 0;
}
