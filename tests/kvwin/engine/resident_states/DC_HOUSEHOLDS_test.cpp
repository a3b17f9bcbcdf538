// District of Columbia Form D-40 of four households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 D-40 booklets.
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace dc_households {

using namespace households;

class District : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double exemptions;  // 2017 exemptions, kind 1 (persons, age 65 and blindness boxes)
  double agi;         // District adjusted gross income
  double deduction;   // itemized or standard deduction
  double taxable;     // taxable income (2017: after the exemptions)
  double tax;         // tax rate schedule of D.C. Code 47-1806.03
  // Federal worksheet answers the preparer gives besides the household (the earned income credit).
  std::vector<household_table::Line> entries = {};
};

TEST_F(District, FormD40OfFourHouseholds) {
  using low_income_head::Head_Of_Household_Low_Income;
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  const Case cases[] = {
      // Single 2017: standard deduction 5,650, one exemption of 1,775: 42,575; 2,200 at 40,000 +
      // 6.5 % x 2,575 = 2,367.38.
      {"single 2017", 2017, Single_Wage_Earner(), 1, 50000, 5650, 42575, 2367.38},
      // 2016: standard deduction 5,200, exemption 1,775: 43,025; 2,200 + 6.5 % x 3,025 = 2,396.63.
      {"single 2016", 2016, Single_Wage_Earner(), 1, 50000, 5200, 43025, 2396.63},
      // 2018: the federal standard deduction 12,000, no exemption: 38,000; 400 + 6 % x 28,000 =
      // 2,080.
      {"single 2018", 2018, Single_Wage_Earner(), 1, 50000, 12000, 38000, 2080},
      // Family, a federal itemizer: itemized 26,000 less the income taxes 6,000 = 20,000 (income
      // below 200,000: no reduction); four exemptions 7,100: 89,400; 3,500 at 60,000 + 8.5 % x
      // 29,400 = 5,999.
      {"family 2017", 2017, Married_Couple_Two_Children(), 4, 116500, 20000, 89400, 5999},
      {"family 2016", 2016, Married_Couple_Two_Children(), 4, 116500, 20000, 89400, 5999},
      // 2018: 116,500 - 20,000 = 96,500; 3,500 + 8.5 % x 36,500 = 6,602.50.
      {"family 2018", 2018, Married_Couple_Two_Children(), 4, 116500, 20000, 96500, 6602.5},
      // Retired couple: Schedule I takes out the taxable benefits 5,000: 30,000. 2017: standard
      // deduction 10,275, the two spouses and their two boxes for age 65, 4 x 1,775 = 7,100:
      // 12,625; 400 + 6 % x 2,625 = 557.50.
      {"retired 2017", 2017, Retired_Couple(), 4, 30000, 10275, 12625, 557.5},
      // 2016: standard deduction 8,350 and the four exemptions 7,100: 14,550; 400 + 6 % x 4,550 =
      // 673.
      {"retired 2016", 2016, Retired_Couple(), 4, 30000, 8350, 14550, 673},
      // 2018: the federal standard deduction with age, 24,000 + 2 x 1,300 = 26,600: 3,400 x 4 % =
      // 136.
      {"retired 2018", 2018, Retired_Couple(), 4, 30000, 26600, 3400, 136},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction. The exemption
      // of 1,775 loses 2 % for each 2,500 above 150,000: 60 steps, none left.
      // 2016: 300,000 - 5,200 = 294,800; 3,500 at 60,000 + 8.5 % x 234,800 = 19,958 -> 23,458.
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 1, 300000, 5200, 294800, 23458},
      // 2017: 300,000 - 5,650 = 294,350; 3,500 + 8.5 % x 234,350 = 19,919.75 -> 23,419.75.
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 1, 300000, 5650, 294350, 23419.75},
      // 2018: the federal standard deduction 12,000, no exemption: 288,000; 3,500 + 8.5 % x 228,000
      // = 19,380 -> 22,880.
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 1, 300000, 12000, 288000, 22880},
      // Head of household, wages 20,000, one child under 17, the federal earned income credit
      // computed. The District earned income credit, 40 % of the federal credit, is refundable and
      // left out; a return that claims it takes no low income credit. 2016 and 2017: three
      // exemptions of 1,775, the taxpayer, the child and the head of household exemption, 5,325.
      // 2016: 20,000 - 6,500 - 5,325 = 8,175 x 4 % = 327.
      {"head of household 2016", 2016, Head_Of_Household_Low_Income(), 3, 20000, 6500, 8175, 327, eic},
      // 2017: 20,000 - 7,800 - 5,325 = 6,875 x 4 % = 275.
      {"head of household 2017", 2017, Head_Of_Household_Low_Income(), 3, 20000, 7800, 6875, 275, eic},
      // 2018: the federal standard deduction of a head of household 18,000, no exemption: 2,000 x
      // 4 % = 80.
      {"head of household 2018", 2018, Head_Of_Household_Low_Income(), 3, 20000, 18000, 2000, 80, eic},
  };
  for (const Case& k : cases) {
    Begin("DC.ST", k.year, k.h);
    Enter(49, 1, 1, k.exemptions);
    for (const auto& e : k.entries) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.agi) << k.what;
    EXPECT_DOUBLE_EQ(k.h.itemize ? Cell(48, 7) : Cell(48, 8), k.deduction) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.taxable) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// The District follows the federal choice of deductions: a federal itemizer itemizes on the D-40
