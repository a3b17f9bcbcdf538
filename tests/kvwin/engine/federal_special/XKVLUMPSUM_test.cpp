// The lump-sum distribution tax of worksheet 8 through a whole recalculation from worksheet
// entries, against Form 4972 (2018) and its instructions worked by hand.

#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class LumpSum : public SpecialTest {
 protected:
  void Distribution(double capital_gain, double ordinary, bool ten_year, bool gain_at_20) {
    Plan(2018, 1);
    gRowTypes(4, 42) = rtFed;
    gLumpSchedBuilt.Erase();
    Put(9, 1, 1, 40000);
    Put(8, 2, 1, capital_gain);
    Put(8, 4, 1, ordinary);
    Put(8, 9, 1, ten_year ? 2 : 1);
    Put(8, 11, 1, gain_at_20 ? 2 : 1);
  }
};

// Form 4972 (2018): capital gain part 10,000 taxed at 20 % (Part II, 2,000); ordinary part
// 171,800 by the ten-year option (Part III): no minimum distribution allowance above 70,000
// (line 9: 10,000, less 20 % of 151,800); line 17, one tenth: 17,180; the tax rate schedule of
// the instructions: 2,953.80 + 26 % of (17,180 - 17,160) = 2,959; times ten 29,590. Total 31,590.
TEST_F(LumpSum, TenYearAveragingWithTheCapitalGainAt20Percent) {
  Distribution(10000, 171800, true, true);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(8, 3), 0);
  EXPECT_DOUBLE_EQ(At(8, 5), 181800);
  EXPECT_DOUBLE_EQ(At(8, 12), 0);
  EXPECT_DOUBLE_EQ(At(8, 13), 2000);
  EXPECT_DOUBLE_EQ(At(8, 14), 29590);
  EXPECT_DOUBLE_EQ(At(8, 29), 31590);
  EXPECT_DOUBLE_EQ(At(23, 12), 31590);
  EXPECT_DOUBLE_EQ(At(4, 42), 0);
}

// A small distribution keeps part of the minimum distribution allowance: 30,000 gives 50 % =
// 15,000, at most 10,000, less 20 % of 10,000 = 8,000 (line 12). Line 13: 22,000; one tenth
// 2,200: 11 % of 1,190 + 12 % of 1,010 = 130.90 + 121.20 = 252.10, 252; times ten 2,520.
// From 2000 the five-year option is gone: the whole distribution is ordinary income.
TEST_F(LumpSum, MinimumDistributionAllowanceAndTheFiveYearOptionAfter1999) {
  Distribution(0, 30000, true, false);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(8, 12), 8000);
  EXPECT_DOUBLE_EQ(At(8, 14), 2520);
  EXPECT_DOUBLE_EQ(At(5, 30), 0);

  Distribution(0, 30000, false, false);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(8, 14), 0);
  EXPECT_DOUBLE_EQ(At(8, 29), 0);
  EXPECT_DOUBLE_EQ(At(5, 30), 30000);
}

}  // namespace
