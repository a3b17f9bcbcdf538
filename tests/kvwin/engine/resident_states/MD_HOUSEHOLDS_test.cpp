// Maryland resident tax of the three households and a single high earner, 2016 to 2018, worked by
// hand from the Maryland Resident Tax Booklet of each year (Form 502): the state tax rate schedules
// (no county rate is entered, so the local tax is 0), the standard deduction worksheet (15 % of
// Maryland AGI, 1,500 to 2,000 and 3,000 to 4,000 for 2017, the maxima 2,250 and 4,500 for 2018),
// the itemized deductions less state and local income taxes, the exemptions of Instruction 10
// (3,200 a person at these incomes, none for a single filer above 150,000 of federal AGI, 1,000
// more for age 65), and the subtraction of taxable social security.
#include <string>

#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace md_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Maryland_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double persons, aged;     // exemption kinds 1 and 3
  double pension_exclusion;  // entered on the modifications worksheet (not in the specification)
  Lines lines;
};

TEST_F(Maryland_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single: Maryland AGI 50,000; standard deduction 15 % = 7,500, at most 2,000 (2017); one
      // exemption 3,200; taxable 44,800: 20 + 30 + 40 = 90 at 3,000, 4.75 % x 41,800 = 1,985.50 ->
      // 2,075.50.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2000, 3200, 44800, 2075.50, kAny, 2076}},
      // 2016: the 2017 deduction limits and schedule.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2000, 3200, 44800, 2075.50, kAny, 2076}},
      // 2018: at most 2,250; taxable 44,550: 90 + 4.75 % x 41,550 = 1,973.63 -> 2,063.63.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 50000, kAny, 2250, 3200, 44550, 2063.625, kAny, 2064}},
      // Family (pension taxed under age 65): Maryland AGI 116,500; itemized 26,000 - 6,000 income
      // taxes = 20,000 (the 2018 federal total is at the 10,000 cap of taxes, income taxes 6,000);
      // standard deduction at its joint maximum 4,000 (2017) and 4,500 (2018); 4 exemptions of 3,200
      // (joint, federal AGI up to 150,000) = 12,800; taxable 83,700: 90 + 4.75 % x 80,700 = 3,833.25
      // -> 3,923.25.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4, 0, 0,
       {0, 116500, 20000, 4000, 12800, 83700, 3923.25, kAny, 3923}},
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4, 0, 0,
       {0, 116500, 20000, 4000, 12800, 83700, 3923.25, kAny, 3923}},
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4, 0, 0,
       {0, 116500, 20000, 4500, 12800, 83700, 3923.25, kAny, 3923}},
      // Retired couple: taxable social security 5,000 subtracted; the pension exclusion worksheet
      // (13A) for the taxpayer, whose pension is the 28,000, with half the benefits, 12,000: line
      // 2, the maximum, 29,900 for 2017 and 30,600 for 2018 (the Comptroller's release of December
      // 31, 2018: "increased from $29,900 to $30,600 for tax year 2018"); 2017 29,900 - 12,000 =
      // 17,900; 2018 30,600 - 12,000 = 18,600, less than the pension; entered as a subtraction.
      // 2017: Maryland AGI 35,000 - 5,000 - 17,900 = 12,100; standard deduction 15 % = 1,815,
      // raised to 3,000; exemptions 2 x 3,200 + 2 x 1,000 for age = 8,400; taxable 700 x 2 % = 14.
      // (2016 is left out: its maximum was not found printed.)
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 2, 17900,
       {-22900, 12100, kAny, 3000, 8400, 700, 14, kAny, 14}},
      // 2018: 35,000 - 5,000 - 18,600 = 11,400; 11,400 - 3,000 - 8,400 = 0: no tax.
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 2, 18600,
       {-23600, 11400, kAny, 3000, 8400, 0, 0, kAny, 0}},
      // Single high earner, wages 250,000 and interest 50,000: Maryland AGI 300,000; standard
      // deduction 15 % = 45,000, at most 2,000 (2016 and 2017) or 2,250 (2018); the Instruction 10
      // chart gives a single filer with federal AGI above 150,000 no exemption. Tax at the single
      // schedule's limits: 90 at 3,000, + 4.75 % x 97,000 = 4,697.50 at 100,000, + 5 % x 25,000 =
      // 5,947.50 at 125,000, + 5.25 % x 25,000 = 7,260 at 150,000, + 5.5 % x 100,000 = 12,760 at
      // 250,000. 2016 and 2017: taxable 298,000: 12,760 + 5.75 % x 48,000 = 2,760 -> 15,520.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2000, 0, 298000, 15520, kAny, 15520}},
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2000, 0, 298000, 15520, kAny, 15520}},
      // 2018: taxable 297,750: 12,760 + 5.75 % x 47,750 = 2,745.625 -> 15,505.625.
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0, 0,
       {0, 300000, kAny, 2250, 0, 297750, 15505.625, kAny, 15506}},
  };
  for (const Case& c : cases) {
    Calculate_State("MD.ST", c.year, c.household, true, {c.persons, 0, c.aged}, {{50, 23, c.pension_exclusion}});
    Expect_Lines(c.lines, c.what);
  }
}

