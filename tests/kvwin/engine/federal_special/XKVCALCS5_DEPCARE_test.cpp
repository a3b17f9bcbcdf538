// Dependent care benefits and the credit for care expenses through whole recalculations from
// worksheet entries, against Form 2441 worked by hand.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class DependentCare : public SpecialTest {
 protected:
  void Joint(int year, double tp_wages, double sp_wages) {
    Plan(year, 2);
    gRowTypes(10, 3) = rtFed;
    gRowTypes(9, 5) = rtFed;
    Put(1, 2, 1, 4);
    Put(9, 1, 1, tp_wages);
    Put(9, 7, 1, sp_wages);
    Put(91, 1, 1, 2);
  }
};

// Form 2441 (2017): two persons, 8,000 of expenses against the 6,000 limit; earned incomes 30,000
// and 20,000 (AGI 50,000): over 49,000 the rate is 20 %, 1,200; a joint AGI of 40,000 (wages 25,000
// and 15,000) falls in 39,001-41,000: 22 %, 1,320; earned incomes of 10,000 and 4,000 limit the
// expenses to the smaller, 4,000 (line 6), at 35 %: 1,400.
TEST_F(DependentCare, CreditRateByAgi) {
  struct Case {
    double tp, sp, credit;
  };
  for (const Case k : {Case{30000, 20000, 1200}, Case{25000, 15000, 1320}, Case{10000, 4000, 1400}}) {
    SCOPED_TRACE(k.tp + k.sp);
    Joint(2017, k.tp, k.sp);
    Put(91, 3, 1, 8000);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(91, 15), k.credit);
    EXPECT_DOUBLE_EQ(At(91, 18), k.credit);
  }
}

// Form 2441 (2017) Part III: 6,000 of employer benefits of the taxpayer, expenses 7,000, earned
// incomes 50,000 and 40,000: 5,000 excluded, 1,000 taxable as wages. The credit: the 6,000 limit
// less the 5,000 excluded leaves 1,000 (line 29); AGI 91,000: 20 %, 200.
TEST_F(DependentCare, BenefitsExcludedAndTheCreditLeft) {
  Joint(2017, 50000, 40000);
  Put(91, 3, 1, 7000);
  Put(91, 6, 1, 6000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(91, 9), 1000);
  EXPECT_DOUBLE_EQ(At(91, 14), 0);
  EXPECT_DOUBLE_EQ(At(9, 5), 1000);
  EXPECT_DOUBLE_EQ(At(1, 6), 91000);
  EXPECT_DOUBLE_EQ(At(91, 15), 200);
}

// The rate of Form 2441 (2017): 35 % up to an AGI of 15,000, one point less for each 2,000 or part
// of it above, 20 % above 43,000; before 2003 (Form 2441, 2002) 30 % up to 10,000, 20 % above
// 28,000, with the expense limit 4,800 for two or more persons (6,000 from 2003). Two persons, 8,000
// of expenses; the spouse earns 6,000 (2003 on) or 4,800, the taxpayer the rest of the AGI.
TEST_F(DependentCare, RateSteps2017And2002) {
  struct Case {
    int year;
    double agi, spouse, credit;
  };
  for (const Case k : {Case{2017, 15000, 6000, 2100}, Case{2017, 43000, 6000, 1260},
                       Case{2017, 44001, 6000, 1200}, Case{2017, 45000, 6000, 1200},
                       Case{2002, 10000, 4800, 1440}, Case{2002, 28000, 4800, 1008},
                       Case{2002, 28001, 4800, 960}}) {
    SCOPED_TRACE(testing::Message() << k.year << " AGI " << k.agi);
    Joint(k.year, k.agi - k.spouse, k.spouse);
    Put(91, 3, 1, 8000);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(1, 6), k.agi);
    EXPECT_DOUBLE_EQ(At(10, 3), k.credit);
  }
}

// Form 2441 (2017) Worksheet A, credit for 2016 expenses paid in 2017: 2016 expenses of 3,500 for
// one person, 1,000 of them paid in 2017; 2016 credit 20 % of 2,500 = 500. On all 3,500 (limit
// 3,000) the 2016 credit would have been 600: 100 more in 2017, which has expenses of its own of
// 2,000 (400).
TEST_F(DependentCare, PriorYearExpensesPaidThisYear) {
  Plan(2016, 2, 2);
  gRowTypes(10, 3) = rtFed;
  gRowTypes(9, 5) = rtFed;
  for (int c = 1; c <= 2; ++c) {
    Put(1, 2, c, 3);
    Put(9, 1, c, 30000);
    Put(9, 7, c, 20000);
    Put(91, 1, c, 1);
  }
  Put(91, 3, 1, 3500);
  Put(91, 4, 1, 1000);
  Put(91, 3, 2, 2000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(91, 15, 1), 500);
  EXPECT_DOUBLE_EQ(At(91, 15, 2), 400);
  EXPECT_DOUBLE_EQ(At(91, 16, 2), 100);
  EXPECT_DOUBLE_EQ(At(91, 18, 2), 500);
  EXPECT_DOUBLE_EQ(At(10, 3, 2), 500);
}

// A partner's net earnings from self-employment are earned income (Form 2441 instructions, line 4,
// "earned income": net earnings from self-employment less the deductible part of the
// self-employment tax). The spouse's K-1 self-employment earnings of 3,000, on the self-employment
// worksheet's SE Earnings Adjustment row: 2017 Schedule SE, Section A: 3,000 x 92.35% = 2,770.50;
// x 15.3% = 423.89, 424; deduction 212. Earned income 3,000 - 212 = 2,788, the smallest of line 3
// (6,000 for two persons, expenses 8,000), line 4 (the taxpayer's 60,000) and line 5; AGI above
// 43,000: 20 %, 557.60, 558.
TEST_F(DependentCare, ASpousesK1SelfEmploymentEarningsAreEarnedIncome) {
  Joint(2017, 60000, 0);
  gRowTypes(3, 3) = rtFed;
  Put(24, 22, 1, 3000);
  Put(91, 3, 1, 8000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(91, 12), 2788);
  EXPECT_DOUBLE_EQ(At(91, 15), 558);
}

}  // namespace
