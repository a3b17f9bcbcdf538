// Vermont resident tax of five households, 2016 to 2018, worked by hand from the Form IN-111
// instructions of each year. 2017: federal taxable income with the addback of the state income
// taxes an itemizer deducted, less the capital gain exclusion of up to 5,000 (Schedule IN-153),
// taxed at 3.55 % to 37,950 single and 63,400 joint, then 6.8 %. 2018: federal adjusted gross
// income less the social security benefits that Schedule IN-112 exempts, the Vermont standard
// deduction (6,000 / 12,000) and exemptions of 4,150, taxed at 3.35 % to 38,700 single and 64,600
// joint, then 6.6 %.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace vt_households {
using namespace household_table;
using namespace households;

class Vermont_Households : public Table {};

TEST_F(Vermont_Households, FormIN111TaxOfFiveHouseholds) {
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const std::vector<Line> eic = low_income_head::Earned_Income_Credit_Entries();
  const std::vector<Row> rows = {
      // 2016 (3.55 % to 37,650 single and 62,900 joint, then 6.8 %). Single: 39,650: 1,336.58 +
      // 6.8 % x 2,000 = 136: 1,472.58. Married couple: 111,500 - 20,000 - 16,200 = 75,300: 62,900 x
      // 3.55 % = 2,232.95 + 6.8 % x 12,400 = 843.20: 3,076.15. Retired couple: 11,800 x 3.55 % =
      // 418.90.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39650), Net_Tax(1473)}},
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 5000}, {48, 7, 20000}, Taxable(75300), Net_Tax(3076)}},
      {"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0}, {Taxable(11800), Net_Tax(419)}},
      // Head of household, wages 20,000, one child (the Vermont earned income credit is refundable
      // and left out): federal taxable income 2,600 (2016) and 2,550 (2017) x 3.55 % = 92.30 and
      // 90.53; 2018: 20,000 - 9,000 - 2 x 4,150 = 2,700 x 3.35 % = 90.45.
      {"head of household with low income", 2016, head, {2, 0, 0, 0, 0}, {Taxable(2600), Net_Tax(92)}, true, false, eic},
      {"head of household with low income", 2017, head, {2, 0, 0, 0, 0}, {Taxable(2550), Net_Tax(91)}, true, false, eic},
      {"head of household with low income", 2018, head, {2, 0, 0, 0, 0}, {Taxable(2700), Net_Tax(90)}, true, false, eic},
      // Single 2017: 39,600: 37,950 x 3.55 % = 1,347.23 + 6.8 % x 1,650 = 112.20: 1,459.43.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39600), Net_Tax(1459)}},
      // Single 2018: 50,000 - 6,000 - 4,150 = 39,850: 38,700 x 3.35 % = 1,296.45 + 6.6 % x 1,150 =
      // 75.90: 1,372.35.
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39850), Net_Tax(1372)}},
      // Married couple 2017: the long-term gain of 5,000 is excluded (IN-153, held over three
      // years): 111,500; itemized deductions 26,000 less the 6,000 state income taxes added back =
      // 20,000; exemptions 16,200: 75,300. 63,400 x 3.55 % = 2,250.70 + 6.8 % x 11,900 = 809.20:
      // 3,059.90.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 5000}, {48, 7, 20000}, Taxable(75300), Net_Tax(3060)}},
      // Married couple 2018: 111,500 - 12,000 - 4 x 4,150 = 82,900: 64,600 x 3.35 % = 2,164.10 +
      // 6.6 % x 18,300 = 1,207.80: 3,371.90.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{50, 14, 5000}, {48, 8, 12000}, Taxable(82900), Net_Tax(3372)}},
      // Retired couple 2017: federal taxable income 11,700 x 3.55 % = 415.35.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0}, {Taxable(11700), Net_Tax(415)}},
      // Retired couple 2018: federal adjusted gross income 35,000, at most 60,000: Schedule IN-112
      // exempts the 5,000 of taxable benefits: 30,000 - 12,000 - 8,300 = 9,700 x 3.35 % = 324.95.
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0},
       {State_Agi(30000), Taxable(9700), Net_Tax(325)}},
      // Single high earner. 2016: federal taxable income 291,027 (the exemption of 4,050 less 34 %
      // for the 40,600 above 259,400): 37,650 x 3.55 % = 1,336.58 + 6.8 % x 53,500 = 3,638 + 7.8 % x
      // 99,000 = 7,722 at 190,150, + 8.8 % x 100,877 = 8,877.18: 21,573.75. 2017: 290,896: 1,347.23
      // + 6.8 % x 53,950 = 3,668.60 + 7.8 % x 99,750 = 7,780.50 at 191,650, + 8.8 % x 99,246 =
      // 8,733.65: 21,529.98. 2018: 300,000 - 6,000 - 4,150 = 289,850: 1,296.45 + 6.6 % x 55,000 =
      // 3,630 + 7.6 % x 101,750 = 7,733 at 195,450, + 8.75 % x 94,400 = 8,260: 20,919.45.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(291027), Net_Tax(21574)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(290896), Net_Tax(21530)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(289850), Net_Tax(20919)}},
  };
  Run("VT.ST", rows, {"41", "49", "50", "52", "59", "60"});
}

// The married couple's child and dependent care credit (Schedule IN-112; 32 V.S.A. 5822(d)): 24 %
// of the federal credit, which the preparer enters as the credits worksheet's Amount for Credit
// Schedule (row 1). Federal Form 2441 for two children: 6,000 of expenses x 20 % (adjusted gross
// income over 43,000) = 1,200; Vermont 24 % x 1,200 = 288, taken from the tax in whole dollars:
// 2016 3,076 - 288 = 2,788; 2017 3,060 - 288 = 2,772; 2018 3,372 - 288 = 3,084.
TEST_F(Vermont_Households, ChildAndDependentCareCreditIsTwentyFourPercentOfTheFederalCredit) {
  const std::vector<Line> federal_credit = {{62, 1, 1200}};
  const std::vector<Row> rows = {
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 288}, Taxable(75300), Net_Tax(2788)}, true, false, federal_credit},
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 288}, Taxable(75300), Net_Tax(2772)}, true, false, federal_credit},
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 288}, Taxable(82900), Net_Tax(3084)}, true, false, federal_credit},
  };
  Run("VT.ST", rows, {"41", "49", "50", "52", "59", "60", "62"});
}

}  // namespace vt_households
