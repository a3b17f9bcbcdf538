// Illinois Form IL-1040 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 IL-1040 instructions.
#include "tests/kvwin/engine/resident_states/households.h"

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
  double tax;         // line 12 (2016: line 11 x 3.75 %; 2017: x 4.3549 %; 2018: x 4.95 %)
};

TEST_F(Illinois, FormIL1040OfThreeHouseholds) {
  const Case cases[] = {
      // Single, wages 50,000: 50,000 - 2,175 = 47,825 x 4.3549 % = 2,082.73.
      {"single 2017", 2017, Single_Wage_Earner(), 50000, 50000, 2175, 2083},
      // 2016: 47,825 x 3.75 % = 1,793.44.
      {"single 2016", 2016, Single_Wage_Earner(), 50000, 50000, 2175, 1793},
      // 2018: 50,000 - 2,225 = 47,775 x 4.95 % = 2,364.86.
      {"single 2018", 2018, Single_Wage_Earner(), 50000, 50000, 2225, 2365},
      // Family: line 5 takes out the 10,000 pension: 106,500; four exemptions x 2,175 = 8,700;
      // 97,800 x 4.3549 % = 4,259.09.
      {"family 2017", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8700, 4259},
      // 2016: 97,800 x 3.75 % = 3,667.50.
      {"family 2016", 2016, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8700, 3668},
      // 2018: 4 x 2,225 = 8,900; 97,600 x 4.95 % = 4,831.20.
      {"family 2018", 2018, With_State_Exempt_Pension(Married_Couple_Two_Children()), 116500, 106500, 8900, 4831},
      // Retired couple with 30,000 of interest: line 5 takes out the taxable benefits 20,400 and
      // the pension 28,000: 30,000. Exemptions 2 x 2,175 + 2 x 1,000 for age = 6,350;
      // 23,650 x 4.3549 % = 1,029.93.
      {"retired 2017", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6350, 1030},
      // 2016: 23,650 x 3.75 % = 886.88.
      {"retired 2016", 2016, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6350, 887},
      // 2018: 2 x 2,225 + 2,000 = 6,450; 23,550 x 4.95 % = 1,165.73.
      {"retired 2018", 2018, With_State_Exempt_Pension(Retired_Couple(30000)), 78400, 30000, 6450, 1166},
  };
  for (const Case& k : cases) {
    Begin("IL.ST", k.year, k.h);
    Enter(49, 1, 1, k.h.exemptions);
    if (k.h.age_boxes > 0) Enter(49, 2, 1, k.h.age_boxes);
    Calculate();
    EXPECT_DOUBLE_EQ(Federal_Agi(), k.fed_agi) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.base) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.base - k.exemptions) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

}  // namespace il_households
