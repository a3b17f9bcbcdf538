// Wisconsin resident tax of three households, 2017 and 2018, worked by hand from the Form 1
// instructions of each year: Wisconsin income (federal adjusted gross income less the Schedule SB
// subtraction of taxable social security benefits and the 30 % capital gain exclusion of
// Schedule WD), the sliding-scale standard deduction (maximum 10,380 / 10,580 single and 19,210 /
// 19,580 joint, less 12 % of the income above 14,960 / 15,250 single and 19.778 % above 21,590 /
// 22,010 joint; the 2018 thresholds are the 2017 ones indexed by the 1.93 % of the maximums, and
// the Tax Foundation's end of the 2018 joint deduction, 121,009, is 22,010 + 19,580 / 0.19778),
// exemptions of 700 a person and 250 for each person 65 or older (line 10), the rate schedules,
// and the itemized deduction credit of 5 % of the itemized deductions above the standard
// deduction (Schedule 1: medical care, interest, gifts to charity and miscellaneous deductions;
// no taxes).
#include "tests/kvwin/engine/resident_states/household_table.h"

namespace wi_households {
using namespace household_table;
using namespace households;

class Wisconsin_Households : public Table {};

TEST_F(Wisconsin_Households, Form1TaxOfThreeHouseholds) {
  const std::vector<Row> rows = {
      // Single 2017: standard deduction 10,380 - 12 % x 35,040 = 10,380 - 4,205 = 6,175; taxable
      // 50,000 - 6,175 - 700 = 43,125; 4 % x 11,230 = 449.20 + 5.84 % x 11,240 = 656.42 + 6.27 % x
      // 20,655 = 1,295.07: 2,400.68.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 8, 6175}, Taxable(43125), Net_Tax(2401)}},
      // Single 2018: 10,580 - 12 % x 34,750 = 10,580 - 4,170 = 6,410; taxable 42,890; 4 % x 11,450
      // = 458 + 5.84 % x 11,450 = 668.68 + 6.27 % x 19,990 = 1,253.37: 2,380.05.
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 8, 6410}, Taxable(42890), Net_Tax(2380)}},
      // Married couple 2017: Wisconsin income 116,500 - 30 % x 5,000 = 115,000; standard deduction
      // 19,210 - 19.778 % x 93,410 = 19,210 - 18,475 = 735; taxable 115,000 - 735 - 2,800 =
      // 111,465; 4 % x 14,980 = 599.20 + 5.84 % x 14,980 = 874.83 + 6.27 % x 81,505 = 5,110.36:
      // 6,584.39. Itemized deduction credit: Schedule 1 takes the interest paid 12,000 and the
      // gifts to charity 4,000 and no taxes (neither the 6,000 of income taxes nor the 4,000 of
      // real estate taxes): 16,000; 5 % x (16,000 - 735) = 763.25. Married couple credit: 3 % of the
      // spouse's 30,000 = 900, at most 480. Tax 6,584 - 763 - 480 = 5,341.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(115000), {48, 7, 16000}, {48, 8, 735}, Taxable(111465), {62, 10, 763}, {62, 3, 480},
        Net_Tax(5341)}},
      // Married couple 2018: standard deduction 19,580 - 19.778 % x 92,990 = 19,580 - 18,392 =
      // 1,188; taxable 111,012; 4 % x 15,270 = 610.80 + 5.84 % x 15,270 = 891.77 + 6.27 % x 80,472 =
      // 5,045.59: 6,548.16; credit 5 % x (16,000 - 1,188) = 740.60 and the married couple credit
      // 480: 6,548 - 741 - 480 = 5,327.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(115000), {48, 7, 16000}, {48, 8, 1188}, Taxable(111012), {62, 10, 741}, {62, 3, 480},
        Net_Tax(5327)}},
      // Retired couple 2017: Wisconsin income 35,000 - 5,000 = 30,000; standard deduction 19,210 -
      // 19.778 % x 8,410 = 19,210 - 1,663 = 17,547; exemptions 2 x 700 + 2 x 250 = 1,900; taxable
      // 10,553 x 4 % = 422.12. 2018: 19,580 - 19.778 % x 7,990 = 19,580 - 1,580 = 18,000; taxable
      // 10,100 x 4 % = 404. No earned income: no married couple credit.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 2, 0, 0},
       {State_Agi(30000), {48, 8, 17547}, {48, 10, 1900}, Taxable(10553), {62, 3, 0}, Net_Tax(422)}},
      {"retired couple", 2018, Retired_Couple(), {2, 0, 2, 0, 0},
       {State_Agi(30000), {48, 8, 18000}, {48, 10, 1900}, Taxable(10100), Net_Tax(404)}},
  };
  Run("WI.ST", rows, {"49", "50", "52", "59", "62"});
}

