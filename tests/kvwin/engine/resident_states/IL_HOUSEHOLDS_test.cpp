// Illinois Form IL-1040 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 IL-1040 instructions.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace il_households {

using namespace households;

class Illinois : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double fed_agi;     // line 1
  double base;        // line 9, Illinois base income
  double exemptions;  // line 10, exemption allowance
  double tax;         // line 12 (2016: line 11 x 3.75 %; 2017: x 4.3549 %; 2018: x 4.95 %) less the
                      // property tax credit of Schedule ICR (line 18): 5 % of the real estate taxes
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Illinois, FormIL1040OfThreeHouseholds) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single, wages 50,000: 50,000 - 2,175 = 47,825 x 4.3549 % = 2,082.73.
      {"single 2017", 2017, Single_Wage_Earner(), 50000, 50000, 2175, 2083},
      // 2016: 47,825 x 3.75 % = 1,793.44.
      {"single 2016", 2016, Single_Wage_Earner(), 50000, 50000, 2175, 1793},
      // 2018: 50,000 - 2,225 = 47,775 x 4.95 % = 2,364.86.
      {"single 2018", 2018, Single_Wage_Earner(), 50000, 50000, 2225, 2365},
      // Family: line 5 takes out the 10,000 pension: 106,500; four exemptions x 2,175 = 8,700;
      // 97,800 x 4.3549 % = 4,259.09; Schedule ICR line 5, 5 % of the 4,000 of property tax: 200
      // (AGI below 500,000): 4,059.09.
      {"family 2017", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8700, 4059.09},
      // 2016: 97,800 x 3.75 % = 3,667.50, less 200: 3,467.50.
      {"family 2016", 2016, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8700, 3467.5},
      // 2018: 4 x 2,225 = 8,900; 97,600 x 4.95 % = 4,831.20, less 200: 4,631.20.
      {"family 2018", 2018, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8900, 4631.2},
      // Retired couple with 30,000 of interest: line 5 takes out the taxable benefits 20,400 and
      // the pension 28,000: 30,000. Exemptions 2 x 2,175 + 2 x 1,000 for age = 6,350;
      // 23,650 x 4.3549 % = 1,029.93.
      {"retired 2017", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6350, 1030},
      // 2016: 23,650 x 3.75 % = 886.88.
      {"retired 2016", 2016, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6350, 887},
      // 2018: 2 x 2,225 + 2,000 = 6,450; 23,550 x 4.95 % = 1,165.73.
      {"retired 2018", 2018, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6450, 1166},
      // Head of household, the federal earned income credit computed (the Illinois earned income
      // credit is refundable and left out): 20,000 less two exemptions: 2016 4,350 -> 15,650 x 3.75
      // % = 586.88; 2017 15,650 x 4.3549 % = 681.54; 2018 4,450 -> 15,550 x 4.95 % = 769.73.
      {"head of household 2016", 2016, Head_Of_Household_One_Child(), 20000, 20000, 4350, 586.88, eic},
      {"head of household 2017", 2017, Head_Of_Household_One_Child(), 20000, 20000, 4350, 681.54, eic},
      {"head of household 2018", 2018, Head_Of_Household_One_Child(), 20000, 20000, 4450, 769.73, eic},
      // Single high earner, wages 250,000 and interest 50,000: 2016 300,000 - 2,175 = 297,825 x
      // 3.75 % = 11,168.44; from 2017 no exemption allowance above 250,000 of federal adjusted gross
      // income (line 10 instructions): 2017 300,000 x 4.3549 % = 13,064.70; 2018 x 4.95 % = 14,850.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 300000, 300000, 2175, 11168.44},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 300000, 300000, 0, 13064.70},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 300000, 300000, 0, 14850},
  };
  for (const Case& k : cases) {
    Begin("IL.ST", k.year, k.h);
    Enter(49, 1, 1, k.h.exemptions);
    if (k.h.age_boxes > 0) Enter(49, 2, 1, k.h.age_boxes);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Federal_Agi(), k.fed_agi) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.base) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.base - k.exemptions) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// Schedule ICR Section B, the K-12 education expense credit: the preparer enters the qualified
// expenses as the credits worksheet's amount for the credit schedule. The family of 2017 with 1,000
// of expenses: the tax of line 11 in whole dollars, 4,259; 25 % x (1,000 - 250) = 187.50, 188 in
// whole dollars, with the property tax credit of 200: 4,259 - 388 = 3,871. With 5,000 of expenses
// the credit stops at 750: 4,259 - 950 = 3,309.
TEST_F(Illinois, EducationExpenseCreditOfScheduleICR) {
  const struct {
    double expenses, tax;
  } cases[] = {{1000, 3871}, {5000, 3309}};
  for (const auto& k : cases) {
    Begin("IL.ST", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()));
    Enter(49, 1, 1, 4);
    Enter(62, 1, 1, k.expenses);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(62, 8), 200) << "Schedule ICR line 5, 5 % of the property tax";
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.expenses;
  }
}

}  // namespace il_households
