// North Dakota resident tax of four households, 2016 to 2018, worked by hand from the Form ND-1
// instructions of each year: North Dakota taxable income is federal taxable income (ND-1 line 1)
// less the exclusion of 40 % of the net long-term capital gain (Schedule ND-1SA), taxed by the
// rate schedules (2017: 1.10 % to 37,950 single and 63,400 joint, then 2.04 %; 2018: 38,700 and
// 64,650). Social security benefits are taxed as federally.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace nd_households {
using namespace household_table;
using namespace households;

class North_Dakota_Households : public Table {};

TEST_F(North_Dakota_Households, FormND1TaxOfFourHouseholds) {
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const std::vector<Line> eic = low_income_head::Earned_Income_Credit_Entries();
  const std::vector<Row> rows = {
      // 2016 (1.10 % to 37,650 single and 62,900 joint, then 2.04 %). Single: federal taxable
      // income 39,650: 414.15 + 2.04 % x 2,000 = 40.80: 454.95. Married couple: 74,300 - 2,000 =
      // 72,300; 691.90 + 2.04 % x 9,400 = 191.76: 883.66. Retired couple: 11,800 x 1.10 % = 129.80.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39650), Net_Tax(455)}},
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 2000}, {48, 7, 26000}, Taxable(72300), Net_Tax(884)}},
      {"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(11800), Net_Tax(130)}},
      // Head of household, wages 20,000, one child: federal taxable income 2,600 (2016), 2,550
      // (2017), 2,000 (2018) x 1.10 % = 28.60, 28.05, 22.
      {"head of household with low income", 2016, head, {2, 0, 0, 0, 0}, {Taxable(2600), Net_Tax(29)}, true, false, eic},
      {"head of household with low income", 2017, head, {2, 0, 0, 0, 0}, {Taxable(2550), Net_Tax(28)}, true, false, eic},
      {"head of household with low income", 2018, head, {0, 0, 0, 0, 0}, {Taxable(2000), Net_Tax(22)}, true, false, eic},
      // Single 2017: federal taxable income 39,600: 37,950 x 1.10 % = 417.45 + 2.04 % x 1,650 =
      // 33.66: 451.11. 2018: 38,000 x 1.10 % = 418.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39600), Net_Tax(451)}},
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(38000), Net_Tax(418)}},
      // Married couple 2017: federal taxable income 74,300 (itemized 26,000, four exemptions 16,200)
      // less 40 % x 5,000 = 2,000: 72,300; 63,400 x 1.10 % = 697.40 + 2.04 % x 8,900 = 181.56:
      // 878.96. 2018: 90,500 - 2,000 = 88,500; 64,650 x 1.10 % = 711.15 + 2.04 % x 23,850 =
      // 486.54: 1,197.69.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 2000}, {48, 7, 26000}, Taxable(72300), Net_Tax(879)}},
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 2000}, {48, 7, 26000}, Taxable(88500), Net_Tax(1198)}},
      // Retired couple: federal taxable income 11,700 (2017) x 1.10 % = 128.70; 8,400 (2018) x
      // 1.10 % = 92.40.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(11700), Net_Tax(129)}},
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(8400), Net_Tax(92)}},
  };
  Run("ND.ST", rows, {"41", "49", "50", "52", "59"});
}

}  // namespace nd_households
