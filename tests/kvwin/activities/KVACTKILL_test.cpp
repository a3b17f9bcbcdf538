// Killing activities and changing their type: the questions a kill asks, what a killed activity
// takes with it (its posted K-1 amounts, its notes, its items) while the activities above it move
// down, and the flags and items a Passive or MAPRRA change brings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/activities/KVACTCOMB.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTKILL.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVPASSFLG.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "tests/kvwin/activities/activity_fixture.h"

namespace {

constexpr Int16 kFlagNo = 1, kFlagYes = 2, kFlagNa = -1;

class Killing_Activities : public Activity_Fixture {
 protected:
  void SetUp() override {
    Activity_Fixture::SetUp();
    Clear_Activity_Texts();
    gItemActivity.Erase();
    gItemFlags.Erase();
    Erase_Notes();
    gActivityViewFlags(1) = basic::True;  // the K-1 view: window 213 + activity
    gColumnCount = 2;
    gColumnYears(1) = 2019;
    gColumnYears(2) = 2020;
    gWorksheetRowCount(46) = 7;
    gActivitiesWindowOpen = basic::True;  // the kills of the window
  }
  void TearDown() override {
    gActivitiesWindowOpen = 0;
    gActivitiesChanged = 0;
    gActivityViewFlags.Erase();
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
    Erase_Notes();
    Reset_Activity_State();
    Activity_Fixture::TearDown();
  }
  static Int16 add(const std::string& name, Int16 passive) {
    const Int16 n = ++gActivityCount;
    Set_Activity_Text(n, 1, name);
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(n, f) = kFlagNo;
    gActivityFlags(n, 4) = passive;
    return n;
  }
  // The activity's K-1 line entered in column 1 and posted into its target row.
  static void post(Int16 activity, Int16 line, double amount) {
    Load_K1_Worksheet(static_cast<Int16>(213 + activity), 2, kK1ItemsWs);
    gCellValues(kK1ItemsWs, line + 1, 1) = amount;
    gPostToTargets = -1;
    Post_K1_Lines(activity, static_cast<Int16>(line + 1), 2);
    gPostToTargets = 0;
  }
  static double target(Int16 line) {
    return Cell_Value(static_cast<Int16>(gK1LineTargets(line) / 100), static_cast<Int16>(gK1LineTargets(line) % 100), 1);
  }
  static void add_item(Int16 activity) {
    const Int16 s = ++gActivityItemCount;
    gItemActivity(s) = activity;
    gItemFlags(s, 1) = 3;
  }
  static std::string name(Int16 n) {
    std::string t;
    Get_Activity_Text(n, 1, t);
    return t;
  }
};

}  // namespace

// A kill asks by the activity's type: 262 for a passive one, 263 for a nonpassive one with K-1
// amounts, nothing for the others; Cancel leaves the activity as it was.
TEST_F(Killing_Activities, TheQuestionAKillAsks) {
  struct Case {
    const char* what;
    Int16 passive;
    bool k1;
    Int16 answer;
    std::vector<Int16> asked;
    bool killed;
  };
  const std::vector<Case> cases = {
      {"passive", kFlagYes, false, 1, {262}, true},
      {"passive, Cancel", kFlagYes, false, 2, {262}, false},
      {"nonpassive with K-1 amounts", kFlagNo, true, 1, {263}, true},
      {"nonpassive with K-1 amounts, Cancel", kFlagNo, true, 2, {263}, false},
      {"nonpassive without K-1 amounts", kFlagNo, false, 2, {}, true},
      {"type not answered", 0, false, 2, {}, true},
      {"not applicable", kFlagNa, false, 2, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const Int16 a = add("Oak LP", c.passive);
    if (c.k1) post(a, 1, 500);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    Int16 answer = 0;
    Kill_Activity(a, answer);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(gActivityCount, c.killed ? 0 : 1);
    if (c.k1) {
      EXPECT_EQ(target(1), c.killed ? 0 : 500);
    }
  }
}

// Killing the first of two activities: its posted amounts leave the target row, the one its
// notes point at go; the second becomes activity 1 with its description, K-1 amounts and notes.
TEST_F(Killing_Activities, TheActivitiesAboveMoveDownWithTheirData) {
  const Int16 first = add("Oak LP", kFlagNo), second = add("Elm Partners", kFlagNo);
  post(first, 1, 300);
  post(second, 1, 200);
  ASSERT_EQ(target(1), 500);
  Append_Note_Record(Note_Record{-1, 64, first, 2, 1, "Oak"});
  Append_Note_Record(Note_Record{-1, 64, second, 2, 1, "Elm"});
  Shown_Message_Answer() = 1;
  Int16 answer = 0;
  Kill_Activity(first, answer);
  ASSERT_EQ(gActivityCount, 1);
  EXPECT_EQ(name(1), "Elm Partners");
  EXPECT_EQ(target(1), 200);
  Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 1), 200);
  int notes = 0;
  for (int i = 1; i <= Notes_Upper(); ++i) {
    if (gNotes(i).In_Use == 0) continue;
    ++notes;
    EXPECT_EQ(gNotes(i).Text, "Elm");
    EXPECT_EQ(gNotes(i).Item, 1);
  }
  EXPECT_EQ(notes, 1);
  EXPECT_NE(gActivitiesChanged, 0);
}

