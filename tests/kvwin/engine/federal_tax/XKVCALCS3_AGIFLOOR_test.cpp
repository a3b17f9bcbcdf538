// The limitation of itemized deductions by adjusted gross income.

#include "rates_fixture.h"

namespace {

class AgiFloor : public RatesTest {
 protected:
  struct Out { double under, reduction, after, allowed; };
  Out Limit(double status, double agi, double total, double outside) {
    Out o{};
    COMPUTE_AGI_FLOOR(status, agi, total, outside, o.under, o.reduction, o.after, o.allowed);
    return o;
  }
  void Year(int year, double threshold) {
    Plan(year, 1);
    gPhaseoutBase2(1) = threshold;
  }
};

TEST_F(AgiFloor, ThreePercentOfTheIncomeAboveTheThreshold) {
  Year(2017, 261500);
  // 1 above the threshold: 0.03 rounds to 0.
  Out o = Limit(1, 261501, 40000, 5000);
  EXPECT_DOUBLE_EQ(o.under, 35000);
  EXPECT_DOUBLE_EQ(o.reduction, 0);
  EXPECT_DOUBLE_EQ(gAgiFloorPercent, 3);
  o = Limit(1, 261500, 40000, 5000);
  EXPECT_DOUBLE_EQ(gAgiFloorPercent, 0);
  // 100000 above: 3000 off the 35000 subject to the limitation.
  o = Limit(1, 361500, 40000, 5000);
  EXPECT_DOUBLE_EQ(o.reduction, -3000);
  EXPECT_DOUBLE_EQ(o.after, 32000);
  EXPECT_DOUBLE_EQ(o.allowed, 37000);
  EXPECT_DOUBLE_EQ(gAgiFloorReduction, -3000);
  // Separate halves the threshold.
  o = Limit(3, 261500, 40000, 5000);
  EXPECT_DOUBLE_EQ(o.reduction, -Round_Amount(130750 * 0.03));
}

TEST_F(AgiFloor, CappedAtEightyPercentAndScaledByYear) {
  Year(2017, 261500);
  Out o = Limit(1, 1261500, 20000, 0);  // 30000 reduction against 16000
  EXPECT_DOUBLE_EQ(o.reduction, -16000);
  EXPECT_DOUBLE_EQ(gAgiFloorPercent, 0);
  EXPECT_DOUBLE_EQ(o.allowed, 4000);
  // Deductions not subject to the limitation above the total.
  o = Limit(1, 1261500, 20000, 25000);
  EXPECT_DOUBLE_EQ(o.under, 0);
  EXPECT_DOUBLE_EQ(o.reduction, 0);
  EXPECT_DOUBLE_EQ(o.allowed, 25000);

  struct Case { int year; double reduction, percent; };
  const Case cases[] = {{2005, -3000, 3}, {2007, -2000, 2}, {2009, -1000, 1}, {2011, 0, 0}, {2019, 0, 0}};
  for (const auto& k : cases) {
    Year(k.year, 150000);
    o = Limit(2, 250000, 50000, 0);
    EXPECT_DOUBLE_EQ(o.reduction, k.reduction) << k.year;
    EXPECT_DOUBLE_EQ(gAgiFloorPercent, k.percent) << k.year;
    EXPECT_DOUBLE_EQ(gAgiFloorReduction, -3000) << k.year;  // before the year scaling
  }
}

TEST_F(AgiFloor, StateModesAndThePrecedingColumn) {
  // The status mode: 200000 halved for Separate, indexed by the yearly changes up to 2017 only,
  // 6 percent, no year scaling.
  Plan(2020, 3);
  for (int j = 1992; j <= 2017; ++j) gCpiChanges(j - 1991) = 20;  // 2.0 percent a year
  double t = 100000;
  for (int j = 1992; j <= 2017; ++j) t = basic::Int(1.02 * t + 0.500001);
  gAgiFloorStatusMode = 1;
  Out o = Limit(3, t + 10000, 50000, 0);
  gAgiFloorStatusMode = 0;
  EXPECT_DOUBLE_EQ(o.reduction, -600);

  // The preceding column's threshold and year.
  Plan(2009, 1, 2);
  gPhaseoutBase2(1) = 100000;
  gPhaseoutBase2(2) = 500000;
  gCalcColumn = 2;
  gAgiFloorPriorColumn = 1;
  o = Limit(1, 200000, 50000, 0);
  gAgiFloorPriorColumn = 0;
  EXPECT_DOUBLE_EQ(o.reduction, -1000);  // 3000 scaled to a third in 2009

  // The cap flag for the callers that ask.
  Plan(2016, 1);
  gPhaseoutBase2(1) = 100000;
  gAgiFloorCapFrom2013 = 1;
  Limit(1, 1000000, 10000, 0);
  EXPECT_EQ(gAgiFloorCapped, basic::True);
  gAgiFloorCapFrom2013 = 0;
  Limit(1, 1000000, 10000, 0);
  EXPECT_EQ(gAgiFloorCapped, basic::False);
}

}  // namespace
