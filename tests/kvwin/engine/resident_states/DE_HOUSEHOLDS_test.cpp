// Delaware Form PIT-RES of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 PIT-RES instructions.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace de_households {

using namespace households;

class Delaware : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double exemptions, aged;    // personal credits: each exemption, each taxpayer 60 or older
  double pension_exclusion;   // entered as an other subtraction
  double additional_standard; // 2,500 for each box for age 65, entered on the standard deduction
  double agi;                 // Delaware adjusted gross income
  double deduction;           // standard or itemized deduction
  double taxable;             // taxable income
  double tax;                 // tax less the personal credits
};

TEST_F(Delaware, FormPITRESOfThreeHouseholds) {
  const Case cases[] = {
      // Single: 50,000 - 3,250 = 46,750; rate schedule 1,001 at 25,000 + 5.55 % x 21,750 =
      // 2,208.13; less the personal credit 110 = 2,098.13. The same in 2017 and 2018.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 0, 0, 50000, 3250, 46750, 2098},
      // Family: the pension exclusion of 2,000 under 60: 114,500. Itemized 26,000 less the income
      // taxes 6,000 = 20,000; 94,500: 2,943.50 at 60,000 + 6.6 % x 34,500 = 5,220.50; less 4 x 110
      // = 4,780.50.
      {"family 2017", 2017, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      {"family 2018", 2018, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      {"family 2016", 2016, Married_Couple_Two_Children(), 4, 0, 2000, 0, 114500, 20000, 94500, 4780.5},
      // Retired couple with 30,000 of interest: the taxable benefits 20,400 subtracted, and the
      // pension exclusion from 60 of each spouse, at most 12,500 of pension and interest: 25,000.
      // 78,400 - 20,400 - 25,000 = 33,000. Standard deduction 6,500 + 2 x 2,500 = 11,500: 21,500;
      // 741 at 20,000 + 5.2 % x 1,500 = 819; less 2 x 110 + 2 x 110 for age 60 = 379.
      {"retired 2017", 2017, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      {"retired 2018", 2018, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      {"retired 2016", 2016, Retired_Couple(30000), 2, 2, 25000, 5000, 33000, 11500, 21500, 379},
      // Single high earner, wages 250,000 and interest 50,000: 300,000 - 3,250 = 296,750; 2,943.50 at
      // 60,000 + 6.6 % x 236,750 = 15,625.50 -> 18,569, less 110 = 18,459 (each year alike).
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 0, 0, 300000, 3250, 296750, 18459},
  };
  for (const Case& k : cases) {
    Begin("DE.ST", k.year, k.h);
    Enter(49, 1, 1, k.exemptions);
    if (k.aged > 0) Enter(49, 2, 1, k.aged);
    if (k.pension_exclusion > 0) Enter(50, 23, 1, k.pension_exclusion);
    if (k.additional_standard > 0) Enter(59, 7, 1, k.additional_standard);
    Calculate();
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

// Head of household, wages 20,000, one child under 17 (two exemptions), the earned income credit
// computed for one qualifying child (federal credit 3,080 for 2016, 3,131 for 2017, 3,243 for
// 2018). PIT-RES: 20,000 - the standard deduction 3,250 (a head of household's is a single
// person's) = 16,750; rate schedule 66 + 195 + 4.8 % x 6,750 = 324: 585; personal credits 2 x 110 =
// 220: 365. The Delaware earned income credit (30 Del. C. 1117), 20 % of the federal credit and not
// refundable, worked on the form and entered as Other Credits: 616, 626, 649; it takes the rest of
// the tax, and the excess is lost. (The credit schedule figures the same credit from the federal
// one: the next test.)
TEST_F(Delaware, HeadOfHouseholdWithLowIncomeTakesTheEarnedIncomeCredit) {
  struct Head {
    int year;
    double earned_income_credit;  // 20 % of the federal credit, in whole dollars
  };
  for (const Head& k : {Head{2016, 616}, Head{2017, 626}, Head{2018, 649}}) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin("DE.ST", k.year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    Enter(49, 1, 1, 2);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 15, 1, k.earned_income_credit);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 13), 585) << what;
    EXPECT_DOUBLE_EQ(Cell(48, 16), -(220 + k.earned_income_credit)) << what;
    Expect_State_Lines(what.c_str(), 20000, 3250, 16750, 0);
  }
}

// The same head of household with the federal earned income credit on the credits worksheet's
// Amount for Credit Schedule (row 1), as the source of the specification asks: the credit
// schedule takes 20 % of it (30 Del. C. 1117), in whole dollars: 20 % x 3,080 = 616 (2016), x
// 3,131 = 626.20, 626 (2017), x 3,243 = 648.60, 649 (2018). With the personal credits of 220 the
// credits exceed the tax of 585: the net tax is 0 and the excess stands on Credits Over the Limit
// (2016: 616 + 220 - 585 = 251).
TEST_F(Delaware, EarnedIncomeCreditIsTwentyPercentOfTheFederalCredit) {
  struct Head {
    int year;
    double federal_credit, delaware_credit;
  };
  for (const Head& k : {Head{2016, 3080, 616}, Head{2017, 3131, 626}, Head{2018, 3243, 649}}) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin("DE.ST", k.year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    Enter(49, 1, 1, 2);
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 1, 1, k.federal_credit);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(62, 6), k.delaware_credit) << what;
    EXPECT_DOUBLE_EQ(Cell(48, 16), -(220 + k.delaware_credit)) << what;
    EXPECT_DOUBLE_EQ(Cell(48, 21), 220 + k.delaware_credit - 585) << what;
    Expect_State_Lines(what.c_str(), 20000, 3250, 16750, 0);
  }
}

}  // namespace de_households
