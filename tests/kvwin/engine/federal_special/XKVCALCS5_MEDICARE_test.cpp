// The additional Medicare tax and the net investment income tax of a column through a whole
// recalculation from worksheet entries, against Forms 8959 and 8960 and their instructions.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class MedicareTaxes : public SpecialTest {};

// Form 8959 Part I (0.9 % of Medicare wages above 200,000 single, 250,000 joint; the thresholds
// are not indexed) and Form 8960 line 17 (3.8 % of the lesser of net investment income, line 12,
// and the excess of modified AGI over the same kind of threshold, lines 13-16).
TEST_F(MedicareTaxes, WagesAndInvestmentIncomeAgainstTheirThresholds) {
  struct Case {
    int year;
    double status, wages, spouse_wages, interest;
    double medicare_tax, investment_tax;
  };
  const Case cases[] = {
      // 2013 single: wages 250,000 are 50,000 over: 450. AGI 260,000 is 60,000 over, interest
      // 10,000 is the lesser: 380.
      {2013, 1, 250000, 0, 10000, 450, 380},
      // 2013 single below both thresholds: 150,000 of wages and 40,000 of interest.
      {2013, 1, 150000, 0, 40000, 0, 0},
      // 2016 joint: wages 160,000 + 120,000 = 280,000, 30,000 over 250,000: 270. AGI 300,000 is
      // 50,000 over; interest 20,000 is the lesser: 760.
      {2016, 2, 160000, 120000, 20000, 270, 760},
      // 2016 joint: wages 200,000 + 40,000 under 250,000; AGI 260,000 is 10,000 over with
      // interest 20,000: 3.8 % of 10,000 = 380.
      {2016, 2, 200000, 40000, 20000, 0, 380},
      // 2018 single: wages 180,000 (no Medicare tax), AGI 230,000, interest 50,000: 3.8 % of
      // 30,000 = 1,140.
      {2018, 1, 180000, 0, 50000, 0, 1140},
      // 2018 joint: wages 230,000 + 70,000 = 300,000, 50,000 over: 450; AGI 305,000, 55,000 over,
      // interest 5,000: 190.
      {2018, 2, 230000, 70000, 5000, 450, 190},
      // 2018 married filing separately: 125,000 threshold; wages 140,000, 15,000 over: 135;
      // AGI 150,000, 25,000 over, interest 10,000: 380.
      {2018, 3, 140000, 0, 10000, 135, 380},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.year << " status " << k.status << " wages " << k.wages);
    Plan(k.year, k.status);
    Put(9, 1, 1, k.wages);
    Put(9, 7, 1, k.spouse_wages);
    Put(6, 2, 1, k.interest);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(1, 6), k.wages + k.spouse_wages + k.interest);
    EXPECT_DOUBLE_EQ(At(177, 17), k.medicare_tax);
    EXPECT_DOUBLE_EQ(At(23, 3), k.medicare_tax);
    EXPECT_DOUBLE_EQ(At(178, 36), k.interest);
    EXPECT_DOUBLE_EQ(At(178, 41), k.investment_tax);
    EXPECT_DOUBLE_EQ(At(23, 4), k.investment_tax);
  }
}

// Form 8960 line 5a takes the capital gain or loss of Form 1040 line 13, the allowed loss of at
// most 3,000 included. 2018 joint, wages 250,000:
// - a long-term gain of 38,000: AGI 288,000 is 38,000 over 250,000 and the net investment income
//   is 38,000: 3.8 % of 38,000 = 1,444;
// - a long-term loss of 10,000 with interest of 60,000: the allowed loss of 3,000 lowers both,
//   AGI 307,000 is 57,000 over, investment income 57,000: 2,166.
TEST_F(MedicareTaxes, TheCapitalGainOrAllowedLossCountsInInvestmentIncome) {
  const struct {
    double long_term, interest, line_5a, investment_tax;
  } cases[] = {{38000, 0, 38000, 1444}, {-10000, 60000, -3000, 2166}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.long_term);
    Plan(2018, 2);
    gRowTypes(1, 4) = rtFed;
    gRowTypes(1, 5) = rtFed;
    Put(9, 1, 1, 250000);
    Put(6, 2, 1, k.interest);
    Put(4, 40, 1, k.long_term);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(178, 8), k.line_5a);
    EXPECT_DOUBLE_EQ(At(178, 36), k.interest + k.line_5a);
    EXPECT_DOUBLE_EQ(At(178, 41), k.investment_tax);
  }
}

// A trust's investment income is taxed above the dollar amount at which its top bracket begins
// (IRC 1411(a)(2); 12,500 in 2018): interest of 20,000, no deductions, the one exemption row left
// out of modified AGI: 3.8 % of 19,999 - 12,500 = 7,499, 284.96, 285.
TEST_F(MedicareTaxes, TrustAboveTheStartOfItsTopBracket) {
  Plan(2018, 5);
  Put(6, 2, 1, 20000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(178, 38), -12500);
  EXPECT_DOUBLE_EQ(At(178, 37), 19999);
  EXPECT_DOUBLE_EQ(At(178, 40), 7499);
  EXPECT_DOUBLE_EQ(At(178, 41), 285);
}


// Form 8960 instructions, state income tax refunds (2016): a refund of 1,000 of a prior-year
// state income tax of 4,000 deducted, of which 1,000 was allocated to investment income: 25 % of
// the refund, 250, within the prior year's 5,000 of investment deductions, less the 100 entered as
// bringing no benefit (an entry that always counts as a reduction): 150 back into net investment
// income. Percentage points entered on top are capped at 100 %. The worksheet marked not used
// shows no computed row and takes only the other adjustment.
TEST_F(MedicareTaxes, StateIncomeTaxRefundBackInInvestmentIncome) {
  struct Case {
    double unused, share_added, other, refund_back;
  };
  for (const Case k : {Case{0, 0, 0, 150}, Case{0, 80, 0, 900}, Case{0, 0, 40, 190},
                       Case{1, 0, 40, 40}}) {
    SCOPED_TRACE(testing::Message() << k.unused << " " << k.share_added << " " << k.other);
    Plan(2016, 1);
    for (int r : {5, 7, 11, 13}) gRowTypes(183, r) = 6;
    for (int r : {2, 4, 6, 10, 12, 14, 16}) gRowTypes(183, r) = rtCalculated;
    Put(9, 1, 1, 250000);
    Put(6, 2, 1, 20000);
    Put(5, 5, 1, 1000);
    Put(183, 1, 1, k.unused);
    Put(183, 5, 1, 4000);
    Put(183, 7, 1, 1000);
    Put(183, 9, 1, k.share_added);
    Put(183, 11, 1, 5000);
    Put(183, 13, 1, 100);
    Put(183, 15, 1, k.other);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(183, 16), k.refund_back);
    EXPECT_DOUBLE_EQ(At(178, 33), -k.refund_back);
    if (k.unused == 1) {
      for (int r : {2, 4, 6, 8, 10, 12, 14}) EXPECT_TRUE(basic::Is_NA(At(183, r))) << r;
      EXPECT_DOUBLE_EQ(At(183, 5), 4000);
    } else {
      EXPECT_DOUBLE_EQ(At(183, 2), 1000);
      EXPECT_DOUBLE_EQ(At(183, 6), 1000);
      EXPECT_DOUBLE_EQ(At(183, 8), 25);
      EXPECT_DOUBLE_EQ(At(183, 13), -100);
    }
  }
}

}  // namespace
