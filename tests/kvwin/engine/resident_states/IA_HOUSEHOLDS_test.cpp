// Iowa Form IA 1040 of three households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 IA 1040 instructions and the Department of
// Revenue's brackets of each year.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ia_households {

using namespace households;

class Iowa : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double aged;                // boxes for age 65 (the 20 credit)
  double pension_exclusion;   // entered as an other subtraction
  double agi;                 // Iowa net income
  double deduction;           // itemized or standard deduction
  double federal_tax;         // federal tax deducted (the federal income tax of the year)
  double taxable;             // Iowa taxable income
  double tax;                 // tax less the exemption credits
  double persons = 0;         // exemption credits of kind 1 when not the federal exemptions
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(Iowa, FormIA1040OfThreeHouseholds) {
  using low_income_head::Head_Of_Household_Low_Income;
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single 2017: federal tax 5,645 (2017 Tax Table at 39,600); 50,000 - 2,000 - 5,645 =
      // 42,355; 1,534.62 at 31,460 + 6.8 % x 10,895 = 2,275.48; less 40 = 2,235.48.
      {"single 2017", 2017, Single_Wage_Earner(), 0, 0, 50000, 2000, 5645, 42355, 2235.48},
      // 2016: federal tax 5,690 (2016 Tax Table at 39,650); 50,000 - 1,970 - 5,690 = 42,340;
      // 1,516.08 at 31,080 + 6.8 % x 11,260 = 2,281.76; less 40 = 2,241.76.
      {"single 2016", 2016, Single_Wage_Earner(), 0, 0, 50000, 1970, 5690, 42340, 2241.76},
      // 2018: federal tax 4,373; 50,000 - 2,030 - 4,373 = 43,597; 1,559.01 at 31,960 + 6.8 % x
      // 11,637 = 2,350.32; less 40.
      {"single 2018", 2018, Single_Wage_Earner(), 0, 0, 50000, 2030, 4373, 43597, 2310.32},
      // Family 2017: itemized 26,000 less the income taxes 6,000 = 20,000; federal tax 9,466 less
      // the child tax credit 1,650 = 7,816; 116,500 - 20,000 - 7,816 = 88,684; 4,472.98 at 70,785 +
      // 8.98 % x 17,899 = 6,080.31; less 4 x 40 = 5,920.31.
      {"family 2017", 2017, Married_Couple_Two_Children(), 0, 0, 116500, 20000, 7816, 88684, 5920.31},
      // 2016: federal tax 9,471 less 1,650 = 7,821; 116,500 - 20,000 - 7,821 = 88,679; 4,418.95 at
      // 69,930 + 8.98 % x 18,749 = 6,102.61; less 4 x 40 = 5,942.61.
      {"family 2016", 2016, Married_Couple_Two_Children(), 0, 0, 116500, 20000, 7821, 88679, 5942.61},
      // 2018: federal tax 11,445 less 4,000 = 7,445; 89,055; 4,544.07 at 71,910 + 8.98 % x 17,145
      // = 6,083.69; less 160.
      {"family 2018", 2018, Married_Couple_Two_Children(), 0, 0, 116500, 20000, 7445, 89055, 5923.69},
      // Retired couple with 30,000 of interest: the taxable benefits 20,400 and the pension
      // exclusion of a married couple from 55, 12,000, taken out: 46,000 (above the 32,000 of the
      // low-income exemption). 2017: federal tax 7,336 (Tax Table at 55,100); 46,000 - 4,920 -
      // 7,336 = 33,744; 1,534.62 at 31,460 + 6.8 % x 2,284 = 1,689.93; less 2 x 40 + 2 x 20.
      {"retired 2017", 2017, Retired_Couple(30000), 2, 12000, 46000, 4920, 7336, 33744, 1569.93},
      // 2016: federal tax 7,356 (Tax Table at 55,200); 46,000 - 4,860 - 7,356 = 33,784; 1,516.08
      // at 31,080 + 6.8 % x 2,704 = 1,699.95; less 120.
      {"retired 2016", 2016, Retired_Couple(30000), 2, 12000, 46000, 4860, 7356, 33784, 1579.95},
      // 2018: federal tax 5,838 (at 51,800); 46,000 - 5,000 - 5,838 = 35,162; 1,559.01 at 31,960 +
      // 6.8 % x 3,202 = 1,776.74; less 120.
      {"retired 2018", 2018, Retired_Couple(30000), 2, 12000, 46000, 5000, 5838, 35162, 1656.74},
      // Head of household, wages 20,000, one child, the federal earned income credit computed. The
      // federal income tax of the year is 0 (the child tax credit takes the whole tax; the earned
      // income credit is a payment, not a tax to deduct): line 37 is 0. Line 38 the standard
      // deduction of a head of household. Line 18a counts two personal credits for a head of
      // household and one for the dependent: 3 x 40 = 120. Net income 20,000 is above the 13,500
      // of the low-income exemption, and the alternate tax, 8.98 % x (20,000 - 13,500) = 583.70,
      // is above the regular tax each year. (The Iowa earned income credit is refundable.)
      // 2016: 20,000 - 4,860 = 15,140; 441.96 at 13,986 + 6.12 % x 1,154 = 70.62 -> 512.58; 392.58.
      {"head of household 2016", 2016, Head_Of_Household_Low_Income(), 0, 0, 20000, 4860, 0, 15140, 392.58, 3, eic},
      // 2017: 20,000 - 4,920 = 15,080; 447.36 at 14,157 + 6.12 % x 923 = 56.49 -> 503.85; 383.85.
      {"head of household 2017", 2017, Head_Of_Household_Low_Income(), 0, 0, 20000, 4920, 0, 15080, 383.85, 3, eic},
      // 2018: 20,000 - 5,000 = 15,000; 454.47 at 14,382 + 6.12 % x 618 = 37.82 -> 492.29; 372.29.
      {"head of household 2018", 2018, Head_Of_Household_Low_Income(), 0, 0, 20000, 5000, 0, 15000, 372.29, 3, eic},
  };
  for (const Case& k : cases) {
    Begin("IA.ST", k.year, k.h);
    Enter(49, 1, 1, k.persons > 0 ? k.persons : k.h.exemptions);
    if (k.aged > 0) Enter(49, 2, 1, k.aged);
    if (k.pension_exclusion > 0) Enter(50, 23, 1, k.pension_exclusion);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Activate_Worksheet("62");
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 9), k.federal_tax) << k.what;
    Expect_State_Lines(k.what, k.agi, k.deduction, k.taxable, k.tax);
  }
}

