// Arkansas resident tax of the three households, 2017 and 2018, worked by hand from the AR1000F
// and AR1000NR instructions of each year and the Department of Finance and Administration's 2017
// and 2018 Indexed Tax Brackets:
// - the tax of a net taxable income up to the high-income limit (77,400 for 2017, 79,300 for 2018)
//   by the indexed brackets (2017: 0.9 % to 4,400, 2.4 % to 8,700, 3.4 % to 13,100, 4.4 % to 21,700,
//   5 % to 36,300, 6 % above; 2018: 4,500, 8,900, 13,400, 22,200, 37,200), to the bracket tops
//   2017 39.60, 142.80, 292.40, 670.80, 1,400.80 and 2018 40.50, 146.10, 299.10, 686.30, 1,436.30;
//   above the limit the high-income table on the whole net income (0.9 %, 2.5 %, 3.5 %, 4.5 %, 6 %
//   on the same brackets, 6.9 % above the fifth: 1,564.10 at 36,300 for 2017, 1,604 at 37,200 for
//   2018), with no bracket adjustment more than 5,000 above the limit. The booklet's tax table
//   taxes the midpoint of each 100-dollar line; the figures here are the tax of the income itself,
//   as the specification's source says.
// - the standard deduction (2,200 single, 4,400 joint) or the AR3 itemized deductions (the federal
//   Schedule A amounts without the state and local income taxes);
// - the personal tax credits of line 7A and 7B (26 for the taxpayer, the spouse, each dependent,
//   each box for 65 or older, and the "65 Special" credit of a taxpayer 65 or older who claims no
//   retirement exclusion);
// - social security benefits exempt; half the net capital gain exempt (AR1000D); the exclusion of
//   up to 6,000 of each taxpayer's retirement plan benefits (AR1099PT), which the preparer enters
//   among the other subtractions.
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ar_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Arkansas_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double persons, dependents, aged;  // line 7A and 7B credits: exemption kinds 1 to 3
  double pension_exclusion;          // AR1099PT, entered as an other subtraction
  Lines lines;
};

TEST_F(Arkansas_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single: 50,000 - 2,200 = 47,800. 2017: 1,400.80 + 6 % x 11,500 = 690 -> 2,090.80, less
      // the personal credit 26: 2,065.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0, 0, 0,
       {0, 50000, kAny, 2200, kAny, 47800, 2090.80, 26, 2065}},
      // 2018: 1,436.30 + 6 % x 10,600 = 636 -> 2,072.30, less 26: 2,046.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0, 0, 0,
       {0, 50000, kAny, 2200, kAny, 47800, 2072.30, 26, 2046}},
      // Family: AR1000D exempts half the 5,000 gain, 2,500; the taxpayer's pension exclusion 6,000
      // of the 10,000 pension: 116,500 - 8,500 = 108,000. AR3: real estate taxes 4,000, mortgage
      // interest 12,000, gifts 4,000 = 20,000 (the 2018 federal taxes are at the 10,000 limit
      // without cutting any), above the 4,400 standard deduction: 88,000, above the high-income
      // limit. 2017: 1,564.10 + 6.9 % x 51,700 = 3,567.30 -> 5,131.40; credits for two persons
      // and two dependents, 4 x 26 = 104: 5,027.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 2, 2, 0, 6000,
       {-8500, 108000, 20000, 4400, kAny, 88000, 5131.40, 104, 5027}},
      // 2016: above 80,000 the high-income table of 2015 and 2016 (2016 AR1000F instructions):
      // 0.9 % to 4,299, 2.5 % to 8,399, 3.5 % to 12,599, 4.5 % to 20,999, 6 % to 35,099, 6.9 %
      // above; on the schedule's limits one dollar higher: 1,512.20 at 35,100 + 6.9 % x 52,900 =
      // 3,650.10 -> 5,162.30, less 104: 5,058.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 2, 2, 0, 6000,
       {-8500, 108000, 20000, 4400, kAny, 88000, 5162.30, 104, 5058}},
      // 2018: 1,604 + 6.9 % x 50,800 = 3,505.20 -> 5,109.20, less 104: 5,005.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 2, 2, 0, 6000,
       {-8500, 108000, 20000, 4400, kAny, 88000, 5109.20, 104, 5005}},
      // Retired couple with 30,000 of interest (federal AGI 78,400, taxable benefits 20,400), the
      // pension the taxpayer's: benefits exempt, the pension exclusion 6,000: 78,400 - 26,400 =
      // 52,000, less the standard deduction 4,400 = 47,600 (an income far above the low income
      // table's). Credits: two persons, two boxes for 65 or older, and the spouse's 65 Special
      // credit (the spouse claims no retirement exclusion): 5 x 26 = 130.
      // 2017: 1,400.80 + 6 % x 11,300 = 678 -> 2,078.80, less 130: 1,949.
      {"retired couple 2017", 2017, households::Retired_Couple(30000), 2, 0, 3, 6000,
       {-26400, 52000, kAny, 4400, kAny, 47600, 2078.80, 130, 1949}},
      // 2018: 1,436.30 + 6 % x 10,400 = 624 -> 2,060.30, less 130: 1,930.
      {"retired couple 2018", 2018, households::Retired_Couple(30000), 2, 0, 3, 6000,
       {-26400, 52000, kAny, 4400, kAny, 47600, 2060.30, 130, 1930}},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction: 300,000 -
      // 2,200 = 297,800, far above the high-income limit, on the high-income table; the personal
      // credit 26.
      // 2017: 1,564.10 at 36,300 + 6.9 % x 261,500 = 18,043.50 -> 19,607.60, less 26: 19,582.
      {"single high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 2200, kAny, 297800, 19607.60, 26, 19582}},
      // 2018: 1,604 at 37,200 + 6.9 % x 260,600 = 17,981.40 -> 19,585.40, less 26: 19,559.
      {"single high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 2200, kAny, 297800, 19585.40, 26, 19559}},
      // 2016: the 2016 high-income table: 1,512.20 at 35,100 + 6.9 % x 262,700 = 18,126.30 ->
      // 19,638.50, in whole dollars 19,639; less 26: 19,613.
      {"single high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0, 0, 0,
       {0, 300000, kAny, 2200, kAny, 297800, 19638.50, 26, 19613}},
  };
  for (const Case& c : cases) {
    Calculate_State("AR.ST", c.year, c.household, true, {c.persons, c.dependents, c.aged},
                    {{50, 23, c.pension_exclusion}});
    Expect_Lines(c.lines, c.what);
  }
}

// The AR3 has no overall limitation of itemized deductions: a high earner keeps the whole of the
// deductions the federal limitation of Schedule A line 29 reduces.
TEST_F(Arkansas_Households, AR3HasNoOverallLimitation) {
  // Single, 2017, wages 300,000; Schedule A: income taxes 15,000, real estate taxes 5,000, home
  // mortgage interest 12,000, gifts 6,000 = 38,000, reduced federally by 3 % x (300,000 - 261,500)
  // = 1,155 to 36,845. AR3: real estate taxes 5,000 + interest 12,000 + gifts 6,000 = 23,000 in
  // full. 300,000 - 23,000 = 277,000 on the high-income table: 1,564.10 at 36,300 + 6.9 % x
  // 240,700 = 16,608.30 -> 18,172.40, less the personal credit 26.
  Calculate_State("AR.ST", 2017, households::Itemizing_Single(300000, 15000, 5000, 12000, 6000), true, {1});
  Expect_Lines({0, 300000, 23000, 2200, kAny, 277000, 18172.40, 26, kAny}, "single high earner 2017");
}

}  // namespace ar_households
