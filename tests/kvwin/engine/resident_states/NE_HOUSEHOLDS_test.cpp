// Nebraska resident tax of the four households and of a single high earner, 2016 to 2018, worked
// by hand from the Form 1040N booklet of each year: the rate schedules indexed for the year (2017:
// 3,090 / 18,510 / 29,830 single, 6,170 / 37,030 / 59,660 joint; 2018: 3,150 / 18,880 / 30,420
// single, 6,290 / 37,760 / 60,840 joint), the standard deduction (2017 the federal one, 2018 6,750
// / 13,500 with 1,300 for each box of age 65), the itemized deductions less state income taxes,
// the personal exemption credit (132 each for 2017, the department's Tax Rate Chronologies, Table
// 1; 134 for 2018, Neb. Rev. Stat. 77-2716.01(1)(b)), Schedule I's subtraction of the social
// security benefits of a return with federal AGI up to 58,000 joint (43,000 other), and the
// additional tax above the federal threshold for the limitation of itemized deductions (2016 and
// 2017).
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ne_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Nebraska_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double persons;  // credit kind 1
  Lines lines;
};

TEST_F(Nebraska_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  // Tax at the third limit: 2017 single 76.01 + 541.24 + 567.13 = 1,184.39, joint 151.78 +
  // 1,083.19 + 1,133.76 = 2,368.73; 2018 single 77.49 + 552.12 + 578.15 = 1,207.77, joint 154.73
  // + 1,104.60 + 1,156.31 = 2,415.64.
  // 2016 (the 2016 rate schedules, the exemption credit of 131): tax at the third limit single
  // 75.28 + 537.38 + 562.12 = 1,174.78, joint 150.55 + 1,074.41 + 1,124.75 = 2,349.71.
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const Case cases[] = {
      // Single 2016: 50,000 - 6,300 = 43,700: 1,174.78 + 6.84 % x 14,110 = 965.12 -> 2,139.90, less
      // 131.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1,
       {0, 50000, kAny, 6300, kAny, 43700, 2139.903, 131, 2009}},
      // Family 2016: taxable 96,500: 2,349.71 + 6.84 % x 37,320 = 2,552.69 -> 4,902.40, less 524.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4,
       {0, 116500, 20000, 12600, kAny, 96500, 4902.396, 524, 4378}},
      // Retired couple 2016: 30,000 - (12,600 + 2 x 1,250) = 14,900: 150.55 + 3.51 % x 8,780 =
      // 308.18 -> 458.73, less 262.
      {"retired couple 2016", 2016, households::Retired_Couple(), 2,
       {-5000, 30000, kAny, 15100, kAny, 14900, 458.730, 262, 197}},
      // Head of household, wages 20,000, one child (the Nebraska earned income credit is refundable
      // and left out). 2016: 20,000 - 9,300 = 10,700: 2.46 % x 5,710 = 140.47 + 3.51 % x 4,990 =
      // 175.15 -> 315.62, less 262. 2017: 20,000 - 9,350 = 10,650: 141.70 + 3.51 % x 4,890 = 171.64
      // -> 313.34, less 264. 2018: 20,000 - 9,900 = 10,100: 144.40 + 3.51 % x 4,230 = 148.47 ->
      // 292.88, less 268.
      {"head of household 2016", 2016, head, 2, {0, 20000, kAny, 9300, kAny, 10700, 315.615, 262, 54}},
      {"head of household 2017", 2017, head, 2, {0, 20000, kAny, 9350, kAny, 10650, 313.335, 264, 49}},
      {"head of household 2018", 2018, head, 2, {0, 20000, kAny, 9900, kAny, 10100, 292.875, 268, 25}},
      // Single: 50,000 - 6,350 = 43,650: 1,184.39 + 6.84 % x 13,820 = 945.29 -> 2,129.68, less 132.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1,
       {0, 50000, kAny, 6350, kAny, 43650, 2129.676, 132, 1998}},
      // 50,000 - 6,750 = 43,250: 1,207.77 + 6.84 % x 12,830 = 877.57 -> 2,085.34, less 134.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1,
       {0, 50000, kAny, 6750, kAny, 43250, 2085.339, 134, 1951}},
      // Family (pension taxed): itemized 26,000 - 6,000 = 20,000; taxable 96,500: 2,368.73 + 6.84 %
      // x 36,840 = 2,519.86 -> 4,888.59, less 4 x 132 = 528.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4,
       {0, 116500, 20000, 12700, kAny, 96500, 4888.587, 528, 4361}},
      // 2018: 2,415.64 + 6.84 % x 35,660 = 2,439.14 -> 4,854.78, less 4 x 134 = 536.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4,
       {0, 116500, 20000, 13500, kAny, 96500, 4854.783, 536, 4319}},
      // Retired couple: federal AGI 35,000 (at most 58,000): the 5,000 of taxable benefits
      // subtracted, 30,000; 2017 federal standard deduction 12,700 + 2 x 1,250 = 15,200; taxable
      // 14,800: 151.78 + 3.51 % x 8,630 = 302.91 -> 454.70, less 264.
      {"retired couple 2017", 2017, households::Retired_Couple(), 2,
       {-5000, 30000, kAny, 15200, kAny, 14800, 454.695, 264, 191}},
      // 2018: 13,500 + 2 x 1,300 = 16,100; taxable 13,900: 154.73 + 3.51 % x 7,610 = 267.11 ->
      // 421.85, less 268.
      {"retired couple 2018", 2018, households::Retired_Couple(), 2,
       {-5000, 30000, kAny, 16100, kAny, 13900, 421.845, 268, 154}},
  };
  for (const Case& c : cases) {
    Calculate_State("NE.ST", c.year, c.household, true, {c.persons});
    Expect_Lines(c.lines, c.what);
  }
}

