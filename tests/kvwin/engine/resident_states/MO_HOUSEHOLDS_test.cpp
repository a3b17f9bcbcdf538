// Missouri resident tax of the four households and a single high earner, 2016 to 2018, worked by
// hand from the Form MO-1040 and MO-A instructions of each year: the tax rate chart (2016 315 plus
// 6 % above 9,000, in steps of 1,000; 2017 315 plus 6 % above 9,072; 2018 324 plus 5.9 % above
// 9,253), the federal standard deduction, the federal income tax deduction (the federal tax less
// credits, at most 5,000, 10,000 on a joint return), the 2016 and 2017 exemptions (2,100 a spouse,
// 1,200 a dependent, 1,400 more for a head of household; none from 2018), the social security
// subtraction, and the MO-A itemized deductions (federal itemized deductions less state income
// taxes, plus the social security and Medicare taxes, which the specification leaves to an entered
// amount, as it leaves the private pension exemption).
// The chart's tax is in whole dollars, as the form carries it.
// Federal income tax of each household from the Form 1040 instructions (tax table on the federal
// taxable income of households.h; the family's gain by the Qualified Dividends and Capital Gain
// Tax Worksheet, less its child tax credit).
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace mo_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Missouri_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double spouses, dependents;  // exemption kinds 1 and 2
  double fica;                 // entered with the itemized deductions
  double pension_exemption;    // entered subtraction
  Lines lines;
};

TEST_F(Missouri_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single 2016: federal tax 5,690 (table on 39,650), at most 5,000. 50,000 - 6,300 - 5,000 -
      // 2,100 = 36,600: 315 + 6 % x 27,600 = 1,656 -> 1,971.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0, 0, 0,
       {0, 50000, kAny, 6300, 2100, 36600, 1971, kAny, 1971}},
      // Family 2016: itemized 27,650 as for 2017; federal tax 9,471 (table on the 69,300 of ordinary
      // income, the gain at 0 % inside the 15 % bracket) - 1,650 = 7,821; exemptions 6,600.
      // 116,500 - 27,650 - 7,821 - 6,600 = 74,429: 315 + 6 % x 65,429 = 3,925.74 -> 4,240.74.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 2, 2, 7650, 0,
       {0, 116500, 27650, kAny, 6600, 74429, 4240.74, kAny, 4241}},
      // Retired couple 2016: 35,000 - 11,000 = 24,000; standard deduction 12,600 + 2 x 1,250 =
      // 15,100; federal tax 1,183 (table on 11,800); exemptions 4,200: 3,517: 60 + 3 % x 517 =
      // 15.51 -> 75.51.
      {"retired couple 2016", 2016, households::Retired_Couple(), 2, 0, 0, 6000,
       {-11000, 24000, kAny, 15100, 4200, 3517, 75.51, kAny, 76}},
      // Single 2017: federal tax 5,645 (table on 39,600), at most 5,000. 50,000 - 6,350 - 5,000 -
      // 2,100 = 36,550: 315 + 6 % x 27,478 = 1,648.68 -> 1,963.68.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0, 0, 0,
       {0, 50000, kAny, 6350, 2100, 36550, 1964, kAny, 1964}},
      // 2018: federal tax 4,373 (table on 38,000). 50,000 - 12,000 - 4,373 = 33,627: 324 + 5.9 % x
      // 24,374 = 1,438.066 -> 1,762.07.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0, 0, 0,
       {0, 50000, kAny, 12000, 0, 33627, 1762, kAny, 1762}},
      // Family 2017: the private pension exemption is gone (Missouri AGI 116,500 far above 32,000).
      // Itemized: 26,000 - 6,000 + social security and Medicare taxes 7.65 % x 100,000 = 7,650:
      // 27,650. Federal tax 9,466 - 1,650 = 7,816. Exemptions 2 x 2,100 + 2 x 1,200 = 6,600.
      // 116,500 - 27,650 - 7,816 - 6,600 = 74,434: 315 + 6 % x 65,362 = 3,921.72 -> 4,236.72.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 2, 2, 7650, 0,
       {0, 116500, 27650, kAny, 6600, 74434, 4237, kAny, 4237}},
      // 2018: 27,650 above the standard deduction of 24,000; federal tax 11,445 - 4,000 = 7,445.
      // 116,500 - 27,650 - 7,445 = 81,405: 324 + 5.9 % x 72,152 = 4,256.968 -> 4,580.97.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 2, 2, 7650, 0,
       {0, 116500, 27650, kAny, 0, 81405, 4581, kAny, 4581}},
      // Retired couple 2017: the 5,000 of taxable benefits subtracted; the private pension
      // exemption (MO-A Part 2 Section B): Missouri AGI 35,000 less the taxable benefits 5,000 =
      // 30,000 is below 32,000, so the whole 6,000 (the most for one pension). 35,000 - 11,000 =
      // 24,000; standard deduction 12,700 + 2 x 1,250 = 15,200; federal tax 1,173 (table on 11,700);
      // exemptions 4,200: 3,427: 60 + 3 % x 403 = 12.09 -> 72.09 (the schedule's 2.976 % of the
      // bracket gives 71.99; both 72).
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 0, 0, 6000,
       {-11000, 24000, kAny, 15200, 4200, 3427, kAny, kAny, 72}},
      // 2018: standard deduction 24,000 + 2 x 1,300 = 26,600: 24,000 - 26,600 - 843 = -3,443, no
      // tax.
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 0, 0, 6000,
       {-11000, 24000, kAny, 26600, 0, -3443, 0, kAny, 0}},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction: the federal
      // income tax (Tax Rate Schedule X: 2016 46,278.75 + 33 % x (291,027 - 190,150) = 79,568.16;
      // 2017 79,394.93, households.h; 2018 45,689.50 + 35 % x (288,000 - 200,000) = 76,489.50) is
      // far above the limit of 5,000 for a single return. 2016: 300,000 - 6,300 - 5,000 - 2,100 =
      // 286,600: 315 + 6 % x 277,600 = 16,656 -> 16,971.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 6300, 2100, 286600, 16971, kAny, 16971}},
      // 2017: 300,000 - 6,350 - 5,000 - 2,100 = 286,550: 315 + 6 % x 277,478 = 16,648.68 ->
      // 16,963.68.
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 6350, 2100, 286550, 16963.68, kAny, 16964}},
      // 2018: no exemption; 300,000 - 12,000 - 5,000 = 283,000: 324 + 5.9 % x 273,747 = 16,151.073
      // -> 16,475.07.
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 12000, 0, 283000, 16475.073, kAny, 16475}},
  };
  for (const Case& c : cases) {
    Calculate_State("MO.ST", c.year, c.household, true, {c.spouses, c.dependents},
                    {{52, 10, c.fica}, {50, 23, c.pension_exemption}});
    Expect_Lines(c.lines, c.what);
  }
}

