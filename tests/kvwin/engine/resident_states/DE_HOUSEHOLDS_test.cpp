// Delaware Form PIT-RES of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 PIT-RES instructions.
#include "tests/kvwin/engine/resident_states/households.h"

namespace de_households {

using namespace households;

class Delaware : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double exemptions, aged;    // personal credits: each exemption, each taxpayer 60 or older
  double pension_exclusion;   // entered as an other subtraction
  double additional_standard; // 2,500 for each box for age 65, entered on the standard deduction
  double agi;                 // Delaware adjusted gross income
  double deduction;           // standard or itemized deduction
  double taxable;             // taxable income
  double tax;                 // tax less the personal credits
};

TEST_F(Delaware, FormPITRESOfThreeHouseholds) {
  const Case cases[] = {
      // Single: 50,000 - 3,250 = 46,750; rate schedule 1,001 at 25,000 + 5.55 % x 21,750 =
      // 2,208.13; less the personal credit 110 = 2,098.13. The same in 2017 and 2018.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      // Family: the pension exclusion of 2,000 under 60: 114,500. Itemized 26,000 less the income
      // taxes 6,000 = 20,000; 94,500: 2,943.50 at 60,000 + 6.6 % x 34,500 = 5,220.50; less 4 x 110
      // = 4,780.50.
      {"family 2017", 2017, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      {"family 2018", 2018, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      {"family 2016", 2016, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      // Retired couple with 30,000 of interest: the taxable benefits 20,400 subtracted, and the
      // pension exclusion from 60 of each spouse, at most 12,500 of pension and interest: 25,000.
      // 78,400 - 20,400 - 25,000 = 33,000. Standard deduction 6,500 + 2 x 2,500 = 11,500: 21,500;
      // 741 at 20,000 + 5.2 % x 1,500 = 819; less 2 x 110 + 2 x 110 for age 60 = 379.
      {"retired 2017", 2017, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      {"retired 2018", 2018, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      {"retired 2016", 2016, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      // Single high earner, wages 250,000 and interest 50,000: 300,000 - 3,250 = 296,750; 2,943.50 at
      // 60,000 + 6.6 % x 236,750 = 15,625.50 -> 18,569, less 110 = 18,459 (each year alike).
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
  };
  for (const Case& k : cases) {
    Begin("DE.ST", k.year, k.h);
    Enter(49, 1, 1, k.exemptions);
    if (k.aged > 0) Enter(49, 2, 1, k.aged);
    if (k.pension_exclusion > 0) Enter(50, 23, 1, k.pension_exclusion);
    if (k.additional_standard > 0) Enter(59, 7, 1, k.additional_standard);
    Calculate();
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

}  // namespace de_households