// Single high earner, wages 250,000 and interest 50,000, the standard deduction (Nebraska AGI
// 300,000). Above the federal itemized deduction threshold the Nebraska tax is increased by the
// Nebraska Additional Tax Rate Schedule (Neb. Rev. Stat. 77-2716.03; the Tax Calculation Schedule's
// note sends federal AGI above the threshold to it): the top rate 6.84 % on 10 % of the federal AGI
// above the threshold (at most the Nebraska taxable income) less the schedule's tax on that 10 %
// (which is what the published 2013 Additional Tax Rate Schedule tabulates: 0.438 % of the AGI
// above 250,000 single, 105.12 at 274,000, 0.333 % above). The preparer works it on the Nebraska
// Tax Worksheet in whole dollars and enters it as the Other Tax Adjustment of the resident
// worksheet (row 18).
//   2016: threshold 259,400 (single; the Itemized Deductions Worksheet of the 2016 Schedule A
//         instructions, line 29, where the federal limitation starts);
//         10 % x 40,600 = 4,060: 6.84 % x 4,060 = 277.70 less 2.46 % x 3,060 + 3.51 % x 1,000 =
//         110.38: 167.33, 167. Taxable 300,000 - 6,300 = 293,700:
//         1,174.78 + 6.84 % x 264,110 = 18,065.12 -> 19,239.90, 19,240; line 15 19,240 + 167 =
//         19,407, less the credit 131: 19,276.
//   2017: threshold 261,500; 10 % x 38,500 = 3,850: 263.34 less 2.46 % x 3,090 + 3.51 % x 760 =
//         102.69: 160.65, 161. Taxable 293,650: 1,184.39 + 6.84 % x 263,820 = 18,045.29 ->
//         19,229.68, 19,230; 19,230 + 161 = 19,391, less the credit 132: 19,259.
//   2018: no additional tax (Nebraska Department of Revenue, "Tax Rate Chronologies", Table 1,
//         note 12: "The additional Tax Rate Schedule is not applicable for tax years 2018 through
//         2025"). Standard deduction 6,750 (L.B. 1090); taxable 293,250: 1,207.77 at 30,420 +
//         6.84 % x 262,830 = 17,977.57 -> 19,185.34, 19,185, less the credit 134: 19,051.
TEST_F(Nebraska_Households, SingleHighEarnerWithTheAdditionalTax) {
  struct High {
    int year;
    double standard, taxable, regular_tax, additional_tax, credit, net_tax;
  };
  const High cases[] = {
      {2016, 6300, 293700, 19239.90, 167, 131, 19276},
      {2017, 6350, 293650, 19229.68, 161, 132, 19259},
      {2018, 6750, 293250, 19185.339, 0, 134, 19051},
  };
  for (const High& c : cases) {
    const std::string what = "single high earner " + std::to_string(c.year);
    Calculate_State("NE.ST", c.year, households::Single_High_Earner_With_Interest(), true, {1},
                    {{48, 18, c.additional_tax}});
    Expect_Lines({0, 300000, kAny, c.standard, kAny, c.taxable, c.regular_tax, c.credit, c.net_tax}, what);
  }
}

}  // namespace ne_households
