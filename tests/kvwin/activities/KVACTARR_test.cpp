// Arranging, inserting and removing activities: the order the arrangement leaves, the current
// activity and the references that follow every move, the Insert command's refusals, and the
// first item slot of an activity.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/print/KVPRTWS.h"

namespace {

constexpr Int16 kNo = 1, kYes = 2, kNa = -1;

// One activity of a fixture: its Passive or MAPRRA flag, its PTP flag and id, and what it holds
// ('K' a K-1 block, 'I' one item with a Type, 'U' one item slot without a Type, ' ' nothing).
struct Act {
  std::string name;
  Int16 passive;
  Int16 ptp = kNo;
  Int32 id = 0;
  char holds = 'K';
};

class ArrangingActivities : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear_Activity_Texts();
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gItemActivity.Erase();
    gItemFlags.Erase();
    gActivityFlags.Erase();
    gActivityPtpId.Erase();
    gActivityValues.Erase();
    Erase_Notes();
    Reset_Activity_State();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 20;
    gWorksheetRowCount(46) = 7;
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Clear_Activity_Texts();
    Clear_K1_Posting_Tables();
    Erase_Notes();
    Reset_Activity_State();
  }
  // The activities in order, each with what it holds; item slots follow in activity order.
  static void Make(const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      const Int16 n = ++gActivityCount;
      Set_Activity_Text(n, 1, a.name);
      gActivityFlags(n, 1) = kNo;
      gActivityFlags(n, 2) = kNo;
      gActivityFlags(n, 3) = kNo;
      gActivityFlags(n, 4) = a.passive;
      gActivityFlags(n, 5) = a.ptp;
      gActivityPtpId(n) = a.id;
      if (a.holds == 'K') {
        Int16 block = 0;
        Alloc_K1_Block(n, block);
        gK1Blocks(block, 1, 1) = n * 100;  // tells the block apart
      } else if (a.holds == 'I' || a.holds == 'U') {
        const Int16 s = ++gActivityItemCount;
        gItemActivity(s) = n;
        gItemFlags(s, 1) = a.holds == 'I' ? Int16{3} : Int16{0};
        Set_Activity_Text(s, 2, a.name + " item");
      }
    }
    gGridRowCount = gActivityCount;
  }
  static std::string Name(Int16 n) {
    std::string t;
    Get_Activity_Text(n, 1, t);
    return t;
  }
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (Int16 n = 1; n <= gActivityCount; ++n) names.push_back(Name(n));
    return names;
  }
  static int Count_Message(Int16 number) {
    int n = 0;
    for (auto& [m, text] : Shown_Message_Log()) n += m == number;
    return n;
  }
};

