// New Jersey resident tax of the three households, 2016 to 2018, worked by hand from the NJ-1040
// instructions of each year: Tax Rate Schedules A and B, the exemptions (1,000 for each spouse and
// for each box of age 65, 1,500 for each dependent), the property tax deduction (the property
// taxes paid, at most 10,000), social security not taxed, and the pension exclusion of a couple
// aged 62 or over with gross income up to 100,000 (at most 40,000 joint for 2017, 60,000 for
// 2018), which here covers the whole pension.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace nj_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class New_Jersey_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  Household household;
  bool pension_taxed;
  double spouses, dependents, aged;  // exemption kinds 1 to 3
  Lines lines;
};

TEST_F(New_Jersey_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  // The same figures in 2017 and 2018 (the rates change only above 5,000,000).
  const Case cases[] = {
      // Single: 50,000 - 1,000 = 49,000; Schedule A: 280 + 262.50 + 175 = 717.50 at 40,000, + 5.525 %
      // x 9,000 = 497.25 -> 1,214.75.
      {"single", households::Single_Wage_Earner(), true, 1, 0, 0,
       {0, 50000, kAny, kAny, 1000, 49000, 1214.75, kAny, 1215}},
      // Family (under 62: the pension is taxed): gross income 116,500; exemptions 2 x 1,000 + 2 x
      // 1,500 = 5,000; property tax deduction 4,000; taxable 107,500; Schedule B: 280 + 525 + 490 +
      // 350 = 1,645 at 80,000, + 5.525 % x 27,500 = 1,519.38 -> 3,164.38.
      {"family", households::Married_Couple_Two_Children(), true, 2, 2, 0,
       {0, 116500, 4000, kAny, 5000, 107500, 3164.375, kAny, 3164}},
      // Retired couple: the 5,000 of taxable benefits and the 28,000 pension (excluded) leave the
      // 2,000 of interest, below the exemptions of 2 x 1,000 + 2 x 1,000 for age: no tax.
      {"retired couple", households::Retired_Couple(), false, 2, 0, 2,
       {-33000, 2000, kAny, kAny, 4000, kAny, 0, kAny, 0}},
      // Single high earner: 300,000 - 1,000 = 299,000; Schedule A: 717.50 + 5.525 % x 35,000 =
      // 2,651.25 at 75,000, + 6.37 % x 224,000 = 14,268.80 -> 16,920.05.
      {"single high earner", households::Single_High_Earner_With_Interest(), true, 1, 0, 0,
       {0, 300000, kAny, kAny, 1000, 299000, 16920.05, kAny, 16920}},
  };
  // 2016: the same schedules and exemptions; the single, the family and the high earner pay as in
  // 2017. The 2016 pension exclusion of a couple was 20,000, so the retired couple's 8,000 of
  // pension above it (with the interest, 10,000 of income, not above the 20,000 below which a joint
  // return owes nothing) is worked in a test of its own below.
  for (const Case& c : {cases[0], cases[1], cases[3]}) {
    Calculate_State("NJ.ST", 2016, c.household, c.pension_taxed, {c.spouses, c.dependents, c.aged});
    Expect_Lines(c.lines, std::string(c.what) + " 2016");
  }
  for (int year : {2017, 2018}) {
    for (const Case& c : cases) {
      Calculate_State("NJ.ST", year, c.household, c.pension_taxed, {c.spouses, c.dependents, c.aged});
      Expect_Lines(c.lines, std::string(c.what) + " " + std::to_string(year));
    }
  }
}

// The retired couple of 2016, both 62 or older: the pension exclusion of 2016 (N.J.S.A. 54A:6-10
// as P.L. 2016, c. 57 leaves it for 2016: at most 20,000 on a joint return, gross income 100,000 or
// less), which the program does not express, is entered as an other subtraction, the pension
// being entered as one the state taxes; the taxable social security benefits of 5,000 are
// subtracted. NJ-1040: gross income 2,000 of interest + 28,000 - 20,000 of pension = 10,000;
// exemptions 2 x 1,000 + 2 x 1,000 for age 65 = 4,000; taxable income 6,000; Tax Rate Schedule B:
// 1.4 % x 6,000 = 84. The gross income is not above the 20,000 of a joint return, so the return
// owes no tax: the preparer enters the 84 as Other Credits.
TEST_F(New_Jersey_Households, RetiredCoupleOf2016BelowTheFilingThresholdOwesNothing) {
  Begin_State("NJ.ST", 2016, households::Retired_Couple(), true);
  Activate_Worksheet("62");
  Exemption_Counts({2, 0, 2});
  Enter(50, 23, 1, 20000);
  Enter(62, 15, 1, 84);
  Calculate();
  Expect_Lines({-25000, 10000, kAny, kAny, 4000, 6000, 84, 84, 0}, "retired couple 2016");
}

// Head of household, wages 20,000, one child, the federal earned income credit computed for one
// qualifying child (the New Jersey earned income tax credit is refundable and left out). NJ-1040:
// gross income 20,000; exemptions 1,000 for the taxpayer and 1,500 for the dependent = 2,500;
// taxable income 17,500; Tax Rate Schedule B: 1.4 % x 17,500 = 245. The gross income is not above
// the 20,000 of a head of household, so the return owes no tax (N.J.S.A. 54A:2-4, the NJ-1040
// instructions of the tax line): the preparer enters the 245 as Other Credits. The same each year.
TEST_F(New_Jersey_Households, HeadOfHouseholdAtTheFilingThresholdOwesNothing) {
  for (int year : {2016, 2017, 2018}) {
    Begin_State("NJ.ST", year, low_income_head::Head_Of_Household_Low_Income(), true);
    Activate_Worksheet("62");
    Exemption_Counts({1, 1, 0});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 15, 1, 245);
    Calculate();
    Expect_Lines({0, 20000, kAny, kAny, 2500, 17500, 245, 245, 0},
                 "head of household " + std::to_string(year));
  }
}

}  // namespace nj_households
