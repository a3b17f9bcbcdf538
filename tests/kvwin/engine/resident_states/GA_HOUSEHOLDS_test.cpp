// Georgia Form 500 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 IT-511 booklets.
#include <algorithm>

#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ga_households {

using namespace households;

class Georgia : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double spouses, dependents, single;  // exemption counts of kinds 1, 2 and 4
  double other_subtraction;            // the retirement exclusion, entered (Schedule 1)
  double additional_standard;          // 1,300 for each age 65 or blindness box, entered
  double agi;                          // Form 500 line 10, Georgia adjusted gross income
  double deduction;                    // line 11 (standard) or line 12 (itemized)
  double exemptions;                   // line 14
  double taxable;                      // line 15
  double tax;                          // line 16, Tax Rate Schedule
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Georgia, Form500OfThreeHouseholds) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single: standard deduction 2,300, exemption 2,700: 45,000. Single schedule: 7.50 + 30 + 45
      // + 60 + 87.50 = 230 at 7,000, + 6 % x 38,000 = 2,510.
      {"single 2017", 2017, Single_Wage_Earner(), 0, 0, 1, 0, 0, 50000, 2300, 2700, 45000, 2510},
      // 2016: the deductions, exemption and schedule of 2017.
      {"single 2016", 2016, Single_Wage_Earner(), 0, 0, 1, 0, 0, 50000, 2300, 2700, 45000, 2510},
      // 2018: standard deduction 4,600: 42,700; 230 + 6 % x 35,700 = 2,372.
      {"single 2018", 2018, Single_Wage_Earner(), 0, 0, 1, 0, 0, 50000, 4600, 2700, 42700, 2372},
      // Family, a federal itemizer: line 12a the federal itemized 26,000; line 12b takes out only
      // income taxes paid to other states, and the 6,000 are Georgia's: 26,000. Exemptions 2 x
      // 3,700 + 2 x 3,000 = 13,400; 116,500 - 26,000 - 13,400 = 77,100. Joint schedule: 10 + 40 +
      // 60 + 80 + 150 = 340 at 10,000, + 6 % x 67,100 = 4,366.
      {"family 2017", 2017, Married_Couple_Two_Children(), 2, 2, 0, 0, 0, 116500, 26000, 13400, 77100,
       4366},
      // 2016: the federal itemized deductions of 2016 are the same 26,000.
      {"family 2016", 2016, Married_Couple_Two_Children(), 2, 2, 0, 0, 0, 116500, 26000, 13400, 77100,
       4366},
      // 2018: the same deductions (26,000 itemized federally, above 24,000).
      {"family 2018", 2018, Married_Couple_Two_Children(), 2, 2, 0, 0, 0, 116500, 26000, 13400, 77100,
       4366},
      // Retired couple, both 65 or older: Schedule 1 takes out the taxable benefits 5,000 and the
      // retirement exclusion of each spouse (at most 65,000): the pension 28,000 and the interest
      // 2,000, 30,000 in all: line 10 is 0 and so is the tax. Line 11 is the joint standard
      // deduction and 2 x 1,300 for age: 3,000 + 2,600 = 5,600 (2018: 6,000 + 2,600 = 8,600).
      {"retired 2017", 2017, Retired_Couple(), 2, 0, 0, 30000, 2600, 0, 5600, 7400, 0, 0},
      {"retired 2018", 2018, Retired_Couple(), 2, 0, 0, 30000, 2600, 0, 8600, 7400, 0, 0},
      {"retired 2016", 2016, Retired_Couple(), 2, 0, 0, 30000, 2600, 0, 5600, 7400, 0, 0},
      // Head of household and child, the federal earned income credit computed (Georgia has no
      // earned income credit of its own): line 6 2,700 and line 7 3,000; 2016 and 2017 20,000 -
      // 2,300 - 5,700 = 12,000 on the head of household schedule: 340 at 10,000 + 6 % x 2,000 =
      // 460; 2018 20,000 - 4,600 - 5,700 = 9,700: 190 at 7,000 + 5 % x 2,700 = 325.
      {"head of household 2016", 2016, Head_Of_Household_One_Child(), 0, 1, 1, 0, 0, 20000, 2300, 5700, 12000, 460, eic},
      {"head of household 2017", 2017, Head_Of_Household_One_Child(), 0, 1, 1, 0, 0, 20000, 2300, 5700, 12000, 460, eic},
      {"head of household 2018", 2018, Head_Of_Household_One_Child(), 0, 1, 1, 0, 0, 20000, 4600, 5700, 9700, 325, eic},
      // Single high earner, wages 250,000 and interest 50,000: 2016 and 2017 300,000 - 2,300 - 2,700 =
      // 295,000: 230 at 7,000 + 6 % x 288,000 = 17,510; 2018 292,700: 230 + 6 % x 285,700 = 17,372.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 0, 0, 1, 0, 0, 300000, 2300, 2700, 295000, 17510},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 0, 0, 1, 0, 0, 300000, 2300, 2700, 295000, 17510},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 0, 0, 1, 0, 0, 300000, 4600, 2700, 292700, 17372},
  };
  for (const Case& k : cases) {
    Begin("GA.ST", k.year, k.h);
    if (k.spouses > 0) Enter(49, 1, 1, k.spouses);
    if (k.dependents > 0) Enter(49, 2, 1, k.dependents);
    if (k.single > 0) Enter(49, 4, 1, k.single);
    if (k.other_subtraction > 0) Enter(50, 23, 1, k.other_subtraction);
    if (k.additional_standard > 0) Enter(59, 7, 1, k.additional_standard);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.agi) << k.what;
    EXPECT_DOUBLE_EQ(k.h.itemize ? Cell(48, 7) : Cell(48, 8), k.deduction) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    // Line 15 is not below zero; the worksheet carries the shortfall as a negative amount.
    EXPECT_DOUBLE_EQ(std::max(Cell(48, 11), 0.0), k.taxable) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// A head of household with one dependent is taxed on the joint schedule of Form 500. 2017:
