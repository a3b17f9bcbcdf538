// Arizona Form 140 of four households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 Form 140 instructions and the Department of
// Revenue's notices of the year's standard deductions, exemptions and tax brackets.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace az_households {

using namespace households;

class Arizona : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double personal, dependents, aged;  // exemption counts of kinds 1, 2 and 3
  double agi;                         // Form 140 line 19, Arizona adjusted gross income
  double deduction;                   // line 18, itemized or standard
  double exemptions;                  // lines 17 and 20 (Form 140 boxes 8 to 11)
  double taxable;                     // line 21
  double tax;                         // line 22, Tax Rate Table X or Y of A.R.S. 43-1011
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Arizona, Form140OfFourHouseholds) {
  using low_income_head::Head_Of_Household_Low_Income;
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single: 50,000 - 5,183 - 2,150 = 42,667. Table X 2017: 714.79 at 25,861 + 3.36 % x 16,806
      // = 1,279.48.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 0, 50000, 5183, 2150, 42667, 1279.48},
      // 2016: 50,000 - 5,148 - 2,100 = 42,752. Table X 2016: 702.22 at 25,406 + 3.36 % x 17,346 =
      // 1,285.05.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 0, 50000, 5148, 2100, 42752, 1285.05},
      // 2018: 50,000 - 5,312 - 2,200 = 42,488. Table X 2018: 732.45 at 26,500 + 3.36 % x 15,988 =
      // 1,269.65.
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 0, 50000, 5312, 2200, 42488, 1269.65},
      // Family: Schedule A keeps the federal itemized deductions whole, the state and local income
      // taxes of 6,000 with them: 26,000; a joint return with dependents 6,450 and 2 x 2,300 =
      // 11,050; 79,450. Table Y 2017: 1,429.56 at 51,721 + 3.36 % x 27,729 = 2,361.25.
      {"family 2017", 2017, Married_Couple_Two_Children(), 3, 2, 0, 116500, 26000, 11050, 79450, 2361.25},
      // 2016: 3 x 2,100 = 6,300 + 2 x 2,300 = 10,900; 79,600. Table Y 2016: 1,404.44 at 50,812 +
      // 3.36 % x 28,788 = 2,371.72.
      {"family 2016", 2016, Married_Couple_Two_Children(), 3, 2, 0, 116500, 26000, 10900, 79600, 2371.72},
      // 2018: 6,600 + 4,600 = 11,200; 79,300. Table Y 2018: 1,464.91 at 53,000 + 3.36 % x 26,300
      // = 2,348.59.
      {"family 2018", 2018, Married_Couple_Two_Children(), 3, 2, 0, 116500, 26000, 11200, 79300, 2348.59},
      // Retired couple: line 24 takes out the taxable benefits 5,000: 30,000. Standard deduction
      // 10,336; 4,300 + 2 x 2,100 for age 65 = 8,500; 11,164 x 2.59 % = 289.15.
      {"retired 2017", 2017, Retired_Couple(), 2, 0, 2, 30000, 10336, 8500, 11164, 289.15},
      // Single high earner, wages 250,000 and interest 50,000. 2016: 300,000 - 5,148 - 2,100 =
      // 292,752; Table X 5,864.63 at 152,434 + 4.54 % x 140,318 = 12,235.07. 2017: 292,667;
      // 5,969.46 at 155,159 + 4.54 % x 137,508 = 12,212.32. 2018: 292,488; 6,117.08 at 158,996 +
      // 4.54 % x 133,492 = 12,177.62.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 5148, 2100, 292752, 12235.07},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 5183, 2150, 292667, 12212.32},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 5312, 2200, 292488, 12177.62},
      // 2016: 30,000 - 10,295 - 4,200 - 4,200 = 11,305 x 2.59 % = 292.80.
      {"retired 2016", 2016, Retired_Couple(), 2, 0, 2, 30000, 10295, 8400, 11305, 292.80},
      // 2018: 30,000 - 10,613 - 4,400 - 4,200 = 10,787 x 2.59 % = 279.38.
      {"retired 2018", 2018, Retired_Couple(), 2, 0, 2, 30000, 10613, 8600, 10787, 279.38},
      // Head of household, wages 20,000, one dependent child: Arizona has no earned income credit of
      // its own, so the federal credit changes nothing here. The unmarried head of household's
      // personal exemption is twice the single amount (line 17 chart: 2016 4,200, 2017 4,300, 2018
      // 4,400; kind 1 entered as 2) and the dependent 2,300 (box 10); the standard deduction that
      // of a joint return. Table Y, all in the 2.59 % bracket. 2016: 20,000 - 10,295 - 4,200 -
      // 2,300 = 3,205 x 2.59 % = 83.01. 2017: 20,000 - 10,336 - 6,600 = 3,064 x 2.59 % = 79.36.
      // 2018: 20,000 - 10,613 - 6,700 = 2,687 x 2.59 % = 69.59. (The family income tax credit of
      // A.R.S. 43-1073, which the preparer works on the credit line, is outside these rules.)
      {"head 2016", 2016, Head_Of_Household_Low_Income(), 2, 1, 0, 20000, 10295, 6500, 3205, 83.01, eic},
      {"head 2017", 2017, Head_Of_Household_Low_Income(), 2, 1, 0, 20000, 10336, 6600, 3064, 79.36, eic},
      {"head 2018", 2018, Head_Of_Household_Low_Income(), 2, 1, 0, 20000, 10613, 6700, 2687, 69.59, eic},
  };
  for (const Case& k : cases) {
    Begin("AZ.ST", k.year, k.h);
    Enter(49, 1, 1, k.personal);
    if (k.dependents > 0) Enter(49, 2, 1, k.dependents);
    if (k.aged > 0) Enter(49, 3, 1, k.aged);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

}  // namespace az_households
