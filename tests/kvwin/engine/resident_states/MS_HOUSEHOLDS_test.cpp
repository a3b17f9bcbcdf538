// Mississippi resident tax of the four households, 2016 to 2018, worked by hand from the Form
// 80-100 instructions of each year: the rates (2017 3 % / 4 % / 5 % at 5,000 and 10,000; 2018 the
// first 1,000 at 0 %), the standard deduction (2,300 single, 4,600 joint), the exemptions (6,000 a
// spouse, 1,500 a dependent, 1,500 for age 65), social security and retirement income exempt, and
// the itemized deductions less state income taxes.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ms_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Mississippi_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double spouses, dependents, aged;  // exemption kinds 1 to 3
  Lines lines;
};

TEST_F(Mississippi_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // 2016: the figures of 2017 (the same rates, exemptions and standard deductions).
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2300, 6000, 41700, 1935, kAny, 1935}},
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 2, 2, 0,
       {-10000, 106500, 20000, 4600, 15000, 71500, 3425, kAny, 3425}},
      {"retired couple 2016", 2016, households::Retired_Couple(), 2, 0, 2,
       {-33000, 2000, kAny, 4600, 15000, kAny, 0, kAny, 0}},
      // Single: 50,000 - 2,300 - 6,000 = 41,700; 2017: 150 + 200 + 5 % x 31,700 = 1,585 -> 1,935.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2300, 6000, 41700, 1935, kAny, 1935}},
      // 2018: 0 + 120 + 200 + 1,585 = 1,905.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2300, 6000, 41700, 1905, kAny, 1905}},
      // Family: the 10,000 pension is exempt retirement income: 106,500; itemized 26,000 - 6,000 =
      // 20,000; exemptions 12,000 + 2 x 1,500 = 15,000; taxable 71,500. 2017: 150 + 200 + 5 % x
      // 61,500 = 3,075 -> 3,425.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 2, 2, 0,
       {-10000, 106500, 20000, 4600, 15000, 71500, 3425, kAny, 3425}},
      // 2018: 120 + 200 + 3,075 = 3,395.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 2, 2, 0,
       {-10000, 106500, 20000, 4600, 15000, 71500, 3395, kAny, 3395}},
      // Single high earner: 300,000 - 2,300 - 6,000 = 291,700; 2016 and 2017: 150 + 200 + 5 % x
      // 281,700 = 14,085 -> 14,435; 2018: 120 + 200 + 14,085 = 14,405.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2300, 6000, 291700, 14435, kAny, 14435}},
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2300, 6000, 291700, 14435, kAny, 14435}},
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2300, 6000, 291700, 14405, kAny, 14405}},
      // Retired couple: social security (5,000) and the pension (28,000) are exempt: 2,000 of
      // interest, less the standard deduction of 4,600 and exemptions of 12,000 + 2 x 1,500: no tax.
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 0, 2,
       {-33000, 2000, kAny, 4600, 15000, kAny, 0, kAny, 0}},
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 0, 2,
       {-33000, 2000, kAny, 4600, 15000, kAny, 0, kAny, 0}},
  };
  for (const Case& c : cases) {
    Calculate_State("MS.ST", c.year, c.household, false, {c.spouses, c.dependents, c.aged});
    Expect_Lines(c.lines, c.what);
  }
}

// A head of household with wages of 20,000 and one child: exemptions 6,000 + 2,000 for a head of
// family + 1,500 for the dependent = 9,500 (kinds 1, 4 and 2), standard deduction 3,400: 7,100.
// 2016 and 2017: 150 + 4 % x 2,100 = 234; 2018 (the first 1,000 untaxed): 120 + 84 = 204.
TEST_F(Mississippi_Households, HeadOfFamilyWithLowIncome) {
  struct Head {
    int year;
    double tax;
  };
  for (const Head& c : {Head{2016, 234}, Head{2017, 234}, Head{2018, 204}}) {
    Begin_State("MS.ST", c.year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({1, 1, 0, 1});
    Calculate();
    Expect_Lines({0, 20000, kAny, 3400, 9500, 7100, c.tax, kAny, c.tax}, std::to_string(c.year));
  }
}

}  // namespace ms_households
