// Maine resident tax of the three households and a single high earner, 2016 to 2018, worked by
// hand from the Form 1040ME instructions of each year: the tax rate schedules, the standard
// deduction (2017 11,600 / 23,200 of 36 M.R.S. 5124-C with the federal additional amount for age;
// 2018 the federal one), the itemized deductions less income taxes, the exemptions (2016 and 2017
// the federal 4,050 for each federal exemption, phased out as federally; 2018 4,150 for the
// taxpayer and the spouse), Schedule 1's subtraction of taxable
// social security and its pension deduction (at most 10,000 a recipient, less the recipient's
// social security), and the 2018 dependent exemption credit of 300 a dependent, which the
// specification leaves to the preparer's entry.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace me_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Maine_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  bool pension_taxed;
  double persons;           // exemption count of kind 1 (2017: the federal count)
  double dependent_credit;  // entered credit
  Lines lines;
};

TEST_F(Maine_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single 2017: 50,000 - 11,600 - 4,050 = 34,350: 1,220.90 (5.8 % of 21,050) + 6.75 % x 13,300
      // = 897.75 -> 2,118.65.
      {"single 2017", 2017, households::Single_Wage_Earner(), true, 1, 0,
       {0, 50000, kAny, 11600, 4050, 34350, 2118.65, kAny, 2119}},
      // 2016: the 2017 deduction and exemption; 34,350 is below the 2016 schedule's 37,500: the same
      // 2,118.65.
      {"single 2016", 2016, households::Single_Wage_Earner(), true, 1, 0,
       {0, 50000, kAny, 11600, 4050, 34350, 2118.65, kAny, 2119}},
      // 2018: 50,000 - 12,000 - 4,150 = 33,850: 1,244.10 + 6.75 % x 12,400 = 837 -> 2,081.10.
      {"single 2018", 2018, households::Single_Wage_Earner(), true, 1, 0,
       {0, 50000, kAny, 12000, 4150, 33850, 2081.10, kAny, 2081}},
      // Single earning 100,000, above where the standard deduction starts to be phased out. 2017
      // (5124-B(3): from 70,000 over 75,000): 11,600 x (1 - 30,000 / 75,000) = 6,960; taxable
      // 100,000 - 6,960 - 4,050 = 88,990: 1,220.90 + 6.75 % x 28,950 = 1,954.13 + 7.15 % x 38,990 =
      // 2,787.79 -> 5,962.81.
      {"single of 100,000 2017", 2017, households::Single_Wage_Earner(100000), true, 1, 0,
       {0, 100000, kAny, 6960, 4050, 88990, 5962.81, kAny, 5963}},
      // 2016 (5124-B(3) as for 2017): 6,960; taxable 88,990; 2016 schedule #1: 1,220.90 + 6.75 % x
      // 16,450 = 1,110.38 (2,331.28 at 37,500) + 7.15 % x 51,490 = 3,681.54 -> 6,012.81.
      {"single of 100,000 2016", 2016, households::Single_Wage_Earner(100000), true, 1, 0,
       {0, 100000, kAny, 6960, 4050, 88990, 6012.81, kAny, 6013}},
      // 2018 (5124-C(2): from 80,000 over 75,000; the 2018 standard deduction worksheet):
      // 12,000 x (1 - 20,000 / 75,000) = 8,800; taxable 100,000 - 8,800 - 4,150 = 87,050: 1,244.10 +
      // 6.75 % x 29,300 = 1,977.75 + 7.15 % x 36,300 = 2,595.45 -> 5,817.30.
      {"single of 100,000 2018", 2018, households::Single_Wage_Earner(100000), true, 1, 0,
       {0, 100000, kAny, 8800, 4150, 87050, 5817.30, kAny, 5817}},
      // Family: the 10,000 employer pension is within the pension deduction (no social security):
      // Maine AGI 106,500, below the 140,000 where the deductions start to be phased out. Itemized:
      // 4,000 contributions + 10,000 taxes - 6,000 income taxes + 12,000 interest = 20,000, below
      // the standard deduction 23,200; 4 exemptions of 4,050; taxable 106,500 - 23,200 - 16,200 =
      // 67,100: 2,441.80 (5.8 % of 42,100) + 6.75 % x 25,000 = 1,687.50 -> 4,129.30.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), false, 4, 0,
       {-10000, 106500, 20000, 23200, 16200, 67100, 4129.30, kAny, 4129}},
      // 2016: the same, 67,100 below the 2016 schedule #3's 75,000.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), false, 4, 0,
       {-10000, 106500, 20000, 23200, 16200, 67100, 4129.30, kAny, 4129}},
      // 2018: standard deduction 24,000; exemptions 2 x 4,150 (far below the phase-out); taxable
      // 74,200: 2,488.20 + 6.75 % x 31,300 = 2,112.75 -> 4,600.95, less the dependent credit 600.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), false, 2, 600,
       {-10000, 106500, 20000, 24000, 8300, 74200, 4600.95, 600, 4001}},
      // Retired couple: the pension deduction of the recipient (10,000 less 12,000 of benefits) is
      // 0; the 5,000 of taxable benefits is subtracted: 30,000, below the standard deduction (2017
      // 23,200 + 2 x 1,250 = 25,700 with 8,100 of exemptions; 2018 26,600 with 8,300): no tax.
      {"retired couple 2017", 2017, households::Retired_Couple(), true, 2, 0,
       {-5000, 30000, kAny, 25700, 8100, kAny, 0, kAny, 0}},
      {"retired couple 2018", 2018, households::Retired_Couple(), true, 2, 0,
       {-5000, 30000, kAny, 26600, 8300, kAny, 0, kAny, 0}},
      {"retired couple 2016", 2016, households::Retired_Couple(), true, 2, 0,
       {-5000, 30000, kAny, 25700, 8100, kAny, 0, kAny, 0}},
      // Single high earner, wages 250,000 and interest 50,000: Maine AGI 300,000, far above where
      // the standard deduction is phased out completely (2016 and 2017 from 70,000 over 75,000;
      // 2018 from 80,000). 2016 and 2017: the exemption is the federal deduction for exemptions
      // (36 M.R.S. 5126), phased out as on the federal return (Form 1040 Deduction for Exemptions
      // Worksheet): 2016 AGI 40,600 above 259,400, 17 steps of 2,500 or part, 34 %: 4,050 - 1,377 =
      // 2,673; 2017 38,500 above 261,500, 16 steps, 32 %: 4,050 - 1,296 = 2,754.
      // 2016: taxable 297,327: 2,331.275 at 37,500 (schedule #1) + 7.15 % x 259,827 = 18,577.63 ->
      // 20,908.91.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), true, 1, 0,
       {0, 300000, kAny, 0, 2673, 297327, 20908.905, kAny, 20909}},
      // 2017: taxable 297,246: 3,175.025 at 50,000 + 7.15 % x 247,246 = 17,678.089 -> 20,853.11.
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), true, 1, 0,
       {0, 300000, kAny, 0, 2754, 297246, 20853.114, kAny, 20853}},
      // 2018 (the line 18 phase-out worksheet): 33,300 above 266,700 is 0.2664 of 125,000: 4,150 -
      // 1,105.56 = 3,044.44, 3,044 on line 18 (the form's lines are whole dollars); taxable
      // 296,956: 3,221.85 + 7.15 % x 246,206 = 17,603.73 -> 20,825.58.
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), true, 1, 0,
       {0, 300000, kAny, 0, 3044, 296956, 20825.579, kAny, 20826}},
  };
  for (const Case& c : cases) {
    Calculate_State("ME.ST", c.year, c.household, c.pension_taxed, {c.persons}, {{62, 15, c.dependent_credit}});
    Expect_Lines(c.lines, c.what);
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed
// (the Maine earned income credit is refundable and left out). 2016 and 2017: the standard
// deduction of a head of household, 1.5 times the single 11,600 of 36 M.R.S. 5124-B = 17,400, and
// two federal exemptions of 4,050 = 8,100 leave nothing to tax. 2018: the federal standard
// deduction of a head of household 18,000 and the exemption 4,150 of the taxpayer (line 18)
// leave nothing either; the dependent exemption credit finds no tax.
TEST_F(Maine_Households, HeadOfHouseholdWithLowIncomeOwesNoTax) {
  struct Head {
    int year;
    double persons;
    Lines lines;
  };
  const Head cases[] = {
      {2016, 2, {0, 20000, kAny, 17400, 8100, kAny, 0, kAny, 0}},
      {2017, 2, {0, 20000, kAny, 17400, 8100, kAny, 0, kAny, 0}},
      {2018, 1, {0, 20000, kAny, 18000, 4150, kAny, 0, kAny, 0}},
  };
  for (const Head& c : cases) {
    Begin_State("ME.ST", c.year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({c.persons});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    if (c.year == 2018) Enter(62, 15, 1, 300);
    Calculate();
    Expect_Lines(c.lines, "head of household " + std::to_string(c.year));
  }
}

// The 2018 personal exemption phase-out (36 M.R.S. 5126-A(2); Form 1040ME 2018 instructions, the
// worksheet for the phase-out of the personal exemption deduction of line 18): the exemption of
// 4,150 a person is reduced by the share of the Maine adjusted gross income above 266,700 single,
// 320,000 joint and 160,000 separate over 125,000 (62,500 separate), the whole exemption at most.
// At these incomes the standard deduction and the itemized deductions are phased out completely
// (2018: from 80,000 single and separate and 160,000 joint over 75,000 and 150,000), and the tax is
// that of Schedule #1 (single and separate: 1,244.10 at 21,450, 3,221.85 at 50,750, 7.15 % above)
// or Schedule #3 (joint: 2,488.20 at 42,900, 6,447.08 at 101,550, 7.15 % above).
TEST_F(Maine_Households, PersonalExemptionPhasedOutAboveTheThresholds2018) {
  Household separate = households::Single_Wage_Earner(185000);
  separate.status = 3;
  Household family = households::Married_Couple_Two_Children();
  family.wages = 336000;
  const Case cases[] = {
      // Single of 291,700: 25,000 above 266,700 is 0.2 of 125,000: 4,150 - 830 = 3,320; taxable
      // 291,700 - 3,320 = 288,380: 3,221.85 + 7.15 % x 237,630 = 16,990.545 -> 20,212.395.
      {"single of 291,700", 2018, households::Single_Wage_Earner(291700), true, 1, 0,
       {0, 291700, kAny, 0, 3320, 288380, 20212.395, kAny, 20212}},
      // Single of 400,000: 133,300 above the threshold is more than 125,000: no exemption; taxable
      // 400,000: 3,221.85 + 7.15 % x 349,250 = 24,971.375 -> 28,193.225.
      {"single of 400,000", 2018, households::Single_Wage_Earner(400000), true, 1, 0,
       {0, 400000, kAny, 0, 0, 400000, 28193.225, kAny, 28193}},
      // Married filing separately, 185,000: 25,000 above 160,000 is 0.4 of 62,500: 4,150 - 1,660 =
      // 2,490; taxable 182,510: 3,221.85 + 7.15 % x 131,760 = 9,420.84 -> 12,642.69.
      {"separate of 185,000", 2018, separate, true, 1, 0,
       {0, 185000, kAny, 0, 2490, 182510, 12642.69, kAny, 12643}},
      // The family with wages of 336,000 and 30,000: Maine AGI 382,500 less the 10,000 pension
      // deduction = 372,500; 52,500 above 320,000 is 0.42 of 125,000: 8,300 - 3,486 = 4,814;
      // itemized deductions phased out to 0; taxable 367,686: 6,447.075 + 7.15 % x 266,136 =
      // 19,028.724 -> 25,475.80.
      {"family of 366,000 of wages", 2018, family, false, 2, 0,
       {-10000, 372500, 0, 0, 4814, 367686, 25475.80, kAny, 25476}},
  };
  for (const Case& c : cases) {
    Calculate_State("ME.ST", c.year, c.household, c.pension_taxed, {c.persons}, {{62, 15, c.dependent_credit}});
    Expect_Lines(c.lines, c.what);
  }
}

}  // namespace me_households
