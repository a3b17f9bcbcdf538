// Louisiana resident tax of the three households, 2016 to 2018, worked by hand from the Form IT-540
// instructions and Tax Computation Worksheet of each year: the federal income tax (less federal
// credits) and the excess federal itemized deductions subtracted, 2 % / 4 % / 6 % at 12,500 and
// 50,000 (25,000 and 100,000 joint), the combined exemption of 4,500 (9,000 joint) and 1,000 for
// each dependent or box of age 65 taken off the income taxed at 2 % (credits of 90 a person and 20
// a dependent or box), and the taxable social security benefits exempt (Schedule E).
// The worksheet takes the federal income tax off the state adjusted gross income line and the
// federal standard deduction off the federal itemized deductions; the tax is in whole dollars, as
// the Tax Computation Worksheet carries it.
// The federal income tax of each household is worked from the Form 1040 instructions: tax table on
// the federal taxable income of households.h; the family's long-term gain by the Qualified
// Dividends and Capital Gain Tax Worksheet and its child tax credit.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace la_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Louisiana_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double persons, dependents_and_boxes;  // exemption kinds 1 and 2
  double retirement_exclusion;           // entered subtraction (Schedule E, aged 65 or over)
  Lines lines;
};

TEST_F(Louisiana_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single: federal tax 2017 on 39,600 (table, 39,600-39,650): 5,645. 50,000 - 5,645 = 44,355:
      // 250 + 4 % x 31,855 = 1,274.20 -> 1,524.20, less 90: 1,434.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 44355, kAny, 6350, kAny, 44355, 1524, 90, 1434}},
      // 2016 federal tax on 39,650 (table 39,650-39,700): 5,690. 44,310: 250 + 4 % x 31,810 =
      // 1,272.40 -> 1,522.40, less 90: 1,432.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 44310, kAny, 6300, kAny, 44310, 1522, 90, 1432}},
      // 2018 federal tax on 38,000: 4,373. 45,627: 250 + 4 % x 33,127 = 1,325.08 -> 1,575.08 - 90.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0, 0,
       {0, 45627, kAny, 12000, kAny, 45627, 1575, 90, 1485}},
      // Family 2017: federal tax 9,466 (table on 69,300, the 5,000 gain at 0 %) less the child tax
      // credit 2,000 - 7 x 50 = 1,650: 7,816. Excess itemized deductions 26,000 - 12,700 = 13,300.
      // 116,500 - 13,300 - 7,816 = 95,384: 500 + 4 % x 70,384 = 2,815.36 -> 3,315.36; credits 2 x 90
      // + 2 x 20 = 220: 3,095.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 2, 2, 0,
       {0, 108684, 26000, 12700, kAny, 95384, 3315, 220, 3095}},
      // Family 2016: federal tax 9,471 (table on 69,300) less 1,650: 7,821. Excess itemized
      // 26,000 - 12,600 = 13,400. 116,500 - 13,400 - 7,821 = 95,279: 500 + 4 % x 70,279 = 2,811.16
      // -> 3,311.16, less 220: 3,091.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 2, 2, 0,
       {0, 108679, 26000, 12600, kAny, 95279, 3311, 220, 3091}},
      // Family 2018: federal tax 10,695 (table on 85,500) + 15 % x 5,000 = 11,445, less 4,000:
      // 7,445. Excess itemized 26,000 - 24,000 = 2,000. 107,055: 500 + 3,000 + 6 % x 7,055 = 423.30
      // -> 3,923.30, less 220: 3,703.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 2, 2, 0,
       {0, 109055, 26000, 24000, kAny, 107055, 3923, 220, 3703}},
      // Retired couple: the 5,000 of taxable benefits exempt, and of the pension (one spouse's) the
      // 6,000 of retirement income that a taxpayer aged 65 excludes: 35,000 - 11,000 = 24,000.
      // Federal tax 2017 on 11,700: 1,173. 22,827 at 2 % = 456.54 -> 457; credits 2 x 90 + 2 x 20
      // for the age boxes = 220: 237.
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 2, 6000,
       {-11000, 22827, kAny, kAny, kAny, 22827, 456.54, 220, 237}},
      // 2016 federal tax on 11,800 (35,000 - 15,100 - 8,100; table 11,800-11,850): 1,183. 22,817 x
      // 2 % = 456.34 -> 456, less 220: 236.
      {"retired couple 2016", 2016, households::Retired_Couple(), 2, 2, 6000,
       {-11000, 22817, kAny, kAny, kAny, 22817, 456.34, 220, 236}},
      // 2018 federal tax on 8,400: 843. 23,157 x 2 % = 463.14 -> 463, less 220: 243.
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 2, 6000,
       {-11000, 23157, kAny, kAny, kAny, 23157, 463.14, 220, 243}},
  };
  for (const Case& c : cases) {
    Calculate_State("LA.ST", c.year, c.household, true, {c.persons, c.dependents_and_boxes},
                    {{50, 23, c.retirement_exclusion}});
    Expect_Lines(c.lines, c.what);
  }
}

