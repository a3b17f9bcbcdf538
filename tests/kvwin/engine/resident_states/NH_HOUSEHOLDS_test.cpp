// New Hampshire interest and dividends tax of four households, 2016 to 2018, worked by hand from
// the Form DP-10 of each year: 5 % (line 10) of the interest and dividends (line 3) above the base
// exemption of 2,400 for an individual and 4,800 for a joint return (line 6) and the added
// exemption of 1,200 for each taxpayer or spouse 65 or older, blind or disabled (line 7), a credit
// of 5 % x 1,200 = 60 each (kind 3). Wages, pensions, capital gains and social security benefits
// are not taxed.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace nh_households {
using namespace household_table;
using namespace households;

class New_Hampshire_Households : public Table {};

TEST_F(New_Hampshire_Households, FormDP10TaxOfFourHouseholds) {
  std::vector<Row> rows;
  for (int year : {2016, 2017, 2018}) {
    // Single: 1,000 + 5,250 = 6,250 - 2,400 = 3,850 x 5 % = 192.50.
    rows.push_back({"single wage earner with savings", year, Single_With_Savings(), {0, 0, 0, 0, 0},
                    {{48, 12, 6250}, Net_Tax(193)}});
    // Married couple: 1,500 + 6,000 = 7,500 - 4,800 = 2,700 x 5 % = 135; the wages, the pension and
    // the capital gain are not taxed.
    rows.push_back({"married couple with dividends", year, Married_With_Dividends(), {0, 0, 0, 0, 0},
                    {{48, 12, 7500}, Net_Tax(135)}});
    // Retired couple: interest 2,000 is below the 4,800 exemption: no tax on it, and none on the
    // pension or the benefits.
    rows.push_back({"retired couple", year, Retired_Couple(), {0, 0, 0, 0, 0}, {{48, 12, 2000}, Net_Tax(0)}});
    // Retired couple with 30,000 of interest, both 65: 30,000 - 4,800 = 25,200 (line 6), less the
    // 2 x 1,200 of line 7 = 22,800 x 5 % = 1,140: 1,260 less the credits 2 x 60.
    rows.push_back({"retired couple with interest", year, Retired_Couple(30000), {0, 0, 2, 0, 0},
                    {{48, 12, 30000}, {62, 7, 120}, Net_Tax(1140)}});
    // Single high earner: interest 50,000 - 2,400 = 47,600 x 5 % = 2,380; the wages are not taxed.
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0},
                    {{48, 12, 50000}, Net_Tax(2380)}});
    // Head of household with wages only: nothing taxed.
    rows.push_back({"head of household with low income", year, low_income_head::Head_Of_Household_Low_Income(),
                    {0, 0, 0, 0, 0}, {Net_Tax(0)}, true, false, low_income_head::Earned_Income_Credit_Entries()});
  }
  Run("NH.ST", rows, {"41", "60", "62"});
}

}  // namespace nh_households