// A killed passive activity takes its items: the items of the activity above it move down with it
// and stay that activity's.
TEST_F(Killing_Activities, AKilledPassiveActivityTakesItsItems) {
  const Int16 p1 = add("Rental 1", kFlagYes), p2 = add("Rental 2", kFlagYes);
  add_item(p1);
  add_item(p1);
  add_item(p2);
  Shown_Message_Answer() = 1;
  Int16 answer = 0;
  gCurrentWorksheet = 84;  // the worksheet last shown, an item worksheet
  Kill_Activity(p1, answer);
  ASSERT_EQ(gActivityCount, 1);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), 1);
  EXPECT_EQ(name(1), "Rental 2");
  // The activities worksheet is the working one again, its rows the activities left.
  EXPECT_EQ(gCurrentWorksheet, 28);
  EXPECT_EQ(gGridRowCount, 1);
}

// A killed activity changes what every column reports: each column of the plan is marked to be
// calculated again (the window's close calculates them).
TEST_F(Killing_Activities, AKillMarksEveryColumnForCalculation) {
  add("Oak Partners", kFlagNo);  // No without K-1 amounts: killed without a question
  for (Int16 c = 1; c <= gColumnCount; ++c) gColumnChanged(c) = 0;
  Int16 answer = 0;
  Kill_Activity(1, answer);
  ASSERT_EQ(gActivityCount, 0);
  for (Int16 c = 1; c <= gColumnCount; ++c) EXPECT_NE(gColumnChanged(c), 0) << "column " << c;
}

// The Passive or MAPRRA answer sets the flags its type allows: not passive makes Active Real
// Estate, Pre-Enactment, PTP and Material Real Estate N/A and drops the id; passive turns N/A into
// No and, without K-1 amounts, makes the activity a < 10% owner; a passive activity with items
// asks before they go, and Cancel keeps it passive with them.
TEST_F(Killing_Activities, PassiveAnswerSetsTheFlagsItsTypeAllows) {
  const Int16 a = add("Rental", kFlagYes);
  gActivityPtpId(a) = 9;
  Int16 done = 0;
  gActivityFlags(a, 4) = kFlagNo;
  Apply_Passive_Flag_Change(kFlagYes, a, done);
  EXPECT_NE(done, 0);
  EXPECT_TRUE(messages().empty());  // no items: nothing asked
  for (Int16 f : {1, 2, 5, 6, 7}) EXPECT_EQ(gActivityFlags(a, f), kFlagNa) << "flag " << f;
  EXPECT_EQ(gActivityPtpId(a), 0);

  gActivityFlags(a, 4) = kFlagYes;
  Apply_Passive_Flag_Change(kFlagNo, a, done);
  for (Int16 f : {1, 2, 5, 6}) EXPECT_EQ(gActivityFlags(a, f), kFlagNo) << "flag " << f;
  EXPECT_EQ(gActivityFlags(a, 3), kFlagYes);
  EXPECT_EQ(gActivityFlags(a, 7), kFlagNa);  // Material Real Estate is not Yes

  add_item(a);
  add_item(a);
  Shown_Message_Answer() = 2;
  gActivityFlags(a, 4) = kFlagNo;
  Apply_Passive_Flag_Change(kFlagYes, a, done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(messages(), std::vector<Int16>{261});
  EXPECT_EQ(gActivityFlags(a, 4), kFlagYes);
  EXPECT_EQ(gActivityItemCount, 2);

  Shown_Message_Answer() = 1;
  gActivityFlags(a, 4) = kFlagNo;
  Apply_Passive_Flag_Change(kFlagYes, a, done);
  EXPECT_NE(done, 0);
  EXPECT_EQ(gActivityFlags(a, 4), kFlagNo);
  EXPECT_EQ(gActivityItemCount, 0);
}

// A nonpassive activity with K-1 amounts that becomes passive gets its first item at once.
TEST_F(Killing_Activities, ANonpassiveActivityWithK1AmountsGetsAnItemWhenItBecomesPassive) {
  const Int16 a = add("Oak LP", kFlagNo);
  post(a, 1, 100);
  gActivityFlags(a, 4) = kFlagYes;
  Int16 done = 0;
  Apply_Passive_Flag_Change(kFlagNo, a, done);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), a);
  EXPECT_EQ(gItemFlags(1, 1), 2);
}