// IA 1040 line 37, "Federal income tax": the federal tax of the year includes the net investment
// income tax of Form 8960 (and the alternative minimum tax), less the federal credits.
TEST_F(Iowa, FederalTaxDeductionTakesTheNetInvestmentIncomeTax) {
  // The single high earner of households.h: regular tax 79,394.93 (Schedule X), no AMT, net
  // investment income tax 1,900: 81,294.93 deducted.
  Begin("IA.ST", 2017, Single_High_Earner_With_Interest());
  Enter(49, 1, 1, 1);
  Calculate();
  EXPECT_NEAR(Cell(51, 10), 1900, 0.005) << "Form 8960 line 17";
  EXPECT_NEAR(Cell(48, 9), 81294.93, 0.5) << "IA 1040 line 37";
}

// IA 1040 line 37 counts the federal alternative minimum tax of Form 6251 among the federal income
// tax. A single wage earner of 2017 with wages 200,000 who itemizes state income taxes 20,000 and
// real estate taxes 10,000 (2017 Form 1040 instructions and Form 6251):
//   federal AGI 200,000, below the 261,500 of the exemption phase-out and the 261,500 of the
//   limitation of itemized deductions: taxable income 200,000 - 30,000 - 4,050 = 165,950;
//   Schedule X 18,713.75 at 91,900 + 28 % x 74,050 = 39,447.75;
//   Form 6251: AMTI 165,950 + 30,000 of taxes + 4,050 = 200,000; exemption 54,300 - 25 % x (200,000 -
//   120,700) = 34,475; 26 % x 165,525 = 43,036.50; alternative minimum tax 3,588.75.
// Line 37: 39,447.75 + 3,588.75 = 43,036.50. Iowa itemized deductions 30,000 less the income taxes
// = 10,000, above 2,000. 200,000 - 10,000 - 43,036.50 = 146,963.50; 4,472.98 at 70,785 + 8.98 % x
// 76,178.50 = 6,840.83 -> 11,313.81; less the personal credit 40 = 11,273.81.
TEST_F(Iowa, FederalTaxDeductionTakesTheAlternativeMinimumTax) {
  Begin("IA.ST", 2017, Itemizing_Single(200000, 20000, 10000, 0, 0));
  Enter(49, 1, 1, 1);
  Calculate();
  EXPECT_NEAR(Federal_Taxable(), 165950, 0.005) << "Form 1040 line 43";
  EXPECT_NEAR(Cell(48, 9), 43036.50, 0.5) << "IA 1040 line 37";
  EXPECT_DOUBLE_EQ(Cell(48, 6), 200000);
  EXPECT_DOUBLE_EQ(std::max(Cell(48, 7), Cell(48, 8)), 10000);
  EXPECT_NEAR(Cell(48, 11), 146963.50, 0.5) << "line 39";
  EXPECT_NEAR(Cell(48, 22), 11273.81, 0.5);
}

