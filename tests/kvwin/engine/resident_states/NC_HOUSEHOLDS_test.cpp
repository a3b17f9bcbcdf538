// North Carolina resident tax of four households, 2016 to 2018, worked by hand from the Form
// D-401 Individual Income Tax Instructions of each year: 5.75 % (2016) and 5.499 % (line 15) of
// North Carolina taxable income, standard deduction 8,250 single / 16,500 joint / 13,200 head of
// household (2016) and 8,750 / 17,500 / 14,000 (line 11), the Schedule A itemized deductions
// (mortgage interest and real estate taxes together at most 20,000, gifts to charity, no income
// taxes), the Schedule S deduction of taxable social security benefits, the 2016 and 2017 child
// tax credit (line 16: 125, or 100 above 40,000 joint and 32,000 head of household, none above
// 100,000 / 80,000) and the 2018 child deduction (line 10: 2,500 a child up to 40,000 joint and
// 30,000 head of household, 500 less for each band of 20,000 / 15,000 above it).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace nc_households {
using namespace household_table;
using namespace households;

class North_Carolina_Households : public Table {};

// The married couple with lower wages (60,000 and 20,000): federal adjusted gross income 80,000 +
// 1,500 + 5,000 + 10,000 = 96,500, inside the 2017 child tax credit band of 100 per child.
Household Married_Couple_Lower_Wages() {
  Household h = Married_Couple_Two_Children();
  h.wages = 60000;
  h.spouse_wages = 20000;
  return h;
}

TEST_F(North_Carolina_Households, FormD400TaxOfFourHouseholds) {
  using low_income_head::Head_Of_Household_Low_Income;
  std::vector<Row> rows;
  // Single 2016: (50,000 - 8,250) x 5.75 % = 41,750 x 5.75 % = 2,400.63.
  rows.push_back({"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                  {State_Agi(50000), {48, 8, 8250}, Taxable(41750), Net_Tax(2401)}});
  // Married couple 2016: Schedule A 20,000 as below, above the 16,500 standard deduction: 96,500 x
  // 5.75 % = 5,548.75; adjusted gross income above 100,000, no child tax credit.
  rows.push_back({"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 20000}, Taxable(96500), Net_Tax(5549)}});
  // Retired couple 2016: 35,000 - 5,000 = 30,000 less 16,500 = 13,500 x 5.75 % = 776.25.
  rows.push_back({"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0},
                  {State_Agi(30000), {48, 8, 16500}, Taxable(13500), Net_Tax(776)}});
  for (int year : {2017, 2018}) {
    // Single: (50,000 - 8,750) x 5.499 % = 41,250 x 5.499 % = 2,268.34.
    rows.push_back({"single wage earner", year, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                    {State_Agi(50000), {48, 8, 8750}, Taxable(41250), Net_Tax(2268)}});
    // Retired couple: Schedule S deducts the 5,000 taxable benefits: 35,000 - 5,000 = 30,000, less
    // the standard deduction 17,500 = 12,500 x 5.499 % = 687.38.
    rows.push_back({"retired couple", year, Retired_Couple(), {2, 0, 0, 0, 0},
                    {State_Agi(30000), {48, 8, 17500}, Taxable(12500), Net_Tax(687)}});
  }
  // Married couple 2017: Schedule A: mortgage interest 12,000 + real estate taxes 4,000 = 16,000
  // (below 20,000) + gifts 4,000 = 20,000, above the 17,500 standard deduction; taxable income
  // 116,500 - 20,000 = 96,500 x 5.499 % = 5,306.54; adjusted gross income above 100,000, no child
  // tax credit.
  rows.push_back({"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 20000}, Taxable(96500), Net_Tax(5307)}});
  // 2018: the line 10 child deduction of 500 a child (adjusted gross income from 100,000 to
  // 120,000): 96,500 - 1,000 = 95,500 x 5.499 % = 5,251.55.
  rows.push_back({"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 20000}, {48, 10, 1000}, Taxable(95500), Net_Tax(5252)}});
  // 2017 married couple with lower wages: 96,500 - 20,000 = 76,500 x 5.499 % = 4,206.74 = 4,207,
  // less the child tax credit 2 x 100 = 200: 4,007.
  rows.push_back({"married couple with lower wages", 2017, Married_Couple_Lower_Wages(), {4, 2, 0, 0, 0},
                  {State_Agi(96500), Taxable(76500), {48, 16, -200}, Net_Tax(4007)}});
  // Single high earner (wages 250,000, interest 50,000): 2016 (300,000 - 8,250) x 5.75 % = 291,750
  // x 5.75 % = 16,775.63; 2017 and 2018 (300,000 - 8,750) x 5.499 % = 291,250 x 5.499 % = 16,015.84.
  rows.push_back({"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                  {State_Agi(300000), Taxable(291750), Net_Tax(16776)}});
  for (int year : {2017, 2018})
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                    {State_Agi(300000), Taxable(291250), Net_Tax(16016)}});
  // Head of household, wages 20,000, one child. 2016: 20,000 - 13,200 = 6,800 x 5.75 % = 391, less
  // the child tax credit 125 (adjusted gross income below 32,000): 266. 2017: 20,000 - 14,000 =
  // 6,000 x 5.499 % = 329.94, 330 - 125 = 205. 2018: the child deduction 2,500 (below 30,000):
  // 20,000 - 14,000 - 2,500 = 3,500 x 5.499 % = 192.47.
  const auto eic = low_income_head::Earned_Income_Credit_Entries();
  rows.push_back({"head of household with low income", 2016, Head_Of_Household_Low_Income(), {0, 1, 0, 0, 0},
                  {State_Agi(20000), {48, 8, 13200}, Taxable(6800), {48, 16, -125}, Net_Tax(266)}, true, false, eic});
  rows.push_back({"head of household with low income", 2017, Head_Of_Household_Low_Income(), {0, 1, 0, 0, 0},
                  {State_Agi(20000), {48, 8, 14000}, Taxable(6000), {48, 16, -125}, Net_Tax(205)}, true, false, eic});
  rows.push_back({"head of household with low income", 2018, Head_Of_Household_Low_Income(), {0, 1, 0, 0, 0},
                  {State_Agi(20000), {48, 8, 14000}, {48, 10, 2500}, Taxable(3500), Net_Tax(192)}, true, false, eic});
  Run("NC.ST", rows, {"41", "49", "50", "52", "53", "55", "56", "57", "59", "62"});
}

}  // namespace nc_households
