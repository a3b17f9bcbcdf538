// Hawaii Form N-11 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 N-11 instructions.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace hi_households {

using namespace households;

class Hawaii : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double exemptions;  // persons and boxes for age 65, 1,144 each
  double agi;         // Hawaii adjusted gross income
  double deduction;   // itemized or standard deduction
  double taxable;     // taxable income
  double tax;         // tax rate schedule, or the capital gains tax worksheet
};

TEST_F(Hawaii, FormN11OfThreeHouseholds) {
  const Case cases[] = {
      // Single: 50,000 - 2,200 - 1,144 = 46,656. Schedule I: 2,265.60 at 36,000 + 7.9 % x 10,656 =
      // 3,107.42 (the same in 2018, the new brackets start at 150,000).
      {"single 2017", 2017, Single_Wage_Earner(), 1, 50000, 2200, 46656, 3107.42},
      {"single 2018", 2018, Single_Wage_Earner(), 1, 50000, 2200, 46656, 3107.42},
      // 2016: the schedules, deduction and exemption of 2017.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 50000, 2200, 46656, 3107.42},
      // Family: Worksheet A-1 keeps the state income taxes: taxes 10,000, interest 12,000, gifts
      // 4,000 = 26,000 (income below 166,800: no limitation); 4 x 1,144 = 4,576: 85,924. Capital
      // gains tax worksheet: the schedule on 80,924 (Schedule II: 4,531.20 at 72,000 + 7.9 % x
      // 8,924 = 5,236.20) + 7.25 % x 5,000 = 362.50: 5,598.70, below the schedule's 5,631.20 on
      // 85,924.
      {"family 2017", 2017, Married_Couple_Two_Children(), 4, 116500, 26000, 85924, 5598.70},
      {"family 2018", 2018, Married_Couple_Two_Children(), 4, 116500, 26000, 85924, 5598.70},
      {"family 2016", 2016, Married_Couple_Two_Children(), 4, 116500, 26000, 85924, 5598.70},
      // A single high earner of 2017 who itemizes: wages 150,000; state income taxes 8,000, real
      // estate taxes 2,000, home mortgage interest 12,000, gifts 3,000: 25,000, the income taxes
      // kept above 100,000 of income too (the loss of them ended with 2015); below 166,800, no
      // limitation. 150,000 - 25,000 - 1,144 = 123,856. Schedule I: 3,213.60 at 48,000 + 8.25 % x
      // 75,856 = 9,471.72.
      {"high earner 2017", 2017, Itemizing_Single(150000, 8000, 2000, 12000, 3000), 1, 150000, 25000, 123856,
       9471.72},
      // Retired couple with 30,000 of interest, the pension of an employer plan: the taxable
      // benefits 20,400 and the pension 28,000 are not Hawaii income: 30,000. Standard deduction
      // 4,400; the two spouses and their two boxes for age 65, 4 x 1,144 = 4,576: 21,024.
      // Schedule II: 1.4 % of 4,800 + 3.2 % of 4,800 + 5.5 % of 9,600 + 6.4 % of 1,824 = 67.20 +
      // 153.60 + 528 + 116.74 = 865.54.
      {"retired 2017", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), 4, 30000, 4400, 21024, 865.54},
      {"retired 2018", 2018, With_State_Exempt_Pension(Retired_Couple(30000)), 4, 30000, 4400, 21024, 865.54},
      {"retired 2016", 2016, With_State_Exempt_Pension(Retired_Couple(30000)), 4, 30000, 4400, 21024, 865.54},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction: 300,000 - 2,200
      // - 1,144 = 296,656. 2016 and 2017 Schedule I: 3,213.60 at 48,000 + 8.25 % x 248,656 =
      // 20,514.12 -> 23,727.72. 2018: 16,378.60 at 200,000 + 11 % x 96,656 = 10,632.16 -> 27,010.76.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 300000, 2200, 296656, 23727.72},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 300000, 2200, 296656, 23727.72},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 300000, 2200, 296656, 27010.76},
  };
  for (const Case& k : cases) {
    Begin("HI.ST", k.year, k.h);
    Enter(49, 1, 1, k.exemptions);
    Calculate();
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

// Head of household, wages 20,000, one child under 17, the earned income credit computed for one
// qualifying child (federal credit 3,080 for 2016, 3,131 for 2017, 3,243 for 2018). N-11: 20,000 -
// the standard deduction 3,212 - two exemptions 2,288 = 14,500. Schedule III (head of household,
// the single brackets times one and a half): 1.4 % x 3,600 + 3.2 % x 3,600 + 5.5 % x 7,200 + 6.4 %
// x 100 = 50.40 + 115.20 + 396 + 6.40 = 568, the same in 2018 (its new brackets start at 225,000).
// From 2018 the Hawaii earned income tax credit of Form N-356 (HRS 235-55.75), 20 % of the federal
// credit, not refundable: 649, worked on the form and entered as Other Credits; it takes the whole
// tax (the credit schedule figures it from the federal credit: the next test). (The refundable
// food/excise tax credit is left out.)
TEST_F(Hawaii, HeadOfHouseholdWithLowIncome) {
  struct Head {
    int year;
    double earned_income_credit;  // Form N-356, in whole dollars
    double tax;
  };
  for (const Head& k : {Head{2016, 0, 568}, Head{2017, 0, 568}, Head{2018, 649, 0}}) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin("HI.ST", k.year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    Enter(49, 1, 1, 2);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    if (k.earned_income_credit > 0) Enter(62, 15, 1, k.earned_income_credit);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 13), 568) << what;
    Expect_State_Lines(what.c_str(), 20000, 3212, 14500, k.tax);
  }
}

// The same head of household with the federal earned income credit on the credits worksheet's
// Amount for Credit Schedule (row 1), as the source of the specification asks: from 2018 the
// credit schedule takes 20 % of it (HRS 235-55.75, Form N-356): 20 % x 3,243 = 648.60, 649, which
// takes the whole tax of 568; in 2016 and 2017 Hawaii has no such credit and the tax stays 568.
TEST_F(Hawaii, EarnedIncomeCreditIsTwentyPercentOfTheFederalCreditFrom2018) {
  struct Head {
    int year;
    double federal_credit, hawaii_credit, tax;
  };
  for (const Head& k : {Head{2016, 3080, 0, 568}, Head{2017, 3131, 0, 568}, Head{2018, 3243, 649, 0}}) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin("HI.ST", k.year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    Enter(49, 1, 1, 2);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 1, 1, k.federal_credit);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(62, 6), k.hawaii_credit) << what;
    Expect_State_Lines(what.c_str(), 20000, 3212, 14500, k.tax);
  }
}

}  // namespace hi_households
