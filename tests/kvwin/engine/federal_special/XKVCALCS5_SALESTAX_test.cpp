// The general sales tax deduction through whole recalculations from worksheet entries: the
// optional state table of the year (Alabama, 2015, income 15,000, family of four: 306, as the
// utility library's tables give it), prorated by days, against the taxes actually paid.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class SalesTax : public SpecialTest {
 protected:
  void Family_Of_Four(double paid, double days) {
    Plan(2015, 2);
    gRowTypes(1, 7) = rtFed;
    gRowTypes(7, 16) = rtFed;
    Put(1, 2, 1, 4);
    Put(9, 1, 1, 15000);
    Put(165, 7, 1, 2);  // Alabama
    Put(165, 9, 1, days);
    Put(165, 33, 1, paid);
  }
};

TEST_F(SalesTax, TableAmountProratedByDaysAgainstTheTaxesPaid) {
  struct Case {
    double paid, days, table, deduction;
  };
  // The whole year: 306; 146 of 365 days: 306 x 146 / 365 = 122.40, 122 (no second state); the
  // taxes paid when higher.
  for (const Case k : {Case{200, 0, 306, 306}, Case{200, 146, 122, 200}, Case{500, 0, 306, 500}}) {
    SCOPED_TRACE(testing::Message() << k.paid << " " << k.days);
    Family_Of_Four(k.paid, k.days);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(165, 8), 306);
    EXPECT_DOUBLE_EQ(At(165, 10), k.table);
    EXPECT_DOUBLE_EQ(At(165, 35), k.deduction);
    EXPECT_DOUBLE_EQ(At(7, 16), k.deduction);
  }
  // Days beyond the year are the whole year, with message 812.
  Family_Of_Four(0, 400);
  Run_Calculation();
  EXPECT_TRUE(Queued(812));
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 20), 0);
}

}  // namespace
