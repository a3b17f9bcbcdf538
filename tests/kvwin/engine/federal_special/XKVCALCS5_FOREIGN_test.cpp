// The foreign earned income exclusion and the tax with the exclusion stacked, through a whole
// recalculation from worksheet entries, against Form 2555 (2017) and its Foreign Earned Income
// Tax Worksheet worked by hand.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class ForeignIncome : public SpecialTest {};

// 2017, single, a full year abroad, wages of 120,000 all foreign earned income, no housing: the
// exclusion is the year's maximum of 102,100 (Form 2555 line 42); AGI 17,900; taxable income
// 17,900 - 6,350 - 4,050 = 7,500. The worksheet: the tax on 7,500 + 102,100 = 109,600 is
// 18,713.75 + 28 % of 17,700 = 23,669.75 (23,670 in whole dollars); the tax on 102,100 is
// 21,569.75 (21,570); the tax is 2,100.
TEST_F(ForeignIncome, ExclusionAndTheTaxWithTheExclusionStacked) {
  Plan(2017, 1);
  gRowTypes(3, 9) = rtFed;
  Put(9, 1, 1, 120000);
  Put(169, 1, 1, 120000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(169, 2), 365);
  EXPECT_DOUBLE_EQ(At(169, 3), 102100);
  EXPECT_DOUBLE_EQ(At(169, 12), 16336);
  EXPECT_DOUBLE_EQ(At(169, 26), 102100);
  EXPECT_DOUBLE_EQ(At(3, 9), -102100);
  EXPECT_DOUBLE_EQ(At(1, 6), 17900);
  EXPECT_DOUBLE_EQ(At(1, 10), 7500);
  EXPECT_DOUBLE_EQ(At(168, 10), 109600);
  EXPECT_DOUBLE_EQ(At(168, 11), 23670);
  EXPECT_DOUBLE_EQ(At(168, 14), 21570);
  EXPECT_DOUBLE_EQ(At(168, 15), 2100);
}

// 200 qualifying days of 2017: the exclusion 102,100 x 200 / 365 = 55,945; the housing base
// 44.76 a day, 8,952; housing expenses of 30,000 limited to 30,630 x 200 / 365 = 16,784, less the
// base: 7,832 of housing amount, all employer-provided: excluded.
TEST_F(ForeignIncome, PartYearExclusionAndHousing) {
  Plan(2017, 1);
  gRowTypes(3, 9) = rtFed;
  Put(9, 1, 1, 90000);
  Put(169, 1, 1, 90000);
  Put(169, 2, 1, 200);
  Put(169, 7, 1, 30000);
  Put(169, 15, 1, 90000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(169, 4), 55945);
  EXPECT_DOUBLE_EQ(At(169, 13), 8952);
  EXPECT_DOUBLE_EQ(At(169, 10), 16784);
  EXPECT_DOUBLE_EQ(At(169, 14), 7832);
  EXPECT_DOUBLE_EQ(At(169, 17), 7832);
  EXPECT_DOUBLE_EQ(At(169, 26), 55945 + 7832);
}

}  // namespace
