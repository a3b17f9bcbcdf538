// Oregon resident tax of five households, 2016 to 2018, worked by hand from the Form OR-40
// instructions of each year (2016: the tax rate charts to 3,350 and 8,400, 6,700 and 16,800
// joint; standard deduction 2,155 single, 4,315 joint, 3,475 head of household; exemption credit
// 197; the federal tax subtraction up to 6,500): the subtraction of the federal income tax less federal credits up to
// 6,550 (2017) and 6,650 (2018) (line 10), of the taxable social security benefits (Schedule
// OR-ASC), the standard deduction (2017: 2,175 single, 4,350 joint; 2018: 2,215 and 4,435) or the
// federal itemized deductions less the state income taxes, the tax rate charts (5 %, 7 %, 9 %;
// 2017 single 3,400 and 8,500, 2018 3,450 and 8,700, joint twice those; 9.9 % above 125,000
// single) and the exemption credit of 201 (2017) and 206 (2018) a person; above 145,000 of
// federal AGI (single) no federal tax subtraction, above 100,000 no exemption credit. The federal
// income tax is that of the Form 1040 Tax Table of each year (taxable income below 100,000: the
// tax at the middle of the 50-dollar line).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace or_households {
using namespace household_table;
using namespace households;

class Oregon_Households : public Table {};