// The single high earner (wages 250,000, interest 50,000): the standard deduction is gone (the
// single maximum less 12 % of the income above the threshold is below 0 far below 300,000), one
// exemption of 700: taxable income 299,300, taxed by the department's "Calculation of Wisconsin
// Income Tax Tables" of each year for a taxable income of 100,000 or more (revenue.wi.gov), the
// tax rounded to the dollar:
//   2016, with wages of 250,010 (taxable income 299,310): 15,045.628 at 244,750 + 7.65 % x 54,560
//         = 4,173.84: 19,219.468, 19,219 (limits of 11,110 and 244,740 in place of the printed
//         11,120 and 244,750 would give 19,219.79, 19,220);
//   2017: 15,205.592 at 247,350 + 7.65 % x 51,950 = 3,974.175: 19,179.77, 19,180;
//   2018: 458 + 5.84 % x 11,450 = 668.68 + 6.27 % x 229,250 = 14,373.975 at 252,150 (the 2018
//         single limits 11,450, 22,900 and 252,150) + 7.65 % x 47,150 = 3,606.975: 19,107.63, 19,108.
TEST_F(Wisconsin_Households, Form1TaxOfASingleHighEarner) {
  Household high_2016 = Single_High_Earner_With_Interest();
  high_2016.wages = 250010;
  const std::vector<Row> rows = {
      {"single high earner with wages of 250,010", 2016, high_2016, {1, 0, 0, 0, 0},
       {State_Agi(300010), {48, 8, 0}, Taxable(299310), {48, 13, 19219}, Net_Tax(19219)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 8, 0}, Taxable(299300), {48, 13, 19180}, Net_Tax(19180)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 8, 0}, Taxable(299300), {48, 13, 19108}, Net_Tax(19108)}},
  };
  Run("WI.ST", rows, {"49", "50", "52", "59", "62"});
}

// Schedule 1 line 1 of 2017 and 2018 takes the medical and dental expenses above 10 % of the
// federal adjusted gross income (Wisconsin follows the Internal Revenue Code without the 7.5 %
// floor of the 2017 and 2018 federal returns). The married couple with 15,000 of medical expenses:
// federal Schedule A allows 15,000 - 7.5 % x 116,500 = 6,262.50; Schedule 1 takes 15,000 - 10 % x
// 116,500 = 15,000 - 11,650 = 3,350, with the interest 12,000 and the gifts 4,000: 19,350.
TEST_F(Wisconsin_Households, Schedule1MedicalExpensesAboveTenPercentOfIncome) {
  Household family = Married_Couple_Two_Children();
  family.medical = 15000;
  const std::vector<Row> rows = {
      // 2017: standard deduction 735 and tax 6,584 as without the expenses; credit 5 % x (19,350 -
      // 735) = 930.75 and the married couple credit 480: 6,584 - 931 - 480 = 5,173.
      {"married couple with medical expenses", 2017, family, {4, 2, 0, 0, 0},
       {{53, 9, 3350}, {48, 7, 19350}, {48, 8, 735}, Taxable(111465), {62, 10, 931}, Net_Tax(5173)}},
      // 2018: standard deduction 1,188 and tax 6,548; credit 5 % x (19,350 - 1,188) = 908.10 and the
      // married couple credit 480: 6,548 - 908 - 480 = 5,160.
      {"married couple with medical expenses", 2018, family, {4, 2, 0, 0, 0},
       {{53, 9, 3350}, {48, 7, 19350}, {48, 8, 1188}, Taxable(111012), {62, 10, 908}, Net_Tax(5160)}},
      // Expenses of 11,000 do not reach 10 % of the income: none on Schedule 1, which keeps the
      // interest and the gifts, 16,000, and the credit of 741 (2018): 6,548 - 741 - 480 = 5,327.
      {"married couple with medical expenses below the floor", 2018,
       [] {
         Household h = Married_Couple_Two_Children();
         h.medical = 11000;
         return h;
       }(),
       {4, 2, 0, 0, 0},
       {{53, 9, 0}, {48, 7, 16000}, {62, 10, 741}, Net_Tax(5327)}},
  };
  Run("WI.ST", rows, {"49", "50", "52", "53", "59", "62"});
}