// Killing an activity whose K-1 lines hold nothing leaves a target row's entered amounts as they
// are: the row stays an input row and nothing is deleted.
TEST_F(Killing_Activities, TakingBackNothingLeavesAnEnteredTargetRowAlone) {
  const Int16 a = add("Oak LP", kFlagNo);
  post(a, 1, 0);  // the K-1 worksheet was opened, nothing typed
  const Int16 ws = static_cast<Int16>(gK1LineTargets(1) / 100), row = static_cast<Int16>(gK1LineTargets(1) % 100);
  Put_Row_Type(ws, row, rtInput);
  Put_Cell_Value(ws, row, 1, 1200.0);  // typed on the worksheet
  Shown_Message_Log().clear();
  Int16 answer = 0;
  Kill_Activity(a, answer);
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(target(1), 1200);
  EXPECT_EQ(gRowTypes(ws, row), rtInput);
  EXPECT_EQ(messages(), std::vector<Int16>{263});  // no message 124: nothing was deleted
}

// Deleting the K-1 worksheet of a passive activity keeps the activity and its items: the amounts
// it posted leave their rows and its block goes. While the K-1 worksheet still opens a
// subworksheet nothing is deleted (message 46); Cancel on message 263 changes nothing.
TEST_F(Killing_Activities, DeletingTheK1WorksheetAloneTakesBackItsAmounts) {
  struct Case {
    const char* what;
    bool subworksheet;
    Int16 answer_given;  // to message 263
    std::vector<Int16> shown;
    bool deleted;
  } const cases[] = {
      {"OK", false, 1, {263}, true},
      {"Cancel", false, 2, {263}, false},
      {"a subworksheet still open", true, 1, {46}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    gCellValues.Erase();
    gActivityCount = gActivityItemCount = 0;
    gItemPaths(1).Clear();
    const Int16 a = add("Maple Rentals", kFlagYes);
    add_item(a);
    post(a, 1, 700);
    post(a, 5, 40);
    if (k.subworksheet) gItemPaths(a).Append(2, 715);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = k.answer_given;
    Int16 answer = 0;
    Delete_K1_Worksheet(a, answer);
    Shown_Message_Answer() = 1;
    EXPECT_EQ(messages(), k.shown);
    EXPECT_EQ(gActivityCount, 1);
    EXPECT_EQ(gActivityItemCount, 1);
    EXPECT_EQ(target(1), k.deleted ? 0 : 700);
    EXPECT_EQ(target(5), k.deleted ? 0 : 40);
    Int16 block = 0;
    Get_K1_Block(a, block);
    EXPECT_EQ(block == 0, k.deleted);
  }
}

// Combining asks only for a passive activity with items and a nonpassive one with K-1 amounts,
// and says which rule a pair breaks; nothing changes on a refusal or on Cancel.
TEST_F(Killing_Activities, ACombineTakesOnePassiveActivityWithItemsAndOneWithK1Amounts) {
  // Activity 1 is passive with an item, 2 nonpassive with K-1 amounts, 3 empty of either kind.
  struct Case {
    const char* what;
    Int16 third_passive;
    Int16 first, second;
    std::vector<Int16> shown;
  } const cases[] = {
      {"a number above the count", kFlagYes, 1, 4, {268}},
      {"the same activity twice", kFlagYes, 1, 1, {266}},
      {"a passive activity without items", kFlagYes, 3, 2, {270}},
      {"a nonpassive activity without K-1 amounts", kFlagNo, 1, 3, {270}},
      {"two nonpassive activities with K-1 amounts", kFlagYes, 2, 2, {266}},
      {"a pair that fits, Cancel", kFlagYes, 1, 2, {269}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const Int16 rental = add("Rental", kFlagYes);
    add_item(rental);
    post(add("Oak LP", kFlagNo), 1, 500);
    add("Empty", c.third_passive);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 2;
    Int16 a = c.first, b = c.second;
    Combine_Activities(a, b);
    EXPECT_EQ(messages(), c.shown);
    EXPECT_EQ(gActivityCount, 3);
    EXPECT_EQ(gCombining, 0);
  }
}

// The passive activity is kept whatever the order of the pair; it takes the K-1 worksheet, whose
// amounts stay posted, and the activities after the removed one move down.
TEST_F(Killing_Activities, TheCombinedActivityKeepsTheItemsAndTakesTheK1Worksheet) {
  struct Case {
    bool passive_first;
    const char* told;  // the pieces of message 286
  } const cases[] = {{true, "^1 3^2 1^3 2"}, {false, "^1 1^2 3^3 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    TearDown();
    SetUp();
    const Int16 partnership = add("Oak LP", kFlagNo);
    post(partnership, 1, 500);
    add("Elm Partners", kFlagNo);
    const Int16 rental = add("Rental", kFlagYes);
    add_item(rental);
    Append_Note_Record(Note_Record{-1, 64, partnership, 2, 1, "Oak"});
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    Int16 a = c.passive_first ? rental : partnership, b = c.passive_first ? partnership : rental;
    Combine_Activities(a, b);
    ASSERT_EQ(gActivityCount, 2);
    EXPECT_EQ(name(1), "Elm Partners");
    EXPECT_EQ(name(2), "Rental");
    EXPECT_EQ(gItemActivity(1), 2) << "the item follows its activity down";
    Int16 block = 0;
    Get_K1_Block(2, block);
    EXPECT_NE(block, 0);
    EXPECT_EQ(target(1), 500) << "the K-1 amounts stay posted";
    ASSERT_EQ(Shown_Message_Log().size(), 2u);
    EXPECT_EQ(Shown_Message_Log()[1], (std::pair<Int16, std::string>{286, c.told}));
    EXPECT_NE(gActivitiesChanged, 0);
  }
}

// Owners of under 10 % and over: the combined activity's answer holds for the K-1 amounts too, and
// the message says which way they moved.
TEST_F(Killing_Activities, ACombineOfDifferentOwnerAnswersFollowsThePassiveActivity) {
  struct Case {
    Int16 passive_owner, partnership_owner, told;
    double small_owner_total;
  } const cases[] = {{kFlagNo, kFlagYes, 109, 0}, {kFlagYes, kFlagNo, 291, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    TearDown();
    SetUp();
    const Int16 partnership = add("Oak LP", kFlagNo);
    gActivityFlags(partnership, 3) = c.partnership_owner;
    post(partnership, 1, 500);
    const Int16 rental = add("Rental", kFlagYes);
    gActivityFlags(rental, 3) = c.passive_owner;
    add_item(rental);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    Int16 a = rental, b = partnership;
    Combine_Activities(a, b);
    ASSERT_EQ(gActivityCount, 1);
    EXPECT_EQ(gActivityFlags(1, 3), c.passive_owner);
    EXPECT_EQ(messages().back(), c.told);
    EXPECT_EQ(gUnder10OwnerTotals(1, 1), c.small_owner_total);
    EXPECT_EQ(target(1), 500);
  }
}

