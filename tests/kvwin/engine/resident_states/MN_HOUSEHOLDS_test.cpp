// Minnesota resident tax of the four households, 2016 to 2018, worked by hand from the Form M1
// instructions of each year: the rate schedules (2016: 5.35 % to 25,180 single and 36,820 joint,
// 7.05 % to 82,740 and 146,270), 2016 and 2017 from federal taxable income (the federal
// standard deduction or the federal itemized deductions less the state income tax addition, and
// the federal exemption of 4,050), 2018 the Minnesota standard deduction (13,000 joint, 1,300 for
// each box of age 65), Schedule M1SA itemized deductions and the exemption of 4,150; and the
// Schedule M1M social security subtraction of 2017 on (the lesser of the taxable benefits and 4,500 joint,
// reduced above 77,000 of provisional income), which the specification leaves to the preparer's
// entry. The Schedule M1MA marriage credit of the two-earner couple is left out of the
// specification and of these figures.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace mn_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Minnesota_Households : public state_lines::State_Household_Plan {};

// The retired couple with a pension of 24,000, so that the taxable benefits stay below the
// subtraction's limit: Social Security Benefits Worksheet 12,000 + 24,000 + 2,000 = 38,000; 6,000
// above 32,000, half of it 3,000 taxable; federal AGI 29,000.
Household Retired_Couple_Smaller_Pension() {
  Household h = households::Retired_Couple();
  h.pension = 24000;
  return h;
}

struct Case {
  const char* what;
  int year;
  Household household;
  double persons;              // exemption count (2017 the federal count)
  double social_security_sub;  // entered subtraction
  Lines lines;
};

TEST_F(Minnesota_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const Case cases[] = {
      // Single 2016: federal taxable income 39,650: 5.35 % x 25,180 = 1,347.13 + 7.05 % x 14,470 =
      // 1,020.14 -> 2,367.27.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 6300, 4050, 39650, 2367.265, kAny, 2367}},
      // Family 2016: taxable 116,500 - 20,000 - 16,200 = 80,300: 5.35 % x 36,820 = 1,969.87 +
      // 7.05 % x 43,480 = 3,065.34 -> 5,035.21.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 20000, 12600, 16200, 80300, 5035.21, kAny, 5035}},
      // Retired couple 2016: no social security subtraction before 2017: 29,000 - 15,100 (12,600 + 2
      // x 1,250) - 8,100 = 5,800 x 5.35 % = 310.30.
      {"retired couple 2016", 2016, Retired_Couple_Smaller_Pension(), 2, 0,
       {0, 29000, kAny, 15100, 8100, 5800, 310.30, kAny, 310}},
      // Head of household, wages 20,000, one child (the working family credit is refundable and
      // left out). 2016: 20,000 - 9,300 - 8,100 = 2,600 x 5.35 % = 139.10. 2017: 20,000 - 9,350 -
      // 8,100 = 2,550 x 5.35 % = 136.43. 2018: the Minnesota standard deduction of 9,550 and 2 x
      // 4,150: 2,150 x 5.35 % = 115.03.
      {"head of household 2016", 2016, head, 2, 0, {0, 20000, kAny, 9300, 8100, 2600, 139.10, kAny, 139}},
      {"head of household 2017", 2017, head, 2, 0, {0, 20000, kAny, 9350, 8100, 2550, 136.425, kAny, 136}},
      {"head of household 2018", 2018, head, 2, 0, {0, 20000, kAny, 9550, 8300, 2150, 115.025, kAny, 115}},
      // Single 2017: federal taxable income 39,600: 5.35 % x 25,390 = 1,358.37 + 7.05 % x 14,210 =
      // 1,001.81 -> 2,360.17.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 6350, 4050, 39600, 2360.1715, kAny, 2360}},
      // 2018: 50,000 - 6,500 - 4,150 = 39,350: 1,385.12 + 7.05 % x 13,460 = 948.93 -> 2,334.05.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 6500, 4150, 39350, 2334.0445, kAny, 2334}},
      // Family 2017 (pension taxed): itemized 26,000 less the 6,000 addition = 20,000; exemptions 4
      // x 4,050; taxable 116,500 - 20,000 - 16,200 = 80,300: 5.35 % x 37,110 = 1,985.39 + 7.05 % x
      // 43,190 = 3,044.90 -> 5,030.28.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 20000, 12700, 16200, 80300, 5030.28, kAny, 5030}},
      // 2018, Schedule M1SA: 4,000 contributions + 4,000 real estate taxes + 12,000 mortgage
      // interest = 20,000 (above 13,000); exemptions 4 x 4,150; taxable 79,900: 5.35 % x 37,850 =
      // 2,024.98 + 7.05 % x 42,050 = 2,964.53 -> 4,989.50.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 20000, 13000, 16600, 79900, 4989.50, kAny, 4990}},
      // Retired couple (pension 24,000): provisional income 29,000 - 3,000 + 12,000 = 38,000, below
      // 77,000: the subtraction is the 3,000 of taxable benefits; 26,000 - 15,200 (12,700 + 2 x
      // 1,250) - 8,100 = 2,700 x 5.35 % = 144.45.
      {"retired couple 2017", 2017, Retired_Couple_Smaller_Pension(), 2, 3000,
       {-3000, 26000, kAny, 15200, 8100, 2700, 144.45, kAny, 144}},
      // 2018: 26,000 - 15,600 (13,000 + 2 x 1,300) - 8,300 = 2,100 x 5.35 % = 112.35.
      {"retired couple 2018", 2018, Retired_Couple_Smaller_Pension(), 2, 3000,
       {-3000, 26000, kAny, 15600, 8300, 2100, 112.35, kAny, 112}},
  };
  for (const Case& c : cases) {
    Calculate_State("MN.ST", c.year, c.household, true, {c.persons}, {{50, 23, c.social_security_sub}});
    if (c.household.pension == 24000) EXPECT_DOUBLE_EQ(Federal_Agi(), 29000) << c.what;
    Expect_Lines(c.lines, c.what);
  }
}

