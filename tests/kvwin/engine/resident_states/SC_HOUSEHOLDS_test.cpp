// South Carolina resident tax of five households, 2016 to 2018, worked by hand from the SC1040
// instructions of each year: federal taxable income (line 1) with the state tax addback of an
// itemizer (line a), the subtractions of taxable social security benefits (line f), 44 % of the net
// capital gain (line g), the retirement deduction and the age 65 deduction (lines h and i), the
// 2018 dependent exemption of 4,110 (line w), the deduction for each dependent under six (line x:
// 4,050 for 2016 and 2017, 4,110 for 2018), and the tax computation schedules (2016: 0 % to 2,920,
// 3 %, 4 %, 5 %, 6 % in steps of 2,920, 7 % above 14,600; 2017: steps of 2,930 and 7 % above 14,650;
// 2018: steps of 2,970 and 7 % above 14,860).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace sc_households {
using namespace household_table;
using namespace households;

class South_Carolina_Households : public Table {};

TEST_F(South_Carolina_Households, FormSC1040TaxOfFiveHouseholds) {
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const std::vector<Line> eic = low_income_head::Earned_Income_Credit_Entries();
  const std::vector<Row> rows = {
      // Single 2016: federal taxable income 39,650; 87.60 + 116.80 + 146 + 175.20 = 525.60 at
      // 14,600, + 7 % x 25,050 = 1,753.50: 2,279.10.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39650), Net_Tax(2279)}},
      // Married couple 2016: 116,500 - 26,000 - 16,200 = 74,300 + 6,000 - 2,200 - 3,000 = 75,100;
      // 525.60 + 7 % x 60,500 = 4,235: 4,760.60.
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 1, 0},
       {{50, 14, 2200}, {48, 7, 20000}, {48, 10, 16200 + 3000}, Taxable(75100), Net_Tax(4761)}},
      // The same couple with one of the children under six (line x, kind 5). 2017: 75,100 - 4,050 =
      // 71,050; 527.40 + 7 % x 56,400 = 3,948: 4,475.40. 2018 (the addback limited to 2,000, as
      // below): 79,080 - 4,110 = 74,970; 535.20 + 7 % x 60,110 = 4,207.70: 4,742.90.
      {"married couple with a child under six", 2017, Married_Couple_Two_Children(), {4, 2, 0, 1, 1},
       {{48, 10, 16200 + 3000 + 4050}, Taxable(71050), Net_Tax(4475)}},
      {"married couple with a child under six", 2018, Married_Couple_Two_Children(), {0, 2, 0, 1, 1},
       {{48, 10, 8220 + 3000 + 4110}, Taxable(74970), Net_Tax(4743)}},
      {"retired couple", 2016, Retired_Couple(), {2, 0, 2, 0, 0},
       {State_Agi(30000), {48, 8, 15100}, {48, 10, 8100 + 30000}, Net_Tax(0)}},
      // Head of household, wages 20,000, one child: federal taxable income 2,600 (2016) and 2,550
      // (2017), inside the 0 % bracket; 2018: 20,000 - 18,000 - the dependent exemption 4,110: none.
      {"head of household with low income", 2016, head, {2, 0, 0, 0, 0}, {{48, 8, 9300}, Net_Tax(0)}, true, false, eic},
      {"head of household with low income", 2017, head, {2, 0, 0, 0, 0}, {{48, 8, 9350}, Net_Tax(0)}, true, false, eic},
      {"head of household with low income", 2018, head, {0, 1, 0, 0, 0}, {{48, 8, 18000}, {48, 10, 4110}, Net_Tax(0)},
       true, false, eic},
      // Single 2017: federal taxable income 39,600; 87.90 + 117.20 + 146.50 + 175.80 = 527.40 at
      // 14,650, + 7 % x 24,950 = 1,746.50: 2,273.90.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(39600), Net_Tax(2274)}},
      // Single 2018: 38,000; 89.10 + 118.80 + 148.50 + 178.80 = 535.20 at 14,860, + 7 % x 23,140 =
      // 1,619.80: 2,155.
      {"single wage earner", 2018, Single_Wage_Earner(), {0, 0, 0, 0, 0}, {Taxable(38000), Net_Tax(2155)}},
      // Married couple 2017: federal taxable income 116,500 - 26,000 - 16,200 = 74,300; addback of
      // the 6,000 state income taxes (the deduction taken is 20,000); less 44 % x 5,000 = 2,200 and
      // the retirement deduction of 3,000 of the spouse under 65 with the pension: 75,100.
      // 527.40 + 7 % x 60,450 = 4,231.50: 4,758.90. (The two wage earner credit of line 13, 0.7 % x
      // 30,000 = 210, is left out of the program's rules; with it the return shows 4,549.)
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 1, 0},
       {{50, 14, 2200}, {48, 7, 20000}, {48, 10, 16200 + 3000}, Taxable(75100), Net_Tax(4759)}},
      // Married couple 2018: federal itemizer (26,000 above 24,000); the addback is the smaller of
      // the 6,000 income taxes and the 2,000 the itemized deductions passed the standard deduction
      // by, so the return keeps the 24,000 (the itemized line shows 26,000 less the 6,000 =
      // 20,000); dependent exemption 2 x 4,110 = 8,220; 116,500 - 2,200 - 24,000 - 8,220 - 3,000 =
      // 79,080; 535.20 + 7 % x 64,220 = 4,495.40: 5,030.60 (4,820.60 with the credit left out).
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {0, 2, 0, 1, 0},
       {{50, 14, 2200}, {48, 7, 20000}, {48, 10, 8220 + 3000}, Taxable(79080), Net_Tax(5031)}},
      // The married couple with the two wage earner credit of line 13 (12-6-3330) that the preparer
      // enters as an other credit: 0.7 % of the spouse's 30,000 of wages, the smaller qualified
      // earned income of the two (no deductions of IRC 62(a) against it) = 210. 2016: 4,760.60 -
      // 210 = 4,550.60; 2017: 4,758.90 - 210 = 4,548.90; 2018: 5,030.60 - 210 = 4,820.60.
      {"married couple with the two wage earner credit", 2016, Married_Couple_Two_Children(), {4, 2, 0, 1, 0},
       {Taxable(75100), {48, 16, -210}, Net_Tax(4551)}, true, false, {{62, 15, 210}}},
      {"married couple with the two wage earner credit", 2017, Married_Couple_Two_Children(), {4, 2, 0, 1, 0},
       {Taxable(75100), {48, 16, -210}, Net_Tax(4549)}, true, false, {{62, 15, 210}}},
      {"married couple with the two wage earner credit", 2018, Married_Couple_Two_Children(), {0, 2, 0, 1, 0},
       {Taxable(79080), {48, 16, -210}, Net_Tax(4821)}, true, false, {{62, 15, 210}}},
      // Single high earner: federal taxable income (SC1040 line 1) with the federal exemption
      // phased out: 2016 300,000 - 6,300 - 2,673 = 291,027 (the exemption of 4,050 less 34 %, 17
      // steps of 2,500 above 259,400), 525.60 + 7 % x 276,427 = 19,349.89: 19,875.49; 2017 290,896
      // (the household's own figures), 527.40 + 7 % x 276,246 = 19,337.22: 19,864.62; 2018
      // 300,000 - 12,000 = 288,000, 535.20 + 7 % x 273,140 = 19,119.80: 19,655.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(291027), Net_Tax(19875)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(290896), Net_Tax(19865)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0},
       {Taxable(288000), Net_Tax(19655)}},
      // Retired couple: the 5,000 taxable benefits are subtracted (35,000 - 5,000 = 30,000) and each
      // spouse takes 15,000 of retirement and age 65 deductions, more than the income: no tax.
      // 2017 also the two federal exemptions 8,100 and the federal standard deduction 15,200.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 2, 0, 0},
       {State_Agi(30000), {48, 8, 15200}, {48, 10, 8100 + 30000}, Net_Tax(0)}},
      {"retired couple", 2018, Retired_Couple(), {0, 0, 2, 0, 0},
       {State_Agi(30000), {48, 8, 26600}, {48, 10, 30000}, Net_Tax(0)}},
  };
  Run("SC.ST", rows, {"41", "49", "50", "52", "59", "62"});
}

