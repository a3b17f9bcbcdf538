// Alabama Form 40 of four households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 Form 40 booklets.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace al_households {

using namespace households;

class Alabama : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double personal, dependents;  // exemption counts: 1,500 personal exemptions, dependents
  double fed_agi;               // Form 1040 adjusted gross income
  double agi;                   // Form 40 line 10
  double deduction;             // line 11, itemized or standard
  double fed_tax;               // line 12, Federal Income Tax Deduction Worksheet line 6
  double exemptions;            // lines 13 and 14
  double taxable;               // line 16
  double tax;                   // line 17, by the rates of 40-18-5
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Alabama, Form40OfFourHouseholds) {
  using low_income_head::Head_Of_Household_Low_Income;
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single, wages 50,000. Standard deduction chart: 2,500 less 25 x 60 steps of 500 above
      // 20,000, at least 2,000. 2017 federal tax: 2017 Tax Table 39,600-39,650: 5,645. Line 16
      // 50,000 - 2,000 - 5,645 - 1,500 = 40,855; 10 + 100 + 5 % x 37,855 = 2,002.75.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 0, 50000, 50000, 2000, 5645, 1500, 40855, 2003},
      // 2016: federal taxable income 50,000 - 6,300 - 4,050 = 39,650, 2016 Tax Table 39,650-39,700:
      // 5,690. 50,000 - 2,000 - 5,690 - 1,500 = 40,810; 110 + 5 % x 37,810 = 2,000.50.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 0, 50000, 50000, 2000, 5690, 1500, 40810, 2000.5},
      // 2018 Tax Table 38,000-38,050: 4,373. 50,000 - 2,000 - 4,373 - 1,500 = 42,127;
      // 110 + 5 % x 39,127 = 2,066.35.
      {"single 2018", 2018, Single_Wage_Earner(), 1, 0, 50000, 50000, 2000, 4373, 1500, 42127, 2066},
      // Married couple, two children. Line 10: 116,500 less the 10,000 pension (retirement pay of a
      // defined benefit plan, not Alabama income) = 106,500. Schedule A: real estate taxes 4,000
      // (no income taxes), mortgage interest 12,000, gifts 4,000 = 20,000, above the chart's
      // 4,000. Exemptions 3,000 + 2 dependents x 300 (line 10 above 100,000) = 3,600.
      // 2017 federal tax: Qualified Dividends and Capital Gain Tax Worksheet, taxable income
      // 74,300 below 75,900, the 5,000 gain at 0 %; Tax Table 69,300-69,350: 9,466; child tax
      // credit 2 x 1,000 less 50 x 7 (116,500 over 110,000) = 1,650: 7,816.
      // 106,500 - 20,000 - 7,816 - 3,600 = 75,084; 220 + 5 % x 69,084 = 3,674.20.
      {"family 2017", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), 2, 2, 116500, 106500, 20000, 7816, 3600, 75084, 3674},
      // 2016: the same federal taxable income 74,300 (the gain at 0 % below 75,300); Tax Table
      // 69,300-69,350: 9,471, less the child tax credit 1,650: 7,821.
      // 106,500 - 20,000 - 7,821 - 3,600 = 75,079; 220 + 5 % x 69,079 = 3,673.95.
      {"family 2016", 2016, With_State_Exempt_Pension(Married_Couple_Two_Children()), 2, 2, 116500, 106500, 20000, 7821, 3600, 75079, 3674},
      // 2018: taxable income 90,500; ordinary 85,500: Tax Table 85,500-85,550: 10,695, the gain
      // above 77,200 at 15 %: 750; 11,445 less the child tax credit 4,000 = 7,445.
      // 106,500 - 20,000 - 7,445 - 3,600 = 75,455; 220 + 5 % x 69,455 = 3,692.75.
      {"family 2018", 2018, With_State_Exempt_Pension(Married_Couple_Two_Children()), 2, 2, 116500, 106500, 20000, 7445, 3600, 75455, 3693},
      // Retired couple with 30,000 of interest. Social Security Benefits Worksheet: 12,000 +
      // 28,000 + 30,000 = 70,000; over 44,000 by 26,000: 6,000 + 85 % x 26,000 = 28,100, at most
      // 85 % x 24,000 = 20,400 taxable; federal AGI 78,400. Line 10: benefits and the pension are
      // not Alabama income: 30,000. Chart: 7,500 - 175 x 20 = 4,000. 2017 federal taxable income
      // 78,400 - 15,200 - 8,100 = 55,100, Tax Table 55,100-55,150: 7,336.
      // 30,000 - 4,000 - 7,336 - 3,000 = 15,664; 220 + 5 % x 9,664 = 703.20.
      {"retired 2017", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), 2, 0, 78400, 30000, 4000, 7336, 3000, 15664, 703},
      // 2016: 78,400 - (12,600 + 2 x 1,250) - 8,100 = 55,200, Tax Table 55,200-55,250: 7,356.
      // 30,000 - 4,000 - 7,356 - 3,000 = 15,644; 220 + 5 % x 9,644 = 702.20.
      {"retired 2016", 2016, With_State_Exempt_Pension(Retired_Couple(30000)), 2, 0, 78400, 30000, 4000, 7356, 3000, 15644, 702},
      // 2018: 78,400 - 26,600 = 51,800, Tax Table 51,800-51,850: 5,838.
      // 30,000 - 4,000 - 5,838 - 3,000 = 17,162; 220 + 5 % x 11,162 = 778.10.
      {"retired 2018", 2018, With_State_Exempt_Pension(Retired_Couple(30000)), 2, 0, 78400, 30000, 4000, 5838, 3000, 17162, 778},
      // Single high earner, wages 250,000 and interest 50,000 (federal AGI 300,000, the chart's 2,000,
      // one personal exemption of 1,500). The Federal Income Tax Deduction Worksheet takes the Form
      // 1040 amounts in whole dollars: line 1 the regular tax (no alternative minimum tax, no
      // credits), line 2 the net investment income tax of Form 8960, 3.8 % x 50,000 = 1,900
      // (modified AGI 100,000 above the 200,000 threshold).
      // 2016 Form 1040: the exemption 4,050 phased out above 259,400 by 2 % for each 2,500 or part
      // (40,600: 17 steps, 34 %): 2,673; taxable income 300,000 - 6,300 - 2,673 = 291,027; Tax Rate
      // Schedule X: 46,278.75 at 190,150 + 33 % x 100,877 = 33,289.41 -> 79,568.16, 79,568 (Form
      // 6251: AMTI 300,000 less the exemption 53,900 - 25 % x 180,300 = 8,825; 28 % x 291,175 -
      // 3,726 = 77,803, below it). Worksheet line 6: 81,468. 300,000 - 2,000 - 81,468 - 1,500 =
      // 215,032; 110 + 5 % x 212,032 = 10,601.60 -> 10,711.60.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 0, 300000, 300000, 2000, 81468, 1500,
       215032, 10711.60},
      // 2017: the regular tax 79,394.93 (worked in households.h), 79,395, + 1,900 = 81,295; 300,000 -
      // 2,000 - 81,295 - 1,500 = 215,205; 110 + 5 % x 212,205 = 10,610.25 -> 10,720.25.
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 0, 300000, 300000, 2000, 81295, 1500,
       215205, 10720.25},
      // 2018 Form 1040: taxable income 300,000 - 12,000 = 288,000; Tax Rate Schedule: 45,689.50 at
      // 200,000 + 35 % x 88,000 = 30,800 -> 76,489.50, 76,490 (Form 6251: 300,000 - 70,300 =
      // 229,700; 28 % x 229,700 - 3,822 = 60,494, below it); + 1,900 = 78,390. 300,000 - 2,000 -
      // 78,390 - 1,500 = 218,110; 110 + 5 % x 215,110 = 10,755.50 -> 10,865.50.
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 0, 300000, 300000, 2000, 78390, 1500,
       218110, 10865.50},
      // Head of family, wages 20,000, one child under 17, the federal earned income credit computed
      // for one qualifying child (3,080 for 2016, 3,131 for 2017, 3,243 for 2018). Federal Income
      // Tax Deduction Worksheet: line 1 the Form 1040 tax less the nonrefundable credits, 0 (the
      // child tax credit takes the whole tax); line 4a less the earned income credit: below zero,
      // line 6 is 0. Standard deduction chart, head of family, adjusted gross income 20,499 or
      // less: 4,700. Personal exemption 3,000; the dependent 1,000 (adjusted gross income 20,000
      // or less). Line 16: 20,000 - 4,700 - 0 - 4,000 = 11,300; 10 + 100 + 5 % x 8,300 = 525, the
      // same each year.
      {"head of family 2016", 2016, Head_Of_Household_Low_Income(), 2, 1, 20000, 20000, 4700, 0, 4000, 11300, 525, eic},
      {"head of family 2017", 2017, Head_Of_Household_Low_Income(), 2, 1, 20000, 20000, 4700, 0, 4000, 11300, 525, eic},
      {"head of family 2018", 2018, Head_Of_Household_Low_Income(), 2, 1, 20000, 20000, 4700, 0, 4000, 11300, 525, eic},
  };
  for (const Case& k : cases) {
    Begin("AL.ST", k.year, k.h);
    Enter(49, 2, 1, k.personal);
    if (k.dependents > 0) Enter(49, 3, 1, k.dependents);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Federal_Agi(), k.fed_agi) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 9), k.fed_tax) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 10), k.exemptions) << k.what;
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

// Schedule A line 6, the FICA tax: the employee's social security and Medicare taxes of the
// family's wages, 7.65 % of 70,000 and of 30,000 (both below the 127,200 wage base of 2017) =
// 7,650, entered as the other itemized deductions. Schedule A: 20,000 + 7,650 = 27,650; 106,500 -
// 27,650 - 7,816 - 3,600 = 67,434; 220 + 5 % x 61,434 = 3,291.70.
TEST_F(Alabama, FicaTaxOfScheduleALine6) {
  Begin("AL.ST", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()));
  Enter(49, 2, 1, 2);
  Enter(49, 3, 1, 2);
  Enter(33, 2, 1, 7650);
  Calculate();
  Expect_State_Lines("family 2017 with FICA", 106500, 27650, 67434, 3291.70);
}

}  // namespace al_households