// The single high earner of households.h through the whole return, the federal income tax of line
// 37 taken from Form 1040 in whole dollars: the regular tax with the net investment income tax of
// Form 8960, 3.8 % x 50,000 = 1,900 (modified AGI 100,000 above 200,000); no alternative minimum
// tax. Line 38 the single standard deduction; one personal credit of 40. The worksheet carries the
// federal tax to the cent, so the lines that follow it are compared to the half dollar.
TEST_F(Iowa, SingleHighEarnerDeductsTheFederalTaxOfTheYear) {
  struct High {
    int year;
    double deduction;    // line 38
    double federal_tax;  // line 37
    double taxable;      // line 39
    double tax;          // line 40 less the credits of line 48
  };
  const High cases[] = {
      // 2016 Form 1040: taxable income 291,027, Tax Rate Schedule X 46,278.75 at 190,150 + 33 % x
      // 100,877 = 79,568.16, 79,568; + 1,900 = 81,468. 300,000 - 1,970 - 81,468 = 216,562;
      // 4,418.95 at 69,930 + 8.98 % x 146,632 = 13,167.55 -> 17,586.51; less 40.
      {2016, 1970, 81468, 216562, 17546.51},
      // 2017: 79,394.93 (households.h), 79,395 + 1,900 = 81,295; 300,000 - 2,000 - 81,295 =
      // 216,705; 4,472.98 at 70,785 + 8.98 % x 145,920 = 13,103.62 -> 17,576.60; less 40.
      {2017, 2000, 81295, 216705, 17536.60},
      // 2018: taxable income 288,000, 45,689.50 at 200,000 + 35 % x 88,000 = 76,489.50, 76,490
      // + 1,900 = 78,390; 300,000 - 2,030 - 78,390 = 219,580; 4,544.07 at 71,910 + 8.98 % x
      // 147,670 = 13,260.77 -> 17,804.84; less 40.
      {2018, 2030, 78390, 219580, 17764.84},
  };
  for (const High& k : cases) {
    const std::string what = "high earner " + std::to_string(k.year);
    Begin("IA.ST", k.year, Single_High_Earner_With_Interest());
    Enter(49, 1, 1, 1);
    Activate_Worksheet("62");
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), 300000) << what;
    EXPECT_DOUBLE_EQ(std::max(Cell(48, 7), Cell(48, 8)), k.deduction) << what;
    EXPECT_NEAR(Cell(48, 9), k.federal_tax, 0.5) << what << ": line 37";
    EXPECT_NEAR(Cell(48, 11), k.taxable, 0.5) << what << ": line 39";
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << what;
  }
}

}  // namespace ia_households