// The order the arrangement leaves: activities without content gone, nonpassive before passive,
// PTP activities with an id last and grouped by id; message 259 once when anything moved.
TEST_F(ArrangingActivities, OrderLeftByTheArrangement) {
  struct Case {
    const char* what;
    std::vector<Act> acts;
    std::vector<std::string> order;
    int arranged_message;
  };
  const std::vector<Case> cases = {
      {"an activity holding nothing goes, without a message",
       {{"A", kNo}, {"B", kNo, kNo, 0, ' '}, {"C", kNo}}, {"A", "C"}, 0},
      {"an activity with only a K-1 block stays", {{"A", kYes}}, {"A"}, 0},
      {"Yes, Yes, No: the nonpassive one comes first, the others keep their order",
       {{"P1", kYes, kNo, 0, 'I'}, {"P2", kYes, kNo, 0, 'I'}, {"N", kNo}}, {"N", "P1", "P2"}, 1},
      {"a blank Passive or MAPRRA flag after a passive one neither moves nor blocks",
       {{"P", kYes, kNo, 0, 'I'}, {"B", 0}}, {"P", "B"}, 0},
      {"an N/A Passive or MAPRRA flag after a passive one does not move",
       {{"P", kYes, kNo, 0, 'I'}, {"X", kNa}}, {"P", "X"}, 0},
      {"a PTP activity with an id goes behind one without",
       {{"T5", kNo, kYes, 5}, {"A", kNo}}, {"A", "T5"}, 1},
      {"a PTP activity with id 0 is not moved", {{"T0", kNo, kYes, 0}, {"A", kNo}}, {"T0", "A"}, 0},
      {"id 7, id 8, id 7: the first id-7 goes behind the second",
       {{"S7", kNo, kYes, 7}, {"E8", kNo, kYes, 8}, {"L7", kNo, kYes, 7}}, {"E8", "L7", "S7"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Make(c.acts);
    gCurrentActivity = 1;
    Arrange_Activities();
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(Count_Message(259), c.arranged_message);
  }
}

// Moves carry everything of an activity with it: its K-1 block, its items and their descriptions,
// the notes that point at it and at its items; the current activity keeps its identity and its
// own < 10% Owner answer.
TEST_F(ArrangingActivities, MovedActivitiesTakeTheirBlocksItemsAndNotesAlong) {
  Make({{"P1", kYes, kNo, 0, 'I'}, {"P2", kYes, kNo, 0, 'I'}, {"N", kNo}});
  gActivityFlags(2, 3) = kYes;  // P2 is a < 10% owner
  Note_Record activity_note{-1, 64, 3, 1, 1, "about N"};
  Note_Record item_note{-1, 84, 213 + 2, 9, 1, "about P2's item"};
  Append_Note_Record(activity_note);
  Append_Note_Record(item_note);
  gCurrentActivity = 2;
  Arrange_Activities();

  ASSERT_EQ(Order(), (std::vector<std::string>{"N", "P1", "P2"}));
  // N's K-1 block (it was activity 3: its mark 300) is now activity 1's.
  Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 1), 300);
  // The items belong to P1 (now 2) and P2 (now 3), in slot order, with their descriptions.
  ASSERT_EQ(gActivityItemCount, 2);
  EXPECT_EQ(gItemActivity(1), 2);
  EXPECT_EQ(gItemActivity(2), 3);
  std::string t;
  Get_Activity_Text(2, 2, t);
  EXPECT_EQ(t, "P2 item");
  // The notes follow the activity and the item.
  EXPECT_EQ(gNotes(1).Item, 1);
  EXPECT_EQ(gNotes(2).Item, 213 + 2);
  // The current activity is P2 under its new number, with its own answer back.
  EXPECT_EQ(gCurrentActivity, 3);
  EXPECT_EQ(gActivityFlags(3, 3), kYes);
  EXPECT_EQ(gActivityFlags(2, 3), kNo);
}

// The worksheet list's entry 213 + n of an activity's worksheets moves with the activity: its
// node state (shown or collapsed in the list) and its print-list flag; an emptied entry keeps none.
TEST_F(ArrangingActivities, MovedActivitiesKeepTheirWorksheetListMarks) {
  gListCollapsed.Erase();
  gWsPrintFlags.Erase();
  Make({{"P1", kYes, kNo, 0, 'I'}, {"P2", kYes, kNo, 0, 'I'}, {"N", kNo}});
  gListCollapsed(213 + 1) = 1;  // P1's item worksheet collapsed in the list
  gListCollapsed(213 + 3) = 2;  // N's K-1 worksheet collapsed
  gWsPrintFlags(213 + 3) = 2;   // N's K-1 worksheet marked for printing
  gCurrentActivity = 1;
  Arrange_Activities();

  ASSERT_EQ(Order(), (std::vector<std::string>{"N", "P1", "P2"}));
  EXPECT_EQ(gListCollapsed(213 + 1), 2) << "N";
  EXPECT_EQ(gWsPrintFlags(213 + 1), 2) << "N";
  EXPECT_EQ(gListCollapsed(213 + 2), 1) << "P1";
  EXPECT_EQ(gWsPrintFlags(213 + 2), 0) << "P1";
  EXPECT_EQ(gListCollapsed(213 + 3), 0) << "P2";
  EXPECT_EQ(gListCollapsed(213 + 4), 0) << "the entry after the last activity";
  Clear_Activity(1);
  EXPECT_EQ(gListCollapsed(213 + 1), 0);
  EXPECT_EQ(gWsPrintFlags(213 + 1), 0);
  gListCollapsed.Erase();
  gWsPrintFlags.Erase();
}