// A head of household with wages of 20,000 and one child (no federal income tax after the child
// tax credit). 2016: 20,000 - 9,300 - exemptions 2,100 + 1,200 + 1,400 = 6,000: the chart's 165 at
// 6,000. 2017: 20,000 - 9,350 - 4,700 = 5,950: 125 + 4 % x 910 = 161.40 (the schedule's 3.968 %
// of its bracket gives 161.11; both 161). 2018: no exemptions; 20,000 - 18,000 = 2,000: the
// chart's 15 + 2 % x 972 = 34.44, the schedule's 2.043 % of its bracket 34.86: 35.
TEST_F(Missouri_Households, HeadOfHouseholdWithLowIncome) {
  struct Head {
    int year;
    double standard, exemptions, taxable, tax;
  };
  const Head cases[] = {{2016, 9300, 4700, 6000, 165}, {2017, 9350, 4700, 5950, 161}, {2018, 18000, 0, 2000, 35}};
  for (const Head& c : cases) {
    Begin_State("MO.ST", c.year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({1, 1, 1});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines({0, 20000, kAny, c.standard, c.exemptions, c.taxable, kAny, kAny, c.tax},
                 std::to_string(c.year));
  }
}

// The 2017 chart's constants above 9,072 and the 10,000 limit of a joint return: a couple with
// wages of 200,000 and no other income, standard deduction. Federal 2017: 200,000 - 12,700 - 8,100 =
// 179,200: 29,752.50 + 28 % x 26,100 = 37,060.50 (the rate schedule). Missouri: 200,000 -
// 12,700 - 10,000 - 4,200 = 173,100: 315 + 6 % x 164,028 = 9,841.68 -> 10,156.68; a single limit
// of 5,000 would give 10,456.68.
TEST_F(Missouri_Households, JointReturnDeductsUpToTenThousandOfFederalTax) {
  Household h = households::Single_Wage_Earner(150000);
  h.name = "couple with wages of 200,000";
  h.status = 2;
  h.exemptions = 2;
  h.spouse_wages = 50000;
  Calculate_State("MO.ST", 2017, h, true, {2});
  Expect_Lines({0, 200000, kAny, 12700, 4200, 173100, 10157, kAny, 10157}, "joint 2017");
}

}  // namespace mo_households