TEST_F(Oregon_Households, FormOR40TaxOfFiveHouseholds) {
  const std::vector<Row> rows = {
      // Single 2016: federal tax on 39,650, Tax Table line 39,650 - 39,700: 5,690 (5,183.75 + 25 %
      // x 2,025 at 39,675); 50,000 - 5,690 - 2,155 = 42,155; 167.50 + 353.50 = 521 at 8,400, + 9 %
      // x 33,755 = 3,037.95: 3,558.95; less the credit 197: 3,361.95.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 5, -5690}, Taxable(42155), Net_Tax(3362)}},
      // Married couple 2016: the federal tax (9,471, the gain taxed at 0 %, less the child tax
      // credit 1,650) is above the limit: subtraction 6,500; itemized 20,000; 116,500 - 6,500 -
      // 20,000 = 90,000; 335 + 707 = 1,042 at 16,800, + 9 % x 73,200 = 6,588: 7,630; less 4 x 197
      // = 788: 6,842.
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 5, -6500}, {48, 7, 20000}, Taxable(90000), Net_Tax(6842)}},
      // Retired couple 2016: federal tax on 11,800, line 11,800 - 11,850: 1,183 (10 % x 11,825);
      // 35,000 - 5,000 - 1,183 = 28,817 less 4,315 + 2 x 1,000 = 6,315: 22,502; 1,042 + 9 % x
      // 5,702 = 513.18: 1,555.18 - 394 = 1,161.18.
      {"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0},
       {State_Agi(28817), {48, 5, -1183}, {48, 8, 6315}, Taxable(22502), Net_Tax(1161)}, true, false,
       {{59, 7, 2000}}},
      // Head of household, wages 20,000, one child: no federal income tax after the child tax
      // credit, so nothing to subtract; the Oregon earned income credit is refundable and left
      // out. 2016: 20,000 - 3,475 = 16,525: 335 + 7 % x 9,825 = 687.75: 1,022.75 - 2 x 197 =
      // 628.75. 2017: 20,000 - 3,500 = 16,500: 340 + 7 % x 9,700 = 679: 1,019 - 402 = 617. 2018:
      // 20,000 - 3,570 = 16,430: 345 + 7 % x 9,530 = 667.10: 1,012.10 - 412 = 600.10.
      {"head of household with low income", 2016, low_income_head::Head_Of_Household_Low_Income(), {2, 0, 0, 0, 0},
       {State_Agi(20000), {48, 8, 3475}, Taxable(16525), Net_Tax(629)}, true, false,
       low_income_head::Earned_Income_Credit_Entries()},
      {"head of household with low income", 2017, low_income_head::Head_Of_Household_Low_Income(), {2, 0, 0, 0, 0},
       {State_Agi(20000), {48, 8, 3500}, Taxable(16500), Net_Tax(617)}, true, false,
       low_income_head::Earned_Income_Credit_Entries()},
      {"head of household with low income", 2018, low_income_head::Head_Of_Household_Low_Income(), {2, 0, 0, 0, 0},
       {State_Agi(20000), {48, 8, 3570}, Taxable(16430), Net_Tax(600)}, true, false,
       low_income_head::Earned_Income_Credit_Entries()},
      // Single 2017: federal tax on 39,600, Tax Table line 39,600 - 39,650: 5,645 (5,226.25 + 25 %
      // x 1,675 at 39,625); Oregon taxable income 50,000 - 5,645 - 2,175 = 42,180; 170 + 357 = 527
      // at 8,500, + 9 % x 33,680 = 3,031.20: 3,558.20; less the credit 201: 3,357.20.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 5, -5645}, Taxable(42180), Net_Tax(3357)}},
      // Single 2018: federal tax on 38,000, line 38,000 - 38,050: 4,373 (952.50 + 12 % x 28,500 at
      // 38,025); 50,000 - 4,373 - 2,215 = 43,412; 172.50 + 367.50 = 540 at 8,700, + 9 % x 34,712 =
      // 3,124.08: 3,664.08 - 206 = 3,458.08.
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 5, -4373}, Taxable(43412), Net_Tax(3458)}},
      // Married couple 2017: the federal tax (9,462.50 less the child tax credit 1,650) is above the
      // limit: subtraction 6,550; itemized 26,000 - 6,000 = 20,000; 116,500 - 6,550 - 20,000 =
      // 89,950; 340 + 714 = 1,054 at 17,000, + 9 % x 72,950 = 6,565.50: 7,619.50; less 4 x 201 =
      // 804: 6,815.50.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 5, -6550}, {48, 7, 20000}, Taxable(89950), Net_Tax(6816)}},
      // Married couple 2018: federal tax 11,433 less 4,000 above the limit: 6,650; 116,500 - 6,650 -
      // 20,000 = 89,850; 345 + 735 = 1,080 at 17,400, + 9 % x 72,450 = 6,520.50: 7,600.50; less 4 x
      // 206 = 824: 6,776.50.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 5, -6650}, {48, 7, 20000}, Taxable(89850), Net_Tax(6777)}},
      // Retired couple 2017: federal tax on 11,700, line 11,700 - 11,750: 1,173 (10 % x 11,725);
      // 35,000 - 5,000 - 1,173 = 28,827. Standard deduction 4,350 and the added 1,000 for each
      // spouse 65 or older (ORS 316.695(1)(d), the OR-40 standard deduction worksheet; a fixed
      // amount, 1,200 on a single return, PolicyEngine-US gov.states.or.tax.income.deductions.
      // standard.aged_or_blind.amount), which the preparer enters as the other adjustment of the
      // standard deduction: 4,350 + 2 x 1,000 = 6,350; 28,827 - 6,350 = 22,477; 1,054 + 9 % x 5,477 = 492.93: 1,546.93 - 402 =
      // 1,144.93.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0},
       {State_Agi(28827), {48, 5, -1173}, {48, 8, 6350}, Taxable(22477), Net_Tax(1145)}, true, false,
       {{59, 7, 2000}}},
      // 2018: federal tax on 8,400, line 8,400 - 8,450: 843 (10 % x 8,425); 35,000 - 5,000 - 843 =
      // 29,157 less 4,435 + 2,000 = 6,435: 22,722; 1,080 + 9 % x 5,322 = 478.98: 1,558.98 - 412 =
      // 1,146.98.
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0},
       {State_Agi(29157), {48, 5, -843}, {48, 8, 6435}, Taxable(22722), Net_Tax(1147)}, true, false,
       {{59, 7, 2000}}},
      // Single high earner, wages 250,000 and interest 50,000, federal AGI 300,000: the federal tax
      // subtraction is 0 (line 10 table: 145,000 or more single), and so is the exemption credit
      // (federal AGI above 100,000). Tax at 125,000 by the single charts, 9.9 % above it: 2016
      // 167.50 + 353.50 + 9 % x 116,600 = 11,015; 2017 527 + 9 % x 116,500 = 11,012; 2018 540 +
      // 9 % x 116,300 = 11,007.
      // 2016: 300,000 - 2,155 = 297,845: 11,015 + 9.9 % x 172,845 = 17,111.66: 28,126.66.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 5, 0}, {48, 8, 2155}, Taxable(297845), Net_Tax(28127)}},
      // 2017: 297,825: 11,012 + 9.9 % x 172,825 = 17,109.68: 28,121.68.
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 5, 0}, {48, 8, 2175}, Taxable(297825), Net_Tax(28122)}},
      // 2018: 297,785: 11,007 + 9.9 % x 172,785 = 17,105.72: 28,112.72.
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 5, 0}, {48, 8, 2215}, Taxable(297785), Net_Tax(28113)}},
  };
  Run("OR.ST", rows, {"41", "49", "50", "51", "52", "59", "62"});
}

}  // namespace or_households