// and a return that took the federal standard deduction takes the District's (D-40 Calculation F;
// D.C. Code 47-1803.03). Where itemizing and the standard deduction give the same federal tax, the
// household could have taken either federally, and a plan keeps the District's larger deduction;
// the federal return stays as the federal choice made it.
//
// Hand figures, 2016. Federal (2016 Form 1040 instructions): standard deduction 6,300 single,
// exemption 4,050; the larger of the itemized and standard deductions is taken, the standard one
// on a tie. District (2016 D-40 booklet; the Chief Financial Officer's notice of September 16,
// 2016, as reported by Wolters Kluwer, "District of Columbia discusses increases in standard
// deduction"): standard deduction 5,200 single, exemption 1,775; itemized deductions are the
// federal ones less the state and local income taxes; rate schedule of D.C. Code 47-1806.03 for
// tax years after 2015 (Office of Tax and Revenue, "DC Individual and Fiduciary Income Tax Rates"):
// 4 % to 10,000, 400 plus 6 % to 40,000, 2,200 plus 6.5 % to 60,000.
TEST_F(District, FederalTieKeepsTheDistrictStandardDeduction) {
  struct Tie {
    const char* what;
    Household h;
    double itemize_answer;  // Federal Main "Itemize Deductions": 2 Yes, 0 not answered
    double federal_itemized;  // federal itemized deductions row (not applicable when not taken)
    double federal_taxable;
    double taxable;  // District taxable income with the standard deduction of 5,200
    double tax;
  };
  const Tie ties[] = {
      // Wages 50,000; Schedule A: income taxes 3,050 and real estate taxes 3,250 = 6,300, the
      // standard deduction itself: federal taxable income 50,000 - 6,300 - 4,050 = 39,650 either
      // way. District itemized 6,300 - 3,050 = 3,250 against the standard 5,200: 50,000 - 5,200 -
      // 1,775 = 43,025; 2,200 + 6.5 % x 3,025 = 2,396.63 (itemizing 3,250 would give 44,975 and
      // 2,523.38).
      {"itemized equal to the standard deduction, itemizing answered Yes",
       Itemizing_Single(50000, 3050, 3250, 0, 0), 2, 6300, 39650, 43025, 2396.63},
      {"itemized equal to the standard deduction, itemizing not answered",
       Itemizing_Single(50000, 3050, 3250, 0, 0), 0, 6300, 39650, 43025, 2396.63},
      // Wages 9,000; Schedule A: income taxes 3,500 and real estate taxes 3,250 = 6,750, above the
      // standard deduction, but 9,000 - 4,050 = 4,950 leaves no taxable income with either
      // deduction: no federal tax either way. Taken of its own accord the federal return itemizes:
      // 9,000 - 6,750 - 4,050 = -1,800. District itemized 6,750 - 3,500 = 3,250 against 5,200:
      // 9,000 - 5,200 - 1,775 = 2,025 x 4 % = 81 (itemizing: 3,975 x 4 % = 159).
      {"no federal taxable income either way, itemizing not answered",
       Itemizing_Single(9000, 3500, 3250, 0, 0), 0, 6750, -1800, 2025, 81},
      // Answered Yes, the plan weighs both returns with their District tax and files the federal
      // standard deduction (9,000 - 6,300 - 4,050 = -1,350; the itemized row not applicable):
      // the District takes its standard deduction too, 81.
      {"no federal taxable income either way, itemizing answered Yes",
       Itemizing_Single(9000, 3500, 3250, 0, 0), 2, basic::NotApplicableMark, -1350, 2025, 81},
  };
  for (const Tie& k : ties) {
    Begin("DC.ST", 2016, k.h);
    Enter(49, 1, 1, 1);
    Enter(21, 7, 1, k.itemize_answer);
    Calculate();
    if (basic::Is_NA(k.federal_itemized))
      EXPECT_TRUE(basic::Is_NA(Cell(1, 7))) << k.what;
    else
      EXPECT_DOUBLE_EQ(Cell(1, 7), k.federal_itemized) << k.what;
    EXPECT_DOUBLE_EQ(Federal_Taxable(), k.federal_taxable) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.h.wages) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 8), 5200) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.taxable) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// The family's credit for child and dependent care expenses (D-40; D.C. Code 47-1806.04(c)): 32 %
// of the federal credit, which the preparer enters as the credits worksheet's Amount for Credit
// Schedule (row 1). Federal Form 2441 for two children: 6,000 of expenses x 20 % (adjusted gross
// income over 43,000) = 1,200; the District 32 % x 1,200 = 384: 2016 and 2017 5,999 - 384 =
// 5,615; 2018 6,602.50 - 384 = 6,218.50.
TEST_F(District, ChildAndDependentCareCreditIsThirtyTwoPercentOfTheFederalCredit) {
  const struct {
    int year;
    double taxable, tax;
  } cases[] = {{2016, 89400, 5615}, {2017, 89400, 5615}, {2018, 96500, 6218.5}};
  for (const auto& k : cases) {
    Begin("DC.ST", k.year, Married_Couple_Two_Children());
    Enter(49, 1, 1, 4);
    Enter(62, 1, 1, 1200);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.taxable) << k.year;
    EXPECT_DOUBLE_EQ(Cell(62, 6), 384) << k.year;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.year;
  }
}

}  // namespace dc_households
