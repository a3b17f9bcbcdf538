// West Virginia resident tax of five households, 2016 to 2018, worked by hand from the Form
// IT-140 instructions of each year (the same figures every year): Tax Rate Schedule I (3 % to
// 10,000, 4 % to 25,000, 4.5 % to 40,000, 6 % to 60,000, 6.5 % above), exemptions of 2,000 a person
// (line 6), no standard deduction, social security benefits taxed as federally, and the senior
// citizen modification of Schedule M (up to 8,000 for each person 65 or older), and the family tax
// credit of Schedule FTC-1 (W. Va. Code 11-21-22b).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace wv_households {
using namespace household_table;
using namespace households;

class West_Virginia_Households : public Table {};

TEST_F(West_Virginia_Households, FormIT140TaxOfFiveHouseholds) {
  std::vector<Row> rows;
  for (int year : {2016, 2017, 2018}) {
    // Single: 50,000 - 2,000 = 48,000; 300 + 600 + 675 = 1,575 at 40,000, + 6 % x 8,000 = 2,055.
    rows.push_back({"single wage earner", year, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                    {State_Agi(50000), {48, 10, 2000}, Taxable(48000), Net_Tax(2055)}});
    // Married couple: 116,500 - 4 x 2,000 = 108,500; 1,575 + 6 % x 20,000 = 2,775 at 60,000,
    // + 6.5 % x 48,500 = 3,152.50: 5,927.50.
    rows.push_back({"married couple with two children", year, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                    {State_Agi(116500), {48, 10, 8000}, Taxable(108500), Net_Tax(5928)}});
    // Single high earner: 300,000 - 2,000 = 298,000; 2,775 at 60,000 + 6.5 % x 238,000 = 15,470:
    // 18,245.
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                    {State_Agi(300000), Taxable(298000), Net_Tax(18245)}});
    // Retired couple: the 5,000 taxable benefits stay in (federal adjusted gross income 35,000);
    // exemptions 4,000 and the senior citizen modification 2 x 8,000 = 16,000 (each spouse has
    // 8,000 of pension and interest): 35,000 - 20,000 = 15,000; 300 + 4 % x 5,000 = 500.
    rows.push_back({"retired couple", year, Retired_Couple(), {2, 0, 2, 0, 0},
                    {State_Agi(35000), {48, 10, 20000}, Taxable(15000), Net_Tax(500)}});
    // Head of household, wages 20,000, one child: 20,000 - 2 x 2,000 = 16,000; 300 + 4 % x 6,000 =
    // 540 (Rate Schedule I serves a head of household). No family tax credit: the income is more
    // than 3,000 above the federal poverty guideline of a family of two (16,020 for 2016, 16,240
    // for 2017, 16,460 for 2018), where the credit of 11-21-22b(b) ends. West Virginia has no
    // earned income credit.
    rows.push_back({"head of household with low income", year, low_income_head::Head_Of_Household_Low_Income(),
                    {2, 0, 0, 0, 0}, {State_Agi(20000), {48, 10, 4000}, Taxable(16000), Net_Tax(540)}, true, false,
                    low_income_head::Earned_Income_Credit_Entries()});
  }
  Run("WV.ST", rows, {"49"});
}

}  // namespace wv_households