// An activity whose only item slot has no Type is dropped with that slot: the slot does not pass
// to the activity before it.
TEST_F(ArrangingActivities, AnActivityDroppedTakesItsUntypedItemSlotWithIt) {
  Make({{"P1", kYes, kNo, 0, 'I'}, {"U", kYes, kNo, 0, 'U'}, {"P3", kYes, kNo, 0, 'I'}});
  gCurrentActivity = 1;
  Arrange_Activities();
  ASSERT_EQ(Order(), (std::vector<std::string>{"P1", "P3"}));
  ASSERT_EQ(gActivityItemCount, 2);
  EXPECT_EQ(gItemActivity(1), 1);
  EXPECT_EQ(gItemActivity(2), 2);
  std::string t;
  Get_Activity_Text(2, 2, t);
  EXPECT_EQ(t, "P3 item");
}

// Removing the only activity leaves nothing behind; inserting a slot opens an empty entry and
// fills the blank flags of the activity that moved up.
TEST_F(ArrangingActivities, RemoveTheLastActivityAndInsertASlot) {
  Make({{"A", kYes, kNo, 0, 'I'}});
  gWorksheetInUse(28) = -1;
  Remove_Item_Slot(1);
  Remove_Activity(1);
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(gActivityItemCount, 0);
  EXPECT_EQ(gWorksheetInUse(28), 1);
  EXPECT_EQ(gGridRowCount, 1);
  EXPECT_EQ(Name(1), "");
  EXPECT_EQ(gActivityFlags(1, 4), 0);
  EXPECT_EQ(gItemActivity(1), 0);

  Make({{"B", kNo}});
  for (Int16 f = 1; f <= 3; ++f) gActivityFlags(1, f) = 0;
  Insert_Activity_Slot(1);
  EXPECT_EQ(gActivityCount, 2);
  EXPECT_EQ(Name(1), "");
  for (Int16 f = 1; f <= 7; ++f) EXPECT_EQ(gActivityFlags(1, f), 0) << "flag " << f;
  EXPECT_EQ(Name(2), "B");
  EXPECT_EQ(gActivityFlags(2, 1), kNo);
  EXPECT_EQ(gActivityFlags(2, 2), kNo);
  EXPECT_EQ(gActivityFlags(2, 3), kYes);
  Int16 block = 0;
  Get_K1_Block(2, block);
  EXPECT_NE(block, 0);
}

// An entry inserted or removed moves the results and the worksheet 187 and 188 copies of every
// entry above it, bit for bit and up to the spare entry 501, and leaves the entry emptied holding
// zeros. The tables follow their writes, as in a started program: a row and column of entries that
// nothing wrote to holds zeros, while one that holds a value at either end of the entries or in
// between moves whole.
TEST_F(ArrangingActivities, EntryValuesMoveWithTheEntries) {
  struct Value {
    Int16 activity;
    double value;
  };
  struct Case {
    const char* what;
    bool insert;
    Int16 at;
    std::vector<Value> before, after;
  };
  const double minus_zero = -0.0;
  const std::vector<Case> cases = {
      {"an insert at 1 moves entry 1 up", true, 1, {{1, 11}}, {{2, 11}}},
      {"an insert moves an entry far from both ends", true, 1, {{300, 30}}, {{301, 30}}},
      {"an insert moves entry 500 to the spare, whose own value goes", true, 1, {{500, 5}, {501, 7}}, {{501, 5}}},
      {"an insert leaves the entries below it", true, 3, {{2, 2}, {3, 3}}, {{2, 2}, {4, 3}}},
      {"an insert moves a negative zero as it is and empties the entry", true, 2, {{2, minus_zero}},
       {{3, minus_zero}}},
      {"a removal moves the spare down and empties it", false, 1, {{1, 1}, {2, 2}, {501, 7}}, {{1, 2}, {500, 7}}},
      {"a removal moves an entry far from both ends", false, 2, {{450, 45}}, {{449, 45}}},
  };
  struct Table {
    const char* name;
    basic::Array3<double>& store;
    Int16 row, column;
  };
  const Table tables[] = {{"results", gActivityResults, 1, 40}, {"worksheet 187", gItemStore187, 3, 2},
                          {"worksheet 188", gItemStore188, 20, 40}};
  for (const Table& t : tables)
    if (!t.store.Tracked()) t.store.Track_Writes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (const Table& t : tables) t.store.Erase();
    Make({{"A", kNo}, {"B", kNo}, {"C", kNo}});
    for (const Table& t : tables)
      for (const Value& v : c.before) t.store(v.activity, t.row, t.column) = v.value;
    if (c.insert)
      Insert_Activity_Slot(c.at);
    else
      Remove_Activity(c.at);
    for (const Table& t : tables) {
      SCOPED_TRACE(t.name);
      for (Int16 a = 0; a <= kActivityTableTop; ++a) {
        double expected = 0.0;
        for (const Value& v : c.after)
          if (v.activity == a) expected = v.value;
        const double held = std::as_const(t.store)(a, t.row, t.column);
        EXPECT_TRUE(basic::Same_Bits(held, expected)) << "entry " << a << " holds " << held << ", not " << expected
                                                      << (std::signbit(expected) ? " (negative zero)" : "");
      }
    }
  }
}