// Schedule WD line 28 of 2017 and 2018: a net capital loss is taken against other income up to
// 500 (line 28(b), on a separate return as well), where federal Schedule D
// line 21 takes up to 3,000 (1,500); Part IV adds the difference back on Form 1 line 3. The single
// wage earner with a long-term loss of 4,000: federal adjusted gross income 50,000 - 3,000 =
// 47,000, Wisconsin income 47,000 + (3,000 - 500) = 49,500. Standard deduction, rate schedules and
// exemption as in the first test.
TEST_F(Wisconsin_Households, ScheduleWdLimitsANetCapitalLossTo500) {
  auto with_loss = [](double loss, double status) {
    Household h = Single_Wage_Earner();
    h.long_term_gain = -loss;
    h.status = status;
    return h;
  };
  const std::vector<Row> rows = {
      // 2017: standard deduction 10,380 - 12 % x (49,500 - 14,960) = 10,380 - 4,145 = 6,235; taxable
      // 49,500 - 6,235 - 700 = 42,565; 449.20 + 656.42 + 6.27 % x 20,095 = 1,259.96: 2,365.57.
      {"single with a loss of 4,000", 2017, with_loss(4000, 1), {1, 0, 0, 0, 0},
       {{50, 3, 2500}, State_Agi(49500), {48, 8, 6235}, Taxable(42565), Net_Tax(2366)}},
      // 2018: 10,580 - 12 % x (49,500 - 15,250) = 10,580 - 4,110 = 6,470; taxable 42,330; 458 +
      // 668.68 + 6.27 % x 19,430 = 1,218.26: 2,344.94.
      {"single with a loss of 4,000", 2018, with_loss(4000, 1), {1, 0, 0, 0, 0},
       {{50, 3, 2500}, State_Agi(49500), {48, 8, 6470}, Taxable(42330), Net_Tax(2345)}},
      // A loss of 400 is below the limit and taken whole, as federally: Wisconsin income 49,600;
      // 2018 standard deduction 10,580 - 12 % x 34,350 = 10,580 - 4,122 = 6,458; taxable 42,442;
      // 458 + 668.68 + 6.27 % x 19,542 = 1,225.28: 2,351.96.
      {"single with a loss of 400", 2018, with_loss(400, 1), {1, 0, 0, 0, 0},
       {{50, 3, 0}, State_Agi(49600), {48, 8, 6458}, Taxable(42442), Net_Tax(2352)}},
      // Married filing separately, 2018: federal loss allowed 1,500, Wisconsin 500: federal income
      // 48,500, Wisconsin income 48,500 + 1,000 = 49,500; standard deduction 9,300 - 19.778 % x
      // (49,500 - 10,450) = 9,300 - 7,723 = 1,577; taxable 49,500 - 1,577 - 700 = 47,223; 4 % x
      // 7,630 = 305.20 + 5.84 % x 7,640 = 446.18 + 6.27 % x 31,953 = 2,003.45: 2,754.83.
      {"married filing separately with a loss of 4,000", 2018, with_loss(4000, 3), {1, 0, 0, 0, 0},
       {{50, 3, 1000}, State_Agi(49500), {48, 8, 1577}, Taxable(47223), Net_Tax(2755)}},
      // The married couple with a long-term loss of 6,000 in place of their gain, 2017: federal
      // income 100,000 + 1,500 - 3,000 + 10,000 = 108,500, Wisconsin income 111,000; standard
      // deduction 19,210 - 19.778 % x 89,410 = 19,210 - 17,684 = 1,526; taxable 111,000 - 1,526 -
      // 2,800 = 106,674; 599.20 + 874.83 + 6.27 % x 76,714 = 4,809.97: 6,284.00; itemized deduction
      // credit 5 % x (16,000 - 1,526) = 723.70; married couple credit 480: 6,284 - 724 - 480 = 5,080.
      {"married couple with a loss of 6,000", 2017,
       [] {
         Household h = Married_Couple_Two_Children();
         h.long_term_gain = -6000;
         return h;
       }(),
       {4, 2, 0, 0, 0},
       {{50, 3, 2500}, State_Agi(111000), {48, 8, 1526}, Taxable(106674), {62, 10, 724}, Net_Tax(5080)}},
  };
  Run("WI.ST", rows, {"49", "50", "52", "59", "62"});
}

