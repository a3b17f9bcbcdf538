// Kansas resident tax of the three households and a single high earner, 2016 to 2018, worked by hand from the Form K-40
// instructions of each year (tax computation schedules, standard deduction chart and worksheet for
// age 65 and blindness, exemption allowance of 2,250, Schedule S Part A social security
// subtraction, and the itemized deductions at the Kansas shares: contributions in full, half of
// the mortgage interest and the real estate taxes, for 2018 half of the medical deduction).
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ks_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Kansas_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double kind1, kind4;  // exemptions; age 65 boxes of a married return
  Lines lines;
};

TEST_F(Kansas_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single: K-40 line 3 federal AGI 50,000; line 4 standard deduction 3,000; line 5 one
      // exemption 2,250; line 7 taxable income 44,750.
      // 2017 schedule I: 435 (2.9 % of 15,000) + 735 (4.9 % of 15,000) + 5.2 % x 14,750 = 767
      // -> 1,937.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 3000, 2250, 44750, 1937, kAny, 1937}},
      // 2016 schedule I: 405 (2.7 % of 15,000) + 4.6 % x 29,750 = 1,368.50 -> 1,773.50.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 3000, 2250, 44750, 1773.50, kAny, 1774}},
      // 2018 schedule I: 465 + 787.50 + 5.7 % x 14,750 = 840.75 -> 2,093.25.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 3000, 2250, 44750, 2093.25, kAny, 2093}},
      // Family: federal AGI 116,500 (the pension is taxed). Itemized (federal itemizer): 4,000
      // contributions + 50 % x 4,000 real estate taxes + 50 % x 12,000 mortgage interest = 12,000,
      // above the 7,500 joint standard deduction; 4 exemptions 9,000; taxable 95,500.
      // 2017 schedule II: 870 + 1,470 + 5.2 % x 35,500 = 1,846 -> 4,186.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 12000, 7500, 9000, 95500, 4186, kAny, 4186}},
      // 2016 (the same shares of K.S.A. 79-32,120 for 2015 and 2016) schedule II: 810 + 4.6 % x
      // 65,500 = 3,013 -> 3,823.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 12000, 7500, 9000, 95500, 3823, kAny, 3823}},
      // 2018 schedule II: 930 + 1,575 + 5.7 % x 35,500 = 2,023.50 -> 4,528.50.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4, 0,
       {0, 116500, 12000, 7500, 9000, 95500, 4528.50, kAny, 4529}},
      // Retired couple: federal AGI 35,000 less the 5,000 of taxable social security (federal AGI
      // below 75,000) = 30,000; standard deduction 7,500 + 2 x 700 for age = 8,900 (700 of each box
      // on the exemption line), 2 exemptions 4,500: exemption line 4,500 + 1,400 = 5,900; taxable
      // 30,000 - 7,500 - 5,900 = 16,600.
      // 2017: 2.9 % x 16,600 = 481.40.
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 2,
       {-5000, 30000, kAny, 7500, 5900, 16600, 481.40, kAny, 481}},
      // 2016: 2.7 % x 16,600 = 448.20.
      {"retired couple 2016", 2016, households::Retired_Couple(), 2, 2,
       {-5000, 30000, kAny, 7500, 5900, 16600, 448.20, kAny, 448}},
      // 2018: 3.1 % x 16,600 = 514.60.
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 2,
       {-5000, 30000, kAny, 7500, 5900, 16600, 514.60, kAny, 515}},
      // Single high earner: federal AGI 300,000 (wages and interest, both Kansas income); standard
      // deduction 3,000, one exemption 2,250: taxable income 294,750.
      // 2016: 405 + 4.6 % x 279,750 = 12,868.50 -> 13,273.50. 2017: 435 + 735 + 5.2 % x 264,750 =
      // 13,767 -> 14,937. 2018: 465 + 787.50 + 5.7 % x 264,750 = 15,090.75 -> 16,343.25.
      {"single high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 3000, 2250, 294750, 13273.50, kAny, 13274}},
      {"single high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 3000, 2250, 294750, 14937, kAny, 14937}},
      {"single high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 3000, 2250, 294750, 16343.25, kAny, 16343}},
  };
  for (const Case& c : cases) {
    Calculate_State("KS.ST", c.year, c.household, true, {c.kind1, 0, 0, c.kind4});
    Expect_Lines(c.lines, c.what);
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed
// (the Kansas earned income credit and the food sales tax credit are refundable and left out).
// K-40 line 3 federal AGI 20,000; line 4 the head of household standard deduction 5,500; line 5
// three exemptions (the taxpayer, the child and the one more of a head of household) x 2,250 =
// 6,750; line 7 taxable income 7,750, in the first bracket of schedule I.
TEST_F(Kansas_Households, HeadOfHouseholdWithLowIncome) {
  struct Head {
    int year;
    double tax;  // line 8
    double net;  // in whole dollars
  };
  // 2016 2.7 % x 7,750 = 209.25; 2017 2.9 % = 224.75; 2018 3.1 % = 240.25.
  const Head cases[] = {{2016, 209.25, 209}, {2017, 224.75, 225}, {2018, 240.25, 240}};
  for (const Head& c : cases) {
    Begin_State("KS.ST", c.year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({3});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines({0, 20000, kAny, 5500, 6750, 7750, c.tax, kAny, c.net}, "head of household " + std::to_string(c.year));
  }
}

// The family's child and dependent care credit (K-40; K.S.A. 79-32,111c, restored from 2018): 12.5
// % of the federal credit for 2018, none for 2016 and 2017; the preparer enters the federal credit
// as the credits worksheet's Amount for Credit Schedule (row 1). Federal Form 2441 for two
// children: 6,000 of expenses x 20 % (adjusted gross income over 43,000) = 1,200; Kansas 2018:
// 12.5 % x 1,200 = 150, and the tax of 4,529 less 150 = 4,379. 2016 and 2017 keep 3,823 and 4,186.
TEST_F(Kansas_Households, ChildAndDependentCareCreditFrom2018) {
  struct Family {
    int year;
    double credit;
    Lines lines;
  };
  const Family cases[] = {
      {2016, 0, {0, 116500, 12000, 7500, 9000, 95500, 3823, kAny, 3823}},
      {2017, 0, {0, 116500, 12000, 7500, 9000, 95500, 4186, kAny, 4186}},
      {2018, 150, {0, 116500, 12000, 7500, 9000, 95500, 4528.50, 150, 4379}},
  };
  for (const Family& c : cases) {
    const std::string what = "family " + std::to_string(c.year);
    Calculate_State("KS.ST", c.year, households::Married_Couple_Two_Children(), true, {4, 0, 0, 0}, {{62, 1, 1200}});
    EXPECT_DOUBLE_EQ(Cell(62, 6), c.credit) << what;
    Expect_Lines(c.lines, what);
  }
}

}  // namespace ks_households
