// The premium tax credit with the repayment limits of the advance payments, and the shared
// responsibility payment, through whole recalculations from worksheet entries, against Forms 8962
// and 8965 and their instructions worked by hand.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class HealthCoverage : public SpecialTest {
 protected:
  // A single filer alone in the household with wages, the health coverage worksheet feeding the
  // credits.
  void Single(int year, double wages) {
    Plan(year, 1);
    gRowTypes(10, 36) = rtFed;
    Put(9, 1, 1, wages);
  }
};

// Form 8962: household income 30,000, one person. 2018 (2017 guidelines, 12,060): 249 % of the
// poverty line, applicable figure 0.0806, contribution 2,418; benchmark 5,000 less 2,418 = 2,582
// allowed. 2017 (11,880): 253 %, 0.0830, 2,490 and 2,510. With 4,000 paid in advance the excess
// is limited (Table 5 of the instructions, single, 200 to below 300 percent) to 800 in 2018 and
// 775 in 2017.
TEST_F(HealthCoverage, PremiumTaxCreditAndTheRepaymentLimit) {
  struct Case {
    int year;
    double advance, percentage, credit, net, repayment;
  };
  const Case cases[] = {
      {2018, 0, 8.06, 2582, 2582, 0},
      {2018, 4000, 8.06, 2582, 0, 800},
      {2017, 0, 8.30, 2510, 2510, 0},
      {2017, 4000, 8.30, 2510, 0, 775},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.year << " advance " << k.advance);
    Single(k.year, 30000);
    Put(182, 35, 1, 12);
    Put(182, 36, 1, 6000);
    Put(182, 37, 1, 5000);
    Put(182, 45, 1, k.advance);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(182, 14), 30000);
    EXPECT_DOUBLE_EQ(At(182, 39), k.percentage);
    EXPECT_DOUBLE_EQ(At(182, 43), k.credit);
    EXPECT_DOUBLE_EQ(At(10, 36), k.net);
    EXPECT_DOUBLE_EQ(At(23, 6), k.repayment);
  }
}

// Form 8965 (2016 and 2018) shared responsibility payment worksheet, one person without coverage
// for 12 months. 2016: 2.5 % of (40,000 - 10,350, the filing threshold 6,300 + 4,050) = 741.25,
// above the flat 695 and under the bronze cap of 12 x 223. 2018: the filing threshold is the
// standard deduction of 12,000 alone: 2.5 % of 28,000 = 700; at 200,000 the 2.5 % of 188,000 is
// capped by the national average bronze premium, 12 x 283 = 3,396.
TEST_F(HealthCoverage, SharedResponsibilityPayment) {
  struct Case {
    int year;
    double wages, payment;
  };
  for (const Case k : {Case{2016, 40000, 741}, Case{2018, 40000, 700}, Case{2018, 200000, 3396}}) {
    SCOPED_TRACE(testing::Message() << k.year << " " << k.wages);
    Single(k.year, k.wages);
    Put(182, 69, 1, 12);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(23, 5), k.payment);
  }
  // From 2019 there is no payment.
  Single(2019, 40000);
  Put(182, 69, 1, 12);
  Run_Calculation();
  EXPECT_TRUE(basic::Is_NA(At(23, 5)));
}

}  // namespace
