// North Dakota resident tax of five households, 2016 to 2018, worked by hand from the Form ND-1
// instructions of each year: North Dakota taxable income is federal taxable income (ND-1 line 1)
// less the exclusion of 40 % of the net long-term capital gain (Schedule ND-1SA), taxed by the
// rate schedules (2017: 1.10 % to 37,950 single and 63,400 joint, then 2.04 %; 2018: 38,700 and
// 64,650). Social security benefits are taxed as federally.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace nd_households {
using namespace household_table;
using namespace households;

class North_Dakota_Households : public Table {};

TEST_F(North_Dakota_Households, FormND1TaxOfFiveHouseholds) {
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
      // Single high earner, federal taxable income (Form 1040 line 43) as North Dakota taxable
      // income; the single rate schedules run 1.10 %, 2.04 %, 2.27 % and 2.64 % up to 413,350
      // (2016), 416,700 (2017) and 424,950 (2018).
      // 2016: the exemption of 4,050 phased out above 259,400 by 2 % for each 2,500 or part
      // (40,600: 17 steps, 34 %): 2,673; 300,000 - 6,300 - 2,673 = 291,027. 414.15 + 2.04 % x 53,500
      // = 1,091.40 + 2.27 % x 99,000 = 2,247.30 at 190,150, + 2.64 % x 100,877 = 2,663.15: 6,416.
      // 2017: federal taxable income 290,896 (the household's own figures). 417.45 + 2.04 % x
      // 53,950 = 1,100.58 + 2.27 % x 99,750 = 2,264.33 at 191,650, + 2.64 % x 99,246 = 2,620.09:
      // 6,402.45.
      // 2018: 300,000 - 12,000 = 288,000. 425.70 + 2.04 % x 55,000 = 1,122 + 2.27 % x 101,750 =
      // 2,309.73 at 195,450, + 2.64 % x 92,550 = 2,443.32: 6,300.75.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(291027), Net_Tax(6416)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(290896), Net_Tax(6402)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(288000), Net_Tax(6301)}},
  };
  Run("ND.ST", rows, {"41", "49", "50", "52", "59"});
}

}  // namespace nd_households
