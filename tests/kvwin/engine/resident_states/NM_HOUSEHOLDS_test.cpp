// New Mexico resident tax of the three households, 2016 to 2018, worked by hand from the PIT-1
// and PIT-ADJ instructions of each year: the tax rate tables, the federal standard deduction or
// the federal itemized deductions less the state income taxes they include, the federal exemption
// amount of 2016 and 2017 (4,050) and the New Mexico exemption of 2018 (4,150 for each federal
// exemption, 2019 N.M. Laws ch. 270), the net capital gain deduction (the greater of 1,000 and 40 % of the
// gain), and for the retired couple the exemptions for persons 65 or older (NMSA 7-2-5.2, PIT-ADJ
// Table 1: 6,000 each at a joint AGI above 33,000 up to 36,000) and the low- and middle-income
// exemption (NMSA 7-2-16: 2,500 each less 10 % of the joint AGI above 30,000), which the
// specification leaves to the preparer's entry.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace nm_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class New_Mexico_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double entered_exemptions;  // entered as a subtraction
  Lines lines;
};

TEST_F(New_Mexico_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  // Tax at the last bracket's start: single 93.50 + 176 + 235 = 504.50 at 16,000; joint 136 + 256 +
  // 376 = 768 at 24,000.
  const Case cases[] = {
      // Single 2017: 50,000 - 6,350 - 4,050 = 39,600: 504.50 + 4.9 % x 23,600 = 1,156.40 -> 1,660.90.
      {"single 2017", 2017, households::Single_Wage_Earner(), 0,
       {0, 50000, kAny, 6350, 4050, 39600, 1660.90, kAny, 1661}},
      // 2016: 50,000 - 6,300 - 4,050 = 39,650: 504.50 + 4.9 % x 23,650 = 1,158.85 -> 1,663.35.
      {"single 2016", 2016, households::Single_Wage_Earner(), 0,
       {0, 50000, kAny, 6300, 4050, 39650, 1663.35, kAny, 1663}},
      // 2018: 50,000 - 12,000 - the New Mexico exemption 4,150 = 33,850: 504.50 + 4.9 % x 17,850 =
      // 874.65 -> 1,379.15.
      {"single 2018", 2018, households::Single_Wage_Earner(), 0,
       {0, 50000, kAny, 12000, 4150, 33850, 1379.15, kAny, 1379}},
      // Family: capital gain deduction 40 % x 5,000 = 2,000 (above 1,000): 114,500; itemized 26,000
      // less the 6,000 income taxes added back = 20,000 (above 12,700); exemptions 4 x 4,050 =
      // 16,200; taxable 78,300: 768 + 4.9 % x 54,300 = 2,660.70 -> 3,428.70.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 0,
       {-2000, 114500, 20000, 12700, 16200, 78300, 3428.70, kAny, 3429}},
      // 2016: the same lines with the standard deduction of 12,600 below the itemized 20,000.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 0,
       {-2000, 114500, 20000, 12600, 16200, 78300, 3428.70, kAny, 3429}},
      // 2018: the income taxes added back are limited to the itemized excess over the standard
      // deduction, 26,000 - 24,000 = 2,000, so the deduction is the 24,000 standard deduction;
      // exemptions 4 x 4,150 = 16,600; taxable 73,900: 768 + 4.9 % x 49,900 = 2,445.10 -> 3,213.10.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 0,
       {-2000, 114500, 20000, 24000, 16600, 73900, 3213.10, kAny, 3213}},
      // Retired couple (social security and the pension taxed as federally): the exemptions for
      // age, 2 x 6,000, and the low- and middle-income exemption, 2 x 2,500 - 10 % x 5,000 = 4,500,
      // entered: 35,000 - 16,500 = 18,500, below the standard deduction (2016 15,100, 2017 15,200,
      // 2018 26,600) and the exemptions (8,100; 2018 8,300): no tax.
      {"retired couple 2017", 2017, households::Retired_Couple(), 16500,
       {-16500, 18500, kAny, 15200, 8100, kAny, 0, kAny, 0}},
      {"retired couple 2016", 2016, households::Retired_Couple(), 16500,
       {-16500, 18500, kAny, 15100, 8100, kAny, 0, kAny, 0}},
      {"retired couple 2018", 2018, households::Retired_Couple(), 16500,
       {-16500, 18500, kAny, 26600, 8300, kAny, 0, kAny, 0}},
      // Single high earner, wages 250,000 and interest 50,000, the federal standard deduction. PIT-1
      // takes the federal exemption amount of the federal return, which the Deduction for
      // Exemptions Worksheet of Form 1040 reduces by 2 % for each 2,500 or part above 259,400 (2016)
      // and 261,500 (2017).
      // 2016: 17 steps, 34 %: 2,673; 300,000 - 6,300 - 2,673 = 291,027: 504.50 + 4.9 % x 275,027 =
      // 13,476.32 -> 13,980.82.
      {"single high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 0,
       {0, 300000, kAny, 6300, 2673, 291027, 13980.82, kAny, 13981}},
      // 2017: 16 steps, 32 %: 2,754; 300,000 - 6,350 - 2,754 = 290,896: 504.50 + 4.9 % x 274,896 =
      // 13,469.90 -> 13,974.40.
      {"single high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 0,
       {0, 300000, kAny, 6350, 2754, 290896, 13974.40, kAny, 13974}},
      // 2018: the New Mexico exemption 4,150: 300,000 - 12,000 - 4,150 = 283,850: 504.50 + 4.9 % x
      // 267,850 = 13,124.65 -> 13,629.15.
      {"single high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 0,
       {0, 300000, kAny, 12000, 4150, 283850, 13629.15, kAny, 13629}},
  };
  for (const Case& c : cases) {
    // The federal exemptions, at the federal amount.
    Calculate_State("NM.ST", c.year, c.household, true, {c.household.exemptions}, {{50, 23, c.entered_exemptions}});
    Expect_Lines(c.lines, c.what);
  }
}

