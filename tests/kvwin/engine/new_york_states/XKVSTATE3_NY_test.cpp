// Building the New York schedules of the plan's columns from the schedule lists.
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

class New_York_Build : public State_Plan {
 protected:
  // A New York State resident plan of one column, with its column c given the year and status.
  void Plan_Column(Int16 c, Int16 year, double status) {
    gColumnYears(c) = year;
    gCellValues(48, 1, c) = status;
    if (c > gColumnCount) gColumnCount = c;
  }
  static double State_Tax(Int16 c, double income) {
    double tax = 0, rate = 0;
    gCalcColumn = c;
    GET_NY_STATE_TAX(c, income, tax, rate, gNyStateBracketCount, gNyStateBrackets);
    return tax;
  }
};

TEST_F(New_York_Build, EveryColumnOfAFortyColumnPlanGetsItsSchedules) {
  Start(2018, 1);
  Load_Spec("NY.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  for (Int16 c = 1; c <= 40; ++c) Plan_Column(c, c % 2 ? 2017 : 2018, c % 4 == 0 ? 2 : 1);
  gRebuildNySchedules = 1;
  NY_BUILD();
  EXPECT_EQ(gRebuildNySchedules, 0);
  // 2018 IT-201 instructions, NYS tax rate schedule, Single: 82,000 is taxed 4,793 + 6.57 % x 1,350
  // = 4,881.70; Married filing jointly (2018): 2,093 + 6.33 % x (82,000 - 43,000) = 4,561.70.
  // 2017, Single: 4,864 + 6.65 % x 1,350 = 4,953.78.
  EXPECT_DOUBLE_EQ(State_Tax(38, 82000), 4882);
  EXPECT_DOUBLE_EQ(State_Tax(40, 82000), 4562);
  EXPECT_DOUBLE_EQ(State_Tax(21, 82000), 4954);
  EXPECT_DOUBLE_EQ(gNyStdDeduction(40), 16050);
  EXPECT_DOUBLE_EQ(gNyStdDeduction(39), 8000);
  // The bases are the published amounts at each bracket's start (2017 Single: 340, 484, 600,
  // 1,042, 4,864, 13,825, 72,882).
  const double bases[] = {0, 0, 340, 484, 600, 1042, 4864, 13825, 72882};
  for (Int16 b = 1; b <= 9; ++b) EXPECT_DOUBLE_EQ(gNyStateBrackets(21, b, 3), bases[b - 1]) << b;
}

TEST_F(New_York_Build, AStatusOutsideTheFourEmptiesTheColumnAndBuildsAgainNextTime) {
  Start(2018, 1);
  Load_Spec("NY.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Plan_Column(1, 2018, 5);
  Plan_Column(2, 2018, 0);
  Plan_Column(3, 2018, 3);
  gNyStateBracketCount(1) = 7;
  gRebuildNySchedules = 1;
  NY_BUILD();
  EXPECT_EQ(gNyStateBracketCount(1), 0);
  EXPECT_EQ(gNyStateBracketCount(2), 0);
  EXPECT_TRUE(Queued(9));
  EXPECT_EQ(gRebuildNySchedules, 1) << "a failed column is built again by the next calculation";
  // A separate return takes the Single brackets with the separate standard deduction.
  EXPECT_EQ(gNyStateBracketCount(3), 9);
  EXPECT_DOUBLE_EQ(gNyStateBrackets(3, 2, 1), 8500);
  EXPECT_DOUBLE_EQ(gNyStdDeduction(3), 8000);
}

TEST_F(New_York_Build, CityTaxBenefitRecaptureOf2003To2005) {
  // Tax Law 1304-D(a)(1), New York City tax of a married couple filing jointly: 3,071 plus 3.648 %
  // of the excess over 90,000; 5,260 plus 4.25 % (2003; 4.175 % in 2004) over 150,000; 20,135
  // (19,872 in 2004) plus 4.45 % over 500,000. The tax benefit recapture of those years (NYC
  // Administrative Code 11-1701(h), TSB-M-06(4)I): with New York AGI above 150,000 the benefit of
  // the lower rates is taken back in the share (AGI - 150,000) / 50,000, up to the whole; above
  // 500,000 the whole City taxable income is taxed at 4.45 %.
  //   2003, AGI 180,000, City taxable income 170,000: tax 5,260 + 850 = 6,110; at 4.25 % 7,225;
  //   benefit 1,115, share .6: 669.
  //   2003, AGI 600,000, 590,000: tax 20,135 + 4,005 = 24,140; at 4.45 % 26,255: 2,115.
  //   2004, the same: tax 19,872 + 4,005 = 23,877: 2,378.
  //   2003, AGI 150,000, 140,000: tax 3,071 + 1,824 = 4,895, nothing taken back.
  const struct {
    Int16 year;
    double agi, taxable, tax, recapture;
  } cases[] = {{2003, 180000, 170000, 6110, 669},
               {2003, 600000, 590000, 24140, 2115},
               {2004, 600000, 590000, 23877, 2378},
               {2003, 150000, 140000, 4895, 0}};
  for (const auto& c : cases) {
    Start(2018, 1);
    Load_Spec("NY.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Plan_Column(1, c.year, 2);
    gCellValues(35, 1, 1) = 2;
    gRebuildNySchedules = 1;
    NY_BUILD();
    gCalcColumn = 1;
    double tax = 0, rate = 0;
    GET_NY_STATE_TAX(1, c.taxable, tax, rate, gNyCityBracketCount, gNyCityBrackets);
    EXPECT_DOUBLE_EQ(tax, c.tax) << c.year << " " << c.taxable;
    double taxable = c.taxable, recapture = -1;
    CALC_NYC_SUPP_TAX(c.agi, taxable, tax, recapture, rate);
    EXPECT_DOUBLE_EQ(recapture, c.recapture) << c.year << " AGI " << c.agi;
  }
}

}  // namespace
