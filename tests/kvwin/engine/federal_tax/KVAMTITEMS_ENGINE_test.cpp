// The minimum tax's own section 1231 netting with its five-year lookback, its capital gain netting
// and an AGI-based item, through a whole recalculation of a two-year plan from worksheet entries.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "rates_fixture.h"

namespace {

using AmtItems = EngineRecalcTest;

// Single, 100,000 of wages each year. 2017: a net section 1231 loss of 4,000. 2018: a section
// 1231 gain of 10,000, of which the minimum tax recognizes 8,000 (a 2,000 basis difference
// entered on its own worksheet). An AGI-based minimum tax item of 1,500 in both years.
TEST_F(AmtItems, SectionGainLookbackCapitalGainAndAgiItemOfATwoYearPlan) {
  One_Column(2017, 1, 1, 100000);
  gNumYears = 2;
  Set_Column_Numbering();
  gSavedYears = 2;
  for (Int16 c = 1; c <= 2; ++c) {
    Put_Cell_Value(1, 1, c, 1);
    Put_Cell_Value(1, 2, c, 1);
    Put_Cell_Value(9, 1, c, 100000);
    Put_Cell_Value(85, 1, c, 2);     // recompute the AGI-based items for the minimum tax
    Put_Cell_Value(85, 8, c, 1500);  // an AGI-based item of the minimum tax
  }
  gRowTypes(11, 4) = rtFed;
  gRowTypes(11, 28) = rtFed;
  Put_Cell_Value(3, 4, 1, -4000);
  Put_Cell_Value(3, 4, 2, 10000);
  Put_Cell_Value(19, 29, 2, -2000);
  Run_Calculation();
  ASSERT_TRUE(boxes_.empty()) << boxes_.front();
  // 2017: the loss is ordinary for the minimum tax as well ([11,28]) and is kept for the lookback.
  // Taxable income 100,000 - 4,000 - 6,350 - 4,050 = 85,600; AMT income adds the standard
  // deduction, the exemption and the AGI item: 97,500; exemption 54,300 (Single 2017), base 43,200.
  EXPECT_EQ(At(19, 30, 1), -4000);
  EXPECT_EQ(At(11, 27, 1), 4000);   // the regular section 1231 amount taken out
  EXPECT_EQ(At(11, 28, 1), -4000);  // and the minimum tax's put in
  EXPECT_EQ(At(85, 9, 1), 1500);
  EXPECT_EQ(At(11, 4, 1), 1500);
  EXPECT_EQ(At(11, 41, 1), 97500);
  EXPECT_EQ(At(11, 45, 1), 54300);
  EXPECT_EQ(At(11, 46, 1), 43200);
  // 2018: the net gain of 8,000 is ordinary up to the 4,000 loss of the year before; the other
  // 4,000 is a long-term capital gain of the minimum tax (worksheet 25 row 12, [11,26]). The loss is
  // used up. Taxable income 98,000; AMT income 98,000 + 12,000 + 1,500 - 10,000 + 4,000 + 4,000 =
  // 109,500; exemption 70,300 (Single 2018), base 39,200.
  EXPECT_EQ(At(19, 30, 2), 8000);
  EXPECT_EQ(At(19, 40, 2), 4000);
  EXPECT_EQ(At(19, 43, 2), 4000);
  EXPECT_EQ(At(11, 28, 2), 4000);
  EXPECT_EQ(At(25, 12, 2), 4000);
  EXPECT_EQ(At(25, 26, 2), 4000);
  EXPECT_EQ(At(11, 26, 2), 4000);
  EXPECT_EQ(At(11, 27, 2), -10000);
  EXPECT_EQ(gColumnWork(1, 46), 0);  // the 2017 loss charged with the recapture
  EXPECT_EQ(At(1, 10, 2), 98000);
  EXPECT_EQ(At(11, 41, 2), 109500);
  EXPECT_EQ(At(11, 45, 2), 70300);
  EXPECT_EQ(At(11, 46, 2), 39200);
}

}  // namespace
