// The energy credits, the 2008 recovery rebate and the qualified residence interest limit through
// whole recalculations from worksheet entries, against Form 5695 and the published rules.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class SpecialCredits : public SpecialTest {};

// Form 5695 (2009), Part II: 30 % of 6,000 of improvements is 1,800, limited to 1,500 for 2009 and
// 2010 together; the 2010 column carries the 1,500 used and allows nothing more.
TEST_F(SpecialCredits, NonbusinessEnergyCreditLifetimeLimit) {
  Plan(2009, 2, 2);
  gRowTypes(10, 8) = rtFed;
  for (int c = 1; c <= 2; ++c) Put(9, 1, c, 80000);
  Put(166, 1, 1, 4000);
  Put(166, 7, 1, 1000);
  Put(166, 9, 1, 1000);
  Put(166, 1, 2, 2000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(166, 10, 1), 6000);
  EXPECT_DOUBLE_EQ(At(166, 11, 1), 1800);
  EXPECT_DOUBLE_EQ(At(166, 16, 1), 1500);
  EXPECT_DOUBLE_EQ(At(10, 8, 1), 1500);
  EXPECT_DOUBLE_EQ(At(166, 14, 2), -1500);
  EXPECT_DOUBLE_EQ(At(166, 16, 2), 0);
}

// Form 5695 (2008), Part I: 30 % of each kind of property; fuel cells limited to 500 for each
// half kilowatt (capacity 5: 5,000) and at most 4,000; solar water heating to 2,000.
TEST_F(SpecialCredits, ResidentialEnergyCreditLimitsOf2008) {
  Plan(2008, 1);
  gRowTypes(10, 9) = rtFed;
  Put(9, 1, 1, 80000);
  Put(167, 1, 1, 10000);  // 3,000, limited to 2,000
  Put(167, 17, 1, 20000);
  Put(167, 19, 1, 5);     // 6,000, limited to 4,000
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(167, 4), 2000);
  EXPECT_DOUBLE_EQ(At(167, 20), 4000);
  EXPECT_DOUBLE_EQ(At(167, 21), 4000);
  EXPECT_DOUBLE_EQ(At(167, 28), 6000);
  EXPECT_DOUBLE_EQ(At(10, 9), 6000);
}

// IRC 163(h)(3)(E) (2007-2016): the deduction is reduced by 10 % for each 1,000 (or part) of AGI
// above 100,000; an AGI of 100,001 takes 10 % off 2,000, 1,800; 105,500 takes 60 %, 800; above
// 109,000 nothing is left. Outside 2007-2016 the row does not apply.
TEST_F(SpecialCredits, ResidenceInterestPhasedOutByAgi) {
  struct Case {
    int year;
    double wages, deductible;
  };
  for (const Case k : {Case{2016, 100000, 2000}, Case{2016, 100001, 1800}, Case{2016, 105500, 800},
                       Case{2016, 109001, 0}}) {
    SCOPED_TRACE(testing::Message() << k.year << " " << k.wages);
    Plan(k.year, 1);
    gRowTypes(1, 7) = rtFed;
    Put(9, 1, 1, k.wages);
    Put(171, 1, 1, 2000);
    Put(171, 3, 1, 500);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(At(171, 2), k.deductible);
    EXPECT_DOUBLE_EQ(At(171, 5), k.deductible + 500);
    EXPECT_DOUBLE_EQ(At(7, 23), k.deductible + 500);
  }
  Plan(2017, 1);
  gRowTypes(1, 7) = rtFed;
  Put(9, 1, 1, 50000);
  Put(171, 1, 1, 2000);
  Put(171, 3, 1, 500);
  Run_Calculation();
  EXPECT_TRUE(basic::Is_NA(At(171, 2)));
  EXPECT_DOUBLE_EQ(At(7, 23), 500);
}

// The 2008 recovery rebate (IRC 6428): joint, two children, the tax above 1,200: 1,200 + 2 x 300 =
// 1,800, no phase-out at an AGI under 150,000; the 2007 advance of the same column of a plan is
// taken off.
TEST_F(SpecialCredits, RecoveryRebateOf2008) {
  Plan(2008, 2);
  gRowTypes(10, 37) = rtFed;
  Put(9, 1, 1, 100000);
  Put(1, 2, 1, 4);
  Put(96, 1, 1, 2);
  Put(173, 25, 1, 1000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(173, 5), 1200);
  EXPECT_DOUBLE_EQ(At(173, 20), 600);
  EXPECT_DOUBLE_EQ(At(173, 24), 1800);
  EXPECT_DOUBLE_EQ(At(173, 27), 800);
  EXPECT_DOUBLE_EQ(At(10, 37), 800);
}

}  // namespace