// The married couple credit (Wis. Stat. 71.07(6)(am)2.d.: 3 % of the earned income of the spouse
// with the lower earned income, at most 480), on a joint return only. The married couple of the
// first test with the spouse's wages 10,000 (2018): federal income 96,500, Wisconsin income 96,500 -
// 30 % x 5,000 = 95,000; standard deduction 19,580 - 19.778 % x (95,000 - 22,010) = 19,580 - 14,436
// = 5,144; taxable 95,000 - 5,144 - 2,800 = 87,056; 610.80 + 891.77 + 6.27 % x 56,516 = 3,543.55:
// 5,046.12; itemized deduction credit 5 % x (16,000 - 5,144) = 542.80; married couple credit 3 % x
// 10,000 = 300: 5,046 - 543 - 300 = 4,203.
TEST_F(Wisconsin_Households, MarriedCoupleCreditOnTheLowerEarnedIncome) {
  Household lower = Married_Couple_Two_Children();
  lower.spouse_wages = 10000;
  // The taxpayer earning less, 12,000 against the spouse's 30,000 (2017): federal income 58,500,
  // Wisconsin income 57,000; standard deduction 19,210 - 19.778 % x (57,000 - 21,590) = 19,210 -
  // 7,003 = 12,207; taxable 57,000 - 12,207 - 2,800 = 41,993; 599.20 + 874.83 + 6.27 % x 12,033 =
  // 754.47: 2,228.50; itemized deduction credit 5 % x (16,000 - 12,207) = 189.65; married couple
  // credit 3 % x 12,000 = 360: 2,229 - 190 - 360 = 1,679.
  Household taxpayer_lower = Married_Couple_Two_Children();
  taxpayer_lower.wages = 12000;
  const std::vector<Row> rows = {
      {"spouse earning 10,000", 2018, lower, {4, 2, 0, 0, 0},
       {State_Agi(95000), {48, 8, 5144}, Taxable(87056), {62, 10, 543}, {62, 3, 300}, Net_Tax(4203)}},
      {"taxpayer earning 12,000", 2017, taxpayer_lower, {4, 2, 0, 0, 0},
       {State_Agi(57000), {48, 8, 12207}, Taxable(41993), {62, 10, 190}, {62, 3, 360}, Net_Tax(1679)}},
  };
  Run("WI.ST", rows, {"49", "50", "52", "59", "62"});
}

}  // namespace wi_households
