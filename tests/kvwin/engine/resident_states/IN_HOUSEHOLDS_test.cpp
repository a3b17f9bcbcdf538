// Indiana Form IT-40 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 IT-40 instructions (3.3 % for 2016,
// 3.23 % from 2017).
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace in_households {

using namespace households;

class Indiana : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double persons, children, aged, aged_low_income;  // exemption counts of kinds 1 to 4
  double agi;         // IT-40 line 1 less the Schedule 2 social security subtraction
  double exemptions;  // lines 6 to 8
  double tax;         // line 9, 3.3 % (2016) or 3.23 % of line 7
  // Schedule 2 line 5, the homeowner's residential property tax deduction: the property tax, at
  // most 2,500, taken on the itemized deductions line.
  double property_tax_deduction = 0;
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Indiana, FormIT40OfThreeHouseholds) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single: 50,000 - 1,000 = 49,000 x 3.23 % = 1,582.70.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 1000, 1583},
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 1000, 1583},
      // 2016: 49,000 x 3.3 % = 1,617.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 1000, 1617},
      // Family: the pension is Indiana income; Schedule 2 line 5 takes the 4,000 of property tax at
      // most 2,500; exemptions 4 x 1,000 + 2 children x 1,500 = 7,000; 116,500 - 2,500 - 7,000 =
      // 107,000 x 3.23 % = 3,456.10.
      {"family 2017", 2017, Married_Couple_Two_Children(), 4, 2, 0, 0, 116500, 7000, 3456.10, 2500},
      {"family 2018", 2018, Married_Couple_Two_Children(), 4, 2, 0, 0, 116500, 7000, 3456.10, 2500},
      // 2016: 107,000 x 3.3 % = 3,531.
      {"family 2016", 2016, Married_Couple_Two_Children(), 4, 2, 0, 0, 116500, 7000, 3531, 2500},
      // Retired couple: Schedule 2 takes out the taxable benefits 5,000: 30,000. Exemptions
      // 2 x 1,000 + 2 x 1,000 for age 65 + 2 x 500 (federal AGI 35,000 below 40,000) = 5,000;
      // 25,000 x 3.23 % = 807.50.
      {"retired 2017", 2017, Retired_Couple(), 2, 0, 2, 2, 30000, 5000, 807.5},
      {"retired 2018", 2018, Retired_Couple(), 2, 0, 2, 2, 30000, 5000, 807.5},
      // 2016: 25,000 x 3.3 % = 825.
      {"retired 2016", 2016, Retired_Couple(), 2, 0, 2, 2, 30000, 5000, 825},
      // With 30,000 of interest: federal AGI 78,400 less the taxable benefits 20,400 = 58,000;
      // no 500 above 40,000: exemptions 4,000; 54,000 x 3.23 % = 1,744.20.
      {"retired, interest 2018", 2018, Retired_Couple(30000), 2, 0, 2, 0, 58000, 4000, 1744},
      // Head of household and child, the federal earned income credit computed (the Indiana earned
      // income credit is refundable and left out): 2 x 1,000 + 1,500 = 3,500; 16,500 x 3.3 % =
      // 544.50 (2016), x 3.23 % = 532.95.
      {"head of household 2016", 2016, Head_Of_Household_One_Child(), 2, 1, 0, 0, 20000, 3500, 544.5, 0, eic},
      {"head of household 2017", 2017, Head_Of_Household_One_Child(), 2, 1, 0, 0, 20000, 3500, 532.95, 0, eic},
      {"head of household 2018", 2018, Head_Of_Household_One_Child(), 2, 1, 0, 0, 20000, 3500, 532.95, 0, eic},
      // Single high earner, wages 250,000 and interest 50,000: 299,000 x 3.3 % = 9,867 (2016),
      // x 3.23 % = 9,657.70.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 1000, 9867},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 1000, 9657.7},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 1000, 9657.7},
  };
  for (const Case& k : cases) {
    Begin("IN.ST", k.year, k.h);
    Enter(49, 1, 1, k.persons);
    if (k.children > 0) Enter(49, 2, 1, k.children);
    if (k.aged > 0) Enter(49, 3, 1, k.aged);
    if (k.aged_low_income > 0) Enter(49, 4, 1, k.aged_low_income);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.agi) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 7), k.property_tax_deduction) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.agi - k.property_tax_deduction - k.exemptions) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// Schedule CT-40, the county income tax: the preparer enters the county's rate as the supplemental
// rate; the tax is that rate of the Indiana taxable income of line 7. A single wage earner of 2017
// in a county of 1.5 %: 49,000 x 1.5 % = 735, with the state tax 1,582.70: 2,317.70.
TEST_F(Indiana, CountyTaxAtTheRateTheCountySets) {
  Begin("IN.ST", 2017, Single_Wage_Earner());
  Enter(49, 1, 1, 1);
  Enter(61, 15, 1, 1.5);
  Calculate();
  EXPECT_DOUBLE_EQ(Cell(61, 14), 49000);
  EXPECT_DOUBLE_EQ(Cell(61, 16), 735);
  EXPECT_NEAR(Cell(48, 22), 2317.70, 0.5);
}

// The family's Indiana return made in the same run after its Alabama return, which itemizes every
// category of Alabama Schedule A from the federal detail (gifts to charity among them): Indiana
// takes only the homeowner's property tax deduction of Schedule 2 line 5, 2,500 of the 4,000 of
// real estate taxes, and none of the 4,000 of gifts. 2018, as the table above works it: 116,500 -
// 2,500 - 7,000 = 107,000 x 3.23 % = 3,456.10. The Alabama return first: line 16 75,455 of the
// Alabama table.
TEST_F(Indiana, AfterAnAlabamaReturnTheFamilyTakesOnlyThePropertyTaxDeduction) {
  Begin("AL.ST", 2018, With_State_Exempt_Pension(Married_Couple_Two_Children()));
  Enter(49, 2, 1, 2);
  Enter(49, 3, 1, 2);
  Calculate();
  ASSERT_DOUBLE_EQ(Cell(48, 11), 75455) << "the Alabama return";
  Begin("IN.ST", 2018, Married_Couple_Two_Children());
  Enter(49, 1, 1, 4);
  Enter(49, 2, 1, 2);
  Calculate();
  EXPECT_DOUBLE_EQ(Cell(48, 7), 2500) << "Schedule 2 line 5 alone";
  EXPECT_DOUBLE_EQ(Cell(48, 11), 107000);
  EXPECT_NEAR(Cell(48, 22), 3456.10, 0.5);
}

}  // namespace in_households
