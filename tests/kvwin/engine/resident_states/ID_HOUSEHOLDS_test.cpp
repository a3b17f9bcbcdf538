// Idaho Form 40 of four households through the whole calculation with the issued specification,
// worked by hand from the 2016, 2017 and 2018 Form 40 instructions and the Tax Commission's rate
// schedules.
#include <cmath>

#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace id_households {

using namespace households;

class Idaho : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double agi;        // Idaho adjusted gross income
  double deduction;  // itemized or the federal standard deduction
  double taxable;    // Idaho taxable income
  double tax;        // tax rate schedule, less the 2018 child tax credit and the grocery credit
  double aged = 0;   // taxpayer and spouse 65 or older (the grocery credit's 20 more)
};

// The grocery credit of Idaho Code 63-3024A, claimed on Form 40 (the Tax Commission's grocery
// credit page): 100 for each exemption and 20 more for each taxpayer or spouse 65 or older, in
// every year here. It is refundable on the form; the program takes it against the income tax, as
// the other credits, and the households below that owe less income tax than the credit owe the
// building fund tax alone.

TEST_F(Idaho, Form40OfFourHouseholds) {
  const Case cases[] = {
      // Single 2017: 50,000 - 6,350 - 4,050 = 39,600; 563.20 at 11,043 + 7.4 % x 28,557 = 2,676.42;
      // less the grocery credit 100 = 2,576.42.
      {"single 2017", 2017, Single_Wage_Earner(), 50000, 6350, 39600, 2576.42},
      // 2016: 50,000 - 6,300 - 4,050 = 39,650; 556.16 at 10,905 + 7.4 % x 28,745 = 2,683.29; less
      // 100.
      {"single 2016", 2016, Single_Wage_Earner(), 50000, 6300, 39650, 2583.29},
      // 2018: 50,000 - 12,000 = 38,000; 521.66 at 11,279 + 6.925 % x 26,721 = 2,372.09; less 100.
      {"single 2018", 2018, Single_Wage_Earner(), 50000, 12000, 38000, 2272.09},
      // Family 2017: itemized 26,000 less the income taxes 6,000 = 20,000, above 12,700; four
      // exemptions of 4,050: 116,500 - 20,000 - 16,200 = 80,300; 1,126.40 at 22,086 + 7.4 % x
      // 58,214 = 5,434.23; less the grocery credit 4 x 100 = 5,034.23.
      {"family 2017", 2017, Married_Couple_Two_Children(), 116500, 20000, 80300, 5034.23},
      // 2016: 20,000 above 12,600: 80,300; 1,112.31 at 21,810 + 7.4 % x 58,490 = 5,440.57; less 400.
      {"family 2016", 2016, Married_Couple_Two_Children(), 116500, 20000, 80300, 5040.57},
      // 2018: 20,000 below the standard deduction 24,000: 92,500; 1,043.33 at 22,558 + 6.925 % x
      // 69,942 = 5,886.81, less the child tax credit 2 x 205 and the grocery credit 400 = 5,076.81.
      {"family 2018", 2018, Married_Couple_Two_Children(), 116500, 24000, 92500, 5076.81},
      // Retired couple: Form 39R takes out the taxable benefits 5,000: 30,000. 2017: standard
      // deduction 12,700 + 2 x 1,250 = 15,200, two exemptions 8,100: 6,700; 153.16 at 5,890 +
      // 4.1 % x 810 = 186.37. The grocery credit, 2 x 100 + 2 x 20 = 240, takes the whole tax.
      {"retired 2017", 2017, Retired_Couple(), 30000, 15200, 6700, 0, 2},
      // 2016: 12,600 + 2 x 1,250 = 15,100 and 8,100: 6,800; 151.22 at 5,816 + 4.1 % x 984 = 191.56;
      // the grocery credit of 240 takes it.
      {"retired 2016", 2016, Retired_Couple(), 30000, 15100, 6800, 0, 2},
      // 2018: 24,000 + 2 x 1,300 = 26,600: 3,400; 33.84 at 3,008 + 3.125 % x 392 = 46.09; the grocery
      // credit takes it.
      {"retired 2018", 2018, Retired_Couple(), 30000, 26600, 3400, 0, 2},
      // The retired couple with 30,000 of interest: federal AGI 78,400 less the taxable benefits
      // 20,400 = 58,000. 2017: 58,000 - 15,200 - 8,100 = 34,700; 1,126.40 at 22,086 + 7.4 % x
      // 12,614 = 2,059.84; less the grocery credit 240 = 1,819.84.
      {"retired with interest 2017", 2017, Retired_Couple(30000), 58000, 15200, 34700, 1819.84, 2},
      // 2018: 58,000 - 26,600 = 31,400; 1,043.33 at 22,558 + 6.925 % x 8,842 = 1,655.64; less 240.
      {"retired with interest 2018", 2018, Retired_Couple(30000), 58000, 26600, 31400, 1415.64, 2},
      // Single high earner, wages 250,000 and interest 50,000, the federal standard deduction; the
      // federal exemption as the federal return allows it (Form 1040 Deduction for Exemptions
      // Worksheet: 2 % of it lost for each 2,500 or part of AGI above 259,400 in 2016 and 261,500 in
      // 2017).
      // 2016: 40,600 above: 17 steps, 34 %: 2,673. 300,000 - 6,300 - 2,673 = 291,027; 556.16 at
      // 10,905 + 7.4 % x 280,122 = 20,729.03 -> 21,285.19; less the grocery credit 100.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 300000, 6300, 291027, 21185.19},
      // 2017: 38,500 above: 16 steps, 32 %: 2,754. 300,000 - 6,350 - 2,754 = 290,896; 563.20 at
      // 11,043 + 7.4 % x 279,853 = 20,709.12 -> 21,272.32; less 100.
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 300000, 6350, 290896, 21172.32},
      // 2018: 300,000 - 12,000 = 288,000; 521.66 at 11,279 + 6.925 % x 276,721 = 19,162.93 ->
      // 19,684.59; less 100.
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 300000, 12000, 288000, 19584.59},
  };
  for (const Case& k : cases) {
    Begin("ID.ST", k.year, k.h);
    Enter(49, 1, 1, k.h.exemptions);
    if (k.h.children > 0) Enter(49, 2, 1, k.h.children);
    Enter(49, 3, 1, k.h.exemptions);
    if (k.aged > 0) Enter(49, 4, 1, k.aged);
    Calculate();
    // Form 40 line 43: the permanent building fund tax of 10 on each of these returns, after the
    // credits (the resident worksheet's minimum tax row).
    EXPECT_DOUBLE_EQ(Cell(48, 17), 10) << k.what;
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax + 10);
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed
// (Idaho has no earned income credit of its own).
// Idaho taxable income is the federal one; a head of household is taxed on the joint schedule,
// whose first bracket the income stays in. Form 40 line 43 adds the permanent building fund tax of
// 10 after the credits.
//   2016: 20,000 - 9,300 - 2 x 4,050 = 2,600 x 1.6 % (to 2,908) = 41.60; + 10 = 51.60.
//   2017: 20,000 - 9,350 - 8,100 = 2,550 x 1.6 % (to 2,944) = 40.80; + 10 = 50.80.
//   2018: 20,000 - 18,000 = 2,000 x 1.125 % (to 3,008) = 22.50, 23 in whole dollars; the child
//         tax credit of 205 (line 25) is limited to that tax (the credits not more than line 20):
//         23 allowed, line 26 (tax after credits) 0; + 10.
// The grocery credit of the two exemptions, 200, takes the whole income tax of 2016 and 2017 as
// well (the worksheet's tax in whole dollars: 42 and 41); the refund of the rest, which Form 40
// pays, stays out. The building fund tax of 10 is owed every year.
// The child is counted for the child tax credit in every year (none is allowed before 2018).
TEST_F(Idaho, HeadOfHouseholdWithLowIncomeOwesTheBuildingFundTax) {
  struct Head {
    int year;
    double deduction, taxable;
    double tax;            // line 20, the rate schedule (the worksheet holds it in whole dollars)
    double credits;        // the credits allowed (grocery, and the 2018 child tax credit), at most line 20
    double net;            // line 20 less credits, with the building fund tax
  };
  const Head cases[] = {
      {2016, 9300, 2600, 41.60, 42, 10},
      {2017, 9350, 2550, 40.80, 41, 10},
      {2018, 18000, 2000, 22.50, 23, 10},
  };
  for (const Head& k : cases) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin("ID.ST", k.year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    Enter(49, 1, 1, 2);
    Enter(49, 2, 1, 1);
    Enter(49, 3, 1, 2);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 17), 10) << what << ": line 43";
    EXPECT_DOUBLE_EQ(Cell(48, 13), std::round(k.tax)) << what << ": line 20";
    EXPECT_DOUBLE_EQ(std::abs(Cell(48, 16)) - Cell(48, 21), k.credits) << what << ": credits allowed";
    Expect_State_Lines(what.c_str(), 20000, k.deduction, k.taxable, k.net);
  }
}

}  // namespace id_households
