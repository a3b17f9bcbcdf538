// Virginia resident tax of four households, 2016 to 2018, worked by hand from the Form 760
// Resident Individual Income Tax Booklet of each year (the same figures every year): tax rate
// schedule (720 at 17,000, then 5.75 %), standard deduction 3,000 / 6,000 (line 11), exemptions of
// 930 a person and 800 for each age 65 box (line 12), Schedule A itemized deductions of a federal
// itemizer less the state income taxes (line 10), the subtraction of taxable social security
// benefits (line 7) and the Age Deduction Worksheet (line 5).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace va_households {
using namespace household_table;
using namespace households;

class Virginia_Households : public Table {};

// A retired couple with a larger pension, so that their Virginia tax is not 0: pension 50,000,
// interest 2,000, benefits 24,000. Social Security Benefits Worksheet (Form 1040 instructions):
// half the benefits 12,000 + 52,000 = 64,000; less 32,000 = 32,000; less 12,000 = 20,000;
// min(32,000, 12,000) / 2 = 6,000; 85 % x 20,000 = 17,000; 6,000 + 17,000 = 23,000, limited to
// 85 % of 24,000 = 20,400 taxable. Federal adjusted gross income 50,000 + 2,000 + 20,400 = 72,400.
Household Retired_Couple_Larger_Pension() {
  Household h = Retired_Couple();
  h.pension = 50000;
  return h;
}

TEST_F(Virginia_Households, Form760TaxOfFourHouseholds) {
  std::vector<Row> rows;
  for (int year : {2016, 2017, 2018}) {
    // Single: line 9 = 50,000 - 3,000 - 930 = 46,070; tax 720 + 5.75 % x 29,070 = 2,391.53.
    rows.push_back({"single wage earner", year, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                    {State_Agi(50000), {48, 8, 3000}, {48, 10, 930}, Taxable(46070), Net_Tax(2392)}});
    // Married couple (itemized federally, so itemized on line 10): Schedule A 26,000 less the
    // state income taxes 6,000 = 20,000 (the 2018 federal deduction holds them inside its 10,000
    // cap); exemptions 4 x 930 = 3,720; line 9 = 116,500 - 20,000 - 3,720 = 92,780; tax 720 + 5.75 %
    // x 75,780 = 720 + 4,357.35 = 5,077.35.
    rows.push_back({"married couple with two children", year, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                    {State_Agi(116500), {48, 7, 20000}, {48, 10, 3720}, Taxable(92780), Net_Tax(5077)}});
    // Single high earner: line 9 = 300,000 - 3,000 - 930 = 296,070; 720 + 5.75 % x 279,070 =
    // 16,046.53: 16,766.53.
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                    {State_Agi(300000), Taxable(296070), Net_Tax(16767)}});
    // Retired couple: line 7 subtracts the 20,400 taxable benefits: 72,400 - 20,400 = 52,000 (the
    // adjusted federal adjusted gross income of the Age Deduction Worksheet, not above 75,000, so
    // each spouse takes the full 12,000: line 5 = 24,000); standard deduction 6,000; exemptions
    // 2 x 930 + 2 x 800 = 3,460; line 9 = 52,000 - 24,000 - 6,000 - 3,460 = 18,540; tax 720 +
    // 5.75 % x 1,540 = 720 + 88.55 = 808.55.
    rows.push_back({"retired couple", year, Retired_Couple_Larger_Pension(), {2, 0, 2, 2, 0},
                    {{1, 6, 72400}, State_Agi(52000), {48, 8, 6000}, {48, 10, 24000 + 3460}, Taxable(18540), Net_Tax(809)}});
  }
  // Head of household, wages 20,000, one child: line 9 = 20,000 - 3,000 - 2 x 930 = 15,140; tax 60
  // + 60 + 5 % x 10,140 = 627; Schedule ADJ credit: the family's income is above the poverty
  // guideline, so 20 % of the federal earned income credit (3,080, 3,131, 3,243): 616, 626 and
  // 649, entered as Other Credits: 2016 11, 2017 1, 2018 nothing (the credit is at most the tax).
  const double eic_share[] = {616, 626, 649}, left[] = {11, 1, 0};
  for (int k = 0; k < 3; ++k) {
    std::vector<Line> entries = low_income_head::Earned_Income_Credit_Entries();
    entries.push_back({62, 15, eic_share[k]});
    rows.push_back({"head of household with low income", 2016 + k, low_income_head::Head_Of_Household_Low_Income(),
                    {2, 0, 0, 0, 0},
                    {State_Agi(20000), {48, 8, 3000}, {48, 10, 1860}, Taxable(15140), {48, 13, 627}, Net_Tax(left[k])},
                    true, false, entries});
  }
  Run("VA.ST", rows, {"41", "49", "50", "52", "59", "62"});
}

}  // namespace va_households