// A single filer who itemizes federally by a little: wages 60,000 (2016) or 60,050 (2017); Schedule A
// state income taxes 3,000, real estate taxes 2,000 and mortgage interest 3,000: 8,000, above the
// federal standard deduction of 6,300 (2016) or 6,350 (2017). Federal taxable income 60,000 -
// 8,000 - 4,050 = 47,950 (2016) or 60,050 - 8,000 - 4,050 = 48,000 (2017). SC1040 line a, the
// Worksheet A state tax adjustment: the addback is the smaller of the 3,000 income taxes and the
// itemized deductions above the standard deduction, 1,700 (2016) or 1,650 (2017); South Carolina
// taxable income 49,650 in both years (the whole 3,000 added back would give 50,950 and 51,000).
// Tax: 2016 525.60 at 14,600 + 7 % x 35,050 = 2,453.50: 2,979.10; 2017 527.40 at 14,650 + 7 % x
// 35,000 = 2,450: 2,977.40.
TEST_F(South_Carolina_Households, TheAddbackIsTheIncomeTaxesTheItemizedDeductionsSavedFederally) {
  const std::vector<Row> rows = {
      {"single itemizing by a little", 2016, Itemizing_Single(60000, 3000, 2000, 3000, 0), {1, 0, 0, 0, 0},
       {{48, 7, 5000}, {48, 8, 6300}, Taxable(49650), Net_Tax(2979)}},
      {"single itemizing by a little", 2017, Itemizing_Single(60050, 3000, 2000, 3000, 0), {1, 0, 0, 0, 0},
       {{48, 7, 5000}, {48, 8, 6350}, Taxable(49650), Net_Tax(2977)}},
  };
  Run("SC.ST", rows, {"41", "49", "50", "52", "59", "62"});
}

}  // namespace sc_households
