// Michigan resident tax of the three households, 2016 to 2018, worked by hand from the MI-1040
// instructions of each year: 4.25 % of taxable income, the personal exemption of 4,000 (2016, 2017) and
// 4,050 (2018) for each person, the special exemption of line 9b (2,600 for 2017, 2,700 for
// 2018) for a person who is blind, Schedule 1 (taxable social security subtracted; the retirement
// subtraction of Form 4884 for a couple both born before 1946, whose private pension subtraction
// limit, 101,019 joint for 2017 and 103,140 for 2018, covers the whole pension).
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace mi_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Michigan_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  bool pension_taxed;
  double persons;
  Lines lines;
  double special = 0;  // MI-1040 line 9b: persons deaf, blind or disabled
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Michigan_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single: 50,000 - 4,000 = 46,000 x 4.25 % = 1,955.
      {"single 2017", 2017, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 4000, 46000, 1955, kAny, 1955}},
      // 2016: the 4,000 of 2017.
      {"single 2016", 2016, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 4000, 46000, 1955, kAny, 1955}},
      // 50,000 - 4,050 = 45,950 x 4.25 % = 1,952.88.
      {"single 2018", 2018, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 4050, 45950, 1952.875, kAny, 1953}},
      // Family, born after 1952 and under 67: the pension is taxed. 116,500 - 4 x 4,000 = 100,500 x
      // 4.25 % = 4,271.25.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), true, 4,
       {0, 116500, kAny, kAny, 16000, 100500, 4271.25, kAny, 4271}},
      {"family 2016", 2016, households::Married_Couple_Two_Children(), true, 4,
       {0, 116500, kAny, kAny, 16000, 100500, 4271.25, kAny, 4271}},
      // 116,500 - 4 x 4,050 = 100,300 x 4.25 % = 4,262.75.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), true, 4,
       {0, 116500, kAny, kAny, 16200, 100300, 4262.75, kAny, 4263}},
      // Retired couple: 35,000 less 5,000 taxable benefits less the 28,000 pension = 2,000, below
      // the two exemptions: no tax.
      {"retired couple 2017", 2017, households::Retired_Couple(), false, 2,
       {-33000, 2000, kAny, kAny, 8000, kAny, 0, kAny, 0}},
      {"retired couple 2018", 2018, households::Retired_Couple(), false, 2,
       {-33000, 2000, kAny, kAny, 8100, kAny, 0, kAny, 0}},
      {"retired couple 2016", 2016, households::Retired_Couple(), false, 2,
       {-33000, 2000, kAny, kAny, 8000, kAny, 0, kAny, 0}},
      // A single wage earner who is blind: line 9a one exemption and line 9b one special
      // exemption, 2,600 for 2017 and 2,700 for 2018 (2018 the 1,800 of MCL 206.30(3) indexed:
      // the 2019 line 9b prints the same 2,700). 2017: 50,000 - 4,000 - 2,600 = 43,400 (x 4.25 %
      // = 1,844.50, left unchecked at the half dollar).
      {"single blind 2017", 2017, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 6600, 43400, kAny, kAny, kAny}, 1},
      // 2016: the special exemption of 2,600 (the 2015 instructions print it too).
      {"single blind 2016", 2016, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 6600, 43400, kAny, kAny, kAny}, 1},
      // Head of household and child, the federal earned income credit computed (the Michigan earned
      // income tax credit is refundable and left out): 20,000 - 2 x 4,000 = 12,000 x 4.25 % = 510
      // (2016, 2017); 2018 20,000 - 8,100 = 11,900 x 4.25 % = 505.75.
      {"head of household 2016", 2016, households::Head_Of_Household_One_Child(), true, 2,
       {0, 20000, kAny, kAny, 8000, 12000, 510, kAny, 510}, 0, eic},
      {"head of household 2017", 2017, households::Head_Of_Household_One_Child(), true, 2,
       {0, 20000, kAny, kAny, 8000, 12000, 510, kAny, 510}, 0, eic},
      {"head of household 2018", 2018, households::Head_Of_Household_One_Child(), true, 2,
       {0, 20000, kAny, kAny, 8100, 11900, 505.75, kAny, 506}, 0, eic},
      // Single high earner, wages 250,000 and interest 50,000 (Michigan's exemption has no limit by
      // income): 300,000 - 4,000 = 296,000 x 4.25 % = 12,580 (2016, 2017); 2018 295,950 x 4.25 % =
      // 12,577.88.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), true, 1,
       {0, 300000, kAny, kAny, 4000, 296000, 12580, kAny, 12580}},
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), true, 1,
       {0, 300000, kAny, kAny, 4000, 296000, 12580, kAny, 12580}},
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), true, 1,
       {0, 300000, kAny, kAny, 4050, 295950, 12577.875, kAny, 12578}},
      // 2018: 50,000 - 4,050 - 2,700 = 43,250 x 4.25 % = 1,838.13.
      {"single blind 2018", 2018, households::Single_Wage_Earner(), true, 1,
       {0, 50000, kAny, kAny, 6750, 43250, 1838.125, kAny, 1838}, 1},
  };
  for (const Case& c : cases) {
    Begin_State("MI.ST", c.year, c.household, c.pension_taxed);
    Exemption_Counts({c.persons, c.special});
    for (const auto& e : c.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines(c.lines, c.what);
  }
}

}  // namespace mi_households
