// Closing the windows of the activities: the empty items at the end of the shown activity go, an
// item that holds anything stops the trimming, and the first item always stays.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Activity_Windows : public Ws_Fixture {
 protected:
  // Activity 1 with four items in slots 1 to 4, shown in an activities window.
  Int16 open_activity() {
    gActivityItemCount = 4;
    for (Int16 s = 1; s <= 4; ++s) gItemActivity(s) = 1;
    gCurrentActivity = 1;
    frmWsTemplate& f = open(3);
    const Int16 slot = f.Slot();
    gWindowRecords(slot).Kind = 1;
    gWindowRecords(slot).Activity_Item = 214;
    return slot;
  }
  static Int16 items() {
    Int16 n = 0;
    Count_Items_Of_Activity(n);
    return n;
  }
};

}  // namespace

TEST_F(Activity_Windows, EmptyTrailingItemsGoWhenTheWindowsClose) {
  struct Case {
    const char* what;
    Int16 item_with_amount;  // 0: none
    Int16 item_with_note;    // 0: none
    Int16 items_left;
  } cases[] = {
      {"all empty", 0, 0, 1},
      {"an amount in the last item", 4, 0, 4},
      {"an amount in item 3", 3, 0, 3},
      {"a note on item 2", 0, 2, 2},
  };
  for (const Case& c : cases) {
    Reset_Ws_Windows();
    windows_.clear();
    gActivityValues.Erase();
    gActivityValues.ReDim({{1, gActivityValues.UBound(1) > 0 ? gActivityValues.UBound(1) : 501}, {1, 4}, {1, 40}});
    Erase_Notes();
    const Int16 slot = open_activity();
    if (c.item_with_amount) gActivityValues(c.item_with_amount, 2, 1) = 250;
    if (c.item_with_note) {
      Note_Record& n = gNotes(New_Note_Slot());
      n.In_Use = -1;
      n.Worksheet = kActivityItemsWs;
      n.Item = 214;
      n.Row = static_cast<Int16>(c.item_with_note * 10);
      n.Column = 1;
      n.Text = "basis";
    }
    Discard_Empty_Subworksheets(0);
    EXPECT_EQ(items(), c.items_left) << c.what;
    EXPECT_NE(gWindowRecords(slot).Free, 0) << c.what;  // the activities window closed
  }
}

// With the keep flag the activity's own windows stay open and nothing is trimmed.
TEST_F(Activity_Windows, KeepingTheItemWindowsTrimsNothing) {
  const Int16 slot = open_activity();
  gWsFeedPairs(kActivityItemsWs).Assign(" 5. 187 ");
  Discard_Empty_Subworksheets(-1);
  EXPECT_EQ(items(), 4);
  EXPECT_EQ(gWindowRecords(slot).Free, 0);
  EXPECT_EQ(gWsFeedPairs(kActivityItemsWs).Text(), " 5. 187 ");
}

// The description typed into an item's caption cell becomes the item's description (the text after
// the "Item n:" mark), and an item without a type becomes a passive one.
TEST_F(Activity_Windows, TheTypedDescriptionBecomesTheItems) {
  for (Int16 s = 1; s <= 20; ++s) gItemActivity(s) = 0;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gCurrentActivity = 1;
  gWorksheetRowCount(84) = 17;
  gWorksheetInUse(84) = -1;
  frmWsTemplate& f = open(84);
  gWindowRecords(f.Slot()).Kind = 1;
  gWindowRecords(f.Slot()).Activity_Item = 214;
  gRowTypes(84, 6) = rtCalculated99;
  activate(f);
  go(6, 0);
  ASSERT_TRUE(f.Grid().EditMode());
  f.Grid().set_Text("Item 1: Rental duplex");
  f.Grid().set_EditMode(false);
  Commit_Cell_Entry(f);
  std::string description;
  Get_Activity_Text(1, 2, description);
  EXPECT_EQ(description, "Rental duplex");
  EXPECT_EQ(gItemFlags(1, 1), 2);
  EXPECT_EQ(gPlanChanged, basic::True);
}

// The cursor entering the description row of the empty block after the last item gives the
// activity a new item; another row of that block gives none.
TEST_F(Activity_Windows, EnteringTheEmptyBlockOpensANewItem) {
  for (Int16 s = 1; s <= 20; ++s) gItemActivity(s) = 0;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gActivityFlags(1, 4) = 2;  // passive: its window shows its items
  gCurrentActivity = 1;
  gWorksheetRowCount(84) = 27;  // four heading rows, the item's block, the empty block, three more
  gWorksheetInUse(84) = -1;
  frmWsTemplate& f = open(84);
  gWindowRecords(f.Slot()).Kind = 1;
  gWindowRecords(f.Slot()).Activity_Item = 214;
  activate(f);
  gCurrentItemWindow = 214;  // the item window shown (its activation selects it)
  Int16 n = 0;
  gGoToExactCell = -1;
  Int16 r = 19, c = 1;
  Go_To_Cell(r, c);
  Count_Items_Of_Activity(n);
  EXPECT_EQ(n, 1);
  gGoToExactCell = -1;
  r = 16;
  c = 1;
  Go_To_Cell(r, c);
  Count_Items_Of_Activity(n);
  EXPECT_EQ(n, 2);
}

// The titles of an activity's item window (84) and K-1 window (64) name a passive activity by its
// kind: material or active real estate after the description, a publicly traded partnership by
// its PTP id; other activities by their description alone.
TEST_F(Activity_Windows, ItemWindowTitlesNameThePassiveActivitysKind) {
  gActivityItemCount = 2;
  gItemActivity(2) = 2;
  Set_Activity_Text(2, 1, "Rental");
  struct Case {
    Int16 passive, material, active_real_estate;
    Int32 ptp;
    const char* items;  // worksheet 84, item window 215
    const char* k1;     // worksheet 64, activity 2
  } cases[] = {
      {2, 2, 0, 0, "Rental: Material Real Estate", "Rental: Material Real Estate - Nonpassive Items"},
      {2, 1, 2, 0, "Rental: Active Real Estate", "Rental: Active Real Estate - Nonpassive Items"},
      {2, 0, 0, 3534, "PTP Rental - AB", "PTP Rental - AB - Nonpassive Items"},  // id 3534: digits 34, 35
      {2, 0, 0, 0, "Rental", "Rental - Nonpassive Items"},
      {1, 2, 2, 3534, "Rental", "Rental - Nonpassive Items"},  // not passive: the description alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    gActivityFlags(2, 4) = c.passive;
    gActivityFlags(2, 6) = c.material;
    gActivityFlags(2, 1) = c.active_real_estate;
    gActivityPtpId(2) = c.ptp;
    EXPECT_EQ(Worksheet_Title_With_Item(84, 215), c.items);
    EXPECT_EQ(Worksheet_Title_With_Item(64, 2), c.k1);
  }
  EXPECT_EQ(Worksheet_Title_With_Item(84, 0), "");
  EXPECT_EQ(Worksheet_Title_With_Item(64, 0), "");
}
