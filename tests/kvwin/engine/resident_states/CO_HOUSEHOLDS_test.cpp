// Colorado Form 104 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 Colorado Individual Income Tax Filing
// Guides.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace co_households {

using namespace households;

class Colorado : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double pension_subtraction;  // Form 104 line 10, entered as an other subtraction
  double taxable;              // line 12 (2017: line 14), Colorado taxable income
  double tax;                  // 4.63 % of it
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Colorado, Form104OfThreeHouseholds) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single: federal taxable income 39,600 (2017) and 38,000 (2018), no modifications.
      // 39,600 x 4.63 % = 1,833.48; 38,000 x 4.63 % = 1,759.40.
      {"single 2017", 2017, Single_Wage_Earner(), 0, 39600, 1833},
      {"single 2018", 2018, Single_Wage_Earner(), 0, 38000, 1759},
      // 2016: federal taxable income 50,000 - 6,300 - 4,050 = 39,650 x 4.63 % = 1,835.80.
      {"single 2016", 2016, Single_Wage_Earner(), 0, 39650, 1836},
      // Family 2017: federal taxable income 74,300 plus the state income tax addback, the 6,000 of
      // income taxes (less than the 13,300 by which the 26,000 itemized exceed 12,700): 80,300;
      // x 4.63 % = 3,717.89.
      {"family 2017", 2017, Married_Couple_Two_Children(), 0, 80300, 3718},
      // 2016: federal taxable income 74,300 and the addback of 6,000 (26,000 exceed 12,600 by
      // 13,400): 80,300, as in 2017.
      {"family 2016", 2016, Married_Couple_Two_Children(), 0, 80300, 3718},
      // 2018: federal taxable income 90,500; the addback at most 26,000 - 24,000 = 2,000: 92,500;
      // x 4.63 % = 4,282.75.
      {"family 2018", 2018, Married_Couple_Two_Children(), 0, 92500, 4283},
      // Retired couple with 30,000 of interest, both 65 or older: the pension and annuity
      // subtraction of each spouse, at most 24,000: the taxpayer's pension 28,000 with half the
      // taxable benefits 10,200 gives 24,000, the spouse's half of the benefits 10,200; 34,200 in
      // all. 2017: federal taxable income 55,100 - 34,200 = 20,900 x 4.63 % = 967.67.
      {"retired 2017", 2017, Retired_Couple(30000), 34200, 20900, 968},
      // 2016: federal taxable income 78,400 - 15,100 - 8,100 = 55,200 - 34,200 = 21,000 x 4.63 % =
      // 972.30.
      {"retired 2016", 2016, Retired_Couple(30000), 34200, 21000, 972},
      // 2018: 51,800 - 34,200 = 17,600 x 4.63 % = 814.88.
      {"retired 2018", 2018, Retired_Couple(30000), 34200, 17600, 815},
      // Head of household and child, the federal earned income credit computed (the Colorado earned
      // income tax credit is refundable and left out): federal taxable income 2016 20,000 - 9,300 -
      // 8,100 = 2,600 x 4.63 % = 120.38; 2017 20,000 - 9,350 - 8,100 = 2,550: 118.07; 2018 20,000 -
      // 18,000 = 2,000: 92.60.
      {"head of household 2016", 2016, Head_Of_Household_One_Child(), 0, 2600, 120, eic},
      {"head of household 2017", 2017, Head_Of_Household_One_Child(), 0, 2550, 118, eic},
      {"head of household 2018", 2018, Head_Of_Household_One_Child(), 0, 2000, 93, eic},
      // Single high earner, wages 250,000 and interest 50,000: federal taxable income 2016 300,000
      // - 6,300 - 2,673 (the 4,050 exemption less 34 % above 259,400) = 291,027 x 4.63 % =
      // 13,474.55; 2017 290,896 x 4.63 % = 13,468.48; 2018 288,000 x 4.63 % = 13,334.40.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 0, 291027, 13475},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 0, 290896, 13468},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 0, 288000, 13334},
  };
  for (const Case& k : cases) {
    Begin("CO.ST", k.year, k.h);
    Enter(49, 1, 1, k.h.exemptions);
    if (k.pension_subtraction > 0) Enter(50, 23, 1, k.pension_subtraction);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.taxable) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

}  // namespace co_households
