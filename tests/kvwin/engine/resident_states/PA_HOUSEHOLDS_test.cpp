// Pennsylvania resident tax of four households, 2016 to 2018, worked by hand from the PA-40
// Instructions of each year: 3.07 % of the total of the classes of income (line 11 x line 12), no
// deductions or exemptions; social security benefits and the retirement distributions of a
// retired person are not taxable income (PA-40 Instructions, "Gross Compensation" exclusions).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace pa_households {
using namespace household_table;
using namespace households;

class Pennsylvania_Households : public Table {};

TEST_F(Pennsylvania_Households, FormPA40TaxOfFourHouseholds) {
  std::vector<Row> rows;
  for (int year : {2016, 2017, 2018}) {
    // Single: compensation 50,000 x 3.07 % = 1,535.
    rows.push_back({"single wage earner", year, Single_Wage_Earner(), {0, 0, 0, 0, 0},
                    {State_Agi(50000), Net_Tax(1535)}});
    // Married couple: compensation 100,000 + interest 1,500 + net gain 5,000 = 106,500 (the
    // pension, paid to a spouse who retired under the plan, is not taxable); x 3.07 % = 3,269.55.
    Row married{"married couple with two children", year, Married_Couple_Two_Children(), {0, 0, 0, 0, 0},
                {State_Agi(106500), Net_Tax(3270)}};
    married.pension_taxed = false;
    rows.push_back(married);
    // Retired couple: only the interest 2,000 is taxable: x 3.07 % = 61.40.
    Row retired{"retired couple", year, Retired_Couple(), {0, 0, 0, 0, 0}, {State_Agi(2000), Net_Tax(61)}};
    retired.pension_taxed = false;
    rows.push_back(retired);
    // Single high earner: compensation 250,000 + interest 50,000 = 300,000 x 3.07 % = 9,210.
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0},
                    {State_Agi(300000), Net_Tax(9210)}});
    // Head of household, wages 20,000, one dependent child: 20,000 x 3.07 % = 614. Schedule SP
    // forgives nothing: the eligibility income of 20,000 is above 18,250, the last band for an
    // unmarried claimant with one dependent (6,500 + 9,500 = 16,000, then 10 % less for each 250).
    rows.push_back({"head of household with low income", year, low_income_head::Head_Of_Household_Low_Income(),
                    {0, 0, 0, 0, 0}, {State_Agi(20000), Net_Tax(614)}, true, false,
                    low_income_head::Earned_Income_Credit_Entries()});
  }
  Run("PA.ST", rows, {"41", "50"});
}

}  // namespace pa_households