// Single high earner, wages 250,000 and interest 50,000, the standard deduction: federal AGI
// 300,000. Minnesota starts from federal taxable income (M1 line 1) and phases the personal
// exemption out from a lower income than the federal return does (Schedule M1M line 2, "Personal
// exemption phase out"; Minnesota Department of Revenue, "Phase-out of Personal Exemption(s)
// Addition": 2 % for each 2,500 of federal AGI above 184,850 single for 2016; the 2017 Form M1
// instructions, line 3: 186,350 single). The addition is the part of the exemption Minnesota
// takes away beyond what the federal worksheet took away; the preparer enters it among the other
// additions. Itemized deduction limitation of M1M line 1: none (no Schedule A).
//   2016: federal: 40,600 above 259,400, 17 steps, 34 %: exemption 4,050 x 66 % = 2,673, taxable
//         300,000 - 6,300 - 2,673 = 291,027. Minnesota: 115,150 above 184,850, 47 steps, 94 %:
//         3,807 taken away against the federal 1,377: addition 2,430; taxable 293,457. Tax
//         (single schedule): 1,347.13 at 25,180 + 7.05 % x 57,560 = 4,057.98 + 7.85 % x 72,910 =
//         5,723.44 + 9.85 % x 137,807 = 13,573.99 -> 24,702.53.
//   2017: federal: 38,500 above 261,500, 16 steps, 32 %: 2,754, taxable 290,896. Minnesota:
//         113,650 above 186,350, 46 steps, 92 %: 3,726 against 1,296: addition 2,430; taxable
//         293,326: 1,358.37 at 25,390 + 7.05 % x 58,010 = 4,089.71 + 7.85 % x 73,500 = 5,769.75
//         + 9.85 % x 136,426 = 13,437.96 -> 24,655.78.
// (Schedule M1MT: 6.75 % of at most 300,000 is 20,250, below the regular tax: no alternative
// minimum tax.)
//   2018: Minnesota starts from federal AGI (M1 line 1) with its own standard deduction, 6,500
//         single (line 4), and its own exemption of 4,150 (line 5), which the Worksheet for Line 5
//         of the 2018 Form M1 instructions phases out by 2 % for each 2,500 of federal AGI, or part
//         of it, above 190,050 single: 109,950 above, 44 steps, 88 %: 4,150 x 12 % = 498. The
//         specification gives the whole 4,150; the preparer enters the 3,652 taken away as an
//         addition. Taxable 303,652 - 6,500 - 4,150 = 293,002 (300,000 - 6,500 - 498): 2018
//         single schedule 5.35 % x 25,890 = 1,385.115 + 7.05 % x 59,170 = 4,171.485 + 7.85 % x
//         74,960 = 5,884.36 + 9.85 % x 132,982 = 13,098.727 -> 24,539.69 (M1MT: 6.75 % of at
//         most 300,000 is below it).
TEST_F(Minnesota_Households, SingleHighEarnerAddsBackThePhasedOutExemption) {
  struct High {
    Case c;
    double addition;  // the part of the exemption phased out, entered among the additions
  };
  const High cases[] = {
      {{"single high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0,
        {2430, 302430, kAny, 6300, 2673, 293457, 24702.5345, kAny, 24703}},
       2430},
      {{"single high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0,
        {2430, 302430, kAny, 6350, 2754, 293326, 24655.781, kAny, 24656}},
       2430},
      {{"single high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0,
        {3652, 303652, kAny, 6500, 4150, 293002, 24539.687, kAny, 24540}},
       3652},
  };
  for (const High& h : cases) {
    const Case& c = h.c;
    Calculate_State("MN.ST", c.year, c.household, true, {c.persons}, {{50, 9, h.addition}});
    // 2016 and 2017 start from the federal taxable income.
    if (c.year < 2018) EXPECT_DOUBLE_EQ(Federal_Taxable(), c.lines.taxable - h.addition) << c.what;
    Expect_Lines(c.lines, c.what);
  }
}

}  // namespace mn_households
