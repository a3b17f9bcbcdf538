// Charitable contributions over their percentage limits, with the carryover used in the next
// year's column, through a whole recalculation from worksheet entries (Publication 526).

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class Charity : public SpecialTest {};

// Publication 526 (2017), Worksheet 2: AGI 50,000; cash of 30,000 to 50 % organisations is
// limited to 25,000 and 5,000 is carried over; 10,000 of 30 % contributions are limited to the
// lesser of 30 % of AGI (15,000) and 50 % of AGI less the 50 % contributions (0): all 10,000
// carried over. In 2018 (AGI 50,000 again, no new gifts) the 5,000 carryover is within the 50 %
// limit and the 10,000 within both 30 % of AGI and what the 50 % class leaves (20,000): 15,000
// is deducted and both carryovers are used up.
TEST_F(Charity, LimitsAndTheCarryoverIntoTheNextYear) {
  Plan(2017, 1, 2);
  gRowTypes(1, 7) = rtFed;
  gRowTypes(7, 9) = rtFed;
  for (int c = 1; c <= 2; ++c) Put(9, 1, c, 50000);
  Put(13, 9, 1, 30000);
  Put(13, 13, 1, 10000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(13, 12, 1), 25000);
  EXPECT_DOUBLE_EQ(At(13, 16, 1), 0);
  EXPECT_DOUBLE_EQ(At(13, 26, 1), 25000);
  EXPECT_DOUBLE_EQ(At(7, 9, 1), 25000);
  // 2018: the carryovers of 2017 in the computed carryover rows, all of them allowed.
  EXPECT_DOUBLE_EQ(At(13, 11, 2), 5000);
  EXPECT_DOUBLE_EQ(At(13, 15, 2), 10000);
  EXPECT_DOUBLE_EQ(At(13, 12, 2), 5000);
  EXPECT_DOUBLE_EQ(At(13, 16, 2), 10000);
  EXPECT_DOUBLE_EQ(At(7, 9, 2), 15000);
  EXPECT_DOUBLE_EQ(gCharityCarryover(2, 1), 0);
  EXPECT_DOUBLE_EQ(gCharityCarryover(4, 1), 0);
}

// The oldest layers are used first: 300 and 500 left of two earlier years, 600 used.
TEST_F(Charity, CarryoverUsedOldestFirst) {
  Plan(2016, 1, 3);
  gCalcColumn = 3;
  gCharityCarryover(2, 1) = 300;
  gCharityCarryover(2, 2) = 500;
  gCharityTotals(1) = 600;
  CHARITABLE_CO(gCharityTotals, gCharityCarryover);
  EXPECT_DOUBLE_EQ(gCharityCarryover(2, 1), 0);
  EXPECT_DOUBLE_EQ(gCharityCarryover(2, 2), 200);
  EXPECT_DOUBLE_EQ(gCharityTotals(1), 0);
}

// An entered carryover above what the preceding year left is lowered to it (message 15); one
// older than five years is dropped (message 343).
TEST_F(Charity, EnteredCarryoversChecked) {
  Plan(2012, 1, 7);
  Put(13, 10, 1, 800);
  Put(13, 10, 2, 900);
  Put(13, 10, 7, 100);
  Put(13, 10, 6, 100);
  Int16 ws = 13;
  gCalcColumn = 2;
  CHARITABLE_CHECK(ws);
  EXPECT_DOUBLE_EQ(At(13, 10, 2), 800);
  EXPECT_TRUE(Queued(15));
  gCalcColumn = 7;
  CHARITABLE_CHECK(ws);
  EXPECT_DOUBLE_EQ(At(13, 10, 7), 0);
  EXPECT_TRUE(Queued(343));
}

}  // namespace
