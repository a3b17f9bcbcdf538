// Utah resident tax of three households, 2017 and 2018, worked by hand from the TC-40 instructions
// of each year: the tax of 5 % (2017) and 4.95 % (2018) of Utah taxable income (line 9, the federal
// adjusted gross income here) less the taxpayer tax credit of lines 11 to 20: 6 % of the Utah
// exemptions (2017: 3,038 for each federal exemption; 2018: 565 for each qualifying dependent)
// and the federal standard or itemized deductions less the state income taxes in them, less
// 1.3 % of the income above the base phase-out amount (2017: 13,978 single, 27,956 joint, the
// 2007 amounts 12,000 / 24,000 indexed to 2017; 2018: 14,256 single, 28,512 joint, as the Tax
// Commission prints them for TC-40 line 17, incometax.utah.gov "Taxpayer Tax Credit").
#include "kvwin/plan/KVCALCOPT.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ut_households {
using namespace household_table;
using namespace households;

class Utah_Households : public Table {};

TEST_F(Utah_Households, FormTC40TaxOfThreeHouseholds) {
  const std::vector<Row> rows = {
      // Single 2017: tax 5 % x 50,000 = 2,500; credit 6 % x (3,038 + 6,350) = 563.28, less 1.3 % x
      // (50,000 - 13,978) = 468.29: 94.99; 2,500 - 95 = 2,405.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 12, 2500}, {62, 10, 95}, Net_Tax(2405)}},
      // Single 2018: tax 4.95 % x 50,000 = 2,475; credit 6 % x 12,000 = 720, less 1.3 % x (50,000 -
      // 14,256) = 464.67: 255.33; 2,475 - 255 = 2,220.
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {{48, 12, 2475}, {62, 10, 255}, Net_Tax(2220)}},
      // Married couple 2017: tax 5 % x 116,500 = 5,825; credit 6 % x (4 x 3,038 + 26,000 - 6,000) =
      // 6 % x 32,152 = 1,929.12, less 1.3 % x (116,500 - 27,956) = 1,151.07: 778.05; 5,825 - 778 =
      // 5,047.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 12, 5825}, {62, 10, 778}, Net_Tax(5047)}},
      // Married couple 2018: tax 4.95 % x 116,500 = 5,766.75; credit 6 % x (2 x 565 + 26,000 -
      // 6,000) = 6 % x 21,130 = 1,267.80, less 1.3 % x (116,500 - 28,512) = 1,143.84: 123.96;
      // 5,767 - 124 = 5,643.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 12, 5767}, {62, 10, 124}, Net_Tax(5643)}},
      // Retired couple 2017: tax 5 % x 35,000 = 1,750; credit 6 % x (2 x 3,038 + 15,200) = 1,276.56,
      // less 1.3 % x (35,000 - 27,956) = 91.57: 1,184.99; 1,750 - 1,185 = 565. (The retirement
      // credit of TC-40A code 18 is left out of the program's rules.)
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0},
       {{48, 12, 1750}, {62, 10, 1185}, Net_Tax(565)}},
      // Retired couple 2018: tax 4.95 % x 35,000 = 1,732.50; credit 6 % x 26,600 = 1,596, less
      // 1.3 % x (35,000 - 28,512) = 84.34: 1,511.66; 1,733 - 1,512 = 221.
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0},
       {{48, 12, 1733}, {62, 10, 1512}, Net_Tax(221)}},
      // Single high earner (federal adjusted gross income 300,000): tax 5 % x 300,000 = 15,000 for
      // 2016 and 2017, 4.95 % x 300,000 = 14,850 for 2018; the taxpayer tax credit is phased out
      // wholly (2017: 6 % x (3,038 + 6,350) = 563.28 less 1.3 % x (300,000 - 13,978) = 3,718.29;
      // 2018: 720 less 1.3 % x (300,000 - 14,256) = 3,714.67): nothing is taken off.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {{48, 12, 15000}, {62, 10, 0}, Net_Tax(15000)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {{48, 12, 15000}, {62, 10, 0}, Net_Tax(15000)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {{48, 12, 14850}, {62, 10, 0}, Net_Tax(14850)}},
  };
  Run("UT.ST", rows, {"49", "52", "59", "60", "62"});
}

