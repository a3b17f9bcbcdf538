// The activity tables: the description pools, the K-1 value blocks with their moves and shifts,
// and the item slots of an activity.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"

namespace {

class ActivityTables : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear_Activity_Texts();
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gItemActivity.Erase();
    gItemFlags.Erase();
    gActivityValues.Erase();
    Reset_Activity_State();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    for (int ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 20;
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Clear_Activity_Texts();
    Clear_K1_Posting_Tables();
    Reset_Activity_State();
  }
  static std::string Text(Int16 number, Int16 kind) {
    std::string t;
    Get_Activity_Text(number, kind, t);
    return t;
  }
};

// A description is kept to its first 36 characters, reads back up to its NUL (inner and trailing
// blanks kept), and the two kinds take records of their own independently.
TEST_F(ActivityTables, DescriptionsStoredIn36CharacterFields) {
  Set_Activity_Text(3, 1, "Rental");
  Set_Activity_Text(3, 2, " Elm St ");
  const std::string long_text(40, 'x');
  Set_Activity_Text(4, 1, long_text);
  EXPECT_EQ(Text(3, 1), "Rental");
  EXPECT_EQ(Text(3, 2), " Elm St ");
  EXPECT_EQ(Text(4, 1), std::string(36, 'x'));
  EXPECT_EQ(gActivityTexts(gActivityTextSlot(3)).Activity_Text.size(), 36u);
  // Activity 3 took record 1 of kind 1, item slot 3 record 1 of kind 2.
  EXPECT_EQ(gActivityTextSlot(3), 1);
  EXPECT_EQ(gItemTextSlot(3), 1);
  EXPECT_EQ(gActivityTextSlot(4), 2);
  // Freed records are handed out again, first free first.
  Free_Activity_Text_Slot(3, 1);
  EXPECT_EQ(gActivityTextSlot(3), 0);
  Int16 slot = 0;
  Alloc_Activity_Text_Slot(9, 1, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(Text(0, 1), "");
  EXPECT_EQ(Text(502, 2), "");
}

// Blocks are handed out first free first and zeroed for a new owner; a line reads back with the
// count of its nonzero columns (negative); an activity's block and worksheet 188 copy move with it
// when activities are inserted or deleted.
TEST_F(ActivityTables, K1BlocksAllocatedMovedAndShifted) {
  Int16 b1 = 0, b2 = 0;
  Alloc_K1_Block(1, b1);
  Alloc_K1_Block(2, b2);
  EXPECT_EQ(b1, 1);
  EXPECT_EQ(b2, 2);
  Int16 kept = b1;
  Alloc_K1_Block(1, kept);  // a block already held stays
  EXPECT_EQ(kept, 1);
  basic::Array1<double> line{{1, kActivityColumns}};
  line(1) = 100;
  line(40) = -5;
  Store_K1_Line_Values(b2, 7, line);
  basic::Array1<double> back{{1, kActivityColumns}};
  Int16 count = 0;
  Get_K1_Line_Values(b2, 7, back, count);
  EXPECT_EQ(count, -2);
  EXPECT_DOUBLE_EQ(back(40), -5);
  gItemStore188(2, 5, 1) = 7000;
  // Insert an activity at 1: the old activities 1 and 2 become 2 and 3.
  Shift_Activity_Data(1, 0);
  Int16 b = 0;
  Get_K1_Block(1, b);
  EXPECT_EQ(b, 0);
  Get_K1_Block(3, b);
  EXPECT_EQ(b, 2);
  EXPECT_DOUBLE_EQ(gItemStore188(3, 5, 1), 7000);
  // Delete activity 2 (the old 1): its block is free again and activity 3 becomes 2.
  Shift_Activity_Data(2, -1);
  Get_K1_Block(2, b);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(gK1BlockUsed(1), 0);
  Int16 again = 0;
  Take_K1_Block(again);
  EXPECT_EQ(again, 1);
  Move_Activity_Data(2, 5);
  Get_K1_Block(5, b);
  EXPECT_EQ(b, 2);
  EXPECT_DOUBLE_EQ(gItemStore188(5, 5, 1), 7000);
  EXPECT_DOUBLE_EQ(gItemStore188(2, 5, 1), 0);
}

// Items of one activity lie together: an item added at a slot moves the later ones up with their
// amounts and descriptions; removing it closes the gap; an activity holds at most 12 items.
TEST_F(ActivityTables, ItemSlotsAddedAndRemoved) {
  gCurrentActivity = 1;
  Int16 done = 0;
  Insert_Activity_Item(1, done);
  EXPECT_TRUE(done);
  gCurrentActivity = 2;
  Insert_Activity_Item(2, done);
  gActivityValues(2, 1, 40) = 900;
  Set_Activity_Text(2, 2, "Duplex");
  gCurrentActivity = 1;
  Insert_Activity_Item(2, done);
  EXPECT_EQ(gActivityItemCount, 3);
  EXPECT_EQ(gItemActivity(2), 1);
  EXPECT_EQ(gItemActivity(3), 2);
  EXPECT_EQ(gItemFlags(2, 1), 2);
  EXPECT_DOUBLE_EQ(gActivityValues(3, 1, 40), 900);
  EXPECT_EQ(Text(3, 2), "Duplex");
  Find_Item_Of_Activity(2);
  EXPECT_EQ(gFoundItemSlot, 3);
  EXPECT_EQ(gFoundItemWindow, 216);
  Remove_Item_Slot(2);
  EXPECT_EQ(gActivityItemCount, 2);
  EXPECT_EQ(gItemActivity(2), 2);
  EXPECT_EQ(Text(2, 2), "Duplex");
  for (int k = 0; k < 11; ++k) Insert_Activity_Item(1, done);
  Int16 count = 0;
  Count_Items_Of_Activity(count);
  EXPECT_EQ(count, 12);
  Insert_Activity_Item(1, done);
  EXPECT_FALSE(done);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 608);
  EXPECT_EQ(Shown_Message_Log().back().second, "^112");
}

}  // namespace