// Head of household, wages 20,000, one child, the federal earned income credit computed for one
// qualifying child (the working families tax credit, 10 % of it, is refundable and left out).
// The low- and middle-income exemption of PIT-1 (NMSA 7-2-16, the worksheet of the
// instructions): 2,500 for each of the two federal exemptions, whole at a head of household's
// adjusted gross income not above 30,000: 5,000, entered as a subtraction. 2016: 20,000 - 5,000 -
// the federal standard deduction 9,300 - the federal exemptions 8,100 leaves nothing (without the
// low- and middle-income exemption, 2,600 would owe 1.7 % x 2,600 = 44.20); 2017: 9,350 and
// 8,100; 2018: 18,000 and the New Mexico exemptions 2 x 4,150 = 8,300. No tax in any year.
TEST_F(New_Mexico_Households, HeadOfHouseholdWithLowIncome) {
  const Case cases[] = {
      {"head of household 2016", 2016, low_income_head::Head_Of_Household_Low_Income(), 5000,
       {-5000, 15000, kAny, 9300, 8100, kAny, 0, kAny, 0}},
      {"head of household 2017", 2017, low_income_head::Head_Of_Household_Low_Income(), 5000,
       {-5000, 15000, kAny, 9350, 8100, kAny, 0, kAny, 0}},
      {"head of household 2018", 2018, low_income_head::Head_Of_Household_Low_Income(), 5000,
       {-5000, 15000, kAny, 18000, 8300, kAny, 0, kAny, 0}},
  };
  for (const Case& c : cases) {
    Begin_State("NM.ST", c.year, c.household, true);
    Exemption_Counts({c.household.exemptions});
    Enter(50, 23, 1, c.entered_exemptions);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines(c.lines, c.what);
  }
}

}  // namespace nm_households