// The head of household with wages of 20,000 and one child under 17, the federal earned income
// credit computed (Utah has no earned income credit of its own in these years). Utah taxable
// income 20,000 is below the head of household's base phase-out amount of line 17 (the 2007
// 18,000 indexed: above 20,000 from 2016; 2018 21,384), so nothing is phased out.
//   2016: tax 5 % x 20,000 = 1,000; credit 6 % x (2 x 3,038 + the federal standard deduction
//         9,300) = 6 % x 15,376 = 922.56, 923: 77.
//   2017: credit 6 % x (6,076 + 9,350) = 925.56, 926: 74.
//   2018: tax 4.95 % x 20,000 = 990; credit 6 % x (565 for the child + 18,000) = 1,113.90, more
//         than the tax: no tax.
TEST_F(Utah_Households, FormTC40TaxOfAHeadOfHouseholdWithLowIncome) {
  const households::Household head = low_income_head::Head_Of_Household_Low_Income();
  const std::vector<Line> eic = low_income_head::Earned_Income_Credit_Entries();
  const std::vector<Row> rows = {
      {"head of household with low income", 2016, head, {2, 1, 0, 0, 0},
       {{48, 12, 1000}, {62, 10, 923}, Net_Tax(77)}, true, false, eic},
      {"head of household with low income", 2017, head, {2, 1, 0, 0, 0},
       {{48, 12, 1000}, {62, 10, 926}, Net_Tax(74)}, true, false, eic},
      {"head of household with low income", 2018, head, {2, 1, 0, 0, 0}, {{48, 12, 990}, Net_Tax(0)}, true, false, eic},
  };
  Run("UT.ST", rows, {"41", "49", "52", "59", "60", "62"});
}

// The 2018 base phase-out amount is the one the Tax Commission prints, whatever inflation rate the
// plan assumes for the years the program's price index does not reach.
TEST_F(Utah_Households, The2018BasePhaseOutAmountIsThePublishedOne) {
  // Single 2018, wages 60,000: tax 4.95 % x 60,000 = 2,970; credit 6 % x 12,000 = 720, less 1.3 % x
  // (60,000 - 14,256) = 594.67: 125.33; 2,970 - 125 = 2,845. (At 5 % a year the 2017 amount 13,978
  // would have become 14,676: 589.21, a credit of 131.)
  const std::vector<Row> rows = {
      {"single wage earner of 60,000", 2018, Single_Wage_Earner(60000), {1, 0, 0, 0, 0},
       {{48, 12, 2970}, {62, 10, 125}, Net_Tax(2845)}},
  };
  const double kept = gInflationRate;
  for (double rate : {0.0, 0.05}) {
    SCOPED_TRACE(rate);
    gInflationRate = rate;
    Run("UT.ST", rows, {"49", "52", "59", "60", "62"});
  }
  gInflationRate = kept;
}

// Above the federal thresholds of 2016 and 2017 (259,400 and 261,500 single).
// TC-40 line 11, the Tax Commission's 2016 "Worksheet to Determine Utah Exemption Amount": 75 % of
// the federal exemption amount after the federal phase-out (Form 1040 line 42; 2 % for each 2,500
// or part above the threshold).
//   Single high earner, federal AGI 300,000: 2016 17 steps, 34 %: 4,050 x 66 % = 2,673, x 75 % =
//   2,004.75 -> 2,005; 2017 16 steps, 32 %: 2,754 x 75 % = 2,065.50 -> 2,066.
//   Single itemizer, federal AGI 400,000: more than 122,500 above the threshold, no exemption.
// TC-40 line 14, the 2016 Line 14 Worksheet ("State Income Tax Deducted on Federal Return"): the
// itemizer's wages are 400,000; Schedule A state income taxes 20,000, real estate taxes 10,000,
// mortgage interest 15,000 and gifts 155,000, all subject to the limitation (lines 4, 9, 15, 19,
// 20, 27 and 28: 200,000). Federal Itemized Deductions Worksheet: 3 % of the income above the
// threshold, 4,218 (2016) or 4,155 (2017), below 80 % of 200,000: Schedule A line 29 195,782 or
// 195,845. Line 14 worksheet: line 3 200,000; line 5 200,000 - 195,782 = 4,218; line 6 195,782;
// line 7 0.97891; line 8 20,000 x 0.97891 = 19,578.20, to the dollar 19,578. Lines 12 less 14:
// 195,782 - 19,578 = 176,204. 2017: 20,000 x 195,845 / 200,000 = 19,584.50 -> 19,585; 195,845 -
// 19,585 = 176,260. (Taking the whole 20,000 out would leave 175,782 and 175,845.)
// 2017 credit: 6 % x (0 + 176,260) = 10,575.60, less 1.3 % x (400,000 - 13,978) = 5,018.29:
// 5,557.31; tax 5 % x 400,000 = 20,000 - 5,557 = 14,443. (2016 is checked to the lines above: its
// base phase-out amount was not found printed.)
TEST_F(Utah_Households, AboveTheFederalThresholdsTheExemptionsAndTheIncomeTaxesFollowTheFederalLimits) {
  const Household itemizer = Itemizing_Single(400000, 20000, 10000, 15000, 155000);
  const std::vector<Row> rows = {
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0}, {{48, 10, 2005}}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0}, {{48, 10, 2066}}},
      {"single itemizer above the limitation threshold", 2016, itemizer, {1, 0, 0, 0, 0},
       {{48, 7, 176204}, {48, 10, 0}}},
      {"single itemizer above the limitation threshold", 2017, itemizer, {1, 0, 0, 0, 0},
       {{48, 7, 176260}, {48, 10, 0}, {62, 10, 5557}, Net_Tax(14443)}},
  };
  Run("UT.ST", rows, {"49", "52", "59", "60", "62"});
}

}  // namespace ut_households
