// California Form 540 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 Form 540 booklets.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ca_households {

using namespace households;

class California : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double personal, dependents, aged;  // exemption credit counts of kinds 1, 2 and 3
  double agi;                         // Form 540 line 17, California adjusted gross income
  double deduction;                   // line 18, itemized or standard
  double taxable;                     // line 19
  double tax;                         // line 31 less the exemption credits of line 32
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(California, Form540OfThreeHouseholds) {
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single 2017: 50,000 - 4,236 = 45,764; Schedule X 1,475.15 at 42,711 + 8 % x 3,053 =
      // 1,719.39; less the personal credit 114 = 1,605.39.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 0, 50000, 4236, 45764, 1605.39},
      // 2016: 50,000 - 4,129 = 45,871; 2016 Schedule X 1,437.79 at 41,629 + 8 % x 4,242 =
      // 1,777.15; less the personal credit 111 = 1,666.15.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 0, 50000, 4129, 45871, 1666.15},
      // 2018: 50,000 - 4,401 = 45,599; 1,532.70 at 44,377 + 8 % x 1,222 = 1,630.46; less 118.
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 0, 50000, 4401, 45599, 1512.46},
      // Family 2017: itemized 26,000 less the income taxes 6,000 = 20,000 (far below the
      // limitation threshold); 96,500, taxed at twice Schedule X on 48,250: 2 x (1,475.15 + 8 % x
      // 5,539) = 3,836.54; less 2 x 114 + 2 x 353 = 934: 2,902.54.
      {"family 2017", 2017, Married_Couple_Two_Children(), 2, 2, 0, 116500, 20000, 96500, 2902.54},
      // 2016: 2 x (1,437.79 + 8 % x 6,621) = 3,934.94; less 2 x 111 + 2 x 344 = 910: 3,024.94.
      {"family 2016", 2016, Married_Couple_Two_Children(), 2, 2, 0, 116500, 20000, 96500, 3024.94},
      // 2018: 2 x (1,532.70 + 8 % x 3,873) = 3,685.08; less 2 x 118 + 2 x 367 = 970: 2,715.08.
      {"family 2018", 2018, Married_Couple_Two_Children(), 2, 2, 0, 116500, 20000, 96500, 2715.08},
      // Retired couple with 30,000 of interest: Schedule CA takes out the taxable benefits 20,400:
      // 58,000. 2017: standard deduction 8,472: 49,528; 2 x (307.67 at 19,495 + 4 % x 5,269) =
      // 1,036.86; less 2 x 114 and 2 x 114 for age 65 = 456: 580.86.
      {"retired 2017", 2017, Retired_Couple(30000), 2, 0, 2, 58000, 8472, 49528, 580.86},
      // 2016: 58,000 - 8,258 = 49,742; 2 x (299.87 at 19,001 + 4 % x 5,870) = 1,069.34; less 4 x
      // 111 = 625.34.
      {"retired 2016", 2016, Retired_Couple(30000), 2, 0, 2, 58000, 8258, 49742, 625.34},
      // 2018: 58,000 - 8,802 = 49,198; 2 x (319.66 at 20,255 + 4 % x 4,344) = 986.84; less 4 x
      // 118 = 514.84.
      {"retired 2018", 2018, Retired_Couple(30000), 2, 0, 2, 58000, 8802, 49198, 514.84},
      // Head of household and child, the federal earned income credit computed (the California
      // earned income tax credit is refundable and left out): the tax of Schedule Z on 20,000 less
      // the joint and head of household standard deduction is below the exemption credits (a
      // personal and a dependent credit): 2016 11,742 x 1 % = 117.42 < 455; 2017 11,528 x 1 % =
      // 115.28 < 467; 2018 11,198 x 1 % = 111.98 < 485: no tax.
      {"head of household 2016", 2016, Head_Of_Household_One_Child(), 1, 1, 0, 20000, 8258, 11742, 0, eic},
      {"head of household 2017", 2017, Head_Of_Household_One_Child(), 1, 1, 0, 20000, 8472, 11528, 0, eic},
      {"head of household 2018", 2018, Head_Of_Household_One_Child(), 1, 1, 0, 20000, 8802, 11198, 0, eic},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction; the personal
      // credit is phased out (6 for each 2,500 above the year's threshold, near 190,000). 2016:
      // 295,871; Schedule X 22,417.26 at 268,750 + 10.3 % x 27,121 = 25,210.73. 2017: 295,764;
      // 23,000.16 at 275,738 + 10.3 % x 20,026 = 25,062.84. 2018: 295,599; 23,897.19 at 286,492 +
      // 10.3 % x 9,107 = 24,835.21 (the credit 118 is gone above 194,504: 43 steps, 258). The row
      // follows the plans of the rows above in the same run.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 4129, 295871, 25210.73},
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 4236, 295764, 25062.84},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 0, 300000, 4401, 295599, 24835.21},
  };
  for (const Case& k : cases) {
    Begin("CA.ST", k.year, k.h);
    Enter(49, 1, 1, k.personal);
    if (k.dependents > 0) Enter(49, 2, 1, k.dependents);
    if (k.aged > 0) Enter(49, 3, 1, k.aged);
    Activate_Worksheet("62");
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

// A plan whose state is chosen after the federal entries: the exemption credits are counted from the
// federal worksheets as Form 540 lines 7 to 10 count them, the personal credits of the taxpayer and
// spouse, the senior and blind credits of the boxes checked, and the dependent credits of the other
// federal exemptions.
TEST_F(California, NewPlanCountsTheExemptionCreditsAsForm540) {
  struct Defaulted {
    const char* what;
    Household h;
    double personal, dependents, aged;  // worksheet 49 rows 1 to 3 as the plan fills them
    double tax;                         // line 31 less line 32, as the table above works it
  };
  const Defaulted cases[] = {
      {"family 2018", Married_Couple_Two_Children(), 2, 2, 0, 2715.08},
      {"retired 2018", Retired_Couple(30000), 2, 0, 2, 514.84},
  };
  for (const Defaulted& k : cases) {
    Start(2018, 1);
    Load_Spec("CA.ST");
    Enter_Household(k.h, 1);
    Setup_State_Worksheets();
    Activate_Worksheet("62");
    Calculate();
    EXPECT_EQ(Cell(49, 1), k.personal) << k.what << ": line 7, personal";
    EXPECT_EQ(Cell(49, 2), k.dependents) << k.what << ": line 10, dependents";
    EXPECT_EQ(Cell(49, 3), k.aged) << k.what << ": lines 8 and 9, blind and senior";
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// 2018, a high earner above the federal limit of 10,000 on taxes: Schedule CA takes the real estate
// taxes whole and no income taxes, then its Itemized Deductions Worksheet (line 29) limits the total.
TEST_F(California, HighEarnerItemizedDeductionsOfScheduleCA2018) {
  // Single, wages 400,000; income taxes 30,000, real estate taxes 12,000, home mortgage interest
  // 20,000, gifts 10,000. Federal Schedule A: taxes 10,000 (the limit) + 20,000 + 10,000 = 40,000.
  // Schedule CA: income taxes out, real estate taxes 12,000 in full: 42,000. Worksheet: line 3
  // 42,000 (nothing of medical, investment interest or casualty), line 4 80 % = 33,600; line 7
  // 400,000 - 194,504 = 205,496, line 8 6 % = 12,330 (12,329.76); line 9 the smaller 12,330;
  // line 10 29,670, above the standard deduction 4,401. Line 19: 370,330. Schedule X: 29,798.68
  // at 343,788 + 11.3 % x 26,542 = 32,797.93; the personal credit 118 is gone (6 for each 2,500
  // above 194,504: 83 steps, 498).
  Begin("CA.ST", 2018, Itemizing_Single(400000, 30000, 12000, 20000, 10000));
  Enter(49, 1, 1, 1);
  Activate_Worksheet("62");
  Calculate();
  Expect_State_Lines("high earner 2018", 400000, 29670, 370330, 32797.93);
}

}  // namespace ca_households