// A single filer itemizing above the federal threshold of IRC 68 (2016 and 2017): wages 400,000;
// Schedule A state income taxes 20,000, real estate taxes 10,000, mortgage interest 15,000 and gifts
// 5,000, all of them subject to the limitation: 50,000. Federal Itemized Deductions Worksheet: 3 %
// of the income above 259,400 (2016) or 261,500 (2017), 4,218 or 4,155, is less than 80 % of
// 50,000: line 29 of Schedule A 45,782 (2016) or 45,845 (2017).
// Form 502 line 17b, Tax-General 10-218(b)(3): the income taxes less their pro rata part of the
// federal reduction, as the Comptroller's worksheet 16A figures it (the deductions limited over
// those subject to the limitation, times the income taxes):
//   2016: 20,000 - 20,000 x 4,218 / 50,000 = 18,312.80, to the dollar 18,313; line 17 45,782 -
//   18,313 = 27,469; taxable 400,000 - 27,469 = 372,531 (no exemption for a single filer above
//   150,000 of federal AGI): 12,760 at 250,000 + 5.75 % x 122,531 = 7,045.53 -> 19,805.53.
//   2017: 20,000 - 20,000 x 4,155 / 50,000 = 18,338; 45,845 - 18,338 = 27,507; taxable 372,493:
//   12,760 + 5.75 % x 122,493 = 7,043.35 -> 19,803.35.
// (Taking the whole 20,000 out would leave 25,782 and 25,845 of itemized deductions.)
TEST_F(Maryland_Households, IncomeTaxesComeOutInProportionToTheFederalLimitation) {
  struct Year {
    int year;
    double itemized, taxable, tax, net_tax;
  };
  for (const Year& y : {Year{2016, 27469, 372531, 19805.53, 19806}, Year{2017, 27507, 372493, 19803.35, 19803}}) {
    const std::string what = "itemizing high earner " + std::to_string(y.year);
    Calculate_State("MD.ST", y.year, households::Itemizing_Single(400000, 20000, 10000, 15000, 5000), true, {1});
    Expect_Lines({0, 400000, y.itemized, 2000, 0, y.taxable, y.tax, kAny, y.net_tax}, what);
  }
}

// The exemption worksheet is open and fed by the Maryland rule in a plan made from the issued
// specification: the exemption line follows the count and the federal adjusted gross income
// (Instruction 10, 2018 chart for single filers: 3,200 up to 100,000, 1,600 up to 125,000, 800 up
// to 150,000, none above).
TEST_F(Maryland_Households, ExemptionFollowsTheIncomeChart) {
  struct Row {
    double wages, exemption;
  };
  const Row rows[] = {{50000, 3200}, {110000, 1600}, {140000, 800}, {160000, 0}};
  for (const Row& r : rows) {
    Calculate_State("MD.ST", 2018, households::Single_Wage_Earner(r.wages), true, {1});
    EXPECT_EQ(Row_Type_Of(48, 2), rtFed) << "the exemption line is fed by the exemption worksheet";
    EXPECT_DOUBLE_EQ(Cell(48, 2), 1) << r.wages;
    EXPECT_DOUBLE_EQ(Cell(48, 10), r.exemption) << r.wages;
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed
// for one qualifying child (3,080 for 2016, 3,131 for 2017, 3,243 for 2018). Form 502: Maryland
// AGI 20,000; the standard deduction 15 % = 3,000, the minimum of a head of household; two
// exemptions of 3,200 (Instruction 10, federal AGI up to 125,000): 6,400; taxable 10,600: 90 at
// 3,000 + 4.75 % x 7,600 = 361 -> 451. Line 22, the Maryland earned income credit, half the
// federal credit and not more than the state tax: 1,540, 1,566 and 1,622 (whole dollars), entered
// as Other Credits; it takes the whole tax. (The refundable part of the credit is left out, and
// the poverty level credit does not apply: 20,000 is above the poverty guideline for two.)
TEST_F(Maryland_Households, HeadOfHouseholdWithLowIncomeTakesTheEarnedIncomeCredit) {
  struct Head {
    int year;
    double earned_income_credit;  // half the federal credit, entered
  };
  for (const Head& k : {Head{2016, 1540}, Head{2017, 1566}, Head{2018, 1622}}) {
    const std::string what = "head of household " + std::to_string(k.year);
    Begin_State("MD.ST", k.year, low_income_head::Head_Of_Household_Low_Income(), true);
    Activate_Worksheet("62");
    Exemption_Counts({2});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 15, 1, k.earned_income_credit);
    Calculate();
    Expect_Lines({0, 20000, kAny, 3000, 6400, 10600, 451, kAny, 0}, what);
  }
}

}  // namespace md_households
