// Massachusetts resident tax of the three households, 2016 to 2018, worked by hand from the Form 1
// instructions of each year: 5.1 % of Part B income (interest, dividends and long-term gains are
// taxed at the same 5.1 % each year), the exemptions of line 2 (4,400 a spouse, 1,000 a dependent,
// 700 for age 65, the 3,600 deduction for each dependent under 12, at most two), social security
// not taxed, private pensions taxed, and the Schedule Y deduction of Social Security and Medicare
// taxes (at most 2,000 a person), which the specification leaves to the preparer's entry.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ma_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Massachusetts_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  Household household;
  double spouses, dependents, aged, under_12;  // exemption kinds 1, 2, 4 and 5
  double fica;                                 // Schedule Y, entered as a subtraction
  Lines lines;
};

TEST_F(Massachusetts_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  // The same figures in 2017 and 2018.
  const Case cases[] = {
      // Single: 7.65 % of 50,000 wages = 3,825, at most 2,000; exemption 4,400; 50,000 - 2,000 -
      // 4,400 = 43,600 x 5.1 % = 2,223.60.
      {"single", households::Single_Wage_Earner(), 1, 0, 0, 0, 2000,
       {-2000, 48000, kAny, kAny, 4400, 43600, 2223.60, kAny, 2224}},
      // Family: income 100,000 + 1,500 + 5,000 + 10,000 pension = 116,500; Schedule Y 2,000 for each
      // spouse (7.65 % of 70,000 and of 30,000 both above it); exemptions 2 x 4,400 + 2 x 1,000 + 2
      // children under 12 x 3,600 = 18,000; 116,500 - 4,000 - 18,000 = 94,500 x 5.1 % = 4,819.50.
      {"family", households::Married_Couple_Two_Children(), 2, 2, 0, 2, 4000,
       {-4000, 112500, kAny, kAny, 18000, 94500, 4819.50, kAny, 4820}},
      // Retired couple: the 5,000 of taxable benefits is not Massachusetts income; 28,000 pension +
      // 2,000 interest = 30,000; exemptions 2 x 4,400 + 2 x 700 = 10,200; 19,800 x 5.1 % = 1,009.80.
      // (30,000 is above 1.75 times the joint no-tax amount, 16,400: no limited income credit.)
      {"retired couple", households::Retired_Couple(), 2, 0, 2, 0, 0,
       {-5000, 30000, kAny, kAny, 10200, 19800, 1009.80, kAny, 1010}},
      // Single high earner, wages 250,000 and interest 50,000: Schedule Y at most 2,000; exemption
      // 4,400 (no limit by income); 300,000 - 2,000 - 4,400 = 293,600 x 5.1 % = 14,973.60.
      {"single high earner", households::Single_High_Earner_With_Interest(), 1, 0, 0, 0, 2000,
       {-2000, 298000, kAny, kAny, 4400, 293600, 14973.60, kAny, 14974}},
  };
  for (int year : {2016, 2017, 2018}) {
    for (const Case& c : cases) {
      Calculate_State("MA.ST", year, c.household, true, {c.spouses, c.dependents, 0, c.aged, c.under_12},
                      {{50, 23, c.fica}});
      Expect_Lines(c.lines, std::string(c.what) + " " + std::to_string(year));
    }
  }
}

// Head of household, wages 20,000, one child under 12, the federal earned income credit computed
// for one qualifying child (the Massachusetts earned income credit is refundable and left out).
// Form 1: income 20,000; Schedule Y, Social Security and Medicare taxes 7.65 % x 20,000 = 1,530
// (below 2,000), entered as a subtraction: 18,470; exemptions: head of household 6,800 (4,400 +
// the 2,400 addition), the dependent 1,000 and the dependent under 12 3,600 = 11,400; 7,070 x
// 5.1 % = 360.57. The income is above the no-tax status amount of a head of household with one
// dependent (14,400 + 1,000 = 15,400), and the limited income credit, the tax less 10 % of the
// 4,600 above it, is nothing. The same each year.
TEST_F(Massachusetts_Households, HeadOfHouseholdWithLowIncome) {
  for (int year : {2016, 2017, 2018}) {
    Begin_State("MA.ST", year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({1, 1, 1, 0, 1});
    Enter(50, 23, 1, 1530);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines({-1530, 18470, kAny, kAny, 11400, 7070, 360.57, kAny, 361},
                 "head of household " + std::to_string(year));
  }
}

}  // namespace ma_households
