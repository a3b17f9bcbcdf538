// Farm income averaging.

#include "rates_fixture.h"

namespace {

class FarmAveraging : public RatesTest {};

// 2018 Single, taxable income 100000 of which 30000 elected farm income; each base year had a
// taxable income of 20000. This year's tax on 70000 is 11345 (2018 tax table, 70,000-70,050); a
// third of the farm income adds 1496 to each base year's tax at its schedule (2538 to 4034 in
// 2017, 2540 to 4036 in 2016, 2543 to 4039 in 2015), so the averaged tax is 15833 against 18290
// without averaging.
TEST_F(FarmAveraging, ThirdOfTheFarmIncomeAtEachBaseYearsRates) {
  Plan(2018, 1);
  Build();
  for (int r = 1; r <= 63; ++r) gRowTypes(102, r) = 0;
  At(1, 10) = 100000;
  At(102, 3) = 30000;
  At(102, 46) = 20000;
  At(102, 29) = 20000;
  At(102, 12) = 20000;
  FARM_INC_AV_TAX();
  EXPECT_DOUBLE_EQ(At(102, 8), 11345);
  EXPECT_DOUBLE_EQ(At(102, 10), 11345);
  EXPECT_DOUBLE_EQ(At(102, 57), 4034);
  EXPECT_DOUBLE_EQ(At(102, 60), 2538);
  EXPECT_DOUBLE_EQ(At(102, 61), 1496);
  EXPECT_DOUBLE_EQ(At(102, 44), 1496);
  EXPECT_DOUBLE_EQ(At(102, 27), 1496);
  EXPECT_DOUBLE_EQ(At(102, 62), 15833);
  EXPECT_DOUBLE_EQ(At(102, 63), 22);
  EXPECT_EQ(gFarmAveraged(1), 1);
  EXPECT_EQ(gFarmUseSchedule, 0);
  // The column's own year and schedule are back.
  EXPECT_EQ(gColumnYears(1), 2018);
  EXPECT_EQ(gFedSchedCount(1), 8);
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 8, 2), 0.37);
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 2, 1), 9525);
  double income = 100000, tax = 0, rate = 0, add = 0;
  CALC_REG_TAX(income, tax, rate, add);
  EXPECT_DOUBLE_EQ(tax, 18290);

  // No farm income elected: computed, but no averaged tax.
  At(102, 3) = 0;
  FARM_INC_AV_TAX();
  EXPECT_DOUBLE_EQ(At(102, 62), 0);
  EXPECT_EQ(gFarmAveraged(1), 0);
}

TEST_F(FarmAveraging, TrustsEarlyYearsAndUnfittingPrecedingColumns) {
  Plan(2018, 5);
  FARM_INC_AV_TAX();
  for (int r : {1, 3, 62, 63}) EXPECT_TRUE(basic::Is_NA(At(102, r))) << r;
  EXPECT_EQ(gFarmAveraged(1), 0);

  Plan(1997, 1);
  Build();
  gRowTypes(102, 62) = 1;
  At(102, 3) = 5000;
  FARM_INC_AV_TAX();
  EXPECT_TRUE(basic::Is_NA(At(102, 3)));
  EXPECT_TRUE(basic::Is_NA(At(102, 62)));
  EXPECT_EQ(gFarmAveraged(1), 0);

  // A preceding column of another filing status: message 199, no averaging.
  Plan(2017, 1, 2);
  At(1, 1, 1) = 2;
  gCalcColumn = 2;
  Build(2);
  At(102, 3, 2) = 5000;
  FARM_INC_AV_TAX();
  EXPECT_TRUE(Queued(kMsgFarmPriorColumns));
  EXPECT_EQ(gFarmAveraged(2), 0);
}

TEST_F(FarmAveraging, BaseYearFiguresMoveOneBlockDownFromThePrecedingColumn) {
  Plan(2017, 1, 2);
  At(1, 10, 1) = 40000;
  At(102, 2, 1) = 0;
  for (int r = 29; r <= 39; ++r) At(102, r, 1) = 1000 + r;
  for (int r = 46; r <= 56; ++r) At(102, r, 1) = 2000 + r;
  Slot(75, 1) = 0;
  Build(2);
  At(1, 10, 2) = 50000;
  At(102, 3, 2) = 9000;
  FARM_INC_AV_TAX();
  EXPECT_DOUBLE_EQ(At(102, 46, 2), 40000);  // the preceding year's taxable income
  // Rows 15 and 32 (and 49) do not apply after 2006.
  for (int r = 12; r <= 22; ++r)
    if (r != 15) EXPECT_DOUBLE_EQ(At(102, r, 2), 1000 + r + 17) << r;
  for (int r = 29; r <= 39; ++r)
    if (r != 32) EXPECT_DOUBLE_EQ(At(102, r, 2), 2000 + r + 17) << r;
  EXPECT_TRUE(basic::Is_NA(At(102, 15, 2)) && basic::Is_NA(At(102, 32, 2)) && basic::Is_NA(At(102, 49, 2)));
  EXPECT_EQ(gColumnYears(2), 2018);
}

}  // namespace