// The Insert command refuses in front of an activity that cannot have one inserted before it.
TEST_F(ArrangingActivities, InsertRefusals) {
  struct Case {
    const char* what;
    Act act;
    bool blank_type;
    Int16 message;  // 0: inserted
  };
  const std::vector<Case> cases = {
      {"an activity with a K-1 block", {"A", kNo}, false, 0},
      {"an activity with an item", {"A", kYes, kNo, 0, 'I'}, false, 0},
      {"flags 1 and 2 blank and no PTP id", {"A", kNo}, true, 146},
      {"a PTP activity without an id", {"A", kNo, kYes, 0}, false, 146},
      {"an activity holding nothing", {"A", kNo, kNo, 0, ' '}, false, 146},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Make({c.act});
    if (c.blank_type) gActivityFlags(1, 1) = gActivityFlags(1, 2) = 0;
    const bool inserted = Insert_Activity(1);
    EXPECT_EQ(inserted, c.message == 0);
    EXPECT_EQ(gActivityCount, inserted ? 2 : 1);
    EXPECT_EQ(Count_Message(146), c.message == 146 ? 1 : 0);
  }
  TearDown();
  SetUp();
  gActivityCount = 500;
  EXPECT_FALSE(Insert_Activity(1));
  EXPECT_EQ(Count_Message(290), 1);
  EXPECT_EQ(gActivityCount, 500);
}

// The first item slot: an activity's own first slot as it is; a slot opened between the items of
// the activities around it; for the highest activity the slot after the last.
TEST_F(ArrangingActivities, FirstItemSlotOfTheCurrentActivity) {
  Make({{"P1", kYes, kNo, 0, 'I'}, {"P2", kYes, kNo, 0, ' '}, {"P3", kYes, kNo, 0, 'I'}, {"P4", kYes, kNo, 0, ' '}});
  Int16 position = -1;
  gCurrentActivity = 3;
  Find_First_Item_At(position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(gActivityItemCount, 2);
  EXPECT_EQ(gItemFlags(2, 1), 3);  // its Type stays

  gCurrentActivity = 2;
  Find_First_Item_At(position);
  EXPECT_EQ(position, 2);
  ASSERT_EQ(gActivityItemCount, 3);
  EXPECT_EQ(gItemActivity(2), 2);
  EXPECT_EQ(gItemFlags(2, 1), 2);  // a new item of Type 2
  EXPECT_EQ(gItemActivity(3), 3);  // P3's item moved up a slot
  EXPECT_EQ(gItemFlags(3, 1), 3);

  gCurrentActivity = 4;
  Find_First_Item_At(position);
  EXPECT_EQ(position, 4);
  EXPECT_EQ(gActivityItemCount, 4);
  EXPECT_EQ(gItemActivity(4), 4);
  EXPECT_EQ(gItemFlags(4, 1), 2);  // a new item at the end: Type 2, disposition No
  EXPECT_EQ(gItemFlags(4, 2), 1);
}

}  // namespace
