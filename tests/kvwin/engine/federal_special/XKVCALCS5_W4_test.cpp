// The W-4 worksheet and its withholding computations against the annual percentage-method
// tables of Publication 15 (2017 and 2018), worked by hand.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class W4 : public SpecialTest {
 protected:
  void TearDown() override {
    basic::Set_Clock({});
    SpecialTest::TearDown();
  }
  // One job of the taxpayer on worksheet 185: pay periods, wages per period, as-of date.
  void Job(double periods, double per_period, double as_of) {
    gWorksheetInUse(185) = -1;
    Put(9, 1, 1, periods * per_period);
    Put(185, 1, 1, as_of);
    Put(185, 5, 1, periods);
    Put(185, 9, 1, per_period);
  }
};

// The withholding of one pay period: the wages annualized, less the allowances at the table's
// per-period amount (77.90 a week and 155.80 every two weeks in 2017, 79.80 and 159.60 in
// 2018), through the annual table, divided again.
TEST_F(W4, WithholdingPerPayPeriodFollowsThePercentageMethod) {
  struct Case {
    int year;
    double status, periods, wages, allowances, withholding;
  };
  const Case cases[] = {
      // 2017 single, weekly 1,000, one allowance: 52,000 - 4,050.80 = 47,949.20; over 40,250:
      // 5,226.25 + 25 % of 7,699.20 = 7,151.05; a week 137.52.
      {2017, 1, 52, 1000, 1, 137.52},
      // 2017 married, biweekly 4,000, two allowances: 104,000 - 8,101.60 = 95,898.40; over
      // 84,550: 10,452.50 + 25 % of 11,348.40 = 13,289.60; every two weeks 511.14.
      {2017, 2, 26, 4000, 2, 511.14},
      // 2018 single, weekly 1,000, one allowance: 52,000 - 4,149.60 = 47,850.40; over 42,400:
      // 4,453.50 + 22 % of 5,450.40 = 5,652.59; a week 108.70.
      {2018, 1, 52, 1000, 1, 108.70},
      // 2018 married, biweekly 4,000, two allowances: 104,000 - 8,299.20 = 95,700.80; over
      // 88,950: 8,907 + 22 % of 6,750.80 = 10,392.18; every two weeks 399.70.
      {2018, 2, 26, 4000, 2, 399.70},
      // 2018 head of household uses the Single table: weekly 1,000, no allowance: 52,000 over
      // 42,400: 4,453.50 + 22 % of 9,600 = 6,565.50; a week 126.26.
      {2018, 4, 52, 1000, 0, 126.26},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.year << " status " << k.status);
    Plan(k.year, k.status);
    Run_Calculation();
    gCalcColumn = 1;
    double w = k.wages, n = k.allowances, s = k.periods;
    EXPECT_NEAR(CALC_PERIODIC_WITHHOLDING_AMOUNTS(w, n, s), k.withholding, 0.005);
  }
}

// Worksheet 185 from January 1 with 52 weekly pay periods of 2,500 (130,000 a year) and nothing
// withheld yet. 2018: tax on 118,000 is 14,089.50 + 24 % of 35,500 = 22,609.50; 435 a week is
// needed (22,620 a year); two allowances leave 130,000 - 8,299.20 = 121,700.80, withheld
// 14,089.50 + 24 % of 35,500.80 = 22,609.69 (434.80 a week), one allowance would withhold
// 23,605.60: two allowances and no additional withholding. 2017: tax on 119,600 is 18,713.75 +
// 28 % of 27,700 = 26,469.75, 509 a week; two allowances withhold 26,469.30 (too much), three
// 25,335.08 (487.21 a week), and the additional 21.83 a week makes up the rest.
TEST_F(W4, AllowancesAndAdditionalWithholdingOfTheWorksheet) {
  struct Case {
    int year;
    double allowances, additional, per_period, remaining;
  };
  for (const Case k : {Case{2018, 2, 0, 434.80, 22610}, Case{2017, 3, 21.83, 509.04, 26470}}) {
    SCOPED_TRACE(k.year);
    Plan(k.year, 1);
    Job(52, 2500, k.year + 0.0101);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(185, 1), k.year + 0.0101);
    EXPECT_DOUBLE_EQ(At(185, 6), 0);
    EXPECT_DOUBLE_EQ(At(185, 8), 52);
    EXPECT_DOUBLE_EQ(At(185, 30), k.allowances);
    EXPECT_DOUBLE_EQ(At(185, 32), k.allowances);
    EXPECT_NEAR(At(185, 33), k.additional, 0.01);
    EXPECT_NEAR(At(185, 35), k.per_period, 0.01);
    EXPECT_DOUBLE_EQ(At(185, 36), k.remaining);
    EXPECT_DOUBLE_EQ(At(185, 51), k.remaining);
  }
}

// The as-of date follows the day of each calculation unless one was entered; April 15 of a year
// of 365 days with 26 pay periods leaves 19 of them.
TEST_F(W4, AsOfDateFollowsTheDayOfTheCalculation) {
  basic::Set_Clock([] { return basic::Date_Time{2018, 4, 15, 9, 0, 0}; });
  Plan(2018, 1);
  Job(26, 2000, 0);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(185, 1), 2018.0415);
  EXPECT_DOUBLE_EQ(At(185, 6), 7);
  EXPECT_DOUBLE_EQ(At(185, 8), 19);
  basic::Set_Clock([] { return basic::Date_Time{2018, 9, 3, 9, 0, 0}; });
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(185, 1), 2018.0903);
  Put(185, 1, 1, 2018.0601);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(185, 1), 2018.0601);
  // Invalid pay periods end the column with every computed row not applicable.
  Put(185, 5, 1, 3);
  Run_Calculation();
  EXPECT_TRUE(Queued(326));
  EXPECT_TRUE(basic::Is_NA(At(185, 36)));
}

}  // namespace
