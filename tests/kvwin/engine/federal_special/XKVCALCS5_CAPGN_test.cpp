// Capital loss netting with the yearly limit and the carryover into the next year's column, and
// section 1231 losses of earlier years recaptured as ordinary income, through whole
// recalculations from worksheet entries.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class CapitalGains : public SpecialTest {
 protected:
  // Gains and losses entered on worksheet 4 feed the net short-term and long-term rows.
  void Capital_Worksheet() {
    gRowTypes(1, 4) = rtFed;
    gRowTypes(1, 5) = rtFed;
  }
};

// Schedule D line 21 (3,000 limit, 1,500 separate) and the Capital Loss Carryover Worksheet of
// the 2017 Schedule D instructions: short-term loss 2,000 and long-term loss 8,000 allow 3,000;
// lines 5-8: the short-term carryover is 2,000 - 3,000, none; lines 9-13: the long-term
// carryover is 8,000 - (3,000 - 2,000) = 7,000. In 2018 that carryover alone is again limited to
// 3,000 and 4,000 is left.
TEST_F(CapitalGains, LossAboveTheLimitCarriedIntoTheNextYear) {
  Plan(2017, 1, 2);
  Capital_Worksheet();
  for (int c = 1; c <= 2; ++c) Put(9, 1, c, 60000);
  Put(4, 1, 1, -2000);
  Put(4, 40, 1, -8000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(1, 4, 1), -2000);
  EXPECT_DOUBLE_EQ(At(1, 5, 1), -8000);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 4), 3000);
  EXPECT_DOUBLE_EQ(At(1, 6, 1), 57000);
  // 2018: the 7,000 long-term carryover is the column's only capital item.
  EXPECT_DOUBLE_EQ(At(1, 4, 2), 0);
  EXPECT_DOUBLE_EQ(At(1, 5, 2), -7000);
  EXPECT_DOUBLE_EQ(gColumnWork(2, 4), 3000);
  EXPECT_DOUBLE_EQ(At(1, 6, 2), 57000);
}

// A married-filing-separately column allows 1,500; the netting itself by its cases: a gain
// covers a loss of the other term; both terms losses charge the allowance to the short term.
TEST_F(CapitalGains, NettingOfShortAndLongTermResults) {
  struct Case {
    double status, short_term, long_term;
    double net_gain, income, allowed, short_carry, long_carry;
  };
  const Case cases[] = {
      {1, 5000, -2000, 0, 3000, 0, 0, 0},
      {1, -1000, 4000, 3000, 3000, 0, 0, 0},
      {2, 1000, -10000, 0, 0, 3000, 0, 6000},
      {3, -2000, -5000, 0, 0, 1500, 500, 5000},
      {1, -1000, -5000, 0, 0, 3000, 0, 3000},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.short_term << " / " << k.long_term);
    Plan(2018, k.status);
    gCalcColumn = 1;
    gNetShortTermGain = k.short_term;
    gNetLongTermGain = k.long_term;
    CAP_GAIN_LOSS();
    EXPECT_DOUBLE_EQ(gNetCapitalGain, k.net_gain);
    EXPECT_DOUBLE_EQ(gCapitalGainIncome, k.income);
    EXPECT_DOUBLE_EQ(gCapitalLossAllowed, k.allowed);
    EXPECT_DOUBLE_EQ(gShortTermLossCarryover, k.short_carry);
    EXPECT_DOUBLE_EQ(gLongTermLossCarryover, k.long_carry);
  }
}

// Form 4797 Part I, lines 7-9: a net section 1231 gain is ordinary income up to the nonrecaptured
// net section 1231 losses of the five preceding years, and only the rest is a long-term gain.
// A loss of 4,000 in 2016 and a gain of 10,000 in 2017: 4,000 ordinary, 6,000 long-term, and the
// 2016 loss is used up.
TEST_F(CapitalGains, Section1231LossOfAnEarlierYearRecaptured) {
  Plan(2016, 1, 2);
  gRowTypes(3, 4) = rtFed;
  for (int c = 1; c <= 2; ++c) Put(9, 1, c, 50000);
  Put(18, 12, 1, -4000);
  Put(18, 12, 2, 10000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  // 2016: an ordinary loss of 4,000, kept as not yet recaptured until 2017 recaptures it.
  EXPECT_DOUBLE_EQ(At(18, 31, 1), -4000);
  EXPECT_DOUBLE_EQ(At(3, 4, 1), -4000);
  EXPECT_DOUBLE_EQ(At(1, 6, 1), 46000);
  // 2017.
  EXPECT_DOUBLE_EQ(At(18, 46, 2), -4000);
  EXPECT_DOUBLE_EQ(At(18, 50, 2), 4000);
  EXPECT_DOUBLE_EQ(At(18, 62, 2), 6000);
  EXPECT_DOUBLE_EQ(At(4, 37, 2), 6000);
  EXPECT_DOUBLE_EQ(At(3, 4, 2), 4000);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 44), 0);
  // An entered earlier loss of 5,000 against a gain of 3,000 in one year: all of it ordinary,
  // 2,000 of the loss still to recapture.
  Plan(2017, 1);
  gRowTypes(3, 4) = rtFed;
  Put(9, 1, 1, 50000);
  Put(18, 12, 1, 3000);
  Put(18, 45, 1, -5000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(3, 4), 3000);
  EXPECT_DOUBLE_EQ(At(18, 62), 0);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 43), 2000);
}

}  // namespace