// 50,000 - 2,300 - 2,700 - 3,000 = 42,000; 340 + 6 % x 32,000 = 2,260 (the single schedule would
// give 230 + 6 % x 35,000 = 2,330); 2016 the same. 2018: standard deduction 4,600: 39,700; 340 + 6 % x 29,700 =
// 2,122.
TEST_F(Georgia, HeadOfHouseholdTakesTheJointSchedule) {
  Household h = Single_Wage_Earner();
  h.name = "head of household";
  h.status = 4;
  h.exemptions = 2;
  const struct { int year; double taxable, tax; } cases[] = {
      {2016, 42000, 2260}, {2017, 42000, 2260}, {2018, 39700, 2122}};
  for (const auto& k : cases) {
    Begin("GA.ST", k.year, h);
    Enter(49, 4, 1, 1);
    Enter(49, 2, 1, 1);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.taxable) << k.year;
    EXPECT_DOUBLE_EQ(Cell(48, 22), k.tax) << k.year;
  }
}

// The family's credit for child and dependent care expenses (Form 500, O.C.G.A. 48-7-29.10): 30 %
// of the federal credit, which the preparer enters as the credits worksheet's Amount for Credit
// Schedule (row 1). Federal Form 2441 for two children: 6,000 of expenses x 20 % (adjusted gross
// income over 43,000) = 1,200; Georgia 30 % x 1,200 = 360: the tax of 4,366 less 360 = 4,006, each
// year alike.
TEST_F(Georgia, ChildAndDependentCareCreditIsThirtyPercentOfTheFederalCredit) {
  for (int year : {2016, 2017, 2018}) {
    Begin("GA.ST", year, Married_Couple_Two_Children());
    Enter(49, 1, 1, 2);
    Enter(49, 2, 1, 2);
    Enter(62, 1, 1, 1200);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 11), 77100) << year;
    EXPECT_DOUBLE_EQ(Cell(62, 6), 360) << year;
    EXPECT_NEAR(Cell(48, 22), 4006, 0.5) << year;
  }
}

}  // namespace ga_households