// The federal itemized deductions count only above the federal standard deduction: the single wage
// earner itemizing 10,000 of mortgage interest and 3,000 of state income tax, 13,000.
TEST_F(Louisiana_Households, OnlyTheExcessOfFederalItemizedDeductions) {
  struct Itemizing {
    int year;
    Lines lines;
  };
  const Itemizing cases[] = {
      // 2017: 6,650 above the standard deduction of 6,350. Federal: 50,000 - 13,000 - 4,050 =
      // 32,950, table (32,950-33,000): 932.50 + 15 % x 23,650 = 4,480. Louisiana: 50,000 - 6,650 -
      // 4,480 = 38,870: 250 + 4 % x 26,370 = 1,054.80 -> 1,304.80, less 90: 1,214.80.
      {2017, {0, 45520, 13000, 6350, kAny, 38870, 1305, 90, 1215}},
      // 2018: 1,000 above 12,000. Federal: 37,000, table (37,000-37,050): 952.50 + 12 % x 27,500 =
      // 4,252.50 -> 4,253. Louisiana: 50,000 - 1,000 - 4,253 = 44,747: 250 + 4 % x 32,247 =
      // 1,289.88 -> 1,539.88, less 90: 1,449.88.
      {2018, {0, 45747, 13000, 12000, kAny, 44747, 1540, 90, 1450}},
  };
  for (const Itemizing& c : cases) {
    Household h = households::Single_Wage_Earner();
    h.itemize = true;
    h.mortgage_interest = 10000;
    h.state_income_tax = 3000;
    Calculate_State("LA.ST", c.year, h, true, {1});
    Expect_Lines(c.lines, "single itemizing " + std::to_string(c.year));
  }
}

// IT-540 line 8A, the federal income tax liability of La. R.S. 47:293(3): the regular tax with the
// alternative minimum tax and the net investment income tax of Form 8960, less federal credits.
TEST_F(Louisiana_Households, FederalTaxDeductionTakesTheNetInvestmentIncomeTax) {
  // The single high earner of households.h: 79,394.93 + 1,900 = 81,294.93 subtracted.
  Begin_State("LA.ST", 2017, households::Single_High_Earner_With_Interest(), true);
  Exemption_Counts({1});
  Calculate();
  EXPECT_NEAR(Cell(51, 10), 1900, 0.005) << "Form 8960 line 17";
  EXPECT_NEAR(Cell(48, 5), -81294.93, 0.5) << "IT-540 line 8A";
}

// The single high earner of households.h through the whole return. IT-540 line 8A, the federal
// income tax from Form 1040 in whole dollars: the regular tax with the net investment income tax
// of Form 8960, 3.8 % x 50,000 = 1,900; no alternative minimum tax. No federal itemized
// deductions; the combined exemption of a single return, the credit of 90. The Tax Computation
// Worksheet: 250 at 12,500, 1,750 at 50,000, 6 % above. The worksheet carries the federal tax to
// the cent, so the lines that follow it are compared to the half dollar.
TEST_F(Louisiana_Households, SingleHighEarnerThroughTheWholeReturn) {
  struct High {
    int year;
    double federal_tax;  // line 8A
    double taxable;      // line 9 (federal AGI less line 8A)
    double tax;          // worksheet tax in whole dollars, before the credit of 90
  };
  const High cases[] = {
      // 2016 Form 1040: 79,568.16 (Tax Rate Schedule X on 291,027), 79,568 + 1,900 = 81,468;
      // 300,000 - 81,468 = 218,532; 1,750 + 6 % x 168,532 = 10,111.92 -> 11,861.92, 11,862.
      {2016, 81468, 218532, 11862},
      // 2017: 79,395 + 1,900 = 81,295; 218,705; 1,750 + 6 % x 168,705 = 10,122.30 -> 11,872.30.
      {2017, 81295, 218705, 11872},
      // 2018: 76,489.50 (35 % bracket on 288,000), 76,490 + 1,900 = 78,390; 221,610; 1,750 + 6 % x
      // 171,610 = 10,296.60 -> 12,046.60, 12,047.
      {2018, 78390, 221610, 12047},
  };
  for (const High& k : cases) {
    const std::string what = "high earner " + std::to_string(k.year);
    Begin_State("LA.ST", k.year, households::Single_High_Earner_With_Interest(), true);
    Exemption_Counts({1});
    Calculate();
    EXPECT_NEAR(Cell(48, 5), -k.federal_tax, 0.5) << what << ": line 8A";
    EXPECT_NEAR(Cell(48, 11), k.taxable, 0.5) << what << ": taxable income";
    EXPECT_NEAR(Cell(48, 13), k.tax, 0.5) << what << ": tax";
    EXPECT_NEAR(std::fabs(Cell(48, 16)), 90, 0.005) << what << ": credits";
    EXPECT_DOUBLE_EQ(Cell(48, 22), k.tax - 90) << what;
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed.
// Line 8A: the federal income tax is 0 (the child tax credit takes the whole tax; the refundable
// earned income credit is no income tax to deduct): line 9 is the federal AGI. Statuses 2, 4 and
// 5 take the 25,000 first bracket: 2 % x 20,000 = 400. The combined exemption of 9,000 of a head
// of household and 1,000 for the dependent child: credits 2 x 90 + 20 = 200: 200 each year. (The
// Louisiana earned income credit is refundable and left out.)
TEST_F(Louisiana_Households, HeadOfHouseholdWithLowIncome) {
  for (int year : {2016, 2017, 2018}) {
    Begin_State("LA.ST", year, low_income_head::Head_Of_Household_Low_Income(), true);
    Exemption_Counts({2, 1});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    Expect_Lines({0, 20000, kAny, kAny, kAny, 20000, 400, 200, 200}, "head of household " + std::to_string(year));
  }
}

}  // namespace la_households
